#pragma once

#include <cstdint>

/// The time-out that never expires. All other time-outs are in milliseconds.
constexpr uint32_t kWaitForever = 0xFFFFFFFF;

/// The answers of YSynchronizer::Lock. Any answer other than kLockAcquired means that the lock is not held.
constexpr uint32_t kLockAcquired = 0;
constexpr uint32_t kLockBusy = 1;

/// The lock interface. Take locks through YLockGuard or YTryLockGuard.
/// Libraries built on the framework hand each other a YSynchronizer, so its two operations and their order are fixed.
class YSynchronizer
{
public:
    YSynchronizer(const YSynchronizer&) = delete;
    YSynchronizer& operator=(const YSynchronizer&) = delete;

    virtual uint32_t Lock(uint32_t timeout) = 0;
    virtual void Unlock() = 0;

protected:
    YSynchronizer() = default;
    ~YSynchronizer() = default;
};
