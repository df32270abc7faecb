/*
 * Converts between a float ratio and percent texts that are computed in double.
 */
#include "values/numbers/YValuePercentsF.h"

#include "values/text/ValueText.h"

YValuePercentsF::YValuePercentsF(YValueBinding<float> binding, float minimum, float maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValuePercentsF::GetTextFromNormalized(double position) const
{
    const double minimum = GetMin();
    const double maximum = GetMax();
    // Works on limits widened to double, because ValueAt() would round the result to float before
    // it is formatted.
    return FormatPercent((maximum - minimum) * position + minimum);
}

YString YValuePercentsF::FormatValue(float value) const
{
    return FormatPercent(value);
}

std::optional<float> YValuePercentsF::ParseValue(const YString& text) const
{
    const std::optional<double> ratio = ParsePercent(text);
    // An unreadable text must stay empty here, since there is no ratio to narrow.
    return ratio ? std::optional(static_cast<float>(*ratio)) : std::nullopt;
}
