/*
 * Places label boxes in a graph: one function picks a side of the point, the other can then move
 * the box up or down without changing its columns.
 */
#include "plugin/analyzer/display/GraphLabel.h"

#include <algorithm>

YRect PlaceGraphLabel(const YRect& area, YPoint point, YSize size, YLabelSide side) noexcept
{
    constexpr int kDistance = 20;

    const int highestTop = area.top + 1;
    YRect box = YRect::FromSize(
        {std::max(point.x, area.left) + kDistance, std::max(point.y - size.height / 2, highestTop)}, size);
    if (box.bottom >= area.bottom)
    {
        box.bottom = area.bottom - 1;
        // The top edge wins, so a label taller than the area is cut in height.
        box.top = std::max(box.bottom - size.height - 1, highestTop);
    }
    YRect left = box;
    left.right = std::min(point.x, area.right) - kDistance;
    left.left = left.right - size.width - 1;
    if (side == YLabelSide::Left)
        return left.left > area.left ? left : box;
    return box.right >= area.right ? left : box;
}

YRect KeepLabelOffCurve(const YRect& box, const YRect& area, int gap,
                        const std::function<YColumnSpan(int column)>& curveRows)
{
    // Both start at the opposite edge, so any curve row inside the area narrows them down.
    int highest = area.bottom;
    int lowest = area.top;
    for (int column = std::max(box.left, area.left); column <= std::min(box.right, area.right); ++column)
    {
        const YColumnSpan rows = curveRows(column);
        highest = std::min(highest, rows.top);
        lowest = std::max(lowest, rows.bottom);
    }
    if (box.bottom + gap < highest || box.top - gap > lowest)
        return box;

    const int height = box.bottom - box.top;
    // With the highest row at 50, a gap of 5 and a height of 20, the box goes from 25 to 45,
    // provided that 25 lies below the area's top.
    if (highest - gap - height > area.top)
        return {box.left, highest - gap - height, box.right, highest - gap};
    if (lowest + gap + height < area.bottom)
        return {box.left, lowest + gap, box.right, lowest + gap + height};
    return box;
}
