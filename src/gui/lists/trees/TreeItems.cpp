/*
 * Loads, searches and names the items of a tree by recursion along its parent and child links.
 * Loading and searching go down from an item to its children, while the path methods climb to the
 * root and join the names on the way back.
 */
#include "gui/lists/trees/TreeItems.h"

#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/lists/listbox/ListBoxItems.h"

YTreeControlItem::YTreeControlItem(const YContent& shown) : content(shown)
{
}

YTreeControlItem& YTreeControlItem::AddItem(const YContent& shown)
{
    return AddChild(std::make_unique<YTreeControlItem>(shown));
}

YTreeControlItem* YTreeControlItem::LoadFromXML(const YXMLItem& element)
{
    content.Edit().LoadAttributes(element);
    marks.check = ReadItemCheck(element);
    // The current mark is the default here and below, so a missing attribute leaves it unchanged.
    marks.hasCheckBox = element.GetAttributeBool("hascheckbox", marks.hasCheckBox);
    marks.enabled = element.GetAttributeBool("enabled", marks.enabled);
    marks.open = element.GetAttributeBool("open", marks.open);

    YTreeControlItem* selected = element.GetAttributeBool("selected") ? this : nullptr;
    for (const YXMLItem& child : element.SubItems("item"))
    {
        // Children are appended to those already there. A marked one replaces the selection found
        // so far, so a later item wins over an earlier one, and a descendant over this item.
        if (YTreeControlItem* marked = AddItem(YContent("")).LoadFromXML(child))
            selected = marked;
    }
    return selected;
}

YTreeControlItem* YTreeControlItem::FindByData(std::int64_t value)
{
    // An item without data is skipped before its value is read, so it can't match any number.
    if (!data.IsEmpty() && data.AsInt() == value)
        return this;
    for (int index = 0; index < GetChildCount(); ++index)
    {
        if (YTreeControlItem* found = GetChild(index)->FindByData(value))
            return found;
    }
    return nullptr;
}

YString YTreeControlItem::GetPath() const
{
    if (GetParent() == nullptr)
        return path;
    return YFile::CombinePath(GetParent()->GetPath(), GetIdentity());
}

YString YTreeControlItem::GetRelativePath() const
{
    if (GetParent() == nullptr)
        return {};
    // The root contributes an empty string, which is left out of the join: "Bass" below the root
    // gives "Bass", and "Sub" below that gives "Bass/Sub".
    const YString above = GetParent()->GetRelativePath();
    return above.IsEmpty() ? GetIdentity() : YFile::CombinePath(above, GetIdentity());
}
