#include "core/threads/YGlobalLockGuard.h"

#include "core/threads/YLock.h"

#include <atomic>
#include <utility>

namespace
{
// Made before and destroyed after every other static object, any of which may hold events.
[[gnu::init_priority(101)]] YLock ownLock;
std::atomic<YSynchronizer*> hostLock = nullptr;
} // namespace

YSynchronizer& GetGlobalLock() noexcept
{
    YSynchronizer* const adopted = hostLock.load();
    return adopted != nullptr ? *adopted : ownLock;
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
