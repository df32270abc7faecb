/*
 * Draws a bitmap, a repeated pattern or a coverage mask into a 32-bit bitmap, after cutting the
 * target area to the pixels that may be drawn. The unscaled kernels share ClipBlit(), which shifts
 * the source point with the area, so the row loops can index both sides without further checks.
 * The colour operation is then chosen once per call, and the loops run inside the code for that
 * one rule. A plain copy between two distinct 32-bit bitmaps skips the rules and is done as one
 * block.
 */
#include "gui/graphics/kernels/Blits.h"

#include "dsp/primitives/Image.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/kernels/Painter.h"

using namespace kernels;

namespace
{
/// Gives the rows of a source as 32-bit pixels, whatever it stores.
class SourceRows
{
public:
    explicit SourceRows(const YBitmap& source) : source_(source) {}

    /// The pixels stay valid until the next call.
    const YColor* Read(int left, int y, int count)
    {
        if (!source_.IsPaletted())
            return source_.GetRow(y).data() + left;

        // Clearing keeps the capacity, so later rows of the same width reuse the buffer.
        expanded_.clear();
        for (int x = left; x < left + count; ++x)
            expanded_.push_back(source_.GetColorAt(x, y));
        return expanded_.data();
    }

private:
    const YBitmap& source_;
    std::vector<YColor> expanded_;
};

// Both ends are inclusive, and the arguments change only on success. For example, first -5, last
// 10, a clip of 0 to 7, sourceFirst 2 and sourceLength 20 put the source's origin at -7; the
// result is 0 to 7 with sourceFirst 7.
bool ClipBlitAxis(int& first, int& last, int clipFirst, int clipLast, int& sourceFirst, int sourceLength)
{
    const Coord sourceOrigin = Coord{first} - sourceFirst;
    // Including the origin handles a negative sourceFirst: the area then starts where the source
    // does.
    const Coord from = std::max<Coord>({first, clipFirst, sourceOrigin});
    const Coord to = std::min<Coord>({last, clipLast, sourceOrigin + sourceLength - 1});
    if (from > to)
        return false;

    // Both ends now lie within the clip range, so they fit in an int again.
    first = static_cast<int>(from);
    last = static_cast<int>(to);
    sourceFirst = static_cast<int>(from - sourceOrigin);
    return true;
}

void PaintMaskSpans(const auto& painter, const YRect& window, YPoint offset, const YAlphaMask& mask)
{
    for (const AlphaMaskSpan& span : mask.GetSpans())
    {
        // Stopping here relies on the spans being ordered by row.
        if (span.row > window.bottom)
            break;
        if (span.row < window.top)
            continue;
        for (int x = std::max(span.first, window.left); x <= std::min(span.last, window.right); ++x)
            painter.Plot(x + offset.x, span.row + offset.y, mask.GetValue(x, span.row));
    }
}

// Zero values are plotted too, because a rule such as Copy writes the pixel at any coverage.
void PaintWholeMask(const auto& painter, const YRect& window, YPoint offset, const YAlphaMask& mask)
{
    for (int y = window.top; y <= window.bottom; ++y)
    {
        for (int x = window.left; x <= window.right; ++x)
            painter.Plot(x + offset.x, y + offset.y, mask.GetValue(x, y));
    }
}
} // namespace

bool ClipBlit(YRect& area, const YRect& clip, YPoint& sourcePoint, YSize sourceSize) noexcept
{
    // If only the second axis fails, the first has already been changed, so callers must not use
    // the arguments after false.
    return ClipBlitAxis(area.left, area.right, clip.left, clip.right, sourcePoint.x, sourceSize.width) &&
           ClipBlitAxis(area.top, area.bottom, clip.top, clip.bottom, sourcePoint.y, sourceSize.height);
}

YRect CopyBitmapRect(YBitmap& destination, YRect area, const YBitmap& source, YPoint sourcePoint)
{
    if (!ClipBlit(area, DrawableRect(destination), sourcePoint, source.GetSize()))
        return {};

    // Palette indices need expanding to colours, and a bitmap copied onto itself may overlap, so
    // neither takes the block copy.
    if (source.IsPaletted() || &source == &destination)
    {
        BitBltKernel(destination, area, source, sourcePoint, 255, YColorOp::Copy);
        return area;
    }

    const auto* from = reinterpret_cast<const std::uint8_t*>(source.GetRow(sourcePoint.y).data() + sourcePoint.x);
    auto* to = reinterpret_cast<std::uint8_t*>(RowWithin(destination, area, area.top).data());
    ImgCopyC4U8(from, source.GetBytesPerRow(), to, destination.GetBytesPerRow(), {area.GetWidth(), area.GetHeight()});
    return area;
}

void BitBltKernel(YBitmap& destination, YRect area, const YBitmap& source, YPoint sourcePoint, std::uint8_t opacity,
                  YColorOp op)
{
    if (!ClipBlit(area, DrawableRect(destination), sourcePoint, source.GetSize()))
        return;

    SourceRows rows(source);
    WithRule(op, [&]<class PixelRule>(PixelRule) {
        const auto blend = &source == &destination ? BlendRowPlain<PixelRule> : BlendRow<PixelRule>;
        for (int y = area.top; y <= area.bottom; ++y)
        {
            blend(RowWithin(destination, area, y),
                  rows.Read(sourcePoint.x, sourcePoint.y + y - area.top, area.GetWidth()), opacity);
        }
    });
}

void PatBltKernel(YBitmap& destination, const YRect& area, const YBitmap& source, const YRect& sourceRect,
                  std::uint8_t opacity, YColorOp op)
{
    const YRect visible = area.Intersected(DrawableRect(destination));
    const YRect pattern = sourceRect.Intersected(source.GetRect());
    if (visible.IsEmpty() || pattern.IsEmpty())
        return;

    // The phase counts from the unclipped corner, so that clipping never moves the pattern.
    const int width = pattern.GetWidth();
    // With area.left -5, visible.left 0 and a pattern 3 wide, drawing starts at pattern column 2.
    // The difference is never negative, as visible lies within area.
    const auto firstColumn = static_cast<int>((Coord{visible.left} - area.left) % width);
    SourceRows rows(source);
    std::vector<YColor> repeated(static_cast<std::size_t>(visible.GetWidth()));
    const auto repeatRow = [&](int y) {
        const auto row = static_cast<int>((Coord{y} - area.top) % pattern.GetHeight());
        const YColor* pixels = rows.Read(pattern.left, pattern.top + row, width);
        int column = firstColumn;
        for (YColor& pixel : repeated)
        {
            pixel = pixels[column];
            column = column + 1 == width ? 0 : column + 1;
        }
        return repeated.data();
    };

    WithRule(op, [&]<class PixelRule>(PixelRule) {
        // The row is assembled in a separate buffer first, so BlendRow serves even when source and
        // destination are the same bitmap.
        for (int y = visible.top; y <= visible.bottom; ++y)
            BlendRow<PixelRule>(RowWithin(destination, visible, y), repeatRow(y), opacity);
    });
}

void BlitAlphaMask(YBitmap& destination, YRect area, const YAlphaMask& mask, YPoint sourcePoint, YColor color,
                   YColorOp op)
{
    if (!ClipBlit(area, DrawableRect(destination), sourcePoint, mask.GetSize()))
        return;

    // The window is the visible part in mask coordinates, and the offset leads back to the bitmap:
    // an area at (10, 20) with source point (2, 3) gives (8, 17).
    const YRect window = YRect::FromSize(sourcePoint, area.GetSize());
    const YPoint offset = area.GetTopLeft() - sourcePoint;
    Paint(destination, color, op, [&](const auto& painter) {
        if (mask.HasSpans())
            PaintMaskSpans(painter, window, offset, mask);
        else
            PaintWholeMask(painter, window, offset, mask);
    });
}
