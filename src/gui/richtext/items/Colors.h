#pragma once

#include "gui/graphics/colors/YColor.h"
#include "gui/graphics/geometry/YRect.h"

class YDrawer;

/// Makes a dark colour light and a light one dark, in its own hue and saturation.
YColor InvertColorValue(YColor color) noexcept;

namespace stml
{

/// A fill that runs from the colour to a shade of it in the middle, and back.
void FillGlassy(YDrawer& drawer, const YRect& rect, YColor color);

/// What stands out from the background: the style's text colour, or its negative on an inverted one.
YColor GetContrastColor(const YDrawer& drawer, bool inverted);

} // namespace stml
