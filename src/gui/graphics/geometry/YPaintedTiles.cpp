/*
 * Keeps one flag for each 16-pixel tile of an area, so that drawing can later be undone by copying
 * a few rectangles. Reset sizes the grid and clears it, Add and AddColumns mark tiles, and Take
 * reports the marked ones and clears those it has fully dealt with. GetTilesOf turns pixels into
 * tiles for both marking and taking, and its cut to the area keeps the unchecked indices in range.
 */
#include "gui/graphics/geometry/YPaintedTiles.h"

#include <algorithm>

namespace
{
int TilesFor(int pixels) noexcept
{
    // Rounds up so that a partial tile at the edge counts: 17 pixels need 2 tiles, 0 need none.
    return (std::max(pixels, 0) + YPaintedTiles::kTileSize - 1) / YPaintedTiles::kTileSize;
}
} // namespace

void YPaintedTiles::Reset(YSize size)
{
    size_ = {std::max(size.width, 0), std::max(size.height, 0)};
    tiles_ = {TilesFor(size_.width), TilesFor(size_.height)};
    touched_.assign(static_cast<std::size_t>(tiles_.width) * static_cast<std::size_t>(tiles_.height), false);
}

void YPaintedTiles::MarkAll()
{
    std::fill(touched_.begin(), touched_.end(), true);
}

bool YPaintedTiles::IsEmpty() const noexcept
{
    return std::none_of(touched_.begin(), touched_.end(), [](bool touched) { return touched; });
}

std::size_t YPaintedTiles::IndexOf(int column, int row) const noexcept
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(tiles_.width) + static_cast<std::size_t>(column);
}

YRect YPaintedTiles::GetTilesOf(const YRect& rect) const noexcept
{
    // Cutting to the area first leaves no negative coordinates, for which division would round the
    // wrong way. Edges are inclusive on both sides: pixels 10 to 40 give tiles 0 to 2.
    const YRect shown = rect.Intersected(YRect::FromSize(size_));
    if (shown.IsEmpty())
        return {};
    return {shown.left / kTileSize, shown.top / kTileSize, shown.right / kTileSize, shown.bottom / kTileSize};
}

void YPaintedTiles::MarkTiles(const YRect& tiles)
{
    for (int row = tiles.top; row <= tiles.bottom; ++row)
    {
        for (int column = tiles.left; column <= tiles.right; ++column)
            touched_[IndexOf(column, row)] = true;
    }
}

void YPaintedTiles::Add(const YRect& rect)
{
    const YRect tiles = GetTilesOf(rect);
    if (!tiles.IsEmpty())
        MarkTiles(tiles);
}

void YPaintedTiles::AddColumns(YPoint origin, std::span<const YColumnSpan> spans, const YRect& clip)
{
    const YRect area = clip.Intersected(YRect::FromSize(size_));
    if (area.IsEmpty())
        return;
    // Computed in 64 bits, as the origin plus an offset may exceed an int. With no spans, `last`
    // falls before `first` and the loop does not run.
    const std::int64_t first = std::max<std::int64_t>(area.left, origin.x);
    const std::int64_t last = std::min<std::int64_t>(area.right, std::int64_t{origin.x} + std::ssize(spans) - 1);
    // The rows of the columns of one tile column together, which marks each tile once.
    YRect rows;
    for (std::int64_t column = first; column <= last; ++column)
    {
        const YColumnSpan span = spans[static_cast<std::size_t>(column - origin.x)];
        const std::int64_t top = std::max<std::int64_t>(std::int64_t{span.top} + origin.y, area.top);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{span.bottom} + origin.y, area.bottom);
        // A column without rows, or with none inside the area, adds nothing.
        if (top <= bottom)
            rows = rows.United(
                {static_cast<int>(column), static_cast<int>(top), static_cast<int>(column), static_cast<int>(bottom)});
        // Flushes at the last column of each tile column: columns 10 to 40 are flushed at 15, 31
        // and 40.
        if (column == last || (column + 1) % kTileSize == 0)
        {
            Add(rows);
            rows = {};
        }
    }
}

void YPaintedTiles::Take(const YRect& clip, const std::function<void(const YRect&)>& copy)
{
    const YRect tiles = GetTilesOf(clip);
    if (tiles.IsEmpty())
        return;
    const YRect area = clip.Intersected(YRect::FromSize(size_));
    // Each row of tiles in runs of touched neighbours: a rectangle for each run.
    for (int row = tiles.top; row <= tiles.bottom; ++row)
    {
        for (int column = tiles.left; column <= tiles.right;)
        {
            if (!touched_[IndexOf(column, row)])
            {
                ++column;
                continue;
            }
            const int first = column;
            while (column <= tiles.right && touched_[IndexOf(column, row)])
                ++column;
            // `column` is already one past the run. Tiles 1 and 2 give pixels 16 to 47, which the
            // next line cuts to the clip and the area.
            const YRect run{first * kTileSize, row * kTileSize, column * kTileSize - 1, (row + 1) * kTileSize - 1};
            copy(run.Intersected(area));
        }
    }
    // Flags are cleared only after all the copying, so an exception from `copy` leaves them all
    // set. A tile that the clip covers in part stays marked, because the rest of it has not been
    // copied.
    for (int row = tiles.top; row <= tiles.bottom; ++row)
    {
        for (int column = tiles.left; column <= tiles.right; ++column)
        {
            // Edge tiles are cut to the area before the test. In an area 40 pixels wide, tile
            // column 2 ends at 39, so a clip of the whole area clears it too.
            const YRect tile =
                YRect{column * kTileSize, row * kTileSize, (column + 1) * kTileSize - 1, (row + 1) * kTileSize - 1}
                    .Intersected(YRect::FromSize(size_));
            if (clip.Contains(tile))
                touched_[IndexOf(column, row)] = false;
        }
    }
}
