/*
 * Converts between a band's stored width and the Q that the user reads and types, so the value
 * itself stays a width from 0 to 1.
 */
#include "plugin/equalizer/YValueQ.h"

#include "core/text/YStringFormatter.h"
#include "plugin/equalizer/BandPoint.h"
#include "values/text/ValueText.h"

YValueQ::YValueQ(YValueBinding<double> width) : YValueNumber(std::move(width), 0.0, 1.0)
{
    SetDefault(kDefaultBandWidth);
}

YString YValueQ::FormatQ(double width)
{
    return FormatText("{0;.2}", BandWidthToQ(width));
}

std::optional<double> YValueQ::ParseQ(const YString& text)
{
    const std::optional<double> q = ParseFiniteNumber(text);
    return q ? std::optional(QToBandWidth(*q)) : std::nullopt;
}
