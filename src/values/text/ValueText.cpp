/*
 * Formats and reads percentages, decibel levels and logarithmic frequencies. The frequency
 * functions only convert to or from the logarithm and leave the text to YValueFrequency, while
 * ParseFiniteNumber() is the common reader for plain scaled numbers.
 */
#include "values/text/ValueText.h"

#include "core/text/YStringFormatter.h"
#include "values/numbers/YValueFrequency.h"

#include <cmath>

YString FormatPercent(double ratio)
{
    return FormatText(std::abs(ratio) < 0.01 ? "{0.2}%" : "{0.1}%", ratio * 100);
}

std::optional<double> ParsePercent(const YString& text)
{
    return ParseFiniteNumber(text, 0.01);
}

YString FormatDecibelValue(double decibels)
{
    return FormatText("{+0.2} dB", decibels);
}

YString FormatFrequencyFromLog10(double logarithm)
{
    return YValueFrequency::FormatHz(std::pow(10.0, logarithm));
}

YString FormatFrequencyFromLog10Separated(double logarithm, const YString& separator)
{
    return YValueFrequency::FormatHzSeparated(std::pow(10.0, logarithm), separator);
}

std::optional<double> ParseFrequencyToLog10(const YString& text)
{
    const std::optional<double> frequency = YValueFrequency::ParseHz(text);
    // An empty optional compares less than a number, so unreadable text and frequencies of 0 or
    // below both end in nothing, and the logarithm is taken of positive values only.
    return frequency > 0.0 ? std::optional(std::log10(*frequency)) : std::nullopt;
}

std::optional<double> ParseFiniteNumber(const YString& text, double scale)
{
    const double number = YString::ParseDouble(text) * scale;
    // Checked after scaling, so a product that overflows is refused as well.
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

bool IsInKilohertz(const YString& text)
{
    int length = 0;
    static_cast<void>(YString::ParseDouble(text, &length));
    const YString unit = text.Mid(length).Trim();
    // A lone "k" must be the whole rest, but "kHz" may have more text after it.
    return unit.EqualsNoCase("k") || unit.StartsWithNoCase("kHz");
}
