#pragma once

#include "gui/graphics/geometry/YRect.h"

/// Where a label box goes: 20 pixels to the right of the point, or to its left where it would reach the edge of the
/// graph's area; centred on it vertically and kept inside. A box that had to move is two pixels larger that way.
YRect PlaceGraphLabel(const YRect& area, YPoint point, YSize size) noexcept;
