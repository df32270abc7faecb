#include "gui/graphs/base/YGraph.h"

#include "gui/graphics/drawers/YDrawer.h"

#include <algorithm>

YColor YGraph::GetColor(const YDrawer& drawer) const
{
    const YColor color = ownColor.alpha != 0 ? ownColor : drawer.GetStdColor(colorIndex);
    // Written so that a NaN opacity ends at the lower limit.
    const float scaled = static_cast<float>(color.alpha) * opacity;
    const int alpha = scaled >= 255.0f ? 255 : (scaled > 0.0f ? static_cast<int>(scaled) : 0);
    return color.WithAlpha(std::max(alpha, 1));
}
