/*
 * Shows a time held in seconds as milliseconds and reads typed milliseconds back into seconds; the
 * overrides forward to the static pair, which needs no object.
 */
#include "values/numbers/YValueTimeMS.h"

#include "core/math/Rounding.h"
#include "values/text/ValueText.h"

YValueTimeMS::YValueTimeMS(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    SetSteps(double{0.001f}, double{0.01f});
}

YString YValueTimeMS::FormatMs(double seconds)
{
    if (IsShownAsZero(seconds))
    {
        return "0 ms";
    }
    const double milliseconds = seconds * 1000;
    const double magnitude = std::abs(seconds);
    // The limits are in seconds: 0.0005 s is 0.5 ms and gets two decimals, 0.005 s gets one, and
    // from 10 ms up a whole number is shown.
    if (magnitude < 0.01)
    {
        const int decimals = magnitude < 0.0001 ? 3 : magnitude < 0.001 ? 2 : 1;
        return YString::FromDouble(milliseconds, decimals) + " ms";
    }
    return YString::FromInt(RoundHalfUpToInt<std::int64_t>(milliseconds)) + " ms";
}

std::optional<double> YValueTimeMS::ParseMs(const YString& text)
{
    return ParseFiniteNumber(text, 0.001);
}

YString YValueTimeMS::FormatValue(double value) const
{
    return FormatMs(value);
}

std::optional<double> YValueTimeMS::ParseValue(const YString& text) const
{
    return ParseMs(text);
}
