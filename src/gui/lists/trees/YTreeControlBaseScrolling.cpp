/*
 * Moves the first row and keeps the counts of shown items and the scroll bar in step with it.
 * SetTopItem, EnsureVisible and the scroll bar lead to ShowAtTop, which sets top_ and calls
 * UpdateScrollRange; that recounts if needed, fills the view from above and passes the result to
 * the bar. Changes to what is open arrive here as a cleared countsValid_.
 */
#include "gui/lists/trees/YTreeControlBase.h"

#include "gui/controls/scrolling/YScrollBar.h"

void YTreeControlBase::SetTopItem(Node* item)
{
    const auto lock = LockForWriting();
    const std::optional<int> row = FindNearTop(item);
    ShowAtTop(item, row ? std::optional(topIndex_ + *row) : std::nullopt);
}

void YTreeControlBase::ShowAtTop(Node* item, std::optional<int> knownIndex)
{
    const auto lock = LockForWriting();
    if (contentRect.GetHeight() < 1 || item == nullptr || IsHiddenRoot(item) || item == GetTopItem())
        return;

    for (Node* parent = ParentOf(*item); parent != nullptr; parent = ParentOf(*parent))
        SetOpen(*parent, true);
    top_ = item;
    // Opening a closed parent above has cleared countsValid_, which makes the caller's index
    // worthless; UpdateScrollRange then counts again.
    if (knownIndex && countsValid_)
        topIndex_ = *knownIndex;
    else
        countsValid_ = false;
    Invalidate();
    UpdateScrollRange(false);
    onScroll.Post({this});
}

void YTreeControlBase::EnsureVisible(Node* item)
{
    const auto lock = LockForWriting();
    if (item == nullptr)
        return;
    if (!countsValid_)
        CountShownItems();

    int relative = -1;
    if (const std::optional<int> row = FindNearTop(item))
        relative = *row;
    else if (const int index = GetShownIndex(item); index >= 0)
        relative = index - topIndex_;
    else
        return ShowAtTop(item, std::nullopt);

    const int rows = std::max(visibleRows_, 1);
    if (relative < 0)
        return ShowAtTop(item, topIndex_ + relative);
    if (relative < rows)
        return;

    // Down to where the item stands in the last whole row.
    Node* top = GetTopItem();
    int index = topIndex_;
    // With 10 whole rows and the item 14 below the top, 14 - 10 + 1 = 5 steps put it in row 9, the
    // last one.
    for (int steps = relative - rows + 1; steps > 0; --steps)
    {
        Node* next = GetNextShownItem(top);
        if (next == nullptr)
            break;
        top = next;
        ++index;
    }
    ShowAtTop(top, index);
}

void YTreeControlBase::OnScrollBarChange()
{
    const auto lock = LockForWriting();
    // The bar's position is the shown index of the first row, as UpdateScrollRange passes it to
    // SetRange.
    const int position = scrollBar_.GetPosition();
    ShowAtTop(GetShownItemAt(position), position);
}

void YTreeControlBase::Actualise()
{
    const auto lock = LockForWriting();
    UpdateScrollRange(true);
    Invalidate();
}

void YTreeControlBase::UpdatePlacement()
{
    const auto lock = LockForWriting();
    YControl::UpdatePlacement();
    UpdateScrollRange(false);
}

void YTreeControlBase::UpdateScrollRange(bool recount)
{
    const auto lock = LockForWriting();
    if (contentRect.GetHeight() < 1)
        return;

    const bool choseCurrent = current_ == nullptr && root_ != nullptr;
    if (choseCurrent)
        current_ = GetFirstShownItem();

    visibleRows_ = contentRect.GetHeight() / GetRowHeight();
    if (visibleRows_ == 0)
        return;
    if (recount || !countsValid_)
        CountShownItems();
    // The order matters: filling up needs visibleRows_ and valid counts, and the bar is set last
    // because both this call and EnsureVisible can move the top.
    FillUpFromAbove();

    if (choseCurrent || !placed)
        EnsureVisible(current_);
    if (shownCount_ == 0)
        scrollBar_.ResetAndDisable();
    else
        scrollBar_.SetRange(0, shownCount_ - 1, topIndex_, visibleRows_);
}

void YTreeControlBase::CountShownItems()
{
    shownCount_ = topIndex_ = 0;
    countsValid_ = true;
    if (root_ == nullptr)
        return;

    bool topFound = false;
    Node* const top = GetTopItem();
    for (Node* item = GetFirstShownItem(); item != nullptr; item = GetNextShownItem(item), ++shownCount_)
    {
        if (item == top)
        {
            topIndex_ = shownCount_;
            topFound = true;
        }
    }
    // The top item lies in a branch that was closed behind the tree's back: go up as far as it goes.
    if (!topFound)
    {
        top_ = GetFirstShownItem();
        topIndex_ = 0;
    }
}

int YTreeControlBase::CountRowsFromTop() const
{
    return std::clamp(shownCount_ - topIndex_, 0, visibleRows_);
}

// Leaves no whole row empty at the bottom while items remain above: with 20 items, 10 rows and the
// top at index 15, five rows are filled and the top moves up to 10. Lowering topIndex_ along with
// top_ keeps the counts valid without a recount.
bool YTreeControlBase::FillUpFromAbove()
{
    if (root_ == nullptr || GetTopItem() == nullptr)
        return false;
    bool moved = false;
    for (int gap = visibleRows_ - CountRowsFromTop(); gap > 0; --gap)
    {
        Node* previous = GetPreviousShownItem(top_);
        if (previous == nullptr || IsHiddenRoot(previous))
            break;
        top_ = previous;
        --topIndex_;
        moved = true;
    }
    return moved;
}
