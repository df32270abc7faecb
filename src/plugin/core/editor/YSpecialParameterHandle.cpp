/*
 * Both forms of edit run the change and the host's notice under one guard, then tell the
 * followers.
 */
#include "plugin/core/editor/YSpecialParameterHandle.h"

#include "core/threads/YLockGuard.h"

YSpecialParameterHandle::YSpecialParameterHandle(YSynchronizer& lock,
                                                 std::function<void(const YSpecialEdit& edit)> toHost)
    : lock_(lock), toHost_(std::move(toHost))
{
}

void YSpecialParameterHandle::Edit(const std::function<void()>& change)
{
    Edit(YSpecialEdit{}, change);
}

void YSpecialParameterHandle::Edit(const YSpecialEdit& edit, const std::function<void()>& change)
{
    {
        const YLockGuard guard(lock_);
        if (change)
            change();
        // The messages reach the host once the lock is released.
        if (toHost_)
            toHost_(edit);
    }
    // Called outside the guard's scope, so followers do not run under it and find an object that
    // already holds the edit.
    onChange.Call();
}
