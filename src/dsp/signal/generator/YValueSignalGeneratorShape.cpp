/*
 * Turns a shape position into text and back. The whole part of a position names a shape and the
 * fraction is the share of the next one, so only neighbours can be blended. Parsing tries a plain
 * name, then a blend of two shares, and at last a number. The text holds whole percents, so a
 * position that goes through it comes back rounded to hundredths.
 */
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kWhole = 100;
constexpr const char* kFormerFirstName = "Exponencial";

/// One half of a blend's text: "25% Sine".
struct YShapeShare
{
    double percent;
    int shape;
};

std::optional<YShapeShare> ReadShare(const YString& text)
{
    const YString trimmed = text.Trimmed();
    int consumed = 0;
    const double percent = YString::ParseDouble(trimmed, &consumed);
    // For "25% Sine" the number takes two characters, the sign must follow at once, and the rest
    // is looked up as a name.
    if (consumed == 0 || trimmed[consumed] != u'%' || !std::isfinite(percent))
        return std::nullopt;
    const std::optional<int> shape = YValueSignalGeneratorShape::FindShape(trimmed.Mid(consumed + 1).Trimmed());
    return shape ? std::optional(YShapeShare{percent, *shape}) : std::nullopt;
}
} // namespace

YValueSignalGeneratorShape::YValueSignalGeneratorShape(YValueBinding<double> binding)
    : YValueNumber(binding, 0.0, kLastShape)
{
}

YString YValueSignalGeneratorShape::FormatShape(double position)
{
    const YShapeBlend blend = YShapeBlend::FromPosition(position);
    const YString first = kShapeNames[blend.first];
    // Relies on the blend's first shape never being the last in the list.
    const YString second = kShapeNames[blend.first + 1];
    // Rounding can reach either end: a fraction of 0.004 shows only the first name, 0.996 only the
    // second.
    const int percent = RoundHalfUpToInt(blend.fraction * kWhole);
    if (percent == 0)
        return first;
    if (percent == kWhole)
        return second;
    return YStringFormatter("{0}% {1}, {2}% {3}").Arg(kWhole - percent).Arg(first).Arg(percent).Arg(second).ToString();
}

std::optional<int> YValueSignalGeneratorShape::FindShape(const YString& name)
{
    if (name.EqualsNoCase(kFormerFirstName))
        return 0;
    const auto* const found =
        std::ranges::find_if(kShapeNames, [&name](const char* shape) { return name.EqualsNoCase(shape); });
    return found != kShapeNames.end() ? std::optional(static_cast<int>(found - kShapeNames.begin())) : std::nullopt;
}

std::optional<double> YValueSignalGeneratorShape::ParseShape(const YString& text)
{
    if (const std::optional<int> shape = FindShape(text.Trimmed()))
        return *shape;
    if (const int comma = text.Find(u','); comma >= 0)
    {
        // The share of the second shape places the position; the first only has to be its neighbour.
        const std::optional<YShapeShare> first = ReadShare(text.Left(comma));
        const std::optional<YShapeShare> second = ReadShare(text.Mid(comma + 1));
        // "75% Sine, 25% Harmonics" gives 5 + 25 / 100 = 5.25. The first percentage is not
        // compared with the second. Shapes that are not neighbours in this order fall through to
        // the number.
        if (first && second && second->shape == first->shape + 1)
            return first->shape + second->percent / kWhole;
    }
    return ParseFiniteNumber(text);
}

YString YValueSignalGeneratorShape::GetTextFromNormalized(double position) const
{
    return FormatShape(position * kLastShape);
}
