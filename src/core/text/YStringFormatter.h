#pragma once

#include "core/text/Placeholder.h"
#include "core/text/Translation.h"
#include "core/text/YString.h"

#include <concepts>
#include <vector>

/// Fills the numbered placeholders of a pattern. FormatText(), below, is the usual way to use it.
///
///     {0}       the first argument; real numbers get 4 decimals
///     {0;.2}    2 decimals (10 and more: that many significant digits)
///     {0;02}    an integer padded with zeros to 2 digits; "{0; 2}" pads with spaces
///     {0x}      an integer in hexadecimal
///     {0+}      a "+" before a positive number
///     {{ and }} the braces themselves
///
/// A placeholder that gets no argument leaves nothing, and an argument without a placeholder is dropped.
/// Never use outside text as a pattern: pass it as an argument.
class YStringFormatter
{
public:
    /// Throws YException when the pattern ends inside a placeholder.
    explicit YStringFormatter(const YString& pattern);

    /// Each call fills the next placeholder number, starting from 0.
    YStringFormatter& Arg(const YString& text);
    YStringFormatter& Arg(char16_t character) { return Arg(YString(character)); }
    YStringFormatter& Arg(double value);
    YStringFormatter& Arg(std::int64_t value);
    YStringFormatter& Arg(std::uint64_t value);
    YStringFormatter& Arg(std::signed_integral auto value) { return Arg(static_cast<std::int64_t>(value)); }
    YStringFormatter& Arg(std::unsigned_integral auto value) { return Arg(static_cast<std::uint64_t>(value)); }

    [[nodiscard]] YString ToString() const;

private:
    struct Slot
    {
        TextPattern::Placeholder format;
        int position = 0; ///< index in `text_`
        YString argument;
    };

    [[nodiscard]] Slot* FindCurrentSlot() noexcept;
    [[nodiscard]] TextPattern::Placeholder GetCurrentFormat() noexcept;
    YStringFormatter& ArgNumber(const YString& digits, bool isPositive);

    YString text_;            ///< the pattern without its placeholders
    std::vector<Slot> slots_; ///< in text order
    int current_ = 0;
};

/// Translates a pattern and fills it: `FormatText("{0;.1} dB on channel {1}", gain, channel)`.
template <typename... Arguments>
[[nodiscard]] YString FormatText(const YString& pattern, const Arguments&... arguments)
{
    YStringFormatter formatter(TranslateText(pattern));
    (formatter.Arg(arguments), ...);
    return formatter.ToString();
}
