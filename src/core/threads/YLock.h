#pragma once

#include "core/threads/YSynchronizer.h"

#include <cstddef>

/// The everyday lock: re-entrant, and without a system call while nobody else wants it.
class YLock final : public YSynchronizer
{
public:
    YLock() noexcept;
    ~YLock();

    /// A time-out of 0 tries once. Every other time-out waits without limit.
    uint32_t Lock(uint32_t timeout) noexcept override;
    void Unlock() noexcept override;

private:
    alignas(void*) std::byte systemLock_[40]; ///< the system's critical section
};
