#pragma once

#include "core/threads/YERWLock.h"
#include "core/threads/YSynchronizationGuard.h"

#include <memory>

/// Holds a window's lock for a scope, and keeps the lock alive should the window be destroyed meanwhile.
/// Get one from YControl::LockForReading() or YControl::LockForWriting().
class [[nodiscard]] YWindowLockGuard
{
public:
    /// A null lock holds nothing.
    YWindowLockGuard(std::shared_ptr<YERWLock> lock, YLockMode mode) : lock_(std::move(lock)), guard_(lock_.get(), mode)
    {
    }

private:
    std::shared_ptr<YERWLock> lock_;
    YSynchronizationGuard guard_;
};
