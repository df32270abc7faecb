#include "data/files/YFileReplacement.h"

#include "core/diagnostics/SystemError.h"
#include "core/threads/SystemThread.h"
#include "data/files/FileNames.h"
#include "data/files/SystemFiles.h"
#include "data/files/YFile.h"

#include <atomic>

namespace
{
constexpr const char* kTemporaryEnd = ".tmp";

/// No two running threads share an id, in this process or any other.
YString MakeTemporaryPath(const YString& path)
{
    static std::atomic<uint32_t> serial = 0;
    return path + u'.' + YString::FromUInt(CurrentThreadId(), 16) + u'-' + YString::FromUInt(serial++, 16) +
           kTemporaryEnd;
}

/// Whether a name is that of a temporary file of MakeTemporaryPath() for the target's name, or for a name that begins
/// with it and a dot, as a backup's does.
bool IsTemporaryName(const YString& name, const YString& targetName)
{
    const YString head = targetName + u'.';
    const int endLength = YString(kTemporaryEnd).GetLength();
    if (name.GetLength() <= head.GetLength() + endLength || !name.StartsWithNoCase(head) ||
        !name.EndsWithNoCase(kTemporaryEnd))
        return false;
    const YString middle = name.Mid(head.GetLength(), name.GetLength() - head.GetLength() - endLength);
    const YString id = middle.Mid(middle.ReverseFind(u'.') + 1);
    const int dash = id.Find(u'-');
    const auto isHex = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (dash <= 0 || dash == id.GetLength() - 1)
        return false;
    for (int index = 0; index < id.GetLength(); ++index)
    {
        if (index != dash && !isHex(id[index]))
            return false;
    }
    return true;
}

/// A file cannot be replaced while another program, such as a virus scanner, reads it without sharing it. That is
/// brief, so the wait is as long as instances wait for each other's YFileLock.
bool MoveOverPatiently(const YString& from, const YString& to)
{
    constexpr uint32_t kPatienceMilliseconds = 10000;
    constexpr uint32_t kPauseMilliseconds = 20;
    for (uint32_t waited = 0; !system_files::MoveOver(from, to); waited += kPauseMilliseconds)
    {
        // A folder in the file's place stays there.
        if (waited >= kPatienceMilliseconds || system_files::GetKind(to).value_or(system_files::Kind()).isFolder)
            return false;
        YSleep(kPauseMilliseconds);
    }
    return true;
}
} // namespace

YFileReplacement::YFileReplacement(const YString& path) : temporaryPath_(MakeTemporaryPath(path))
{
    std::FILE* const file = path.IsEmpty() ? nullptr : system_files::Open(temporaryPath_, "w+b");
    Adopt(file, file, path);
    if (file == nullptr)
        ThrowCannotCreate();
}

YFileReplacement::~YFileReplacement()
{
    CloseHandles();
    if (!temporaryPath_.IsEmpty())
        system_files::RemoveFile(temporaryPath_);
}

void YFileReplacement::Commit()
{
    std::FILE* const file = GetWriteHandle();
    Flush();

    // Without the wait for the disk, a power cut could leave the new name on an empty file.
    if (std::ferror(file) != 0 || !system_files::Synchronize(file))
        ThrowCannotWrite();
    Close();

    if (!MoveOverPatiently(temporaryPath_, GetFileName()))
        ThrowSystemError("File \"{0}\" could not be replaced.", DisplayPath(GetFileName()));
    temporaryPath_.Clear();
}

void YFileReplacement::RemoveLeftovers(const YString& path)
{
    const YString folder = YFile::ExtractPath(path);
    const YString name = ::GetFileName(path);
    for (const system_files::Entry& entry : system_files::ListFolder(folder.IsEmpty() ? YString(".") : folder))
    {
        if (!entry.kind.isFolder && IsTemporaryName(entry.name, name))
            system_files::RemoveFile(YFile::CombinePath(folder, entry.name));
    }
}
