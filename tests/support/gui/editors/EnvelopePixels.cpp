/*
 * Turns envelope coordinates into whole pixels through the graph's two axis mappings, rounding to
 * the nearest pixel because a plain cast would cut towards zero.
 */
#include "support/gui/editors/EnvelopePixels.h"

#include "gui/editors/envelope/YEnvelopeGraph.h"

#include <cmath>

YPoint PixelOf(const YEnvelopeGraph& graph, double x, double y)
{
    return {static_cast<int>(std::lround(graph.GetMappingX().ToPixel(x))),
            static_cast<int>(std::lround(graph.GetMappingY().ToPixel(y)))};
}

YPoint PixelOf(const YEnvelopeGraph& graph, const YEnvelope::Point& point)
{
    return PixelOf(graph, point.x, point.y);
}
