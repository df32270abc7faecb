/*
 * Turns mouse, wheel and key events into selecting, checking and dragging of list items.
 * HandleEvent sorts the events: the pointer goes through PointAt, DragTo and EndPress, the keys
 * through HandleMovingKey and HandleEnter. Selections by pointer, wheel and moving keys meet in
 * SelectFromEvent, which a derived list can override. pressed_ and moved_ carry a drag from press
 * to release.
 */
#include "gui/lists/listbox/YListBoxBase.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/input/YSystemEvent.h"

bool YListBoxBase::HandleEvent(const YSystemEvent& event)
{
    if (items_.IsEmpty())
        return YControl::HandleEvent(event);

    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        PointAt(event);
        return true;
    case YEventKind::LeftButtonUp:
        return EndPress(event) || YControl::HandleEvent(event);
    case YEventKind::MouseMove:
        if (selectOnMove)
            PointAt(event);
        else if (pressed_ && itemMovable)
            DragTo(ItemFromPoint(ToLocal(event.position)));
        return true;
    case YEventKind::MouseWheel:
        // Without a scroll bar to turn, the wheel moves the selection: from item 5, one step up
        // with a row step of 1 goes to 4, and on to 3 if 4 is disabled and skipped.
        if (!selectOnMove && scrollBar_.IsShowing())
            scrollBar_.HandleEvent(event);
        else
            SelectOrSkip(event, current_ - event.GetWheelSteps() * GetRowStep(), event.wheelDelta > 0 ? -1 : 1);
        return true;
    default:
        break;
    }

    const bool isDown = event.kind == YEventKind::KeyDown;
    // Relies on YKey placing the paging, Home, End and arrow keys between PageUp and Down. Their
    // release is claimed too.
    if ((isDown || event.kind == YEventKind::KeyUp) && event.key >= YKey::PageUp && event.key <= YKey::Down)
    {
        if (isDown)
            HandleMovingKey(event);
        return true;
    }
    if (isDown && event.key == YKey{'A'} && event.Has(YModifiers::Ctrl) && multiSelect)
    {
        SelectAll(true, true);
        return true;
    }
    return (event.IsKey(YKey::Enter) && HandleEnter(isDown)) || YControl::HandleEvent(event);
}

void YListBoxBase::PointAt(const YSystemEvent& event)
{
    moved_ = false;
    const YPoint point = ToLocal(event.position);
    if (!contentRect.Contains(point))
        return;

    pressed_ = true;
    const int index = ItemFromPoint(point);
    // A box toggles on a real press, not when PointAt runs for a pointer move under selectOnMove.
    if (event.IsButtonDown() && ShowsCheckBox(index) && GetItemBoxRect(index).Contains(point))
        ToggleCheck(index, true);
    else if (items_[index].enabled || !skipDisabled)
        SelectFromEvent(event, index);
}

bool YListBoxBase::EndPress(const YSystemEvent& event)
{
    pressed_ = false;
    if (std::exchange(moved_, false))
        onMoveEnd.Post({this});

    const YPoint point = ToLocal(event.position);
    if (!contentRect.Contains(point))
        return false;
    // SelectFromEvent of this class ignores a release; the call is for overrides such as YMenu's,
    // which executes the item when the button comes up over it.
    if (ItemFromPoint(point) == current_)
        SelectFromEvent(event, current_);
    return true;
}

void YListBoxBase::DragTo(int index)
{
    const auto lock = LockForWriting();
    if (index == current_)
        return;
    if (multiSelect)
        MoveSelectedItems(index - current_);
    else
        items_.Move(current_, index);

    current_ = anchor_ = index;
    moved_ = true;
    UpdateScrollRange();
    EnsureVisible(index);
    Invalidate();
    onMove.Post({this});
}

void YListBoxBase::MoveSelectedItems(int distance)
{
    // From the end that they move towards, where they pack without passing each other.
    const int inwards = distance > 0 ? -1 : 1;
    // With A B C D E, B and C selected and a distance of 3, C goes to 4 and limit falls to 3,
    // where B then stops: A D E B C. A move shifts just items already passed, so the indexes still
    // to visit stay valid.
    int limit = distance > 0 ? GetCount() - 1 : 0;
    for (int index = limit; IsValidIndex(index); index += inwards)
    {
        if (!items_[index].selected)
            continue;
        const int target = distance > 0 ? std::min(index + distance, limit) : std::max(index + distance, limit);
        items_.Move(index, target);
        limit = target + inwards;
    }
}

bool YListBoxBase::HandleEnter(bool isDown)
{
    if (!multiSelect && !ShowsCheckBox(current_))
        return isDown ? onEnter.Post({this}) : onEnter.HasHandlers();
    if (isDown && multiSelect)
        SetItemSelected(current_, !items_[current_].selected, true);
    else if (isDown)
        ToggleCheck(current_, true);
    return true;
}

void YListBoxBase::HandleMovingKey(const YSystemEvent& event)
{
    switch (event.key)
    {
    case YKey::PageUp:
        return SelectOrSkip(event, current_ - shownCount_, -1);
    case YKey::PageDown:
        return SelectOrSkip(event, current_ + shownCount_, 1);
    case YKey::Home:
        return SelectOrSkip(event, 0, 1);
    case YKey::End:
        return SelectOrSkip(event, GetCount() - 1, -1);
    case YKey::Up:
        return SelectOrSkip(event, current_ - GetRowStep(), -GetRowStep());
    case YKey::Down:
        return SelectOrSkip(event, current_ + GetRowStep(), GetRowStep());
    default:
        const int direction = event.key == YKey::Left ? -1 : 1;
        if (columnCount_ > 1)
            SelectOrSkip(event, GetSidewaysNeighbour(direction), direction);
    }
}

int YListBoxBase::GetSidewaysNeighbour(int direction) const
{
    // Equal rows are filled across, so the neighbour is the next index. In flowed columns the
    // item's rectangle is shifted by one column and the item under it looked up; past the edge,
    // the first or last shown item is taken.
    if (HasEqualRows())
        return current_ + direction;

    const YRect row = GetItemRect(current_);
    const YRect beside = row.Translated({direction * columnWidth_, 0});
    if (beside.left < contentRect.left || beside.right > contentRect.right)
        return direction < 0 ? topIndex_ : topIndex_ + shownCount_ - 1;
    return ItemFromPoint({(beside.left + beside.right) / 2, row.top});
}

void YListBoxBase::SelectOrSkip(const YSystemEvent& event, int index, int step)
{
    // Running off either end without an enabled item leaves an invalid index, which
    // SelectFromEvent ignores, so the selection stays.
    while (skipDisabled && IsValidIndex(index) && !items_[index].enabled)
        index += step;
    SelectFromEvent(event, index);
}

void YListBoxBase::SelectFromEvent(const YSystemEvent& event, int index)
{
    const auto lock = LockForWriting();
    if (event.IsButtonUp() || !IsValidIndex(index))
        return;
    if (!multiSelect)
        return SetSelected(index, true);

    const bool adds = event.Has(YModifiers::Ctrl);
    // A plain press on the current item keeps the other selected ones, so that DragTo can move
    // them together.
    if (index != current_ && !adds)
        SelectAll(false);

    if (event.Has(YModifiers::Shift))
    {
        // anchor_ stays put while the range changes: with anchor_ at 2, Shift on 5 selects 2 to 5,
        // and Shift on 3 then leaves 2 to 3.
        for (int inRange = std::min(anchor_, index); inRange <= std::max(anchor_, index); ++inRange)
            SetItemSelected(inRange, true);
        InvalidateItem(std::exchange(current_, index));
        InvalidateItem(index);
    }
    else
    {
        if (adds || index != current_)
            SetItemSelected(index, !adds || !items_[index].selected);
        SetSelected(index);
    }
    onSelect.Post({this});
}

YStdCursor YListBoxBase::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    const int index = ItemFromPoint(localPoint);
    if (ShowsCheckBox(index) && GetItemBoxRect(index).Contains(localPoint))
        return items_[index].enabled ? YStdCursor::Link : YStdCursor::No;
    return YControl::GetCursor(localPoint, ownCursor);
}
