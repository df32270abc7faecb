#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/lists/trees/TreeItems.h"

#include <optional>

/// A folder, or with `includeFiles` a file, in a directory tree. A folder reads its children when the tree first
/// needs them and drops them when it closes, so that an opened folder always shows what is on disk.
class YDirectoryTreeDynamic : public YLinkedTreeItemT<YDirectoryTreeDynamic>
{
public:
    struct Options
    {
        bool includeFiles = false;
        bool showIcons = false; ///< each item reads its icon and its font
    };

    /// The root of a tree; its name is the root path, and the empty path stands for all drives.
    YDirectoryTreeDynamic(const YString& rootPath, Options options);

    /// An entry of the folder at `parentPath`.
    YDirectoryTreeDynamic(const YString& parentPath, const YString& entryName, bool isFile, Options options);

    const YString& GetName() const noexcept { return name_; }

    /// After the entry was renamed on disk; the root's name is its path.
    void SetName(YString newName) { name_ = std::move(newName); }
    YString GetIdentity() const { return name_; }
    bool IsFile() const noexcept { return isFile_; }
    Options GetOptions() const noexcept { return options_; }
    const YBitmap& GetIcon() const noexcept { return icon_; }
    std::optional<YStdFont> GetFont() const noexcept { return font_; }

    /// The root path joined with the names below the root.
    YString GetPath() const;

    /// The names below the root; empty for the root.
    YString GetRelativePath() const;

    /// A label of the name, with the icon and the font.
    YContent GetContent() const;

    /// These read the children first, if they are not there.
    int GetChildCount();
    YDirectoryTreeDynamic* GetChild(int index);

    /// Without reading: files have none, and a folder looks once for a first entry.
    bool HasChildren();

    bool AreChildrenLoaded() const noexcept { return loaded_; }

    /// Lists the folder, folders first; a folder that cannot be read gives what was listed before the failure.
    void LoadChildren();

    /// Closing drops the children, so that they are read again when next needed.
    void SetMarks(const YTreeItemMarks& newMarks);

    /// Drops the children and reads them again when they are next needed.
    void Reload();

    YVariant data; ///< for the tree's user

private:
    YString name_;
    bool isFile_ = false;
    Options options_;
    bool loaded_ = false;
    std::optional<bool> probedChildren_; ///< what a look into the folder found
    YBitmap icon_;
    std::optional<YStdFont> font_;
};

template <>
struct YTreeItemTraits<YDirectoryTreeDynamic> : YMemberTreeItemTraits<YDirectoryTreeDynamic>
{
    static constexpr bool kKeepsClosedChildren = false;

    static bool HasChildren(YDirectoryTreeDynamic& item) { return item.HasChildren(); }
    static int GetLoadedChildCount(YDirectoryTreeDynamic& item)
    {
        return item.YLinkedTreeItemT<YDirectoryTreeDynamic>::GetChildCount();
    }
    static void SetMarks(YDirectoryTreeDynamic& item, const YTreeItemMarks& marks) { item.SetMarks(marks); }
};
