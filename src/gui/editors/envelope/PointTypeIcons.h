#pragma once

#include "dsp/signal/envelope/YEnvelopePoint.h"
#include "gui/graphics/colors/YColor.h"

class YBitmap;

/// The side of a point-type icon, in pixels.
inline constexpr int kPointTypeIconSize = 48;

/// Draws the icon of a point type into a new, transparent 48 x 48 bitmap: the shape of its segment from the lower
/// left to the upper right corner of the area 3..45, in `color`. Types with a curvature handle show it as a dot.
void DrawPointTypeIcon(YBitmap& bitmap, YEnvelopePointType type, YColor color);
