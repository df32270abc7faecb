#include "core/threads/YGlobalLockGuard.h"

#include "core/threads/YLock.h"

#include <atomic>
#include <utility>

namespace
{
std::atomic<YSynchronizer*> hostLock = nullptr;

/// Made on first use, by any static object that holds events, and never destroyed: a thread that deletes itself may
/// still be leaving its events while the library's static objects go.
YLock& GetOwnLock() noexcept
{
    static YLock* const lock = new YLock;
    return *lock;
}
} // namespace

YSynchronizer& GetGlobalLock() noexcept
{
    YSynchronizer* const adopted = hostLock.load();
    return adopted != nullptr ? *adopted : GetOwnLock();
}

void SetGlobalLock(YSynchronizer* lock) noexcept
{
    hostLock.store(lock);
}

YGlobalLockGuard::YGlobalLockGuard() : lock_(&GetGlobalLock())
{
    lock_->Lock(kWaitForever);
}

void YGlobalLockGuard::Release()
{
    if (YSynchronizer* const lock = std::exchange(lock_, nullptr))
        lock->Unlock();
}
