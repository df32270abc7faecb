#pragma once

#include "data/files/YFileFilter.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/lists/listbox/YListBoxT.h"

/// An entry of a folder in a YFileListBox.
class YFileListBoxItem : public YListBoxItemBaseWithFeatures
{
public:
    YFileListBoxItem(YString entryName, YString shownText, bool isFolderEntry);

    /// The text beside the icon; a folder without an icon of its own shows the standard one.
    YContent GetContent() const override;

    /// The name, which finds the item in a saved state.
    YString GetIdentity() const override { return name; }

    YString name; ///< in its folder, with the extension
    YString text; ///< what the row shows
    bool isFolder;
    YBitmap icon; ///< 16 x 16, or empty
};

/// The files of one folder, and with `showFolders` its sub-folders after them.
///
///     auto& files = AddChild<YFileListBox>("FileList", false, true);
///     files.SetPath(folder, &filters);
///     files.onEnter.Connect(this, [&] { Open(files.GetSelectedFilePath()); });
class YFileListBox : public YListBoxT<YFileListBoxItem>
{
public:
    /// With `showIcons` files get the desktop's icons too, and rows are at least 18 high in the style's units.
    YFileListBox(YControl* parent, YString listName, bool showFolders = false, bool showIcons = true);

    /// Lists the folder's entries that pass the filters, which must live as long as the list; null lets every file
    /// pass. Throws YException, leaving the list empty, if the folder cannot be read.
    void SetPath(const YString& path, const YFileFilterList* filters = nullptr);
    YString GetPath() const;

    /// Lists the folder again, after its entries changed.
    void Reload() { SetPath(GetPath(), filters_); }

    /// A file's text is its name without the extension when the filters hold a single extension in all.
    YString GetItemDisplayName(const YFileListBoxItem& item) const;

    /// Of the current entry; empty when there is none or it is a folder.
    YString GetSelectedFileName() const;

    /// The current entry's text, also for a folder.
    YString GetSelectedItemText() const;

    /// The folder joined with GetSelectedFileName(), or empty.
    YString GetSelectedFilePath() const;

private:
    /// Files before folders, each by text whatever its case and accents.
    void SortItems();
    bool ShowsBareNames() const;

    YString path_;
    bool showFolders_;
    bool showIcons_;
    const YFileFilterList* filters_ = nullptr;
};
