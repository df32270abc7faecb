#include "data/files/YFileReplacement.h"

#include "core/threads/SystemThread.h"
#include "data/files/SystemFiles.h"

#include <atomic>

namespace
{
/// No two running threads share an id, in this process or any other.
YString MakeTemporaryPath(const YString& path)
{
    static std::atomic<uint32_t> serial = 0;
    return path + u'.' + YString::FromUInt(CurrentThreadId(), 16) + u'-' + YString::FromUInt(serial++, 16) + ".tmp";
}

/// A file cannot be replaced while another plug-in or a virus scanner is reading it, which does not take long.
bool MoveOverPatiently(const YString& from, const YString& to)
{
    constexpr int kAttempts = 10;
    constexpr uint32_t kPauseMilliseconds = 20;
    for (int attempt = 1; !system_files::MoveOver(from, to); ++attempt)
    {
        if (attempt == kAttempts)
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
        ThrowCannotCreate();
    temporaryPath_.Clear();
}
