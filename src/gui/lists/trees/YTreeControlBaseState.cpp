/*
 * Reads a tree's settings from XML, fills in its help, and saves and restores which items are
 * open, checked, selected and topmost. SaveState writes two paths of identities, then a nested
 * element for each branch that has something to keep. LoadState clears the marks, applies these
 * elements and then follows the paths. Items are matched by identity rather than by position, so a
 * state still applies after items have moved among their siblings or partly gone.
 */
#include "gui/lists/trees/YTreeControlBase.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"

namespace
{
// Serves both as a step of a path and as a child's state. The two don't mix, since the steps lie
// inside the selected or firstvisible element and the states directly below their parent's.
const YString kItemKey = "item";
const YString kSelectedKey = "selected";
const YString kFirstVisibleKey = "firstvisible";
} // namespace

void YTreeControlBase::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    showRoot = element.GetAttributeBool("showroot", showRoot);
    itemChecks = element.GetAttributeBool("itemchecks", itemChecks);
    minVisibleRows = element.GetAttributeInt("minvisiblerows", minVisibleRows);
    if (int height = 0; element.ReadAttribute("itemheight", height))
        SetItemHeight(height);
}

void YTreeControlBase::GetHelp(YXMLItem& document) const
{
    YControl::GetHelp(document);
    document.SetAttribute("controlname", TranslateText("Tree-control"));
    AddHelpItem(document, "<control>Left mouse button</control> selects an item. If you click on a check-box, the item "
                          "will be checked/unchecked.");
    AddHelpItem(document, "<control>Mouse-wheel</control>, <control>up</control> and <control>down</control> arrow "
                          "keys, <control>page-up</control> and <control>page-down</control> move the selection.");
    AddHelpItem(document, "<control>Enter</control> opens/closes selected item.");
    AddHelpItem(document, "<control>Space</control> checks or unchecks selected item.");
    AddHelpItem(document,
                "<control>Home</control> key selects the topmost item, <control>End</control> selects the last one.");
}

bool YTreeControlBase::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    // The element may hold an earlier state: an attribute left from it would reopen or recheck the root.
    item.Clear();
    bool saved = YControl::SaveState(item);
    // The |= evaluates its right side even when saved is already true, so the paths are written in
    // each case.
    saved |= SaveItemPath(current_, item, kSelectedKey);
    saved |= SaveItemPath(GetTopItem(), item, kFirstVisibleKey);
    if (root_ != nullptr)
        SaveItemState(*root_, item);
    return saved;
}

bool YTreeControlBase::SaveItemPath(const Node* item, YXMLItem& element, const YString& key) const
{
    if (item == nullptr)
        return false;
    std::vector<YString> names;
    // Climbs from the item towards the root and leaves the root out. For Kick below Drums the
    // names are gathered as Kick, Drums and written in reverse as Drums, Kick. For the root itself
    // the path stays empty and the result is false.
    for (; item != nullptr && item != root_; item = ParentOf(*item))
    {
        if (YString name = IdentityOf(*item); !name.IsEmpty())
            names.push_back(std::move(name));
    }
    YXMLItem& path = element.AddSubItem(key);
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path.AddSubItem(kItemKey).SetAttribute("id", *name);
    return !names.empty();
}

bool YTreeControlBase::SaveItemState(Node& item, YXMLItem& element) const
{
    bool saved = false;
    const YTreeItemMarks marks = MarksOf(item);
    if (itemChecks && marks.check != YCheckBoxState::Off)
    {
        element.SetAttribute("check", "1");
        saved = true;
    }
    // A hidden root counts as open, so that the states of its children are kept.
    if (marks.open || IsHiddenRoot(&item))
    {
        element.SetAttribute("open", "1");
        saved = true;
    }
    else if (!itemChecks)
    {
        // Without check-boxes nothing below a closed item is saved, open marks included.
        return saved;
    }

    // The children of a closed item are looked at only as far as they are there.
    const int count = marks.open || IsHiddenRoot(&item) ? ChildCountOf(item) : LoadedChildCountOf(item);
    for (int index = 0; index < count; ++index)
    {
        Node& child = *ChildOf(item, index);
        const YString name = IdentityOf(child);
        if (name.IsEmpty())
            continue;
        YXMLItem childState(kItemKey);
        // The child's state is built apart and copied in when it holds something, so a closed,
        // unchecked branch adds no element.
        if (!SaveItemState(child, childState))
            continue;
        childState.SetAttribute("id", name);
        element.AddSubItemCopy(childState);
        saved = true;
    }
    return saved;
}

void YTreeControlBase::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    if (root_ == nullptr)
        return;

    current_ = top_ = nullptr;
    CancelEventsWithin(*root_, true);
    ClearItemStates(*root_);
    LoadItemState(*root_, item);
    // LoadItemState sets the open marks directly, so counts made before no longer match the rows.
    // This comes before an item is selected.
    countsValid_ = false;

    // A hidden root has no row, so a path that leads nowhere selects the first item instead.
    Node* selected = FindItemByPath(item, kSelectedKey);
    SetSelectedItem(IsHiddenRoot(selected) ? GetFirstShownItem() : selected, true);
    Node* top = FindItemByPath(item, kFirstVisibleKey);
    top_ = IsHiddenRoot(top) ? nullptr : top;
    Actualise();
}

void YTreeControlBase::LoadItemState(Node& item, const YXMLItem& element)
{
    YTreeItemMarks marks = MarksOf(item);
    // The mask brings any stored number into 0..3 and the minimum caps it at Grayed: 5 becomes 1,
    // and -1 becomes 3 before the cap.
    if (itemChecks)
        marks.check = std::min(YCheckBoxState{element.GetAttributeInt("check") & 3}, YCheckBoxState::Grayed);
    marks.open = element.GetAttributeInt("open") != 0;
    SetMarksOf(item, marks);

    for (const YXMLItem& state : element.SubItems(kItemKey))
    {
        if (Node* child = FindChild(item, state.GetAttribute("id")))
            LoadItemState(*child, state);
    }
}

// Follows a saved path as far as it leads: for Drums, Kick with Kick gone, the result is Drums.
// Without a path it is the root, and without a root null.
YTreeNode* YTreeControlBase::FindItemByPath(const YXMLItem& element, const YString& key) const
{
    const auto lock = LockForReading();
    Node* node = root_;
    const YXMLItem* path = element.FindSubItem(key);
    if (node == nullptr || path == nullptr)
        return node;
    for (const YXMLItem& step : path->SubItems(kItemKey))
    {
        Node* child = FindChild(*node, step.GetAttribute("id"));
        if (child == nullptr)
            break;
        node = child;
    }
    return node;
}

YTreeNode* YTreeControlBase::FindChild(Node& parent, const YString& identity) const
{
    if (identity.IsEmpty())
        return nullptr;
    for (int index = 0; index < ChildCountOf(parent); ++index)
    {
        Node* child = ChildOf(parent, index);
        // Among siblings whose identities differ in case alone, the first one wins.
        if (IdentityOf(*child).EqualsNoCase(identity))
            return child;
    }
    return nullptr;
}
