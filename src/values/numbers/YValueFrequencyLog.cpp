/*
 * Keeps the logarithm itself as the value, so the linear scale of YValueNumber becomes logarithmic
 * in Hz: 2 stands for 100 Hz, 3 for 1000.
 */
#include "values/numbers/YValueFrequencyLog.h"

#include "values/text/ValueText.h"

YValueFrequencyLog::YValueFrequencyLog(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValueFrequencyLog::FormatValue(double value) const
{
    return FormatFrequencyFromLog10(value);
}

std::optional<double> YValueFrequencyLog::ParseValue(const YString& text) const
{
    return ParseFrequencyToLog10(text);
}
