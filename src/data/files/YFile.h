#pragma once

#include "data/files/FileNames.h"
#include "data/files/YFileFilter.h"

#include <functional>

class YStream;

/// What YFile::GetFileList() looks for: `YFile::GetFileList(folder, {.recurse = true, .base = folder}, names)`.
struct YFileQuery
{
    bool wantFolders = false;
    bool wantFiles = true;
    bool recurse = false;
    YString base; ///< names are relative to this folder; if it is empty, they are full paths
    const YFileFilterList* filters = nullptr;
    std::function<bool(const YString& folder)> shouldList; ///< asked before each folder is listed, if set
};

/// Paths, the file system and the shell. A path has "/" between folders, a drive as "C:", and no "/" at its end.
/// The empty path stands for the folder above the drives. Failures throw YException with the system's reason.
class YFile
{
public:
    /// Each kind without "User" is the one that all users share.
    enum class SystemPath : int32_t
    {
        Data,     ///< the maker's folder in the application data
        UserData, ///< likewise; every setting and preset lies below it
        User,     ///< the folder that holds the user's documents folder
        Documents,
        UserDocuments,
        ProgramFiles,
        Components,
        StartMenu,
        UserStartMenu,
        StartMenuPrograms,
        UserStartMenuPrograms,
        Desktop,
        UserDesktop,
        System,
        Fonts,
        Temp,
    };

    using TreeVisitor = std::function<void(const YString& path, bool isFolder)>;

    YFile() = delete;

    // Path texts; see also FileNames.h

    /// What comes before the last separator, or the empty text.
    static YString ExtractPath(const YString& path);

    /// Joins with one "/". Each "../" at the start of `relative` takes a folder off `base`.
    static YString CombinePath(const YString& base, const YString& relative);

    /// The file of that name in the folder in which `path` lies.
    static YString SiblingPath(const YString& path, const YString& fileName);

    /// Puts the current folder before a path without a drive or server, and brings it into the form above.
    static YString MakeAbsolutePath(const YString& path);

    /// The way from the folder `base` to `target`; `target` itself if they have nothing in common.
    static YString MakeRelativePath(const YString& target, const YString& base);

    // The system's folders

    static YString GetCurrentDirectory();
    static YString GetSystemPath(SystemPath kind);

    /// Appends "C:", "D:" and so on.
    static void GetDrives(YStringList& list);

    // Tests. They never throw, and all are true for the empty path.

    static bool Exists(const YString& path);

    /// Takes a bare drive for a folder without asking the system.
    static bool DirectoryExists(const YString& path);

    /// Also makes sure that the drive holds a medium.
    static bool IsDirectory(const YString& path);

    // Changes

    /// Creates one folder, unless it exists.
    static void CreateFolder(const YString& path);

    /// Creates a folder and all its missing parents.
    static void CreatePath(const YString& path);

    /// Moves a file or folder. Never overwrites.
    static void Rename(const YString& from, const YString& to);

    /// Deletes a file, even a read-only one.
    static void Delete(const YString& path);

    /// Removes an empty folder.
    static void RemoveDirectory(const YString& path);

    /// Visits a file, or everything in a folder and then, unless `skipRoot`, the folder itself. A link is visited
    /// but never entered, and the empty path is refused. To delete a tree:
    ///
    ///     YFile::ForEachInTree(folder, YFile::DeleteTreeEntry, false);
    static void ForEachInTree(const YString& path, const TreeVisitor& visitor, bool skipRoot);
    static void DeleteTreeEntry(const YString& path, bool isFolder);

    // Reading

    /// Does nothing if the file does not exist.
    static void CopyFileToStream(const YString& path, YStream& stream);

    /// Appends the names in a folder, or the name of a file; a missing path adds nothing. Without recursion the
    /// whole list is then sorted ignoring case. With it, each folder is followed by its contents, unsorted.
    static void GetFileList(const YString& path, const YFileQuery& query, YStringList& list);

    // The shell

    /// Starts a program or opens a document; never give it outside text. A `folder` becomes the current folder of
    /// the whole process. With `wait` the result is the exit code.
    static int32_t ExecuteFile(const YString& file, const YStringList& arguments = {}, const YString& folder = {},
                               bool wait = false);

    /// Opens an http, https or mailto address; one without a colon counts as http. Anything else is ignored.
    static void ExecuteWWW(const YString& address) noexcept;

    /// Opens a new message in the user's mail program. Returns false if the system has none to open.
    static bool ExecuteMail(const YString& address, const YString& subject) noexcept;
};
