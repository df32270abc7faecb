#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Rows.h"

namespace kernels
{
/// Wide enough that no sum or difference of pixel coordinates overflows.
using Coord = std::int64_t;

constexpr int kFullCoverage = 255;

/// The pixels that may be drawn: the clip rectangle, or none in a paletted bitmap.
inline YRect DrawableRect(const YBitmap& bitmap) noexcept
{
    return bitmap.IsPaletted() ? YRect{} : bitmap.GetClipRect();
}

/// Row y of the bitmap, within the columns of `area`.
inline std::span<YColor> RowWithin(YBitmap& bitmap, const YRect& area, int y) noexcept
{
    return bitmap.GetRow(y).subspan(static_cast<std::size_t>(area.left), static_cast<std::size_t>(area.GetWidth()));
}

/// Puts one colour into a bitmap by one rule. It takes any coordinates and writes only inside the clip rectangle,
/// so no shape kernel addresses memory itself.
template <class PixelRule>
class Painter
{
public:
    Painter(YBitmap& bitmap, YColor color) noexcept : bitmap_(bitmap), clip_(DrawableRect(bitmap)), color_(color) {}

    const YRect& GetClip() const noexcept { return clip_; }

    /// Coverage 0 is not skipped: several rules change a pixel even then.
    void Plot(Coord x, Coord y, int coverage = kFullCoverage) const noexcept
    {
        if (x < clip_.left || x > clip_.right || y < clip_.top || y > clip_.bottom)
            return;
        YColor& pixel = bitmap_.GetRow(static_cast<int>(y))[static_cast<std::size_t>(x)];
        pixel = PixelRule::Apply(pixel, color_.WithScaledAlpha(coverage));
    }

    /// Fills at full coverage; nothing when the edges have crossed.
    void Fill(Coord left, Coord top, Coord right, Coord bottom) const noexcept
    {
        const YRect area = clip_.Intersected(
            {SaturateCoordinate(left), SaturateCoordinate(top), SaturateCoordinate(right), SaturateCoordinate(bottom)});
        if (area.IsEmpty())
            return;
        for (int y = area.top; y <= area.bottom; ++y)
            FillRow<PixelRule>(RowWithin(bitmap_, area, y), color_);
    }

private:
    YBitmap& bitmap_;
    YRect clip_;
    YColor color_;
};

/// Calls traverse(painter) with the Painter of the operation, unless nothing can be drawn.
template <class Traversal>
void Paint(YBitmap& bitmap, YColor color, YColorOp op, Traversal&& traverse)
{
    if (!DrawableRect(bitmap).IsEmpty())
        WithRule(op, [&]<class PixelRule>(PixelRule) { traverse(Painter<PixelRule>(bitmap, color)); });
}
} // namespace kernels
