/*
 * Walks the items in display order, converts between rows, rectangles and points, and changes
 * which items are current, checked and open. The walks rest on GetNextShownItem and
 * GetPreviousShownItem, which reach the items through virtual accessors. Positions are measured
 * from the top item; topIndex_, its place among the shown items, means something only while
 * countsValid_ is set. SetOpen, ReplaceRoot and ForgetBranch clear that flag, and a later
 * UpdateScrollRange counts again. Methods that take the window's lock call one another, so the
 * lock has to allow nesting.
 */
#include "gui/lists/trees/YTreeControlBase.h"

#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"

YTreeControlBase::YTreeControlBase(YControl* parent, YString treeName)
    : YControl(parent, std::move(treeName)),
      scrollBar_(AddChild<YScrollBar>("VScrollBar")),
      itemHeight_(GetStyle().GetMetric(YStdMetric::DefaultTreeItemHeight)),
      checkBoxSize_(GetStyle().GetMetric(YStdMetric::TreeItemCheckBoxSize))
{
    // The style's item height is used as it stands, since itemHeightInPixels_ starts out true, but
    // the column lengths start as unscaled defaults and must pass through ScaleX exactly once.
    for (int* length : {&column_.leftMargin, &column_.indent, &column_.lineOffset, &column_.lineGap,
                        &column_.expanderSize, &column_.checkGap})
        *length = GetStyle().ScaleX(*length);
    controlType = YControlType::TreeControl;
    showPressed = false;
    scrollBar_.onChange.Connect(this, [this] { OnScrollBarChange(); });
    AddLayout<YLayoutRight>().AddLoaded(scrollBar_);
    InitDefaultSize();
    minimalClientSize = {};
}

YTreeNode* YTreeControlBase::GetFirstShownItem() const
{
    const auto lock = LockForReading();
    if (root_ == nullptr || showRoot)
        return root_;
    return ChildOf(*root_, 0);
}

// After an open item with children comes its first child; otherwise the walk climbs until the item
// or an ancestor has a next sibling. From the last child of a last child it climbs two levels;
// past the last item it yields null.
YTreeNode* YTreeControlBase::GetNextShownItem(Node* item) const
{
    if (item == nullptr)
        return nullptr;
    const auto lock = LockForReading();
    if (IsOpen(*item) && HasChildren(*item))
        return ChildOf(*item, 0);
    for (; item != nullptr; item = ParentOf(*item))
    {
        if (Node* next = NextOf(*item))
            return next;
    }
    return nullptr;
}

// Before an item stands the last shown descendant of its previous sibling, or its parent if it is
// a first child. That parent can be the hidden root, so callers that need an item with a row test
// IsHiddenRoot.
YTreeNode* YTreeControlBase::GetPreviousShownItem(Node* item) const
{
    if (item == nullptr)
        return nullptr;
    const auto lock = LockForReading();
    Node* previous = PreviousOf(*item);
    if (previous == nullptr)
        return ParentOf(*item);
    while (IsOpen(*previous))
    {
        const int count = ChildCountOf(*previous);
        if (count == 0)
            break;
        previous = ChildOf(*previous, count - 1);
    }
    return previous;
}

YTreeNode* YTreeControlBase::GetLastShownItem() const
{
    const auto lock = LockForReading();
    Node* last = GetTopItem();
    for (Node* next = GetNextShownItem(last); next != nullptr; next = GetNextShownItem(next))
        last = next;
    return last;
}

YTreeNode* YTreeControlBase::GetTopItem() const
{
    const auto lock = LockForReading();
    if (top_ == nullptr)
        top_ = GetFirstShownItem();
    return top_;
}

int YTreeControlBase::GetShownIndex(const Node* item) const
{
    const auto lock = LockForReading();
    if (item == nullptr)
        return -1;
    if (const std::optional<int> row = FindNearTop(item))
        return topIndex_ + *row;
    int index = 0;
    for (Node* shown = GetFirstShownItem(); shown != nullptr; shown = GetNextShownItem(shown), ++index)
    {
        if (shown == item)
            return index;
    }
    return -1;
}

YTreeNode* YTreeControlBase::GetShownItemAt(int index) const
{
    const auto lock = LockForReading();
    if (index < 0)
        return nullptr;

    // A scroll bar moves a few rows at a time: walk from the top item when that is nearer than the first one.
    Node* top = GetTopItem();
    // With the top at index 100, index 60 is 40 steps back from it, while index 30 is nearer to
    // the first item and is walked from there.
    if (top != nullptr && index >= topIndex_ / 2 && countsValid_)
    {
        if (index >= topIndex_)
            return Advance(top, index - topIndex_);
        Node* item = top;
        for (int steps = topIndex_ - index; item != nullptr && steps > 0; --steps)
            item = GetPreviousShownItem(item);
        if (!IsHiddenRoot(item))
            return item;
    }
    return Advance(GetFirstShownItem(), index);
}

YTreeNode* YTreeControlBase::Advance(Node* item, int steps) const
{
    for (; item != nullptr && steps > 0; --steps)
        item = GetNextShownItem(item);
    return item;
}

// Tests up to visibleRows_ rows below the top item and as many above it; an item two rows before
// the top gives -2. Nothing is returned while the counts are stale, because callers add the row to
// topIndex_.
std::optional<int> YTreeControlBase::FindNearTop(const Node* item) const
{
    Node* const top = GetTopItem();
    if (item == nullptr || top == nullptr || !countsValid_)
        return std::nullopt;
    Node* shown = top;
    for (int row = 0; shown != nullptr && row <= visibleRows_; ++row, shown = GetNextShownItem(shown))
    {
        if (shown == item)
            return row;
    }
    shown = top;
    for (int row = 0; row >= -visibleRows_; --row, shown = GetPreviousShownItem(shown))
    {
        if (shown == nullptr || IsHiddenRoot(shown))
            break;
        if (shown == item)
            return row;
    }
    return std::nullopt;
}

bool YTreeControlBase::IsWithin(const Node* item, const Node& branch) const
{
    for (; item != nullptr; item = ParentOf(*item))
    {
        if (item == &branch)
            return true;
    }
    return false;
}

// Marks the counts stale but neither recounts nor repaints; a caller has to follow up with
// UpdateScrollRange, as ToggleOpen does.
void YTreeControlBase::SetOpen(Node& item, bool open)
{
    YTreeItemMarks marks = MarksOf(item);
    if (marks.open == open)
        return;
    marks.open = open;
    SetMarksOf(item, marks);
    countsValid_ = false;
}

void YTreeControlBase::ClearItemStates(Node& item)
{
    YTreeItemMarks marks = MarksOf(item);
    marks.check = YCheckBoxState::Off;
    marks.open = false;
    SetMarksOf(item, marks);
    countsValid_ = false;
    // Only children that are there already: a tree that reads them on demand need not read them to clear them.
    for (int index = 0; index < LoadedChildCountOf(item); ++index)
        ClearItemStates(*ChildOf(item, index));
}

void YTreeControlBase::ReplaceRoot(Node* root)
{
    const auto lock = LockForWriting();
    current_ = top_ = nullptr;
    countsValid_ = false;
    if (root_ != nullptr)
        CancelEventsWithin(*root_, true);
    root_ = root;
}

void YTreeControlBase::ForgetBranch(Node& branch, bool withItem)
{
    const auto lock = LockForWriting();
    const auto inside = [&](const Node* item) {
        return item != nullptr && IsWithin(item, branch) && (withItem || item != &branch);
    };
    // The pointers fall back to the nearest item that survives: the branch itself when it is only
    // emptied, otherwise its parent, which is null for the root.
    Node* const outside = withItem ? ParentOf(branch) : &branch;
    if (inside(current_))
        current_ = outside;
    // A hidden root has no row and cannot be the top; null makes GetTopItem choose the first shown
    // item again.
    if (inside(top_))
        top_ = IsHiddenRoot(outside) ? nullptr : outside;
    countsValid_ = false;
    CancelEventsWithin(branch, withItem);
}

int YTreeControlBase::GetLevelLeft(const Node& item) const
{
    // With showRoot an item of depth 2 is on level 3 and starts at 2 + 2 * 14 = 30 before scaling;
    // with the root hidden it is on level 2 and starts at 16.
    return contentRect.left + column_.leftMargin + (GetLevel(item) - 1) * column_.indent;
}

void YTreeControlBase::SetItemHeight(int height)
{
    const auto lock = LockForWriting();
    itemHeight_ = std::max(height, 1);
    itemHeightInPixels_ = false;
    Actualise();
}

void YTreeControlBase::SetRowHeightInPixels(int height) noexcept
{
    itemHeight_ = std::max(height, 1);
    itemHeightInPixels_ = true;
}

int YTreeControlBase::GetRowHeight() const
{
    // The lower bound matters because ItemFromY, PaintContent and UpdateScrollRange divide by this
    // height.
    return std::max(itemHeightInPixels_ ? itemHeight_ : GetStyle().ScaleY(itemHeight_), 1);
}

int YTreeControlBase::GetItemRow(const Node* item) const
{
    const auto lock = LockForReading();
    Node* shown = GetTopItem();
    for (int row = 0; shown != nullptr && row <= visibleRows_; ++row, shown = GetNextShownItem(shown))
    {
        if (shown == item)
            return row;
    }
    return -1;
}

YRect YTreeControlBase::GetItemRect(const Node* item) const
{
    const int row = item != nullptr ? GetItemRow(item) : -1;
    if (row < 0)
        return {};
    const int height = GetRowHeight();
    return {contentRect.left, contentRect.top + row * height, contentRect.right,
            contentRect.top + (row + 1) * height - 1};
}

// PaintItem works out the same box by itself, so the two must change together. In a row 18 high, a
// box of 13 starts 9 - 6 = 3 below the row's top.
YRect YTreeControlBase::GetCheckBoxRect(const Node* item) const
{
    const YRect row = GetItemRect(item);
    if (row.IsEmpty())
        return row;
    const int left = GetLevelLeft(*item) + column_.indent;
    const int top = row.top + GetRowHeight() / 2 - checkBoxSize_ / 2;
    return {left, top, left + checkBoxSize_ - 1, top + checkBoxSize_ - 1};
}

YTreeNode* YTreeControlBase::ItemFromY(int y) const
{
    const auto lock = LockForReading();
    const int row = std::max(y - contentRect.top, 0) / GetRowHeight();
    return Advance(GetTopItem(), row);
}

YTreeNode* YTreeControlBase::HitTestCheckBox(YPoint point) const
{
    const auto lock = LockForReading();
    Node* item = itemChecks ? ItemFromY(point.y) : nullptr;
    if (item == nullptr || !MarksOf(*item).hasCheckBox)
        return nullptr;
    const int left = GetLevelLeft(*item) + column_.indent;
    return point.x >= left && point.x <= left + checkBoxSize_ ? item : nullptr;
}

YTreeNode* YTreeControlBase::HitTestExpander(YPoint point) const
{
    const auto lock = LockForReading();
    Node* item = ItemFromY(point.y);
    if (item == nullptr || !HasChildren(*item))
        return nullptr;
    // The whole level column counts, at any height of the row, not just the painted cross.
    const int left = GetLevelLeft(*item);
    return point.x >= left && point.x <= left + column_.indent ? item : nullptr;
}

void YTreeControlBase::InvalidateItem(const Node* item)
{
    if (const YRect row = GetItemRect(item); !row.IsEmpty())
        InvalidateRect(row);
}

void YTreeControlBase::SetSelectedItem(Node* item, bool post)
{
    const auto lock = LockForWriting();
    if (item == current_)
        return;
    InvalidateItem(current_);
    InvalidateItem(item);
    current_ = item;
    if (post)
        onSelect.Post({this});
}

void YTreeControlBase::ToggleCheck(Node* item)
{
    const auto lock = LockForWriting();
    if (item == nullptr || !MarksOf(*item).enabled)
        return;
    YTreeItemMarks marks = MarksOf(*item);
    marks.check = marks.check == YCheckBoxState::Off ? YCheckBoxState::On : YCheckBoxState::Off;
    SetMarksOf(*item, marks);
    InvalidateItem(item);
    PostCheckEvent(*item);
}

void YTreeControlBase::ToggleOpen(Node* item)
{
    const auto lock = LockForWriting();
    if (item == nullptr || !HasChildren(*item))
        return;
    if (IsOpen(*item))
    {
        // The current and top items leave the branch before it closes: they would have no row
        // afterwards, and with KeepsClosedChildren false they could be gone.
        if (current_ != item && IsWithin(current_, *item))
            current_ = item;
        if (top_ != item && IsWithin(top_, *item))
            top_ = item;
        // Children that are dropped on closing must not leave queued events behind; the item's own
        // events stay.
        if (!KeepsClosedChildren())
            CancelEventsWithin(*item, false);
        SetOpen(*item, false);
        UpdateScrollRange(true);
    }
    else
    {
        SetOpen(*item, true);
        UpdateScrollRange(true);
        // Shows as much of the branch as fits, then the item itself, which takes precedence. With
        // 10 rows and 20 closed children the last child lands in row 9 and the item 11 rows above
        // the view; the second call brings it back to the first row.
        EnsureVisible(ChildOf(*item, ChildCountOf(*item) - 1));
        EnsureVisible(item);
    }
    Invalidate();
    PostOpenEvent(*item);
}

void YTreeControlBase::PageDown()
{
    MovePage(1);
}

void YTreeControlBase::PageUp()
{
    MovePage(-1);
}

// Moves the current item by as many rows as fit whole, stopping early at either end of the shown
// items.
void YTreeControlBase::MovePage(int direction)
{
    const auto lock = LockForWriting();
    if (root_ == nullptr)
        return;
    InvalidateItem(current_);
    for (int step = 0; current_ != nullptr && step < visibleRows_; ++step)
    {
        Node* next = direction > 0 ? GetNextShownItem(current_) : GetPreviousShownItem(current_);
        if (next == nullptr || IsHiddenRoot(next))
            break;
        current_ = next;
    }
    InvalidateItem(current_);
    EnsureVisible(current_);
    // Also when the current item stayed, as at the end.
    onSelect.Post({this});
}

YSize YTreeControlBase::GetContentSize() const
{
    return {0, GetRowHeight() * minVisibleRows};
}
