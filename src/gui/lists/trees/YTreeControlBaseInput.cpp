/*
 * Turns presses, the wheel and keys into the operations that toggle, select and scroll, and paints
 * the rows. HandleEvent takes the window's lock for writing and passes the event to a handler;
 * events it has no use for, and those that arrive without a root, go to YControl. Painting walks
 * from the top item with the same row height and level columns as the hit tests, so that a press
 * acts on the item drawn there.
 */
#include "gui/lists/trees/YTreeControlBase.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/style/YStyle.h"

bool YTreeControlBase::HandleEvent(const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    if (root_ == nullptr)
        return YControl::HandleEvent(event);

    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
    case YEventKind::LeftButtonDoubleClick:
        return HandlePress(event) || YControl::HandleEvent(event);
    case YEventKind::MouseWheel:
        HandleWheel(event);
        return true;
    default:
        break;
    }

    const bool isDown = event.kind == YEventKind::KeyDown;
    // The range relies on the order of the YKey values; Left and Right are excluded explicitly, so
    // that YControl gets them.
    const bool isMovingKey =
        event.key >= YKey::PageUp && event.key <= YKey::Down && event.key != YKey::Left && event.key != YKey::Right;
    const bool isOwnKey = isMovingKey || event.key == YKey::Enter || event.key == YKey::Space;
    // The release of an own key is swallowed as well, so YControl does not see a KeyUp whose
    // KeyDown it never got.
    if ((isDown || event.kind == YEventKind::KeyUp) && isOwnKey)
    {
        if (isDown)
            HandleKey(event.key);
        return true;
    }
    return YControl::HandleEvent(event);
}

bool YTreeControlBase::HandlePress(const YSystemEvent& event)
{
    const YPoint point = ToLocal(event.position);
    if (!contentRect.Contains(point))
        return false;
    // The check box is tested first because its left edge lies on the last pixel of the expander's
    // column.
    if (Node* item = HitTestCheckBox(point))
    {
        ToggleCheck(item);
    }
    else if (Node* expander = HitTestExpander(point))
    {
        ToggleOpen(expander);
    }
    else if (Node* row = ItemFromY(point.y))
    {
        SetSelectedItem(row, true);
        if (event.kind == YEventKind::LeftButtonDoubleClick)
            ToggleOpen(row);
    }
    // A press below the last item is used up too, though it changes nothing.
    return true;
}

void YTreeControlBase::HandleWheel(const YSystemEvent& event)
{
    if (scrollBar_.IsShowing())
    {
        scrollBar_.HandleEvent(event);
        return;
    }
    const int steps = event.GetWheelSteps();
    if (steps == 0 || current_ == nullptr)
        return;
    // Without a scroll bar the wheel moves the current item instead, by one item per event however
    // many steps it reports; negative steps go down.
    SelectAndShow(steps < 0 ? GetNextShownItem(current_) : GetPreviousShownItem(current_));
}

void YTreeControlBase::SelectAndShow(Node* item)
{
    if (item == nullptr || IsHiddenRoot(item))
        return;
    SetSelectedItem(item, true);
    EnsureVisible(item);
}

void YTreeControlBase::HandleKey(YKey key)
{
    switch (key)
    {
    case YKey::Enter:
        return ToggleOpen(current_);
    case YKey::Space:
        if (current_ != nullptr && itemChecks && MarksOf(*current_).hasCheckBox)
            return ToggleCheck(current_);
        return ToggleOpen(current_);
    case YKey::PageUp:
        return PageUp();
    case YKey::PageDown:
        return PageDown();
    case YKey::End:
    case YKey::Home:
    {
        Node* item = key == YKey::End ? GetLastShownItem() : GetFirstShownItem();
        SetSelectedItem(item, true);
        // For End the last item is asked to the top, and FillUpFromAbove then pulls earlier items
        // in: with 50 items and 10 rows, the top ends at index 40.
        return SetTopItem(item);
    }
    case YKey::Up:
        return SelectAndShow(GetPreviousShownItem(current_));
    case YKey::Down:
        return SelectAndShow(GetNextShownItem(current_));
    default:
        return;
    }
}

YStdCursor YTreeControlBase::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    const auto lock = LockForReading();
    if (root_ != nullptr && (HitTestCheckBox(localPoint) != nullptr || HitTestExpander(localPoint) != nullptr))
        return YStdCursor::Link;
    return YControl::GetCursor(localPoint, ownCursor);
}

void YTreeControlBase::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    if (root_ == nullptr)
        return;
    const YRect area = drawer.GetClipRect().Intersected(contentRect);
    if (area.IsEmpty())
        return;

    const int height = GetRowHeight();
    // Only rows that the clip touches are painted: with rows 18 high, a clip from 40 to 60 below
    // the content's top gives rows 2 and 3.
    const int firstRow = (area.top - contentRect.top) / height;
    const int lastRow = (area.bottom - contentRect.top) / height;
    Node* item = Advance(GetTopItem(), firstRow);
    for (int row = firstRow; item != nullptr && row <= lastRow; ++row, item = GetNextShownItem(item))
    {
        const int top = contentRect.top + row * height;
        const YRect rect{contentRect.left, top, contentRect.right, top + height - 1};
        const YDrawerClipSaver clip(drawer, rect.Intersected(area));
        if (!drawer.GetClipRect().IsEmpty())
            PaintItem(drawer, rect.Inset(kRowInset, 0), *item);
    }
}

void YTreeControlBase::PaintItem(YDrawer& drawer, const YRect& rect, Node& item)
{
    const YTreeItemMarks marks = MarksOf(item);
    const bool isCurrent = &item == current_;
    const YItemLook look{.check = marks.check, .enabled = marks.enabled, .selected = isCurrent && marks.enabled};

    // The drawer's state is changed for this item alone and put back at the end, so a disabled
    // item does not affect the rows after it.
    const YDrawState outerState = drawer.GetState();
    drawer.SetState(marks.enabled ? GetState() : WithFlags(GetState(), YDrawState::Enabled, false));
    GetStyle().PaintListItem(*this, drawer, rect, look, isCurrent);

    YRect textRect = rect;
    textRect.left = GetLevelLeft(item) + column_.indent;
    const bool showsCheckBox = itemChecks && marks.hasCheckBox;
    YRect box;
    if (showsCheckBox)
    {
        const int top = rect.top + GetRowHeight() / 2 - checkBoxSize_ / 2;
        box = {textRect.left, top, textRect.left + checkBoxSize_ - 1, top + checkBoxSize_ - 1};
        textRect.left = box.right + column_.checkGap;
    }
    PaintLines(drawer, rect, item, (rect.top + rect.bottom) / 2);
    ContentOf(item).Draw(drawer, textRect);
    if (showsCheckBox)
        GetStyle().DrawCheckIcon(*this, drawer, look, box);
    drawer.SetState(outerState);
}

void YTreeControlBase::PaintLines(YDrawer& drawer, const YRect& rect, Node& item, int midY)
{
    const YStyle& style = GetStyle();
    const int lineX = GetLevelLeft(item) + column_.lineOffset;
    // The vertical line runs on to the row below if a sibling follows, and otherwise ends at the
    // middle, forming a corner.
    style.PaintTreeLines(*this, drawer, {lineX, rect.top}, {lineX, NextOf(item) != nullptr ? rect.bottom : midY});
    style.PaintTreeLines(*this, drawer, {lineX, midY}, {GetLevelLeft(item) + column_.indent - column_.lineGap, midY});
    if (HasChildren(item))
    {
        const int left = lineX - column_.expanderSize / 2;
        const int top = midY - column_.expanderSize / 2;
        style.PaintTreeCross(*this, drawer, {left, top, left + column_.expanderSize, top + column_.expanderSize},
                             {lineX, midY}, IsOpen(item));
    }

    // Each ancestor's column lies one indent further left, and its line passes through this row if
    // that ancestor has a sibling further down. From x 35 with an indent of 14, the parent's line
    // is at 21 and the grandparent's at 7.
    int x = lineX;
    for (Node* ancestor = ParentOf(item); ancestor != nullptr && !IsHiddenRoot(ancestor);
         ancestor = ParentOf(*ancestor))
    {
        x -= column_.indent;
        if (NextOf(*ancestor) != nullptr)
            style.PaintTreeLines(*this, drawer, {x, rect.top}, {x, rect.bottom});
    }
}
