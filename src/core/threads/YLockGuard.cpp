/*
 * Pairs each successful Lock() with one Unlock() at the end of a scope; a null pointer means there
 * is nothing to release.
 */
#include "core/threads/YLockGuard.h"

#include "core/object/YException.h"

YLockGuard::YLockGuard(YSynchronizer* lock, uint32_t timeout) : lock_(lock)
{
    // After a throw the destructor does not run, so a lock that was not acquired is not unlocked.
    if (lock_ != nullptr && lock_->Lock(timeout) != kLockAcquired)
        ThrowError("Could not acquire mutex.");
}

YLockGuard::~YLockGuard()
{
    if (lock_ != nullptr)
        lock_->Unlock();
}

YTryLockGuard::~YTryLockGuard()
{
    if (lock_ != nullptr)
        lock_->Unlock();
}
