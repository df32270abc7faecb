/*
 * Shows, reads and scales a frequency on a base-10 logarithmic scale. GetNormalized() and
 * ValueAt() undo each other while the limits differ, and both read the range on each call, so a
 * changed range needs no further update. Both take logarithms of the limits, so these must be
 * above 0.
 */
#include "values/numbers/YValueFrequency.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

YValueFrequency::YValueFrequency(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
    // A range of 50 Hz gets steps of 0.5 and pages of 5 instead.
    SetStepsWithinRange(1.0, 100.0);
}

YString YValueFrequency::FormatHz(double frequency)
{
    return FormatHzSeparated(frequency, " ");
}

YString YValueFrequency::FormatHzSeparated(double frequency, const YString& separator)
{
    const double magnitude = std::abs(frequency);
    if (magnitude < 1e-5)
    {
        return FormatText("0{0}Hz", separator);
    }
    if (magnitude < 100)
    {
        // The unrounded magnitude picks the pattern, so 9.999 still takes two decimals.
        const YString pattern = magnitude < 1 ? "{0;.4}{1}Hz" : magnitude < 10 ? "{0;.2}{1}Hz" : "{0;.1}{1}Hz";
        return FormatText(pattern, frequency, separator);
    }
    if (magnitude < 10000)
    {
        return FormatText("{0}{1}Hz", RoundHalfUpToInt(frequency), separator);
    }
    return FormatText("{0;.1}{1}kHz", frequency * 0.001, separator);
}

std::optional<double> YValueFrequency::ParseHz(const YString& text)
{
    return ParseFiniteNumber(text, IsInKilohertz(text) ? 1000.0 : 1.0);
}

double YValueFrequency::GetNormalized() const
{
    // Equal limits would make the division below 0 / 0.
    if (GetMin() == GetMax())
    {
        return 1.0;
    }
    const double logMin = std::log10(GetMin());
    return (std::log10(GetValue()) - logMin) / (std::log10(GetMax()) - logMin);
}

YString YValueFrequency::FormatValue(double value) const
{
    return FormatHz(value);
}

std::optional<double> YValueFrequency::ParseValue(const YString& text) const
{
    return ParseHz(text);
}

double YValueFrequency::ValueAt(double position) const
{
    const double logMin = std::log10(GetMin());
    // On 20..20000, position 0.5 gives 10^(1.301 + 1.5), about 632 Hz.
    return std::pow(10.0, logMin + (std::log10(GetMax()) - logMin) * position);
}
