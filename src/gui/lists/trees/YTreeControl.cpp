/*
 * Adds to the tree template what depends on its concrete item type: making a root, looking up
 * paths and data under a read lock, and loading the whole tree from XML.
 */
#include "gui/lists/trees/YTreeControl.h"

#include "data/xml/YXMLItem.h"

YTreeControlItem& YTreeControl::ResetRoot()
{
    auto root = std::make_unique<YTreeControlItem>();
    // The reference is taken before the move empties the pointer; the item itself stays at its
    // address.
    YTreeControlItem& item = *root;
    SetRoot(std::move(root));
    return item;
}

YString YTreeControl::GetItemPath(const YTreeControlItem* item) const
{
    const auto lock = LockForReading();
    // Null stands for the current item here, whereas GetItemRelativePath answers null with an
    // empty string.
    if (item == nullptr)
        item = GetCurrent();
    return item != nullptr ? item->GetPath() : YString();
}

YString YTreeControl::GetItemRelativePath(const YTreeControlItem* item) const
{
    const auto lock = LockForReading();
    return item != nullptr ? item->GetRelativePath() : YString();
}

YTreeControlItem* YTreeControl::FindByData(std::int64_t value) const
{
    const auto lock = LockForReading();
    YTreeControlItem* root = GetRootItem();
    return root != nullptr ? root->FindByData(value) : nullptr;
}

void YTreeControl::LoadAttributes(const YXMLItem& element)
{
    const auto lock = LockForWriting();
    YTreeControlT::LoadAttributes(element);
    // Loading replaces the old root, so pointers to earlier items must not be kept. The "item"
    // element describes the root itself, and those nested in it become its children.
    YTreeControlItem& root = ResetRoot();
    YTreeControlItem* selected = nullptr;
    if (const YXMLItem* description = element.FindSubItem("item"))
        selected = root.LoadFromXML(*description);
    // The items were added behind the tree's back, so it is told of them before one is selected.
    Actualise();
    if (selected != nullptr)
        SetSelectedItem(selected);
}
