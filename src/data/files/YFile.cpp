#include "data/files/YFile.h"

#include "core/diagnostics/SystemError.h"
#include "data/files/FileNames.h"
#include "data/files/SystemFiles.h"
#include "data/files/YFileFinder.h"
#include "data/files/YStdFileStream.h"

namespace
{
bool IsFolder(const YString& path)
{
    return system_files::GetKind(path).value_or(system_files::Kind()).isFolder;
}

/// The index of the first "/" that ends a folder which could be created: a server or share cannot.
int FindFirstCreatable(const YString& path)
{
    const int serverEnd = IsNetworkPath(path) ? path.Find(u'/', 2) : -1;
    if (serverEnd < 0)
        return path.Find(u'/');
    const int shareEnd = path.Find(u'/', serverEnd + 1);
    return shareEnd < 0 ? -1 : path.Find(u'/', shareEnd + 1);
}

void GatherFileList(const YString& path, const YString& prefix, const YFileQuery& query, YStringList& list)
{
    if (query.shouldList && !query.shouldList(path))
        return;

    YFileFinder finder(path, query.recurse || query.wantFolders, query.wantFiles, query.filters);
    for (YFileFinder::Entry entry; finder.Next(entry);)
    {
        const YString name = YFile::CombinePath(prefix, entry.name);
        if (!entry.isFolder || query.wantFolders)
            list.Add(name);
        if (entry.isFolder && query.recurse)
            GatherFileList(YFile::CombinePath(path, entry.name), name, query, list);
    }
}

void VisitContents(const YString& folder, const YFile::TreeVisitor& visitor)
{
    YFileFinder finder(folder, true, true);
    for (YFileFinder::Entry entry; finder.Next(entry);)
    {
        const YString child = YFile::CombinePath(folder, entry.name);
        if (entry.isFolder && !entry.isLink)
            VisitContents(child, visitor);
        visitor(child, entry.isFolder);
    }
}
} // namespace

bool YFile::Exists(const YString& path)
{
    return path.IsEmpty() || system_files::GetKind(path).has_value();
}

bool YFile::DirectoryExists(const YString& path)
{
    return path.IsEmpty() || IsBareDrive(path) || IsFolder(path);
}

bool YFile::IsDirectory(const YString& path)
{
    if (path.IsEmpty())
        return true;
    const bool hasDrive = path[1] == u':';
    return (!hasDrive || system_files::IsDriveReady(path[0])) && IsFolder(path);
}

void YFile::CreateFolder(const YString& path)
{
    if (DirectoryExists(path) || system_files::MakeFolder(path))
        return;
    const YString reason = GetLastErrorText(DisplayPath(path));

    // Another instance may have made it in the meantime.
    if (!DirectoryExists(path))
        throw YException(FormatText("Could not create path \"{0}\".", DisplayPath(path)) + u' ' + reason);
}

void YFile::CreatePath(const YString& path)
{
    if (DirectoryExists(path))
        return;
    for (int end = FindFirstCreatable(path); end >= 0; end = path.Find(u'/', end + 1))
        CreateFolder(path.Left(end));
    CreateFolder(path);
    if (!DirectoryExists(path))
        ThrowSystemError("Could not create path \"{0}\".", DisplayPath(path));
}

void YFile::Rename(const YString& from, const YString& to)
{
    if (from != to && !system_files::Move(from, to))
        ThrowSystemError("Could not rename file \"{0}\" to \"{1}\".", DisplayPath(from), DisplayPath(to));
}

void YFile::Delete(const YString& path)
{
    if (!system_files::RemoveFile(path))
        ThrowSystemError("Could not delete file \"{0}\".", DisplayPath(path));
}

void YFile::RemoveDirectory(const YString& path)
{
    if (!system_files::RemoveFolder(path))
        ThrowSystemError("Could not remove directory \"{0}\".", DisplayPath(path));
}

void YFile::ForEachInTree(const YString& path, const TreeVisitor& visitor, bool skipRoot)
{
    // With a "/" at its end, the path of a link would name the link's target.
    const YString root = path.EndsWith("/") ? path.Left(path.GetLength() - 1) : path;

    // To the finder the empty path means every drive, which is never what a caller wants to delete.
    if (root.IsEmpty())
        YFileFinder::ThrowCannotAccess(path);
    if (!DirectoryExists(root))
    {
        visitor(root, false);
        return;
    }

    if (!system_files::GetKind(root).value_or(system_files::Kind()).isLink)
        VisitContents(root, visitor);
    if (!skipRoot)
        visitor(root, true);
}

void YFile::DeleteTreeEntry(const YString& path, bool isFolder)
{
    if (isFolder)
        RemoveDirectory(path);
    else
        Delete(path);
}

void YFile::CopyFileToStream(const YString& path, YStream& stream)
{
    if (Exists(path))
        YStdFileStream(path, YFileMode::Read).CopyTo(stream);
}

void YFile::GetFileList(const YString& path, const YFileQuery& query, YStringList& list)
{
    const YString absolute = MakeAbsolutePath(path);
    const YString prefix = query.base.IsEmpty() ? absolute : MakeRelativePath(absolute, MakeAbsolutePath(query.base));
    if (!DirectoryExists(absolute))
    {
        if (query.wantFiles && Exists(absolute) && PassesFilters(absolute, query.filters))
            list.Add(prefix);
        return;
    }

    GatherFileList(absolute, prefix, query, list);
    if (!query.recurse)
        list.SortNoCase();
}
