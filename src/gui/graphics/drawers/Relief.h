#pragma once

#include "gui/graphics/drawers/YDrawer.h"

/// Fills the rectangle with a colour that towards the middle row becomes brighter by `amount`, if it is dark, or else
/// that much darker.
void FillRelief(YDrawer& drawer, const YRect& rect, YColor color, std::uint8_t amount,
                YColorOp op = YColorOp::Alphablend);
