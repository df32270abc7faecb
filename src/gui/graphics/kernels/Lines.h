#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphics/geometry/YPoint.h"

class YBitmap;

// Software kernels for lines one pixel wide. They take any coordinates and draw only inside the clip rectangle.

/// An anti-aliased line. Both ends are drawn, at full coverage, and their order does not matter.
void DrawLine(YBitmap& bitmap, YPoint from, YPoint to, YColor color, YColorOp op);

/// An anti-aliased line between fractional points: a row of bilinear dots, one pixel apart.
void DrawLineF(YBitmap& bitmap, YPointF from, YPointF to, YColor color, YColorOp op);

/// DrawLineF() for pictures that start out transparent.
inline void DrawLineAA(YBitmap& bitmap, YPointF from, YPointF to, YColor color)
{
    DrawLineF(bitmap, from, to, color, YColorOp::Overlay);
}

/// A dotted line: the pixels of DrawLine(), blended with `even` where x + y is even and with `odd` elsewhere.
/// The dots of all lines are therefore in step.
void DrawLineAlternating(YBitmap& bitmap, YPoint from, YPoint to, YColor even, YColor odd);
