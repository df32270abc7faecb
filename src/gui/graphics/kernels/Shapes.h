#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphics/geometry/YRect.h"

#include <span>

class YBitmap;

// Software kernels for shapes. They take any coordinates, draw only inside the clip rectangle, and draw nothing into
// a paletted bitmap. Outlines are one pixel wide and lie on the rectangle's own edge pixels.

/// Round outlines and corners are computed up to this radius, whose square still fits 32 bits.
inline constexpr int kMaxArcRadius = 46340;

/// Copy, and Alphablend with an opaque colour, store the colour exactly, alpha included.
void FillRectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op);

/// Fills the columns from `origin.x` on, column i over the rows of spans[i] moved down by `origin.y`: the pixels of a
/// one-column FillRectangleKernel() for each span, each drawn once. The rows are drawn run by run, so that an area
/// under a curve costs what its rectangle would, not a call for every pixel.
void FillColumnsKernel(YBitmap& bitmap, YPoint origin, std::span<const YColumnSpan> spans, YColor color, YColorOp op);

/// Each pixel of the outline is drawn once.
void RectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op);

/// The radius is limited to 0 .. half the shorter side. An empty rectangle draws nothing.
void RoundRectangleKernel(YBitmap& bitmap, const YRect& rect, int radius, YColor color, YColorOp op);
void FillRoundRectangleKernel(YBitmap& bitmap, const YRect& rect, int radius, YColor color, YColorOp op);

/// Radius 0 draws the centre. A negative radius, or one above kMaxArcRadius, draws nothing.
void CircleAA(YBitmap& bitmap, YPoint center, int radius, YColor color, YColorOp op);

/// The rim fades over the pixel outside the radius. A radius below 1 draws nothing.
void FillCircleAA(YBitmap& bitmap, YPoint center, int radius, YColor color, YColorOp op);

/// Fills a closed polygon, its boundary included, without anti-aliasing. No pixel is drawn twice.
void FillPolygonKernel(YBitmap& bitmap, std::span<const YPoint> points, YColor color, YColorOp op);
