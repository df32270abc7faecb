/*
 * Adds percent texts to the snapping of YValueStepDouble; the grid applies to the ratio, so with
 * 0.01 a typed 12.6% ends as 0.13.
 */
#include "values/numbers/YValueStepPercents.h"

#include "values/text/ValueText.h"

YValueStepPercents::YValueStepPercents(YValueBinding<double> binding, double minimum, double maximum)
    : YValueStepDouble(binding, minimum, maximum)
{
}

YString YValueStepPercents::FormatValue(double value) const
{
    return FormatPercent(value);
}

std::optional<double> YValueStepPercents::ParseValue(const YString& text) const
{
    return ParsePercent(text);
}
