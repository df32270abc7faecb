#include "dsp/primitives/Image.h"
#include "gui/graphics/kernels/Painter.h"
#include "gui/graphics/kernels/Shapes.h"

using namespace kernels;

namespace
{
/// The span of a column, moved and limited to the rows of `clip`; empty where it misses them.
struct Rows
{
    Coord top;
    Coord bottom;
};

Rows RowsOf(YColumnSpan span, Coord offset, const YRect& clip) noexcept
{
    return {std::max<Coord>(span.top + offset, clip.top), std::min<Coord>(span.bottom + offset, clip.bottom)};
}
} // namespace

void FillRectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op)
{
    const YRect area = rect.Intersected(DrawableRect(bitmap));
    if (area.IsEmpty())
        return;

    if (op == YColorOp::Copy || (op == YColorOp::Alphablend && color.alpha == 255))
    {
        ImgSetC4U8(reinterpret_cast<const std::uint8_t*>(&color),
                   reinterpret_cast<std::uint8_t*>(RowWithin(bitmap, area, area.top).data()), bitmap.GetBytesPerRow(),
                   {area.GetWidth(), area.GetHeight()});
        return;
    }
    Paint(bitmap, color, op, [&](const auto& painter) { painter.Fill(area.left, area.top, area.right, area.bottom); });
}

void RectangleKernel(YBitmap& bitmap, const YRect& rect, YColor color, YColorOp op)
{
    Paint(bitmap, color, op, [&](const auto& painter) {
        const auto [left, right] = std::minmax(rect.left, rect.right);
        painter.Fill(left, rect.top, right, rect.top);
        if (rect.bottom != rect.top)
            painter.Fill(left, rect.bottom, right, rect.bottom);

        const Coord top = Coord{rect.top} + 1;
        const Coord bottom = Coord{rect.bottom} - 1;
        painter.Fill(left, top, left, bottom);
        if (right != left)
            painter.Fill(right, top, right, bottom);
    });
}

void FillColumnsKernel(YBitmap& bitmap, YPoint origin, std::span<const YColumnSpan> spans, YColor color, YColorOp op)
{
    const YRect clip = DrawableRect(bitmap);
    const Coord left = std::max<Coord>(origin.x, clip.left);
    const Coord right = std::min<Coord>(Coord{origin.x} + std::ssize(spans) - 1, clip.right);
    if (clip.IsEmpty() || left > right)
        return;
    const std::span<const YColumnSpan> shown =
        spans.subspan(static_cast<std::size_t>(left - origin.x), static_cast<std::size_t>(right - left + 1));

    Coord top = clip.bottom + 1;
    Coord bottom = clip.top - 1;
    for (const YColumnSpan span : shown)
    {
        const Rows rows = RowsOf(span, origin.y, clip);
        if (rows.top <= rows.bottom)
        {
            top = std::min(top, rows.top);
            bottom = std::max(bottom, rows.bottom);
        }
    }

    // Each row is cut into the runs of neighbouring columns that cover it.
    const auto covers = [&](std::size_t column, Coord y) {
        const Rows rows = RowsOf(shown[column], origin.y, clip);
        return rows.top <= y && y <= rows.bottom;
    };
    for (Coord y = top; y <= bottom; ++y)
    {
        for (std::size_t column = 0; column < shown.size();)
        {
            if (!covers(column, y))
            {
                ++column;
                continue;
            }
            const std::size_t first = column;
            while (column < shown.size() && covers(column, y))
                ++column;
            const auto row = static_cast<int>(y);
            FillRectangleKernel(bitmap, {static_cast<int>(left + first), row, static_cast<int>(left + column - 1), row},
                                color, op);
        }
    }
}
