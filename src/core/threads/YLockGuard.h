#pragma once

#include "core/threads/YSynchronizer.h"

/// Holds a lock for a scope. Throws YException if the lock cannot be had in time.
class [[nodiscard]] YLockGuard
{
public:
    /// A null lock holds nothing.
    explicit YLockGuard(YSynchronizer* lock, uint32_t timeout = kWaitForever);
    explicit YLockGuard(YSynchronizer& lock, uint32_t timeout = kWaitForever) : YLockGuard(&lock, timeout) {}
    ~YLockGuard();

    YLockGuard(const YLockGuard&) = delete;
    YLockGuard& operator=(const YLockGuard&) = delete;

private:
    YSynchronizer* lock_;
};

/// Holds a lock for a scope if it is free. Neither waits nor throws, so it suits the audio thread.
class [[nodiscard]] YTryLockGuard
{
public:
    explicit YTryLockGuard(YSynchronizer& lock) : lock_(lock.Lock(0) == kLockAcquired ? &lock : nullptr) {}
    ~YTryLockGuard();

    YTryLockGuard(const YTryLockGuard&) = delete;
    YTryLockGuard& operator=(const YTryLockGuard&) = delete;

    bool IsHeld() const noexcept { return lock_ != nullptr; }

private:
    YSynchronizer* lock_;
};
