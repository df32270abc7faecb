#include "plugin/analyzer/display/GraphLabel.h"

#include <algorithm>

YRect PlaceGraphLabel(const YRect& area, YPoint point, YSize size) noexcept
{
    constexpr int kDistance = 20;

    const int highestTop = area.top + 1;
    YRect box = YRect::FromSize(
        {std::max(point.x, area.left) + kDistance, std::max(point.y - size.height / 2, highestTop)}, size);
    if (box.bottom >= area.bottom)
    {
        box.bottom = area.bottom - 1;
        box.top = std::max(box.bottom - size.height - 1, highestTop);
    }
    if (box.right >= area.right)
    {
        box.right = std::min(point.x, area.right) - kDistance;
        box.left = box.right - size.width - 1;
    }
    return box;
}
