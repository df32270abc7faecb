#include "data/files/YFileFinder.h"

#include "core/diagnostics/SystemError.h"
#include "data/files/FileNames.h"
#include "data/files/SystemFiles.h"
#include "data/files/YFile.h"

namespace
{
bool IsSkipped(const YString& name)
{
    return name[0] == u'.' && (name.GetLength() <= 2 || name[1] == u'.');
}
} // namespace

YFileFinder::YFileFinder(const YString& path, bool wantFolders, bool wantFiles, const YFileFilterList* filters)
{
    if (path.IsEmpty())
    {
        for (const YString& drive : wantFolders ? system_files::ListDrives() : YStringList())
            entries_.push_back({.name = drive.Left(2), .isFolder = true});
        return;
    }

    if (!YFile::IsDirectory(path))
        ThrowCannotAccess(path);
    for (const auto& [name, kind] : system_files::ListFolder(path))
    {
        const bool wanted = kind.isFolder ? wantFolders : wantFiles && PassesFilters(name, filters);
        if (wanted && !IsSkipped(name))
            entries_.push_back({name, kind.isFolder, kind.isLink});
    }
}

bool YFileFinder::Next(Entry& entry)
{
    if (next_ == entries_.size())
        return false;
    entry = entries_[next_++];
    return true;
}

void YFileFinder::ThrowCannotAccess(const YString& path)
{
    ThrowSystemError("Could not access path \"{0}\" to get file list.", DisplayPath(path));
}
