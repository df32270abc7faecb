#pragma once

#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphics/geometry/YRect.h"

#include <functional>
#include <span>
#include <vector>

/// Which tiles of an area drawing has touched: more pixels than it touched, never fewer, and cheap to keep. What lay
/// under the drawing comes back by copying the few rectangles that the touched tiles make.
///
///     tiles.Reset(size);           // the area holds its background
///     tiles.Add(labelBox);         // ... drawing ...
///     tiles.Take(clip, [&](const YRect& rect) { Copy(rect); });
///
/// Coordinates are the area's, with (0, 0) at its top-left corner; what lies outside the area is not noted.
class YPaintedTiles
{
public:
    static constexpr int kTileSize = 16; ///< pixels along each side

    /// An area of this size on which nothing is drawn.
    void Reset(YSize size);

    /// All of the area is taken as drawn on.
    void MarkAll();

    void Add(const YRect& rect);

    /// Column origin.x + i over the rows of spans[i], moved down by origin.y, within `clip`.
    void AddColumns(YPoint origin, std::span<const YColumnSpan> spans, const YRect& clip);

    /// Calls copy(rect) with rectangles within `clip` that together cover, each pixel once, the touched tiles there,
    /// and forgets the tiles that lie wholly inside the clip.
    void Take(const YRect& clip, const std::function<void(const YRect&)>& copy);

    YSize GetSize() const noexcept { return size_; }
    bool IsEmpty() const noexcept;

private:
    /// The tiles that the rectangle touches, as tile columns and rows; empty for one outside the area.
    YRect GetTilesOf(const YRect& rect) const noexcept;
    void MarkTiles(const YRect& tiles);
    std::size_t IndexOf(int column, int row) const noexcept;

    YSize size_;
    YSize tiles_; ///< across and down
    std::vector<bool> touched_;
};
