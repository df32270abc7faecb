#pragma once

#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/graphics/geometry/YPoint.h"

class YEnvelopeGraph;

/// The pixel of the graph at a place of its envelope (x, y in envelope units), the nearest whole one, local to the
/// graph editor that shows it, as the graph's last mapping has it.
YPoint PixelOf(const YEnvelopeGraph& graph, double x, double y);

/// The pixel at which the graph shows that point.
YPoint PixelOf(const YEnvelopeGraph& graph, const YEnvelope::Point& point);
