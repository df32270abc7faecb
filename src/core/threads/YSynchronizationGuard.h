#pragma once

#include "core/threads/YSynchronizationObject.h"

/// Holds a YSynchronizationObject for a scope. Throws YException if it cannot be had in time.
class [[nodiscard]] YSynchronizationGuard
{
public:
    /// A null object holds nothing.
    YSynchronizationGuard(YSynchronizationObject* object, YLockMode mode, uint32_t timeout = kWaitForever,
                          YAfterRelease afterwards = YAfterRelease::Yield);
    ~YSynchronizationGuard();

    YSynchronizationGuard(const YSynchronizationGuard&) = delete;
    YSynchronizationGuard& operator=(const YSynchronizationGuard&) = delete;

private:
    YSynchronizationObject* object_;
    YLockMode mode_;
    YAfterRelease afterwards_;
};
