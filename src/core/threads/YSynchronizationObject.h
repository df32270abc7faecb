#pragma once

#include "core/object/YObject.h"
#include "core/threads/YLock.h"

enum class YLockMode
{
    Shared,
    Exclusive,
};

/// What a release does once it has left the object free.
enum class YAfterRelease
{
    Yield, ///< give a polling waiter the chance to take it
    Continue,
};

/// A lock with modes, emulated by polling under an inner lock. The subclass supplies the rules; its operations all
/// run under that inner lock, on the thread that acquires or releases. Take it through YSynchronizationGuard.
class YSynchronizationObject : public YObject
{
public:
    /// Answers kLockAcquired or kLockBusy. A time-out of 0 tests once.
    uint32_t Acquire(YLockMode mode, uint32_t timeout = kWaitForever);
    void Release(YLockMode mode, YAfterRelease afterwards = YAfterRelease::Yield);

protected:
    /// The calling thread begins to wait.
    virtual void Announce(YLockMode) {}
    virtual bool CanAcquire(YLockMode mode) = 0;
    virtual void OnAcquired(YLockMode) {}

    /// The calling thread has stopped waiting.
    virtual void EndAnnounce(bool /*acquired*/, YLockMode) {}

    /// Returns whether the object is now free.
    virtual bool OnReleased(YLockMode) { return false; }

private:
    YLock innerLock_;
};
