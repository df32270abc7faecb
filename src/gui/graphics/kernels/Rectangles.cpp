#include "dsp/primitives/Image.h"
#include "gui/graphics/kernels/Painter.h"
#include "gui/graphics/kernels/Shapes.h"

#include <array>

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

/// Columns taken at a time, which bounds the stack of SplitIntoSlabs().
constexpr std::size_t kColumnsPerPass = 512;

/// Cuts the area of columns of these heights, standing on one line, into rectangles that cover each of its pixels
/// once: emit(first column, last column, lower height, upper height) for the heights above `lower` up to `upper`.
/// A stack holds the slabs that are still open, lowest first.
template <class Emit>
void SplitIntoSlabs(std::span<const Coord> heights, Emit emit)
{
    struct Slab
    {
        std::size_t start;
        Coord height;
    };
    std::array<Slab, kColumnsPerPass + 1> open;
    std::size_t depth = 0;
    for (std::size_t column = 0; column <= heights.size(); ++column)
    {
        const Coord height = column < heights.size() ? heights[column] : 0;
        std::size_t start = column;
        while (depth > 0 && open[depth - 1].height > height)
        {
            const Slab slab = open[--depth];
            emit(slab.start, column - 1, std::max(height, depth > 0 ? open[depth - 1].height : 0), slab.height);
            start = slab.start;
        }
        if (height > 0 && (depth == 0 || open[depth - 1].height < height))
            open[depth++] = {start, height};
    }
}

/// The general case: each row cut into the runs of neighbouring columns that cover it.
void FillRowRuns(YBitmap& bitmap, Coord left, std::span<const YColumnSpan> shown, Coord offset, const YRect& clip,
                 Rows rows, YColor color, YColorOp op)
{
    const auto covers = [&](std::size_t column, Coord y) {
        const Rows span = RowsOf(shown[column], offset, clip);
        return span.top <= y && y <= span.bottom;
    };
    for (Coord y = rows.top; y <= rows.bottom; ++y)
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

    // The rows that every column covers, and those that any does.
    Rows common{clip.top - Coord{1}, clip.bottom + Coord{1}};
    Rows any{clip.bottom + Coord{1}, clip.top - Coord{1}};
    for (const YColumnSpan span : shown)
    {
        const Rows rows = RowsOf(span, origin.y, clip);
        if (rows.top <= rows.bottom)
        {
            common = {std::max(common.top, rows.top), std::min(common.bottom, rows.bottom)};
            any = {std::min(any.top, rows.top), std::max(any.bottom, rows.bottom)};
        }
    }
    if (any.top > any.bottom)
        return;
    if (common.top > common.bottom)
        return FillRowRuns(bitmap, left, shown, origin.y, clip, any, color, op);

    // Columns that share a row, as those of an area between a curve and its base do, are two histograms standing on
    // that row: one reaching up and one down. Each is cut into few rectangles.
    const Coord base = common.top;
    for (std::size_t first = 0; first < shown.size(); first += kColumnsPerPass)
    {
        const std::span<const YColumnSpan> pass = shown.subspan(first, std::min(kColumnsPerPass, shown.size() - first));
        std::array<Coord, kColumnsPerPass> up{};
        std::array<Coord, kColumnsPerPass> down{};
        for (std::size_t column = 0; column < pass.size(); ++column)
        {
            const Rows rows = RowsOf(pass[column], origin.y, clip);
            if (rows.top <= rows.bottom)
            {
                up[column] = base - rows.top;
                down[column] = rows.bottom - base + 1;
            }
        }
        const auto fill = [&](std::size_t from, std::size_t to, Coord top, Coord bottom) {
            const Coord x = left + static_cast<Coord>(first);
            FillRectangleKernel(bitmap,
                                {static_cast<int>(x + static_cast<Coord>(from)), static_cast<int>(top),
                                 static_cast<int>(x + static_cast<Coord>(to)), static_cast<int>(bottom)},
                                color, op);
        };
        SplitIntoSlabs(std::span(up).first(pass.size()),
                       [&](std::size_t from, std::size_t to, Coord lower, Coord upper) {
                           fill(from, to, base - upper, base - lower - 1);
                       });
        SplitIntoSlabs(std::span(down).first(pass.size()),
                       [&](std::size_t from, std::size_t to, Coord lower, Coord upper) {
                           fill(from, to, base + lower, base + upper - 1);
                       });
    }
}
