#include "data/files/YFileLock.h"

#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "data/files/SystemFiles.h"

#include <chrono>

namespace
{
constexpr uint32_t kPollMilliseconds = 10;
} // namespace

YFileLock::YFileLock(const YString& path, uint32_t timeoutMilliseconds)
    : file_(path.IsEmpty() ? nullptr : system_files::Open(path + ".lock", "ab"))
{
    if (file_ == nullptr)
    {
        ThrowError(YErrorCode::CannotOpen,
                   "File \"{0}\" could not be created. Make sure there is no write-protected file already existing.",
                   path + ".lock");
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!system_files::TryLock(file_))
    {
        if (Clock::now() >= deadline)
        {
            std::fclose(file_);
            ThrowError(YErrorCode::CannotOpen, "File \"{0}\" is in use by another program. Please try again.", path);
        }
        YSleep(kPollMilliseconds);
    }
}

YFileLock::~YFileLock()
{
    system_files::Unlock(file_);
    std::fclose(file_);
}
