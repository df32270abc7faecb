#pragma once

#include "gui/lists/directory/YDirectoryTreeDynamic.h"
#include "gui/lists/trees/YTreeControlT.h"

/// A tree of the folders below a root path; the empty path stands for all drives, which are then the root's children.
/// Folders are read when the tree first needs them and dropped when they close.
///
///     auto& folders = AddChild<YDirectoryTreeControl>("folders", presetFolder);
///     folders.onSelect.Connect(this, [&] { fileList.SetPath(folders.GetCurrentPath()); });
class YDirectoryTreeControl : public YTreeControlT<YDirectoryTreeDynamic>
{
public:
    using Item = YDirectoryTreeDynamic;

    YDirectoryTreeControl(YControl* parent, YString treeName, const YString& rootPath = {}, bool includeFiles = false,
                          bool showIcons = true);

    /// Shows another root. With `post` it tells of a change and of a new selection.
    void SetRootPath(const YString& path, bool post = false);

    /// Selects the folder at the path below the root path, or the deepest folder above it that exists, and opens the
    /// folders on the way.
    void SelectPath(const YString& relativePath, bool post = false);

    /// The item at the path below the root path; with `closest` the deepest one above it if it does not exist.
    /// The empty path gives the root.
    Item* FindItem(const YString& relativePath, bool closest) const;

    /// Empty for all drives.
    YString GetRootPath() const;

    /// The whole path of the current item; empty without one.
    YString GetCurrentPath() const;

    /// The current item's path below the root path; empty for the root.
    YString GetPath() const;

    /// Takes the item out of the tree after its folder was deleted. A current item inside it gives way to the item
    /// before it, or its parent; with `post` that is told.
    void RemoveItem(Item& item, bool post = false);

    /// Reads the folder again, after its entries changed.
    void ReloadItem(Item& item);

    /// The root's row shows "Root".
    YContent GetRootCaption() const;

protected:
    YContent ContentOf(const Node& item) const override;

private:
    YContent rootCaption_;
};
