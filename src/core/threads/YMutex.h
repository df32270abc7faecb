#pragma once

#include "core/threads/YSynchronizer.h"

/// A re-entrant system mutex: slower than YLock, but it honours time-outs and survives the death of its owner.
/// If the system could not create it, locking and unlocking do nothing.
class YMutex final : public YSynchronizer
{
public:
    YMutex() noexcept;
    ~YMutex();

    uint32_t Lock(uint32_t timeout) noexcept override;
    void Unlock() noexcept override;

private:
    void* handle_;
};
