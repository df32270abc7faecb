#include "dsp/signal/generator/YValueSignalGeneratorShape.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"

YValueSignalGeneratorShape::YValueSignalGeneratorShape(YValueBinding<double> binding)
    : YValueNumber(binding, 0.0, kLastShape)
{
}

YString YValueSignalGeneratorShape::FormatShape(double position)
{
    constexpr int kWhole = 100;
    const YShapeBlend blend = YShapeBlend::FromPosition(position);
    const YString first = kShapeNames[blend.first];
    const YString second = kShapeNames[blend.first + 1];
    const int percent = RoundHalfUpToInt(blend.fraction * kWhole);
    if (percent == 0)
        return first;
    if (percent == kWhole)
        return second;
    return YStringFormatter("{0}% {1}, {2}% {3}").Arg(kWhole - percent).Arg(first).Arg(percent).Arg(second).ToString();
}

YString YValueSignalGeneratorShape::GetTextFromNormalized(double position) const
{
    return FormatShape(position * kLastShape);
}
