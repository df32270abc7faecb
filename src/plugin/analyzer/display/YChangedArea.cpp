/*
 * Collects the parts of an area that have changed, as one span of rows for each column plus
 * separate rectangles, and hands them out as a list of rectangles to repaint.
 */
#include "plugin/analyzer/display/YChangedArea.h"

#include <algorithm>

YChangedArea::YChangedArea(const YRect& area)
    : area_(area), columns_(static_cast<std::size_t>(std::max(0, area.GetWidth())))
{
}

void YChangedArea::AddColumns(int first, int last, int top, int bottom)
{
    first = std::max(first, area_.left);
    last = std::min(last, area_.right);
    top = std::max(top, area_.top);
    bottom = std::min(bottom, area_.bottom);
    // Rows wholly outside the area end up inverted here, and merging them would corrupt the
    // columns' spans.
    if (top > bottom)
        return;
    for (int column = first; column <= last; ++column)
    {
        YColumnSpan& rows = columns_[static_cast<std::size_t>(column - area_.left)];
        // A column keeps one span, gaps included: 10 to 20 and then 40 to 50 become 10 to 50. An
        // empty one is replaced, since its bounds mean nothing.
        rows = rows.top > rows.bottom ? YColumnSpan{top, bottom}
                                      : YColumnSpan{std::min(rows.top, top), std::max(rows.bottom, bottom)};
    }
}

void YChangedArea::AddRect(const YRect& rect)
{
    const YRect inside = rect.Intersected(area_);
    if (!inside.IsEmpty())
        rects_.push_back(inside);
}

bool YChangedArea::IsEmpty() const noexcept
{
    return rects_.empty() && std::ranges::all_of(columns_, [](YColumnSpan rows) { return rows.top > rows.bottom; });
}

std::vector<YRect> YChangedArea::GetRects(int groupWidth) const
{
    std::vector<YRect> rects;
    const int count = static_cast<int>(columns_.size());
    // A width of 0 would never advance the loop. With 10 columns and a width of 4 the groups are 0
    // to 3, 4 to 7 and 8 to 9.
    groupWidth = std::max(1, groupWidth);
    for (int first = 0; first < count; first += groupWidth)
    {
        YRect group;
        for (int index = first; index < std::min(count, first + groupWidth); ++index)
        {
            const YColumnSpan rows = columns_[static_cast<std::size_t>(index)];
            if (rows.top <= rows.bottom)
                group = group.United({area_.left + index, rows.top, area_.left + index, rows.bottom});
        }
        if (!group.IsEmpty())
            rects.push_back(group);
    }
    rects.insert(rects.end(), rects_.begin(), rects_.end());
    return rects;
}
