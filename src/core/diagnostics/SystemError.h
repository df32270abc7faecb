#pragma once

#include "core/object/YException.h"

/// The system's message for the calling thread's last error, with the line break that the system ends it with,
/// or "No error description available.".
YString GetLastErrorText();

/// Throws a YException with the translated and filled pattern, a space and GetLastErrorText().
template <typename... Arguments>
[[noreturn]] void ThrowSystemError(const YString& pattern, const Arguments&... arguments)
{
    const YString reason = GetLastErrorText(); // first, since formatting may change the last error
    throw YException(FormatText(pattern, arguments...) + u' ' + reason);
}
