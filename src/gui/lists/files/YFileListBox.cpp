#include "gui/lists/files/YFileListBox.h"

#include "data/files/YFile.h"
#include "data/files/YFileFinder.h"
#include "gui/lists/directory/DirectoryIcons.h"
#include "gui/window/style/YStyle.h"

namespace
{
constexpr int kIconSize = 16;

/// In the style's units.
constexpr int kLeastHeightWithIcons = 18;
} // namespace

YFileListBoxItem::YFileListBoxItem(YString entryName, YString shownText, bool isFolderEntry)
    : name(std::move(entryName)), text(std::move(shownText)), isFolder(isFolderEntry)
{
}

YContent YFileListBoxItem::GetContent() const
{
    if (icon.IsEmpty() && !isFolder)
        return YContent(text);
    YContent content = icon.IsEmpty() ? YContent(text, YStdIcon::Directory) : YContent(text, &icon);
    content.Edit().textFlags = YContent::kLabelFlags;
    return content;
}

YFileListBox::YFileListBox(YControl* parent, YString listName, bool showFolders, bool showIcons)
    : YListBoxT(parent, std::move(listName)), showFolders_(showFolders), showIcons_(showIcons)
{
    if (showIcons)
        SetRowHeightInPixels(std::max(GetRowHeight(), GetStyle().ScaleY(kLeastHeightWithIcons)));
}

void YFileListBox::SetPath(const YString& path, const YFileFilterList* filters)
{
    const auto lock = LockForWriting();
    path_ = path;
    filters_ = filters;
    Clear();

    YFileFinder finder(path, showFolders_, true, filters);
    for (YFileFinder::Entry entry; finder.Next(entry);)
    {
        auto& item = AddItem(entry.name, entry.name, entry.isFolder);
        item.text = GetItemDisplayName(item);
        if (entry.isFolder || showIcons_)
            LoadDirectoryIcon(YFile::CombinePath(path, entry.name), item.icon, kIconSize);
    }
    SortItems();
    Actualise();
}

YString YFileListBox::GetPath() const
{
    const auto lock = LockForReading();
    return path_;
}

bool YFileListBox::ShowsBareNames() const
{
    if (filters_ == nullptr)
        return false;
    int extensions = 0;
    for (const YFileFilter& filter : *filters_)
        extensions += filter.extensions.GetCount();
    return extensions == 1;
}

YString YFileListBox::GetItemDisplayName(const YFileListBoxItem& item) const
{
    return !item.isFolder && ShowsBareNames() ? GetFileNameWithoutExtension(item.name) : item.name;
}

YString YFileListBox::GetSelectedFileName() const
{
    const auto lock = LockForReading();
    const YFileListBoxItem* item = IsValidIndex(GetCurrent()) ? &GetItem(GetCurrent()) : nullptr;
    return item != nullptr && !item->isFolder ? item->name : YString();
}

YString YFileListBox::GetSelectedItemText() const
{
    const auto lock = LockForReading();
    return IsValidIndex(GetCurrent()) ? GetItem(GetCurrent()).text : YString();
}

YString YFileListBox::GetSelectedFilePath() const
{
    const auto lock = LockForReading();
    const YString name = GetSelectedFileName();
    return name.IsEmpty() ? name : YFile::CombinePath(path_, name);
}

void YFileListBox::SortItems()
{
    items_.Sort([](const Row& first, const Row& second) {
        const auto& a = static_cast<const YFileListBoxItem&>(first);
        const auto& b = static_cast<const YFileListBoxItem&>(second);
        if (a.isFolder != b.isFolder)
            return !a.isFolder;
        return a.text.CompareNoCase(b.text) < 0;
    });
}
