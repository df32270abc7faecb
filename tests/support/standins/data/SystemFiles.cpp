// Two drives, whose names ignore case as on Windows: C: is the running test's own folder, and W: is the checkout,
// read-only, which is also the current folder until a program changes it. No other file of the machine can be named.

#include "data/files/SystemFiles.h"

#include "FileOpenWatch.h"
#include "WorkingFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A static inside a function exists from its first use, whatever the order in which other files'
// statics are built. No lock guards it, so replace the watcher only while no other thread opens
// files.
std::function<void(const YString&)>& FileOpenWatcher()
{
    static std::function<void(const YString&)> watcher;
    return watcher;
}
} // namespace

void WatchFileOpens(std::function<void(const YString& path)> watcher)
{
    FileOpenWatcher() = std::move(watcher);
}

YString& WorkingFolder()
{
    static YString folder = "W:\\";
    return folder;
}

namespace system_files
{
namespace
{
namespace fs = std::filesystem;

// What a caller means to do with a path. Resolve() refuses Change on W:, which is what keeps that
// drive read-only.
enum class Access
{
    Read,
    Change,
};

fs::path DriveC()
{
    // Read anew on each call, so drive C: follows the variable when it changes between tests.
    if (const char* const testFolder = std::getenv("QUILLFERN_TEST_FOLDER"))
        return testFolder;
    const fs::path forOtherPrograms = fs::absolute("build/scratch/drive-c");
    fs::create_directories(forOtherPrograms / "AppData");
    return forOtherPrograms;
}

/// The entry of `folder` with that name in any case; the name as it stands if there is none.
fs::path FindIgnoringCase(const fs::path& folder, const fs::path& name)
{
    std::error_code ignored;
    // An exact match wins over one that differs in case. The status is the link's own, so a link
    // whose target is gone still counts as there.
    if (!fs::exists(fs::symlink_status(folder / name, ignored)))
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
        {
            if (strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0)
                return entry.path();
        }
    }
    return folder / name;
}

/// Gives the empty path, which every system call refuses, for what Windows or the rules above would refuse.
fs::path Resolve(const YString& path, Access access)
{
    // A path without a drive is taken from the root of W:, so "data\a.xml" becomes
    // "W:/data/a.xml".
    YString text = path[1] == u':' ? path : "W:/" + path;
    text.ReplaceChar(u'\\', "/");
    const YString drive = text.Left(2).ToUpper();
    // The drive is cut off first, so that its own colon passes the check for forbidden characters
    // and any later colon is refused.
    const std::string inside = text.Mid(2).ToUtf8();
    const bool reachable = drive == "C:" || (drive == "W:" && access == Access::Read);
    // The empty path needs its own check, since it has become "W:/" by now and would name the root
    // of the drive.
    if (path.IsEmpty() || !reachable || inside.find_first_of("<>:\"|?*") != std::string::npos)
        return {};

    fs::path resolved = drive == "C:" ? DriveC() : fs::current_path();
    // With the leading slash, normalizing drops each ".." that would climb above the root:
    // "/a/../../b" becomes "/b". The names are then matched one by one, since the case may differ
    // at every level.
    for (const fs::path& name : fs::path("/" + inside).lexically_normal().relative_path())
    {
        if (!name.empty())
            resolved = FindIgnoringCase(resolved, name);
    }
    return resolved;
}

std::optional<Kind> KindOf(const fs::path& path)
{
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    std::error_code ignored;
    // lstat() looks at the link itself and is_directory() at what it leads to, so a link to a
    // folder is both folder and link, and a dangling link still has a kind.
    return Kind{.isFolder = fs::is_directory(path, ignored), .isLink = S_ISLNK(status.st_mode)};
}
} // namespace

std::optional<Kind> GetKind(const YString& path)
{
    return KindOf(Resolve(path, Access::Read));
}

bool IsDriveReady(char16_t letter)
{
    return GetKind(YString(letter) + u':').has_value();
}

std::vector<Entry> ListFolder(const YString& path)
{
    // These two are listed even when the folder cannot be read, for then the loop below has no
    // entries and reports no error.
    std::vector<Entry> entries = {{".", {.isFolder = true}}, {"..", {.isFolder = true}}};
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(Resolve(path, Access::Read), ignored))
        entries.push_back({YString::FromUtf8(entry.path().filename().string()), KindOf(entry).value_or(Kind())});
    // The file system lists entries in no fixed order; sorting by the upper-case name makes the
    // result the same on every machine.
    std::ranges::sort(entries, {}, [](const Entry& entry) { return entry.name.ToUpper(); });
    return entries;
}

YStringList ListDrives()
{
    return {"C:\\", "W:\\"};
}

YString GetWorkingFolder()
{
    return WorkingFolder();
}

std::optional<YString> GetKnownFolder(KnownFolder folder)
{
    switch (folder)
    {
    case KnownFolder::AppData:
        return "C:\\AppData";
    case KnownFolder::CommonAppData:
        return "C:\\ProgramData";
    case KnownFolder::Documents:
        return "C:\\Users\\Tester\\Documents";
    case KnownFolder::CommonDocuments:
        return std::nullopt;
    case KnownFolder::Desktop:
    case KnownFolder::CommonDesktop:
        return "C:\\Users\\Tester\\Desktop";
    case KnownFolder::StartMenu:
    case KnownFolder::CommonStartMenu:
        return "C:\\Users\\Tester\\Start Menu";
    case KnownFolder::Programs:
    case KnownFolder::CommonPrograms:
        return "C:\\Users\\Tester\\Start Menu\\Programs";
    case KnownFolder::ProgramFiles:
        return "C:\\Program Files";
    case KnownFolder::CommonProgramFiles:
        return "C:\\Program Files\\Common Files";
    case KnownFolder::Windows:
        return "C:\\Windows";
    case KnownFolder::Fonts:
        return "C:\\Windows\\Fonts";
    }
    return std::nullopt;
}

std::optional<YString> GetTemporaryFolder()
{
    return "C:\\";
}

bool MakeFolder(const YString& path)
{
    return mkdir(Resolve(path, Access::Change).c_str(), 0777) == 0;
}

bool RemoveFolder(const YString& path)
{
    const fs::path folder = Resolve(path, Access::Change);
    const Kind kind = KindOf(folder).value_or(Kind());
    // rmdir() refuses a link, so a link to a folder is unlinked, which leaves the folder it leads
    // to as it was.
    return (kind.isFolder && kind.isLink ? unlink(folder.c_str()) : rmdir(folder.c_str())) == 0;
}

bool RemoveFile(const YString& path)
{
    return unlink(Resolve(path, Access::Change).c_str()) == 0;
}

bool Move(const YString& from, const YString& to)
{
    const fs::path source = Resolve(from, Access::Change);
    fs::path target = Resolve(to, Access::Change);
    // Both names find the same entry when only the case changes: for "a.txt" to "A.txt", Resolve()
    // gives the existing "a.txt" twice. The target then takes its last name from `to` as written,
    // or the rename would change nothing.
    if (!target.empty() && target == source)
    {
        const int nameStart = std::max(to.ReverseFind(u'/'), to.ReverseFind(u'\\')) + 1;
        target.replace_filename(to.Mid(nameStart).ToUtf8());
    }
    else if (KindOf(target))
    {
        // rename() would replace an existing file without a word. Setting errno gives
        // GetLastErrorText() a reason to report.
        errno = EEXIST;
        return false;
    }
    return rename(source.c_str(), target.c_str()) == 0;
}

bool MoveOver(const YString& from, const YString& to)
{
    // Here replacing an existing target is the purpose, so there is no check for one.
    return rename(Resolve(from, Access::Change).c_str(), Resolve(to, Access::Change).c_str()) == 0;
}

std::FILE* Open(const YString& path, const char* mode)
{
    // The watcher gets the path as the caller wrote it, and also hears of files that then fail to
    // open.
    if (const auto& watcher = FileOpenWatcher())
        watcher(path);
    // Only the exact mode "rb" counts as reading; every other mode asks for Change and so fails on
    // W:.
    const fs::path file = Resolve(path, std::string_view(mode) == "rb" ? Access::Read : Access::Change);
    // fopen() can open a folder for reading on Linux, so folders are turned away first.
    return KindOf(file).value_or(Kind()).isFolder ? nullptr : std::fopen(file.c_str(), mode);
}

bool Seek(std::FILE* file, int64_t offset, int origin)
{
    return fseeko(file, offset, origin) == 0;
}

int64_t Tell(std::FILE* file)
{
    return ftello(file);
}

bool CanSeek(std::FILE* file)
{
    struct stat status = {};
    // Pipes and terminals have no position to move, so only regular files and block devices pass.
    return fstat(fileno(file), &status) == 0 && (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

bool SetSize(std::FILE* file, int64_t size)
{
    // Works on the descriptor, past the stream's buffer: it neither flushes pending writes nor
    // moves the position.
    return ftruncate(fileno(file), size) == 0;
}

/// No test cuts the power, and waiting for a busy disk would only slow them down.
bool Synchronize(std::FILE* /*file*/)
{
    return true;
}

// flock(), not fcntl(): its claims belong to the open file, not to the process, so threads take turns as well.
bool TryLock(std::FILE* file)
{
    // Returns at once when another open file holds the claim, even one in this process.
    return flock(fileno(file), LOCK_EX | LOCK_NB) == 0;
}

void Unlock(std::FILE* file)
{
    flock(fileno(file), LOCK_UN);
}
} // namespace system_files
