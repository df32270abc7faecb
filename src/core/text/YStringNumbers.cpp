// Number text. It avoids the C library's conversions, whose decimal point belongs to the host's locale.

#include "core/text/Characters.h"
#include "core/text/YString.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace
{

// Base 2, the smallest one allowed, needs 64 digits for a 64-bit number; the buffer adds one place
// for the sign.
constexpr int kMaxDigits = 64;

// Works from the back of the buffer: the digits, last one first, then the fill, then the sign. The
// width leaves the sign out, so -5 with width 3 and fill '0' gives "-005".
YString IntegerText(std::uint64_t magnitude, bool isNegative, int radix, int width, char16_t fill)
{
    // A radix of 0 would divide by zero, and 1 would never bring the magnitude down to 0.
    const auto base = static_cast<std::uint64_t>(std::clamp(radix, 2, 16));
    std::array<char16_t, kMaxDigits + 1> buffer{};
    auto first = buffer.end();
    // The test comes last so that 0 still yields one digit.
    do
    {
        *--first = WidenChar(HexDigit(static_cast<unsigned>(magnitude % base)));
        magnitude /= base;
    } while (magnitude != 0);

    while (buffer.end() - first < std::min(width, kMaxDigits))
    {
        *--first = fill;
    }
    if (isNegative)
    {
        *--first = u'-';
    }
    return YString(std::u16string_view(first, buffer.end()));
}

/// Tells whether a decimal number that no double can hold is too large rather than too small.
bool IsTooLarge(std::string_view number) noexcept
{
    // A missing mark is found at npos, which the minimum turns into the end of the number.
    const std::size_t exponentMark = std::min(number.find_first_of("eE"), number.size());
    const std::size_t point = std::min(number.find('.'), exponentMark);
    // Negative when zeros follow the point. "123e400" gives 3 + 400, too large; "0.001e-400" gives
    // -3 - 400, too small.
    const double digitsBeforePoint =
        static_cast<double>(point) - static_cast<double>(number.find_first_of("123456789"));

    // A double, because an exponent with very many digits would overflow an integer.
    double exponent = 0;
    for (const char character : number.substr(exponentMark))
    {
        if (IsDigit(WidenChar(character)))
        {
            exponent = exponent * 10 + (character - '0');
        }
    }
    const bool isExponentNegative = number.find('-', exponentMark) != std::string_view::npos;
    return digitsBeforePoint + (isExponentNegative ? -exponent : exponent) > 0;
}

} // namespace

YString YString::FromInt(std::int64_t value, int radix, int width, char16_t fill)
{
    const auto bits = static_cast<std::uint64_t>(value);
    // Negated as unsigned, since the smallest 64-bit value has no positive counterpart: its
    // magnitude is 2 to the power 63.
    return IntegerText(value < 0 ? 0 - bits : bits, value < 0, radix, width, fill);
}

YString YString::FromUInt(std::uint64_t value, int radix, int width, char16_t fill)
{
    return IntegerText(value, false, radix, width, fill);
}

YString YString::FromDouble(double value, int decimals)
{
    constexpr int kFirstGeneralPrecision = 10;
    constexpr int kMaxPrecision = 99;
    constexpr std::size_t kLongestText = 320; // a sign, 309 digits, the point and 9 decimals

    decimals = std::clamp(decimals, 0, kMaxPrecision);
    // Fixed notation with 99 decimals could take 410 characters, more than the buffer holds;
    // general notation limits the significant digits instead.
    const auto format = decimals < kFirstGeneralPrecision ? std::chars_format::fixed : std::chars_format::general;
    std::array<char, kLongestText> buffer{};
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, decimals).ptr;
    std::string_view text(std::as_const(buffer).data(), end);
    // A small negative number rounded to nothing reads as zero: "-0.00" would claim a sign that no digit shows.
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    return FromNarrow(text);
}

std::int64_t YString::ParseInt(const YString& text, int radix, int* consumed) noexcept
{
    const bool isNegative = text[0] == u'-';
    int position = isNegative ? 1 : 0;
    std::uint64_t magnitude = 0;
    for (;; ++position)
    {
        // The first character that is no digit in this radix ends the number: "12 dB" gives 12
        // with 2 characters consumed.
        const int digit = TryHexDigitValue(text[position]);
        if (digit < 0 || digit >= radix)
        {
            break;
        }
        // Unsigned, so that too many digits wrap around instead of being undefined behaviour.
        magnitude = magnitude * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    }
    if (consumed != nullptr)
    {
        *consumed = position;
    }
    return static_cast<std::int64_t>(isNegative ? 0 - magnitude : magnitude);
}

double YString::ParseDouble(const YString& text, int* consumed)
{
    const std::string bytes = text.ToNarrow();
    // std::from_chars() skips neither white space nor a plus, so both are passed over here. For a
    // blank text the minimum leads to the terminating zero.
    const char* first = bytes.c_str() + std::min(bytes.find_first_not_of(" \t\n\v\f\r"), bytes.size());
    // "+-5" keeps its plus and is therefore rejected rather than read as -5.
    if (first[0] == '+' && first[1] != '-')
    {
        ++first;
    }

    double value = 0;
    const auto [end, error] = std::from_chars(first, bytes.c_str() + bytes.size(), value);
    if (error == std::errc::result_out_of_range)
    {
        // std::from_chars() leaves `value` alone when out of range, so the text decides: "1e999"
        // gives infinity and "-1e-999" gives negative zero.
        value = std::copysign(IsTooLarge({first, end}) ? HUGE_VAL : 0.0, *first == '-' ? -1.0 : 1.0);
    }
    if (consumed != nullptr)
    {
        *consumed = error == std::errc::invalid_argument ? 0 : static_cast<int>(end - bytes.c_str());
    }
    return value;
}
