#pragma once

#include "core/object/YException.h"

#include <cstdint>
#include <optional>
#include <type_traits>

/// The system's message for the calling thread's last error, with the line break that the system ends it with,
/// or "No error description available.". Where the message has a place for the name of what failed ("%1"),
/// `subject` fills it; a message with a place that nothing fills gives way to "System error {0}." with the code.
YString GetLastErrorText(const YString& subject = {});

/// A message of the system's message table, as the system gives it with its inserts left in, completed: "%1"
/// becomes `subject`, and the escapes for line breaks, tabs and signs become what they stand for. Nothing when it
/// has an insert that is not filled: another number, or "%1" without a subject.
std::optional<YString> FillSystemMessage(const YString& message, const YString& subject);

/// The text that stands in for a system message that cannot be completed.
YString DescribeSystemError(std::uint32_t code);

/// Throws a YException with the translated and filled pattern, a space and GetLastErrorText(), whose subject is the
/// first argument if that is a text.
template <typename... Arguments>
[[noreturn]] void ThrowSystemError(const YString& pattern, const Arguments&... arguments)
{
    const auto subject = [](const auto& first, const auto&...) {
        if constexpr (std::is_convertible_v<decltype(first), YString>)
            return YString(first);
        else
            return YString();
    };
    YString reason;
    if constexpr (sizeof...(Arguments) > 0)
        reason = GetLastErrorText(subject(arguments...)); // first, since formatting may change the last error
    else
        reason = GetLastErrorText();
    throw YException(FormatText(pattern, arguments...) + u' ' + reason);
}
