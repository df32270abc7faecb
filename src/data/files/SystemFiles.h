#pragma once

#include "core/text/YStringList.h"

#include <cstdio>
#include <optional>
#include <vector>

/// The system's file operations, without any policy; YFile and YStdFileStream are the classes to use.
/// Paths may have either separator. After a failure, GetLastErrorText() says why.
namespace system_files
{
struct Kind
{
    bool isFolder = false;
    bool isLink = false; ///< a junction or symbolic link
};

struct Entry
{
    YString name;
    Kind kind;
};

/// The system's numbers for its special folders.
enum class KnownFolder
{
    Programs = 0x02,
    Documents = 0x05,
    StartMenu = 0x0B,
    Desktop = 0x10,
    Fonts = 0x14,
    CommonStartMenu = 0x16,
    CommonPrograms = 0x17,
    CommonDesktop = 0x19,
    AppData = 0x1A,
    CommonAppData = 0x23,
    Windows = 0x24,
    ProgramFiles = 0x26,
    CommonProgramFiles = 0x2B,
    CommonDocuments = 0x2E,
};

/// Nothing if the path does not exist.
std::optional<Kind> GetKind(const YString& path);

/// False for a missing drive and for one without a medium.
bool IsDriveReady(char16_t letter);

/// In the file system's order, perhaps with "." and "..". Empty if the folder cannot be read.
std::vector<Entry> ListFolder(const YString& path);
YStringList ListDrives();

YString GetWorkingFolder();
std::optional<YString> GetKnownFolder(KnownFolder folder);
std::optional<YString> GetTemporaryFolder();

bool MakeFolder(const YString& path);

/// Removes an empty folder, or a link to a folder.
bool RemoveFolder(const YString& path);

/// Also removes a read-only file.
bool RemoveFile(const YString& path);

/// Fails if `to` exists.
bool Move(const YString& from, const YString& to);

/// Puts the file `from` in the place of `to` in one step, even if that one is read-only.
bool MoveOver(const YString& from, const YString& to);

/// `mode` is that of fopen(). Null on failure.
std::FILE* Open(const YString& path, const char* mode);
bool Seek(std::FILE* file, int64_t offset, int origin);
int64_t Tell(std::FILE* file);

/// Whether the file lies on a disk, where it can be sized and seeked, rather than being a pipe or a device.
bool CanSeek(std::FILE* file);
bool SetSize(std::FILE* file, int64_t size);

/// Waits until what has been flushed is on the disk.
bool Synchronize(std::FILE* file);

/// Claims the open file for this handle alone, at once or not at all: another handle's TryLock() fails, in this
/// process or any other, until Unlock(), closing or the end of the process.
bool TryLock(std::FILE* file);
void Unlock(std::FILE* file);
} // namespace system_files
