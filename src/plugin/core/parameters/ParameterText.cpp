#include "plugin/core/parameters/ParameterText.h"

#include "core/text/YStringFormatter.h"
#include "values/numbers/YValueDegreesFrom01.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValuePan.h"
#include "values/numbers/YValueTimeMS.h"
#include "values/numbers/YValueVolume.h"
#include "values/text/ValueText.h"

#include <cmath>

namespace
{
template <typename Format, typename Parse>
YString Convert(YParameterDescription& parameter, const YString& text, Format format, Parse parse)
{
    if (text.IsEmpty())
        return format(parameter.real.value);
    parameter.real.value = parse(text).value_or(parameter.real.value);
    return {};
}
} // namespace

YString ParameterTextPercent(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, FormatPercent, ParsePercent);
}

YString ParameterTextMs(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, YValueTimeMS::FormatMs, YValueTimeMS::ParseMs);
}

YString ParameterTextDegrees(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, YValueDegreesFrom01::FormatDegrees, YValueDegreesFrom01::ParseDegrees);
}

YString ParameterTextFrequency(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, YValueFrequency::FormatHz, [](const YString& typed) {
        const std::optional<double> frequency = YValueFrequency::ParseHz(typed);
        return frequency > 0.0 ? frequency : std::nullopt;
    });
}

YString ParameterTextFrequencyLog(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, FormatFrequencyFromLog10, ParseFrequencyToLog10);
}

YString ParameterTextVolume(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, YValueVolume::FormatDb, YValueVolume::ParseDb);
}

YString ParameterTextVolumeSquared(YParameterDescription& parameter, const YString& text)
{
    const auto format = [](double root) { return YValueVolume::FormatDb(root * root); };
    return Convert(parameter, text, format, [](const YString& typed) {
        const std::optional<double> gain = YValueVolume::ParseDb(typed);
        return gain ? std::sqrt(*gain) : gain;
    });
}

YString ParameterTextPanorama(YParameterDescription& parameter, const YString& text)
{
    return Convert(parameter, text, YValuePan::FormatPan, YValuePan::ParsePan);
}

namespace
{
template <typename Number>
YString FormatInPlace(YParameterDescription& parameter, Number& value, Number number)
{
    constexpr int kPlainDecimals = 6;

    struct Restore
    {
        Number& value;
        Number kept;
        ~Restore() { value = kept; }
    } const restore{value, std::exchange(value, number)};

    if (parameter.textFunction != nullptr)
        return parameter.textFunction(parameter, {});
    if (!parameter.format.IsEmpty())
        return FormatText(parameter.format, number);
    return YString::FromDouble(number, std::floating_point<Number> ? kPlainDecimals : 0);
}
} // namespace

YString FormatParameterNumber(YParameterDescription& parameter, double number)
{
    return FormatInPlace(parameter, parameter.real.value, number);
}

YString FormatParameterNumber(YParameterDescription& parameter, int number)
{
    return FormatInPlace(parameter, parameter.integer.value, number);
}
