/*
 * Mirrors one entry on disk and reads what lies below it on demand. HasChildren() takes a cheap
 * look and keeps the answer in probedChildren_; LoadChildren() builds the real list and sets
 * loaded_, which then takes precedence. Reload() clears both, and closing a folder goes through
 * it, so pointers to items below do not outlast the closing.
 */
#include "gui/lists/directory/YDirectoryTreeDynamic.h"

#include "core/object/YException.h"
#include "core/text/YStringList.h"
#include "data/files/YFile.h"
#include "data/files/YFileFinder.h"
#include "gui/lists/directory/DirectoryIcons.h"

namespace
{
constexpr int kIconSize = 16;
} // namespace

YDirectoryTreeDynamic::YDirectoryTreeDynamic(const YString& rootPath, Options options)
    : YDirectoryTreeDynamic({}, rootPath, false, options)
{
    // The constructor it delegates to marks the item closed; a root starts open.
    marks.open = true;
}

YDirectoryTreeDynamic::YDirectoryTreeDynamic(const YString& parentPath, const YString& entryName, bool isFile,
                                             Options options)
    : name_(entryName), isFile_(isFile), options_(options)
{
    marks.open = false;
    if (!options.showIcons)
        return;
    // GetPath() would not do here: the item has no parent until AddChild() takes it, which is why
    // the parent's path is passed in.
    const YString path = YFile::CombinePath(parentPath, entryName);
    LoadDirectoryIcon(path, icon_, kIconSize);
    if (!isFile)
        font_ = LoadDirectoryFont(path);
}

YString YDirectoryTreeDynamic::GetPath() const
{
    // Put together on each call, so renaming a folder with SetName() also changes the paths of the
    // items below it.
    return GetParent() != nullptr ? YFile::CombinePath(GetParent()->GetPath(), name_) : name_;
}

YString YDirectoryTreeDynamic::GetRelativePath() const
{
    if (GetParent() == nullptr)
        return {};
    // Below a root "C:/p", the item "b" in the folder "a" gives "a/b".
    const YString above = GetParent()->GetRelativePath();
    return above.IsEmpty() ? name_ : YFile::CombinePath(above, name_);
}

YContent YDirectoryTreeDynamic::GetContent() const
{
    if (icon_.IsEmpty() && !font_)
        return YContent(name_);
    YContent content = icon_.IsEmpty() ? YContent(name_) : YContent(name_, &icon_);
    content.Edit().textFlags = YContent::kLabelFlags;
    if (font_)
        content.Edit().fontId = font_;
    return content;
}

int YDirectoryTreeDynamic::GetChildCount()
{
    if (!loaded_)
        LoadChildren();
    // The qualified call reaches the plain count of the base class; unqualified, the method would
    // call itself.
    return YLinkedTreeItemT::GetChildCount();
}

YDirectoryTreeDynamic* YDirectoryTreeDynamic::GetChild(int index)
{
    if (!loaded_)
        LoadChildren();
    return YLinkedTreeItemT::GetChild(index);
}

bool YDirectoryTreeDynamic::HasChildren()
{
    if (isFile_)
        return false;
    // The real count overrides an earlier look, so a folder that was thought to have entries but
    // turned out empty now reports none.
    if (loaded_)
        return YLinkedTreeItemT::GetChildCount() > 0;
    if (!probedChildren_)
    {
        try
        {
            YFileFinder finder(GetPath(), true, options_.includeFiles);
            YFileFinder::Entry entry;
            // One entry is enough for the answer, so the rest of the folder is not listed.
            probedChildren_ = finder.Next(entry);
        }
        catch (const YException&)
        {
            // Opening it will tell.
            probedChildren_ = true;
        }
    }
    return *probedChildren_;
}

void YDirectoryTreeDynamic::LoadChildren()
{
    if (isFile_)
        return;
    // Set before reading and kept on failure, so that an unreadable folder is not tried again at
    // each call until Reload().
    loaded_ = true;
    const YString path = GetPath();
    YStringList folders;
    YStringList files;
    try
    {
        YFileFinder finder(path, true, options_.includeFiles);
        for (YFileFinder::Entry entry; finder.Next(entry);)
            (entry.isFolder ? folders : files).Add(entry.name);
    }
    catch (const YException&)
    {
        // A folder that cannot be read has no children.
    }
    // Each kind is sorted by itself: a folder "z" and the files "b" and "A" come out as "z", "A",
    // "b".
    folders.SortNoCase();
    files.SortNoCase();
    for (const YString& name : folders)
        AddChild(std::make_unique<YDirectoryTreeDynamic>(path, name, false, options_));
    for (const YString& name : files)
        AddChild(std::make_unique<YDirectoryTreeDynamic>(path, name, true, options_));
}

void YDirectoryTreeDynamic::SetMarks(const YTreeItemMarks& newMarks)
{
    // Compared before the marks are overwritten; other changes of the marks leave the children
    // alone.
    const bool closes = marks.open && !newMarks.open;
    marks = newMarks;
    if (closes)
        Reload();
}

void YDirectoryTreeDynamic::Reload()
{
    RemoveChildren();
    loaded_ = false;
    probedChildren_.reset();
}
