/*
 * Shows an exponent as its power of two and parses a number back into an exponent, so without a
 * format 10 is shown as 1024.
 */
#include "values/numbers/YValue2Pow.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"

#include <algorithm>
#include <bit>

YString YValue2Pow::GetTextFromNormalized(double position) const
{
    const double minimum = GetMin();
    return FormatValue(RoundHalfUpToInt(minimum + (GetMax() - minimum) * position));
}

YString YValue2Pow::FormatValue(int value) const
{
    constexpr int kExponentMask = 31;
    // The mask keeps the shift between 0 and 31, as any other would be undefined.
    const std::uint32_t power = std::uint32_t{1} << (value & kExponentMask);
    return GetFormat().IsEmpty() ? YString::FromInt(power) : YStringFormatter(GetFormat()).Arg(power).ToString();
}

std::optional<int> YValue2Pow::ParseValue(const YString& text) const
{
    int length = 0;
    static_cast<void>(YString::ParseInt(text, 10, &length));

    // Read as a real number, too many digits saturate where an integer would wrap.
    const int number = std::max(TruncateToInt(YString::ParseDouble(text.Left(length))), 1);
    // Rounds down to a power of two: 1000 is 10 bits wide, which gives 9.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(number))) - 1;
}
