#include "values/numbers/YValueDegreesFrom01.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

#include <cmath>

namespace
{
constexpr double kFullTurn = 360;
constexpr double kPercent = 100;
constexpr double kDegreeRounding = 0.5;   ///< degrees are shown as whole numbers
constexpr double kShareRounding = 0.0005; ///< and the share of a turn as a percentage with one decimal
} // namespace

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
    return FormatText("{0}{1} ({2.1}%)", RoundHalfUpToInt(turns * kFullTurn), kDegreeSign, turns * kPercent);
}

std::optional<double> YValueDegreesFrom01::ParseDegrees(const YString& text)
{
    int consumed = 0;
    const double degrees = YString::ParseDouble(text, &consumed);
    if (!std::isfinite(degrees))
        return std::nullopt;
    const double turns = degrees / kFullTurn;
    const int opening = text.Find(u'(');
    if (opening < 0)
        return turns;

    // Each number is rounded: the value lies where both could have come from. Its middle, like the text itself, stays
    // clear of the rounding of either.
    const YString bracketed = text.Mid(opening + 1);
    int shareLength = 0;
    const double percent = YString::ParseDouble(bracketed, &shareLength);
    if (shareLength == 0 || bracketed[shareLength] != u'%' || !std::isfinite(percent))
        return turns;
    const double share = percent / kPercent;
    if (consumed == 0 || consumed > opening)
        return share;
    const double lowest = std::max(share - kShareRounding, (degrees - kDegreeRounding) / kFullTurn);
    const double highest = std::min(share + kShareRounding, (degrees + kDegreeRounding) / kFullTurn);
    return lowest <= highest ? (lowest + highest) / 2 : share;
}

YString YValueDegreesFrom01::FormatValue(double value) const
{
    return FormatDegrees(value);
}

std::optional<double> YValueDegreesFrom01::ParseValue(const YString& text) const
{
    return ParseDegrees(text);
}
