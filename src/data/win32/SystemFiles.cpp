#include "data/files/SystemFiles.h"

#include "data/win32/SystemPath.h"

#include <array>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <string_view>
#include <windows.h>

#include <shlobj.h>

namespace system_files
{
namespace
{
using Search = std::unique_ptr<void, decltype(&FindClose)>;

Search StartSearch(const std::wstring& pattern, WIN32_FIND_DATAW& found)
{
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    return {search != INVALID_HANDLE_VALUE ? search : nullptr, FindClose};
}

/// Cloud folders are reparse points too, but hold their own contents. One without a tag is taken for a link.
Kind ToKind(DWORD attributes, DWORD reparseTag)
{
    const bool isReparsePoint = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return {.isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
            .isLink = isReparsePoint && (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag) != 0)};
}

/// For the calls that fill a buffer and, when it is too small, return the size that they need.
template <typename Query>
std::optional<std::wstring> QueryText(Query query)
{
    std::wstring text(query(0, nullptr), L'\0');
    const DWORD length = query(static_cast<DWORD>(text.size()), text.data());
    if (length == 0 || length >= text.size())
        return std::nullopt;
    text.resize(length);
    return text;
}

void MakeWritable(const std::wstring& path)
{
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}
} // namespace

std::optional<Kind> GetKind(const YString& path)
{
    const std::wstring name = ToSystemPath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;

    WIN32_FIND_DATAW found{};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        StartSearch(name, found);
    return ToKind(attributes, found.dwReserved0);
}

bool IsDriveReady(char16_t letter)
{
    const std::wstring root = {static_cast<wchar_t>(letter), L':', L'\\'};
    return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != FALSE;
}

std::vector<Entry> ListFolder(const YString& path)
{
    std::vector<Entry> entries;
    WIN32_FIND_DATAW found{};
    if (const Search search = StartSearch(ToSystemPath(path + (path.EndsWith("/") ? "*" : "/*")), found))
    {
        do
        {
            entries.push_back({FromSystemText(found.cFileName), ToKind(found.dwFileAttributes, found.dwReserved0)});
        } while (FindNextFileW(search.get(), &found));
    }
    return entries;
}

YStringList ListDrives()
{
    YStringList drives;
    const std::wstring roots = QueryText(GetLogicalDriveStringsW).value_or(L"");
    for (const wchar_t* root = roots.c_str(); *root != L'\0'; root += std::wcslen(root) + 1)
        drives.Add(FromSystemText(root));
    return drives;
}

YString GetWorkingFolder()
{
    return FromSystemText(QueryText(GetCurrentDirectoryW).value_or(L""));
}

std::optional<YString> GetKnownFolder(KnownFolder folder)
{
    std::array<wchar_t, MAX_PATH> path{};
    if (FAILED(SHGetFolderPathW(nullptr, static_cast<int>(folder), nullptr, SHGFP_TYPE_CURRENT, path.data())))
        return std::nullopt;
    return FromSystemText(path.data());
}

std::optional<YString> GetTemporaryFolder()
{
    const std::optional<std::wstring> path = QueryText(GetTempPathW);
    return path ? std::optional(FromSystemText(*path)) : std::nullopt;
}

bool MakeFolder(const YString& path)
{
    return CreateDirectoryW(ToSystemPath(path).c_str(), nullptr) != FALSE;
}

bool RemoveFolder(const YString& path)
{
    return RemoveDirectoryW(ToSystemPath(path).c_str()) != FALSE;
}

bool RemoveFile(const YString& path)
{
    const std::wstring name = ToSystemPath(path);
    MakeWritable(name);
    return DeleteFileW(name.c_str()) != FALSE;
}

bool Move(const YString& from, const YString& to)
{
    return MoveFileW(ToSystemPath(from).c_str(), ToSystemPath(to).c_str()) != FALSE;
}

bool MoveOver(const YString& from, const YString& to)
{
    const std::wstring target = ToSystemPath(to);
    MakeWritable(target);
    return MoveFileExW(ToSystemPath(from).c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

std::FILE* Open(const YString& path, const char* mode)
{
    // A reader shares the file in every way, so that another instance can replace it meanwhile: the run-time
    // library's own opening refuses that, and a save would fail while any instance reads.
    if (std::string_view(mode) == "rb")
    {
        const HANDLE handle = CreateFileW(ToSystemPath(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
        if (descriptor == -1)
        {
            CloseHandle(handle);
            return nullptr;
        }
        std::FILE* const file = _fdopen(descriptor, "rb");
        if (file == nullptr)
            _close(descriptor);
        return file;
    }

    // "N": a program that the host starts must not inherit the file and keep it locked.
    return _wfopen(ToSystemPath(path).c_str(), ToSystemText(YString(mode) + u'N').c_str());
}

bool Seek(std::FILE* file, int64_t offset, int origin)
{
    return _fseeki64(file, offset, origin) == 0;
}

int64_t Tell(std::FILE* file)
{
    return _ftelli64(file);
}

bool CanSeek(std::FILE* file)
{
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}

bool SetSize(std::FILE* file, int64_t size)
{
    return _chsize_s(_fileno(file), size) == 0;
}

bool Synchronize(std::FILE* file)
{
    return _commit(_fileno(file)) == 0;
}

namespace
{
HANDLE GetHandle(std::FILE* file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

/// The first byte, which need not exist. A held range bars other handles from reading it too.
constexpr DWORD kLockedBytes = 1;
} // namespace

bool TryLock(std::FILE* file)
{
    OVERLAPPED start{};
    return LockFileEx(GetHandle(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kLockedBytes, 0,
                      &start) != FALSE;
}

void Unlock(std::FILE* file)
{
    // Closing would let go as well, but perhaps not at once.
    OVERLAPPED start{};
    UnlockFileEx(GetHandle(file), 0, kLockedBytes, 0, &start);
}
} // namespace system_files
