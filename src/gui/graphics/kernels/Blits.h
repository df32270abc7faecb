#pragma once

#include "gui/graphics/bitmaps/YBitmapFill.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/colors/YColorOp.h"

class YAlphaMask;
class YBitmap;

// Software kernels that put one picture into another. They take any coordinates, draw only inside the destination's
// clip rectangle, and draw nothing into a paletted destination. A source may be paletted; its clip rectangle is
// ignored.

/// Cuts an unscaled blit to the clip rectangle and to the source, moving `area` and `sourcePoint` together.
/// Returns false when nothing is left.
bool ClipBlit(YRect& area, const YRect& clip, YPoint& sourcePoint, YSize sourceSize) noexcept;

/// Copies pixels unchanged. `sourcePoint` lands on the top-left corner of `area`. Returns the part that was copied.
YRect CopyBitmapRect(YBitmap& destination, YRect area, const YBitmap& source, YPoint sourcePoint);

void BitBltKernel(YBitmap& destination, YRect area, const YBitmap& source, YPoint sourcePoint, std::uint8_t opacity,
                  YColorOp op);

/// Repeats the part of `sourceRect` that lies in the source, starting at the top-left corner of `area`.
void PatBltKernel(YBitmap& destination, const YRect& area, const YBitmap& source, const YRect& sourceRect,
                  std::uint8_t opacity, YColorOp op);

/// Fills `area` with bilinear samples. A stretched axis maps first pixel to first and last to last; `fill` says which
/// axis is repeated instead.
void StretchBltKernel(YBitmap& destination, const YRect& area, const YBitmap& source, const YRect& sourceRect,
                      YBitmapFill fill, std::uint8_t opacity, YColorOp op);

/// The mix of the four pixels around (x, y) of a bitmap that is not empty. Two mixes turn 255 into 253.
YColor SampleBilinear(const YBitmap& bitmap, float x, float y);

/// Paints a colour through a mask. If the mask has spans, its zero values are skipped.
void BlitAlphaMask(YBitmap& destination, YRect area, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                   YColorOp op);
