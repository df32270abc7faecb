/*
 * Turns parameter values into text and typed text back into values. The text functions work in
 * both directions through one signature: an empty text asks for the text of the value, and any
 * other is read into the value and returns an empty string. The two functions for whole records,
 * one formatting and one parsing, go through the record's text function if it has one, and
 * otherwise fall back on its format or a plain number. Nothing here applies the record's range, so
 * a number read from text still has to be clamped before it is used.
 */
#include "plugin/core/parameters/ParameterText.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "values/numbers/YValueDegreesFrom01.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValuePan.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/numbers/YValueVolume.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
// A text that `parse` cannot read gives an empty optional, so `value` keeps what it held. The
// caller gets the same empty string either way and can tell a rejected text only by the unchanged
// value.
template <typename Format, typename Parse>
YString Convert(double& value, const YString& text, Format format, Parse parse)
{
    if (text.IsEmpty())
        return format(value);
    value = parse(text).value_or(value);
    return {};
}
} // namespace

YString ParameterTextPercent(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, FormatPercent, ParsePercent);
}

YString ParameterTextMs(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, YValueTimeMS::FormatMs, YValueTimeMS::ParseMs);
}

YString ParameterTextDegrees(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, YValueDegreesFrom01::FormatDegrees, YValueDegreesFrom01::ParseDegrees);
}

YString ParameterTextFrequency(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, YValueFrequency::FormatHz, [](const YString& typed) {
        const std::optional<double> frequency = YValueFrequency::ParseHz(typed);
        // An empty optional compares less than any number, so this one test turns away both
        // unreadable text and frequencies of 0 or less.
        return frequency > 0.0 ? frequency : std::nullopt;
    });
}

YString ParameterTextFrequencyLog(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, FormatFrequencyFromLog10, ParseFrequencyToLog10);
}

YString ParameterTextVolume(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, YValueVolume::FormatDb, YValueVolume::ParseDb);
}

YString ParameterTextVolumeSquared(const YParameterDescription&, double& value, const YString& text)
{
    // The parameter holds the root, so it is squared before it is shown and the typed gain is
    // rooted again: a root of 0.5 shows the decibels of 0.25, and reading 0.25 back gives 0.5.
    const auto format = [](double root) { return YValueVolume::FormatDb(root * root); };
    return Convert(value, text, format, [](const YString& typed) {
        const std::optional<double> gain = YValueVolume::ParseDb(typed);
        return gain ? std::sqrt(*gain) : gain;
    });
}

YString ParameterTextPanorama(const YParameterDescription&, double& value, const YString& text)
{
    return Convert(value, text, YValuePan::FormatPan, YValuePan::ParsePan);
}

namespace
{
constexpr double kWholeMix = 1.0;
} // namespace

double GetWetGainOfMix(double mix) noexcept
{
    return std::clamp(mix, -kWholeMix, kWholeMix);
}

double GetDryGainOfMix(double mix) noexcept
{
    // Stays at 1 until the mix passes 1 in either direction, then falls: a mix of 0.4 gives 1, 1.6
    // gives 0.4 and -2 gives 0.
    return std::min(kWholeMix, 2.0 * kWholeMix - std::abs(mix));
}

YString ParameterTextWetDry(const YParameterDescription&, double& value, const YString& text)
{
    constexpr double kPercent = 100.0;
    if (text.IsEmpty())
    {
        return FormatText("{0}% wet, {1}% dry", RoundHalfUpToInt(GetWetGainOfMix(value) * kPercent),
                          RoundHalfUpToInt(GetDryGainOfMix(value) * kPercent));
    }

    const std::optional<double> wet = ParsePercent(text);
    if (!wet)
        return {};
    value = *wet;
    // Once the wet signal is whole, the dry share tells how far the mix has gone on.
    const int comma = text.Find(u',');
    if (comma >= 0 && std::abs(*wet) >= kWholeMix)
    {
        // The wet share alone cannot tell mixes from 1 to 2 apart. A wet of 1 with a dry of 0.4
        // gives 2 - 0.4 = 1.6, and the sign of the wet share carries over, so -1 gives -1.6.
        // Without a readable dry share the wet one stands.
        if (const std::optional<double> dry = ParsePercent(text.Mid(comma + 1)))
            value = std::copysign(2.0 * kWholeMix - std::clamp(*dry, 0.0, kWholeMix), *wet);
    }
    return {};
}

namespace
{
template <typename Number>
YString FormatNumber(const YParameterDescription& parameter, Number number)
{
    constexpr int kPlainDecimals = 6;
    if (parameter.textFunction != nullptr)
    {
        // The text function takes a double by reference, so it gets a local one, which also lets
        // integers share this path.
        double value = number;
        return parameter.textFunction(parameter, value, {});
    }
    if (!parameter.format.IsEmpty())
        return FormatText(parameter.format, number);
    return YString::FromDouble(number, std::floating_point<Number> ? kPlainDecimals : 0);
}
} // namespace

YString FormatParameterNumber(const YParameterDescription& parameter, double number)
{
    return FormatNumber(parameter, number);
}

YString FormatParameterNumber(const YParameterDescription& parameter, int number)
{
    return FormatNumber(parameter, number);
}

double ParseParameterNumber(const YParameterDescription& parameter, double current, const YString& text)
{
    if (parameter.textFunction != nullptr)
    {
        // `current` is a copy that the function overwrites only if it can read the text; the
        // returned string has no use here.
        parameter.textFunction(parameter, current, text);
        return current;
    }
    if (parameter.kind == YParameterKind::Integer)
        return static_cast<double>(YString::ParseInt(text.StartsWith("+") ? text.Mid(1) : text));
    return YString::ParseDouble(text);
}
