#pragma once

#include "gui/graphics/geometry/YColumnSpan.h"
#include "gui/graphics/geometry/YRect.h"

#include <functional>

/// Where a label box goes: 20 pixels to the right of the point, or to its left where it would reach the edge of the
/// graph's area; centred on it vertically and kept inside. A box that had to move is two pixels larger that way.
YRect PlaceGraphLabel(const YRect& area, YPoint point, YSize size) noexcept;

/// Moves a label box that would lie on the curves to just above them, or else to just below them, `gap` pixels away,
/// where the area has room; otherwise it stays. `curveRows` gives the rows that the curves take in a column, from the
/// highest curve's row to the lowest one's.
YRect KeepLabelOffCurve(const YRect& box, const YRect& area, int gap,
                        const std::function<YColumnSpan(int column)>& curveRows);
