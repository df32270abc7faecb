/*
 * Addresses the items of a directory tree by path and keeps the tree control in step when folders
 * go or change. Methods that change the tree hold the write lock and the getters a read lock.
 * SelectPath() calls FindItem() with its write lock held, so the lock has to admit a reader on the
 * thread that is writing.
 */
#include "gui/lists/directory/YDirectoryTreeControl.h"

#include "core/text/Translation.h"
#include "core/text/YStringList.h"
#include "gui/window/style/YStyle.h"

namespace
{
/// In the style's units.
constexpr int kLeastHeightWithIcons = 18;
} // namespace

YDirectoryTreeControl::YDirectoryTreeControl(YControl* parent, YString treeName, const YString& rootPath,
                                             bool includeFiles, bool showIcons)
    : YTreeControlT(parent, std::move(treeName))
{
    if (showIcons)
        SetRowHeightInPixels(std::max(GetRowHeight(), GetStyle().ScaleY(kLeastHeightWithIcons)));
    SetRoot(std::make_unique<Item>(rootPath, Item::Options{.includeFiles = includeFiles, .showIcons = showIcons}));
    rootCaption_ = YContent(TranslateText("Root"));
    rootCaption_.Edit().fontId = YStdFont::Italic;
}

void YDirectoryTreeControl::SetRootPath(const YString& path, bool post)
{
    const auto lock = LockForWriting();
    // Taken from the old root before SetRoot() replaces it. If RemoveItem() has taken the root
    // out, the defaults apply: no files and no icons.
    const Item::Options options = GetRootItem() != nullptr ? GetRootItem()->GetOptions() : Item::Options();
    SetRoot(std::make_unique<Item>(path, options));
    if (!post)
        return;
    PostChangeEvent();
    onSelect.Post({this});
}

void YDirectoryTreeControl::SelectPath(const YString& relativePath, bool post)
{
    const auto lock = LockForWriting();
    // The search settles for the closest item, so null means that the tree has no root.
    Item* item = FindItem(relativePath, true);
    if (item == nullptr)
        return;
    EnsureVisible(item);
    SetSelectedItem(item, post);
}

YDirectoryTreeDynamic* YDirectoryTreeControl::FindItem(const YString& relativePath, bool closest) const
{
    const auto lock = LockForReading();
    Item* item = GetRootItem();
    if (item == nullptr)
        return nullptr;
    for (const YString& name : relativePath.Split(u'/'))
    {
        // Slashes at the start, at the end or doubled give empty names; "/a//b/" finds the same
        // item as "a/b".
        if (name.IsEmpty())
            continue;
        Node* child = FindChild(*ToNode(item), name);
        // If "a/b" exists but has no "c", "a/b/c" gives the item of "b" with `closest` and null
        // without.
        if (child == nullptr)
            return closest ? item : nullptr;
        item = ToItem(child);
    }
    return item;
}

YString YDirectoryTreeControl::GetRootPath() const
{
    const auto lock = LockForReading();
    return GetRootItem() != nullptr ? GetRootItem()->GetName() : YString();
}

YString YDirectoryTreeControl::GetCurrentPath() const
{
    const auto lock = LockForReading();
    return GetCurrent() != nullptr ? GetCurrent()->GetPath() : YString();
}

YString YDirectoryTreeControl::GetPath() const
{
    const auto lock = LockForReading();
    return GetCurrent() != nullptr ? GetCurrent()->GetRelativePath() : YString();
}

void YDirectoryTreeControl::RemoveItem(Item& item, bool post)
{
    const auto lock = LockForWriting();
    Item* parent = item.GetParent();
    if (parent == nullptr)
    {
        // Has to be read while the root is still there, since afterwards there is no current item
        // to ask about.
        const bool hadCurrent = GetCurrent() != nullptr;
        SetBorrowedRoot(nullptr);
        if (post && hadCurrent)
            onSelect.Post({this});
        return;
    }

    if (item.Contains(GetCurrent()))
    {
        // The item before it in the tree: the last one shown below the sibling before it, or the parent.
        Item* successor = item.GetPrevious();
        // Goes down through the last child of each open folder: if the sibling before is open and
        // ends with a closed folder "y", "y" is selected. The test for loaded children and the
        // base class's count keep this from reading the disk.
        while (successor != nullptr && successor->marks.open && successor->AreChildrenLoaded() &&
               successor->YLinkedTreeItemT::GetChildCount() > 0)
            successor = successor->GetChild(successor->YLinkedTreeItemT::GetChildCount() - 1);
        SetSelectedItem(successor != nullptr ? successor : parent, post);
    }
    // The selection has moved away by now, and the control has to let go of the items before
    // RemoveChild() takes them out. Here the item itself goes too, while in ReloadItem() it stays,
    // hence the different flag.
    ForgetItems(item, true);
    parent->RemoveChild(item);
    Actualise();
}

void YDirectoryTreeControl::ReloadItem(Item& item)
{
    const auto lock = LockForWriting();
    // Comes before Reload(), which drops the children that the control may still refer to.
    ForgetItems(item, false);
    item.Reload();
    Actualise();
}

YContent YDirectoryTreeControl::GetRootCaption() const
{
    const auto lock = LockForReading();
    return rootCaption_;
}

YContent YDirectoryTreeControl::ContentOf(const Node& item) const
{
    const Item& node = *ToItem(&item);
    // The root's name is its whole path, so the fixed caption is shown in its place.
    return node.GetParent() == nullptr ? rootCaption_ : node.GetContent();
}
