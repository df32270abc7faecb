/*
 * Shows a strip of equal cells and turns clicks, arrow keys and a restored state into a selected
 * index. These paths all end in SetValue(), which clamps the index, writes it to the value object
 * if there is one, and repaints. Changes made to the value elsewhere come in through Actualise(),
 * which placement runs as well. GetItemRect() is the one source of cell geometry, shared by
 * painting and hit testing, so the cell that is drawn is the cell that reacts.
 */
#include "gui/controls/values/YSelector.h"

#include "data/xml/YXMLItem.h"
#include "gui/controls/values/ValueItems.h"
#include "gui/graphics/drawers/Relief.h"
#include "gui/window/style/YDrawerUsingStyle.h"

namespace
{
constexpr int kCellPadding = 2;

constexpr int kFocusedAlpha = 15;
constexpr int kSelectedAlpha = 90;
constexpr int kHoveredAlpha = 30;
constexpr int kReliefAmount = 40;
} // namespace

YSelector::YSelector(YControl* parent, YString selectorName, YOwnedPointer<YValue> value)
    : YControl(parent, std::move(selectorName))
{
    controlType = YControlType::NoBackground;
    repaintOnState = true;
    SetValueObject(std::move(value));
}

void YSelector::SetValueObject(YOwnedPointer<YValue> value)
{
    const auto lock = LockForWriting();
    items_.clear();
    value_ = std::move(value);
    if (value_)
    {
        // Items are added in the order of the value's indexes, so a cell's index can be handed to
        // SetIndex() as it is.
        for (int index = 0; index < value_->GetCount(); ++index)
            AddItem(value_->GetIndexText(index));
        index_.Set(GetNearestItem(*value_));
    }
    UpdateLayout();
}

void YSelector::AddItem(const YContent& content)
{
    const auto lock = LockForWriting();
    items_.emplace_back(content).Edit().alignment = YAlignment::Center;
}

int YSelector::ClampIndex(int index) const noexcept
{
    // The minimum is taken first so that an empty selector ends at 0: its count - 1 is -1, which
    // the maximum then raises. With four items, 7 becomes 3 and -2 becomes 0.
    return std::max(std::min(index, GetItemCount() - 1), 0);
}

void YSelector::SetValue(const YBinding<int>& binding, bool notify)
{
    const auto lock = LockForWriting();
    // When Bind() returns false nothing else happens: no write to the value, no repaint and no
    // event, even with `notify`.
    if (!index_.Bind(binding))
        return;

    index_.Set(ClampIndex(index_.Get()));
    if (value_)
        value_->SetIndex(index_.Get());
    Invalidate();
    if (notify)
        PostChangeEvent();
}

int YSelector::GetIndex() const
{
    const auto lock = LockForReading();
    return index_.Get();
}

YRect YSelector::GetItemRect(int index) const
{
    const auto lock = LockForReading();
    const int count = GetItemCount();
    if (index < 0 || index >= count)
        return {};

    // The last cells get one pixel each of the remainder.
    const int length = std::max(vertical ? contentRect.GetHeight() : contentRect.GetWidth(), 0);
    // Start of a cell along the strip; startOf(count) equals the length. For 11 pixels and 4 cells
    // the base size is 2 with 3 left over, so the starts are 0, 2, 5, 8 and the end is 11.
    const auto startOf = [&](int cell) {
        return cell * (length / count) + std::max(cell - (count - length % count), 0);
    };
    const auto [left, top, right, bottom] = contentRect;
    // Edges are inclusive, hence the -1: in the example the first cell covers pixels 0 to 1 and
    // the second 2 to 4, with no pixel shared.
    if (vertical)
        return {left, top + startOf(index), right, top + startOf(index + 1) - 1};
    return {left + startOf(index), top, left + startOf(index + 1) - 1, bottom};
}

int YSelector::GetItemAt(YPoint localPoint) const
{
    const auto lock = LockForReading();
    for (int index = 0; index < GetItemCount(); ++index)
    {
        if (GetItemRect(index).Contains(localPoint))
            return index;
    }
    return kNoItem;
}

void YSelector::Actualise()
{
    const auto lock = LockForWriting();
    // Repaints even if SetValue() returns early because the index is bound already.
    Invalidate();
    if (value_)
        SetValue(GetNearestItem(*value_));
}

YSize YSelector::GetContentSize() const
{
    const YControlDrawer drawer(*this);
    // Every cell gets the size of the largest item plus padding. Items of 30x12 and 40x12 give
    // cells of 42x14, so a row asks for 84x14 and a column for 42x28.
    YSize cell{kCellPadding, kCellPadding};
    for (const YContent& item : items_)
    {
        const YSize needed = item.Measure(drawer);
        cell = {std::max(cell.width, needed.width + kCellPadding), std::max(cell.height, needed.height + kCellPadding)};
    }
    (vertical ? cell.height : cell.width) *= GetItemCount();
    return cell;
}

void YSelector::UpdatePlacement()
{
    Actualise();
    YControl::UpdatePlacement();
}

void YSelector::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const YColor color = GetColor(YStdColor::Shape);
    if (isDefault || IsFocusedControl())
        drawer.FillRectangle(contentRect, color.WithScaledAlpha(kFocusedAlpha));
    for (int index = 0; index < GetItemCount(); ++index)
        PaintItem(drawer, index, color);
}

void YSelector::PaintItem(YDrawer& drawer, int index, YColor color)
{
    const YRect cell = GetItemRect(index);
    const bool isSelected = index == index_.Get();
    const bool isSolid = isSelected && gradientSelection;
    // The selected look takes precedence over the hovered one, and with a gradient selection
    // hovering leaves no mark.
    if (isSolid)
        FillRelief(drawer, cell, color, kReliefAmount);
    else if (!gradientSelection && (isSelected || index == hoverItem_))
        drawer.FillRectangle(cell, color.WithScaledAlpha(isSelected ? kSelectedAlpha : kHoveredAlpha));

    // The item is drawn with the pressed look on a solid cell. The flag belongs to the whole
    // control, so it is put back before the next cell is drawn.
    const bool hadPressedLook = std::exchange(pressedLook, pressedLook || isSolid);
    items_[static_cast<std::size_t>(index)].Draw(drawer, cell);
    pressedLook = hadPressedLook;
}

void YSelector::SetHoverItem(int index)
{
    // Moves within one cell leave the index unchanged and cause no repaint.
    if (std::exchange(hoverItem_, index) != index)
        Invalidate();
}

bool YSelector::HandleEvent(const YSystemEvent& event)
{
    if (event.kind == YEventKind::MouseLeave)
    {
        SetHoverItem(kNoItem);
        return true;
    }
    if (event.kind != YEventKind::LeftButtonDown && event.kind != YEventKind::MouseMove)
        return HandleKey(event) || YControl::HandleEvent(event);

    const int index = GetItemAt(ToLocal(event.position));
    // A press beside the cells selects nothing, yet it is still reported as handled.
    if (event.kind == YEventKind::LeftButtonDown && index != kNoItem)
        SetValue(index, true);
    SetHoverItem(index);
    return true;
}

bool YSelector::HandleKey(const YSystemEvent& event)
{
    if (!event.IsKey(YKey::Left) && !event.IsKey(YKey::Right))
        return false;
    // Other events of the two arrow keys are consumed without a step. At either end the clamp
    // keeps the index where it is instead of wrapping around.
    if (event.kind == YEventKind::KeyDown)
        SetValue(ClampIndex(GetIndex() + (event.key == YKey::Right ? 1 : -1)), true);
    return true;
}

bool YSelector::SaveState(YXMLItem& item) const
{
    YControl::SaveState(item);
    item.SetAttributeInt("selected", GetIndex());
    return true;
}

void YSelector::LoadState(const YXMLItem& item)
{
    YControl::LoadState(item);
    // A missing attribute keeps the present index, and a saved one beyond the present items falls
    // back to the last. No change event is requested.
    SetValue(ClampIndex(item.GetAttributeInt("selected", GetIndex())));
}
