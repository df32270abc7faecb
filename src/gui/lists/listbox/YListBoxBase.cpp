#include "gui/lists/listbox/YListBoxBase.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"

YListBoxBase::YListBoxBase(YControl* parent, YString listName)
    : YControl(parent, std::move(listName)),
      scrollBar_(AddChild<YScrollBar>("VScrollBar")),
      itemHeight_(GetStyle().GetMetric(YStdMetric::DefaultListBoxItemHeight))
{
    controlType = YControlType::ListBox;
    showPressed = false;
    scrollBar_.onChange.Connect(this, [this] { SetTopIndex(scrollBar_.GetPosition()); });
    AddLayout<YLayoutRight>().AddLoaded(scrollBar_);
    InitDefaultSize();
}

int YListBoxBase::FindItemByText(const YString& text) const
{
    if (text.IsEmpty())
        return kNoItem;
    return items_.IndexOfIf([&](const Row& item) { return item.GetIdentity().EqualsNoCase(text); });
}

void YListBoxBase::RemoveItem(const Row* item)
{
    const auto lock = LockForWriting();
    if (items_.IndexOf(item) < 0)
        return;
    CancelEventsOf(*item);
    items_.Remove(item);
    Actualise();
}

void YListBoxBase::Clear()
{
    const auto lock = LockForWriting();
    for (const Row& item : items_)
        CancelEventsOf(item);
    items_.Clear();
    Actualise();
}

void YListBoxBase::SetSelected(int index, bool post)
{
    const auto lock = LockForWriting();
    if (!IsValidIndex(index) || index == current_)
        return;
    InvalidateItem(current_);
    InvalidateItem(index);
    current_ = anchor_ = index;
    EnsureVisible(index);
    if (post)
        onSelect.Post({this});
}

int YListBoxBase::FirstSelectedIndex() const
{
    return items_.IndexOfIf([](const Row& item) { return item.selected; });
}

void YListBoxBase::SetItemSelected(int index, bool isSelected, bool post)
{
    const auto lock = LockForWriting();
    if (!multiSelect || !IsValidIndex(index) || std::exchange(items_[index].selected, isSelected) == isSelected)
        return;
    InvalidateItem(index);
    if (post)
        onSelect.Post({this});
}

void YListBoxBase::SelectAll(bool isSelected, bool post)
{
    const auto lock = LockForWriting();
    if (!multiSelect)
        return;
    for (Row& item : items_)
        item.selected = isSelected;
    Invalidate();
    if (post)
        onSelect.Post({this});
}

void YListBoxBase::SetItemCheck(int index, YCheckBoxState state, bool post)
{
    const auto lock = LockForWriting();
    if (!IsValidIndex(index) || items_[index].GetCheck() == state)
        return;
    items_[index].SetCheck(state);
    InvalidateItem(index);
    if (post)
        PostCheckEvent(items_[index]);
}

void YListBoxBase::SetCheckOfSelected(YCheckBoxState state, bool post)
{
    for (int index = 0; multiSelect && index < GetCount(); ++index)
    {
        if (items_[index].selected && items_[index].enabled)
            SetItemCheck(index, state, post);
    }
}

void YListBoxBase::ToggleCheck(int index, bool post)
{
    if (!IsValidIndex(index))
        return;
    const Row& item = items_[index];
    const auto toggled = item.GetCheck() == YCheckBoxState::Off ? YCheckBoxState::On : YCheckBoxState::Off;
    if (multiSelect && item.selected)
        SetCheckOfSelected(toggled, post);
    else if (item.enabled)
        SetItemCheck(index, toggled, post);
}

void YListBoxBase::PaintContent(YDrawer& drawer)
{
    const int end = std::min(topIndex_ + shownCount_, GetCount());
    for (int index = topIndex_; index < end; ++index)
    {
        const YRect row = GetItemRect(index);
        const YDrawerClipSaver clip(drawer, row.Intersected(contentRect));
        if (!drawer.GetClipRect().IsEmpty())
            PaintItemRow(drawer, row, index);
    }
}

void YListBoxBase::PaintItemRow(YDrawer& drawer, const YRect& row, int index)
{
    const Row& item = items_[index];
    const bool isCurrent = index == current_;
    const YItemLook look{
        .check = item.GetCheck(), .enabled = item.enabled, .selected = multiSelect ? item.selected : isCurrent};

    const YDrawState outerState = drawer.GetState();
    drawer.SetState(item.enabled ? GetState() : WithFlags(GetState(), YDrawState::Enabled, false));
    GetStyle().PaintListItem(*this, drawer, row, look, isCurrent);

    YRect rect = row;
    if (ShowsCheckBox(index))
    {
        const YRect box = GetItemBoxRect(index);
        GetStyle().DrawCheckIcon(*this, drawer, look, box);
        rect.left = box.right + kCheckMargin;
    }
    PaintItem(drawer, rect, index);
    drawer.SetState(outerState);
}

void YListBoxBase::PaintItem(YDrawer& drawer, const YRect& rect, int index)
{
    items_[index].GetContent().Draw(drawer, rect.Inset(kContentMargin, 0));
}

void YListBoxBase::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    multiSelect = element.GetAttributeBool("multiselect", multiSelect);
    selectOnMove = element.GetAttributeBool("selectonmove", selectOnMove);
    itemChecks = element.GetAttributeBool("itemchecks", itemChecks);
    itemMovable = element.GetAttributeBool("itemmovable", itemMovable);
    columnCount_ = std::max(element.GetAttributeInt("columncount", columnCount_), 1);
    columnWidth_ = std::max(element.GetAttributeInt("columnwidth", columnWidth_), 1);
    computeColumnCount_ = element.GetAttributeBool("computecolumncount", computeColumnCount_);
    minVisibleRows = element.GetAttributeInt("minvisiblerows", minVisibleRows);
    if (int height = 0; element.ReadAttribute("itemheight", height))
        SetItemHeight(height);
    SetSelected(element.GetAttributeInt("selected", kNoItem));
}

void YListBoxBase::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    document.SetAttribute("controlname", TranslateText(multiSelect ? "Multi-selection listbox" : "Listbox"));
    AddHelpItem(document, "<control>Left mouse button</control> selects an item. If you click on a check-box, the item "
                          "will be checked/unchecked.");
    if (itemMovable)
    {
        AddHelpItem(document,
                    "<control>Left mouse button drag</control> changes the order of items by moving selected item(s).");
    }
    AddHelpItem(document, "<control>Mouse-wheel</control> scrolls the view.");
    AddHelpItem(document, "<control>Arrow keys</control>, <control>page-up</control> and <control>page-down</control> "
                          "move the selection.");
    AddHelpItem(document, "<control>Space</control> checks or unchecks selected item(s).");
    AddHelpItem(document,
                "<control>Home</control> key selects the first item, <control>End</control> selects the last one.");
    if (multiSelect)
    {
        AddHelpItem(document, "<control>Click with Ctrl</control> switches items selection state.");
        AddHelpItem(document,
                    "<control>Click with Shift</control> selects all items from the clicked one to the selected one.");
    }
}

bool YListBoxBase::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    bool saved = YControl::SaveState(item);
    if (IsValidIndex(current_) && !items_[current_].GetIdentity().IsEmpty())
    {
        item.SetAttribute("selected", items_[current_].GetIdentity());
        saved = true;
    }

    for (const Row& row : items_)
    {
        const bool isChecked = itemChecks && row.GetCheck() != YCheckBoxState::Off;
        const bool isSelected = multiSelect && row.selected;
        if (!(isChecked || isSelected) || row.GetIdentity().IsEmpty())
            continue;

        YXMLItem& marks = item.AddSubItem("item");
        marks.SetAttribute("id", row.GetIdentity());
        if (isChecked)
            marks.SetAttributeInt("check", static_cast<int>(row.GetCheck()));
        if (isSelected)
            marks.SetAttributeBool("selected", true);
        saved = true;
    }
    return saved;
}

void YListBoxBase::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    for (Row& row : items_)
        row.ClearMarks();
    Invalidate();

    SetSelected(FindItemByText(item.GetAttribute("selected")), true);
    for (const YXMLItem& marks : item.SubItems("item"))
    {
        const int index = FindItemByText(marks.GetAttribute("id"));
        if (ShowsCheckBox(index))
            SetItemCheck(index, ReadItemCheck(marks), true);
        SetItemSelected(index, marks.GetAttributeBool("selected"), true);
    }
}
