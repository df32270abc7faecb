/*
 * Borrows the unit texts of YValueFrequency while range, steps and positions stay linear.
 */
#include "values/numbers/YValueFrequencyLinear.h"

#include "values/numbers/YValueFrequency.h"
#include "values/text/ValueText.h"

YValueFrequencyLinear::YValueFrequencyLinear(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValueFrequencyLinear::GetNumberText() const
{
    return YValueFrequency::FormatHz(GetValue());
}

std::optional<double> YValueFrequencyLinear::ParseValue(const YString& text) const
{
    // Text without a kilohertz mark is read through the format pattern, so it has to match a
    // pattern set with SetFormat().
    return IsInKilohertz(text) ? YValueFrequency::ParseHz(text) : YValueNumber::ParseValue(text);
}
