#pragma once

#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphics/geometry/YRect.h"

#include <functional>

enum class YLabelSide
{
    Right, ///< unless the box would reach the right edge of the area
    Left   ///< unless the box would reach the left edge of the area
};

/// Where a label box goes: 20 pixels to one side of the point, or to the other where it would reach the edge of the
/// graph's area; centred on it vertically and kept inside. A box to the left, or one that had to move, is two pixels
/// larger that way.
YRect PlaceGraphLabel(const YRect& area, YPoint point, YSize size, YLabelSide side = YLabelSide::Right) noexcept;

/// Moves a label box that would lie on the curves to just above them, or else to just below them, `gap` pixels away,
/// where the area has room; otherwise it stays. `curveRows` gives the rows that the curves take in a column, from the
/// highest curve's row to the lowest one's.
YRect KeepLabelOffCurve(const YRect& box, const YRect& area, int gap,
                        const std::function<YColumnSpan(int column)>& curveRows);
