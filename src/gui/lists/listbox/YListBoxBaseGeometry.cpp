#include "gui/lists/listbox/YListBoxBase.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "gui/window/style/YStyle.h"

void YListBoxBase::SetItemHeight(int height)
{
    itemHeight_ = std::max(height, 0);
    itemHeightInPixels_ = false;
    Actualise();
}

void YListBoxBase::SetRowHeightInPixels(int height) noexcept
{
    itemHeight_ = height;
    itemHeightInPixels_ = true;
}

int YListBoxBase::GetRowHeight() const
{
    return itemHeightInPixels_ || !HasEqualRows() ? itemHeight_ : std::max(GetStyle().ScaleY(itemHeight_), 1);
}

int YListBoxBase::GetItemHeight(int index) const
{
    if (!IsValidIndex(index))
        return 0;
    const YControlDrawer drawer(*this);
    const YContent content = items_[index].GetContent();
    const int width = contentRect.GetWidth() - (ShowsCheckBox(index) ? GetCheckColumnWidth() : 0);
    return std::max(width > 0 ? content.GetHeightForWidth(drawer, width) : content.GetHeight(drawer), 1);
}

void YListBoxBase::SetColumnCount(int count)
{
    columnCount_ = std::max(count, 1);
    computeColumnCount_ = false;
    Actualise();
}

void YListBoxBase::SetColumnWidth(int width)
{
    columnWidth_ = std::max(width, 1);
    computeColumnCount_ = true;
    Actualise();
}

int YListBoxBase::GetCheckColumnWidth() const
{
    return GetStyle().GetMetric(YStdMetric::ListBoxItemCheckBoxSize) + 2 * kCheckMargin;
}

YSize YListBoxBase::GetContentSize() const
{
    return {GetCheckColumnWidth() * columnCount_, minVisibleRows * GetRowHeight()};
}

YRect YListBoxBase::GetItemRect(int index) const
{
    const int place = index - topIndex_;
    if (!IsValidIndex(index) || place < 0 || place >= shownCount_)
        return {};
    if (!HasEqualRows())
        return place < std::ssize(flowedRows_) ? flowedRows_[place] : YRect();
    if (fullyShownCount_ == 0)
        return {};

    const int firstRow = topIndex_ / columnCount_;
    const int row = index / columnCount_;
    const YPoint offset{place % columnCount_ * columnWidth_, GetGridRowOffset(firstRow, row)};
    return YRect::FromSize(contentRect.GetTopLeft() + offset, {columnWidth_, GetGridRowHeight(row)});
}

void YListBoxBase::SetGridRowHeights(std::vector<int> heights)
{
    gridRowHeights_ = std::move(heights);
    for (int& height : gridRowHeights_)
        height = std::max(height, 1);
}

int YListBoxBase::GetGridRowHeight(int row) const
{
    return row >= 0 && row < std::ssize(gridRowHeights_) ? gridRowHeights_[static_cast<std::size_t>(row)]
                                                         : GetRowHeight();
}

int YListBoxBase::GetGridRowOffset(int firstRow, int row) const
{
    if (gridRowHeights_.empty())
        return (row - firstRow) * GetRowHeight();
    int offset = 0;
    for (int between = firstRow; between < row; ++between)
        offset += GetGridRowHeight(between);
    return offset;
}

int YListBoxBase::FindGridRow(int firstRow, int y) const
{
    // Above the top, and past the rows that were measured, rows count as high as the style's.
    if (gridRowHeights_.empty() || y < 0)
        return firstRow + y / GetRowHeight();
    int row = firstRow;
    for (; row < std::ssize(gridRowHeights_); ++row)
    {
        if (y < GetGridRowHeight(row))
            return row;
        y -= GetGridRowHeight(row);
    }
    return row + y / GetRowHeight();
}

YRect YListBoxBase::GetItemBoxRect(int index) const
{
    const YRect row = GetItemRect(index);
    if (row.IsEmpty())
        return row;
    const int side = GetStyle().GetMetric(YStdMetric::ListBoxItemCheckBoxSize);
    return YRect::FromSize({row.left + kCheckMargin, row.top + row.GetHeight() / 2 - side / 2}, {side, side});
}

int YListBoxBase::ItemFromPoint(YPoint point) const
{
    if (items_.IsEmpty())
        return kNoItem;
    const YPoint inside = point - contentRect.GetTopLeft();
    const int column = std::clamp(inside.x / columnWidth_, 0, columnCount_ - 1);
    const int index = HasEqualRows() ? FindGridRow(topIndex_ / columnCount_, inside.y) * columnCount_ + column
                                     : FindFlowedItem(column, point.y);
    return std::clamp(index, 0, GetCount() - 1);
}

int YListBoxBase::FindFlowedItem(int column, int y) const
{
    // Beyond the edges all rows count as high as the top one, so that a drag scrolls faster the further it goes.
    if (y < contentRect.top || y > contentRect.bottom)
    {
        const int height = std::max(GetItemHeight(topIndex_), 1);
        return y < contentRect.top ? topIndex_ + (y - contentRect.top) / height
                                   : topIndex_ + shownCount_ + (y - contentRect.bottom) / height;
    }

    const int left = contentRect.left + column * columnWidth_;
    const auto row = std::ranges::find_if(
        flowedRows_, [&](const YRect& rect) { return rect.left > left || (rect.left == left && rect.bottom >= y); });
    return topIndex_ + static_cast<int>(row - flowedRows_.begin());
}

void YListBoxBase::InvalidateItem(int index)
{
    if (const YRect row = GetItemRect(index); !row.IsEmpty())
        InvalidateRect(row);
}

void YListBoxBase::SetTopIndex(int index)
{
    const auto lock = LockForWriting();
    if (items_.IsEmpty())
        return;

    const int step = GetRowStep();
    const int lastTop = step > 1 ? (step - fullyShownCount_ + GetCount()) / step * step : GetCount() - fullyShownCount_;
    index = std::clamp(std::min(index / step * step, lastTop), 0, GetCount() - 1);
    if (std::exchange(topIndex_, index) == index)
        return;
    UpdateScrollRange();
    Invalidate();
    onScroll.Post({this});
}

void YListBoxBase::EnsureVisible(int index)
{
    if (items_.IsEmpty())
        return;
    index = std::clamp(index, 0, GetCount() - 1);
    // Until the list is placed nothing is shown, and the item may turn out to be in view from the top.
    if (fullyShownCount_ == 0)
    {
        pendingVisible_ = index;
        return;
    }
    pendingVisible_ = kNoItem;
    if (index < topIndex_)
        return SetTopIndex(index);

    const auto isBelow = [&] { return index >= topIndex_ + fullyShownCount_; };
    if (isBelow())
        SetTopIndex(index - fullyShownCount_ + 1);

    // Rounding to a whole row, or rows of other heights coming into view, can leave the item just outside.
    for (int before = -1; isBelow() && topIndex_ > before;)
    {
        before = topIndex_;
        SetTopIndex(topIndex_ + GetRowStep());
    }
}

void YListBoxBase::UpdatePlacement()
{
    const auto lock = LockForWriting();
    YControl::UpdatePlacement();
    Actualise();
}

void YListBoxBase::Actualise()
{
    const auto lock = LockForWriting();
    while (skipDisabled && IsValidIndex(current_) && !items_[current_].enabled)
        ++current_;
    current_ = std::max(std::min(current_, GetCount() - 1), 0);

    if (computeColumnCount_)
        columnCount_ = std::max(contentRect.GetWidth() / columnWidth_, 1);
    else
        columnWidth_ = std::max(contentRect.GetWidth() / columnCount_, 1);
    UpdateScrollRange();
    if (pendingVisible_ != kNoItem && fullyShownCount_ > 0)
        EnsureVisible(pendingVisible_);

    if (multiSelect && FirstSelectedIndex() == kNoItem)
        SetItemSelected(current_, true);
    Invalidate();
}

void YListBoxBase::UpdateScrollRange()
{
    flowedRows_.clear();
    if (items_.IsEmpty())
    {
        topIndex_ = shownCount_ = fullyShownCount_ = 0;
        scrollBar_.ResetAndDisable();
    }
    else if (HasEqualRows())
    {
        LayOutEqualRows();
    }
    else
    {
        LayOutFlowedRows();
    }
}

void YListBoxBase::LayOutEqualRows()
{
    const int firstRow = topIndex_ / columnCount_;
    const int room = std::max(contentRect.GetHeight(), 0);
    const int wholeRows = FindGridRow(firstRow, room) - firstRow;
    const int rest = room - GetGridRowOffset(firstRow, firstRow + wholeRows);
    fullyShownCount_ = columnCount_ * wholeRows;
    shownCount_ = fullyShownCount_ + (rest != 0 ? columnCount_ : 0);

    const int last = columnCount_ > 1 ? (GetCount() + columnCount_ - 1) / columnCount_ * columnCount_ : GetCount() - 1;
    scrollBar_.SetRange(0, last, topIndex_, fullyShownCount_);

    // With several columns the range has one unit to spare, which must not shift the items sideways.
    topIndex_ = scrollBar_.GetPosition() / columnCount_ * columnCount_;
}

void YListBoxBase::LayOutFlowedRows()
{
    topIndex_ = std::min(topIndex_, GetCount() - 1);
    flowedRows_ = FlowRows(topIndex_);

    // Earlier items fill what would stay empty after the last one.
    while (topIndex_ > 0 && ShowsEndWhole(topIndex_, flowedRows_))
    {
        std::vector<YRect> rows = FlowRows(topIndex_ - 1);
        if (!ShowsEndWhole(topIndex_ - 1, rows))
            break;
        flowedRows_ = std::move(rows);
        --topIndex_;
    }

    const auto whole = std::ranges::count_if(flowedRows_, [&](YRect row) { return row.bottom <= contentRect.bottom; });
    fullyShownCount_ = std::max(static_cast<int>(whole), 1);
    shownCount_ = std::max(static_cast<int>(flowedRows_.size()), fullyShownCount_);
    scrollBar_.SetRange(0, GetCount() - 1, topIndex_, fullyShownCount_);
}

std::vector<YRect> YListBoxBase::FlowRows(int first) const
{
    std::vector<YRect> rows;
    int index = first;
    for (int column = 0; column < columnCount_; ++column)
    {
        YPoint corner{contentRect.left + column * columnWidth_, contentRect.top};
        for (; index < GetCount() && corner.y <= contentRect.bottom; ++index)
        {
            // Only the last column may cut a row.
            const YRect row = YRect::FromSize(corner, {columnWidth_, GetItemHeight(index)});
            if (row.bottom > contentRect.bottom && column + 1 < columnCount_)
                break;
            rows.push_back(row);
            corner.y = row.bottom + 1;
        }
    }
    return rows;
}

bool YListBoxBase::ShowsEndWhole(int first, const std::vector<YRect>& rows) const
{
    return first + std::ssize(rows) == GetCount() && rows.back().bottom <= contentRect.bottom;
}
