#include "values/numbers/YValueDegreesFrom01.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

YValueDegreesFrom01::YValueDegreesFrom01(YValueBinding<double> binding, double minimum, double maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValueDegreesFrom01::FormatDegrees(double turns)
{
    constexpr char16_t kDegreeSign = u'\u00B0';
    if (IsShownAsZero(turns))
    {
        return FormatText("0{0} (0%)", kDegreeSign);
    }
    return FormatText("{0}{1} ({2.1}%)", RoundHalfUpToInt(turns * 360), kDegreeSign, turns * 100);
}

std::optional<double> YValueDegreesFrom01::ParseDegrees(const YString& text)
{
    const std::optional<double> degrees = ParseFiniteNumber(text);
    return degrees ? std::optional(*degrees / 360) : std::nullopt;
}

YString YValueDegreesFrom01::FormatValue(double value) const
{
    return FormatDegrees(value);
}

std::optional<double> YValueDegreesFrom01::ParseValue(const YString& text) const
{
    return ParseDegrees(text);
}
