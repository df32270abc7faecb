#include "data/files/YFileLock.h"

#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/files/FileNames.h"
#include "data/files/SystemFiles.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr uint32_t kPollMilliseconds = 10;

struct Claim
{
    uint32_t thread;
    YString path;
    bool operator==(const Claim&) const = default;
};

/// The claims that the threads of this process hold: a thread that claimed a path again with a second handle would
/// wait for its first for ever.
YLock claimsLock;
std::vector<Claim> heldClaims;

bool IsHeld(const Claim& claim)
{
    const YLockGuard guard(claimsLock);
    return std::ranges::find(heldClaims, claim) != heldClaims.end();
}
} // namespace

YFileLock::YFileLock(const YString& path, uint32_t timeoutMilliseconds) : path_(path)
{
    const Claim claim{CurrentThreadId(), path};
    if (IsHeld(claim))
        return;

    file_ = path.IsEmpty() ? nullptr : system_files::Open(path + ".lock", "ab");
    if (file_ == nullptr)
    {
        ThrowError(YErrorCode::CannotOpen,
                   "File \"{0}\" could not be created. Make sure there is no write-protected file already existing.",
                   DisplayPath(path + ".lock"));
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!system_files::TryLock(file_))
    {
        if (Clock::now() >= deadline)
        {
            std::fclose(file_);
            ThrowError(YErrorCode::CannotOpen, "File \"{0}\" is in use by another program. Please try again.",
                       DisplayPath(path));
        }
        YSleep(kPollMilliseconds);
    }

    const YLockGuard guard(claimsLock);
    heldClaims.push_back(claim);
}

YFileLock::~YFileLock()
{
    if (file_ == nullptr)
        return;
    {
        const YLockGuard guard(claimsLock);
        std::erase(heldClaims, Claim{CurrentThreadId(), path_});
    }
    system_files::Unlock(file_);
    std::fclose(file_);
}
