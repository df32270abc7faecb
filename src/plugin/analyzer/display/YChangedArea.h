#pragma once

#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphics/geometry/YRect.h"

#include <vector>

/// Where one painting of an area differs from the painting before: rows of columns and whole rectangles, which it
/// hands out as a few rectangles to paint again.
///
///     YChangedArea changes(drawingArea);
///     changes.AddColumns(column - 1, column + 1, top, bottom);
///     for (const YRect& rect : changes.GetRects(24))
///         ...
class YChangedArea
{
public:
    explicit YChangedArea(const YRect& area);

    /// Rows `top`..`bottom` of columns `first`..`last`, all inclusive; what lies outside the area is left out.
    void AddColumns(int first, int last, int top, int bottom);
    void AddRect(const YRect& rect);

    bool IsEmpty() const noexcept;

    /// Each run of `groupWidth` columns as one rectangle, as high as the rows added in them, and every rectangle
    /// added, each inside the area.
    std::vector<YRect> GetRects(int groupWidth) const;

private:
    YRect area_;
    std::vector<YColumnSpan> columns_; ///< from the area's left
    std::vector<YRect> rects_;
};
