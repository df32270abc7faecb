/*
 * Sends both conversions through the shared percent functions, so typing 25% hands 0.25 to
 * SetValue(), which then clamps it.
 */
#include "values/numbers/YValuePercents.h"

#include "values/text/ValueText.h"

YValuePercents::YValuePercents(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValuePercents::FormatValue(double value) const
{
    return FormatPercent(value);
}

std::optional<double> YValuePercents::ParseValue(const YString& text) const
{
    return ParsePercent(text);
}
