#pragma once

#include "core/threads/YSynchronizer.h"

/// A counter that starts at 0, for waking a waiting thread.
class YSemaphore final : public YSynchronizer
{
public:
    YSemaphore() noexcept;
    ~YSemaphore();

    /// Waits until the count is positive and lowers it.
    uint32_t Lock(uint32_t timeout) noexcept override;

    /// Raises the count.
    void Unlock() noexcept override;

private:
    void* handle_;
};
