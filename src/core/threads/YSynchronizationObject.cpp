#include "core/threads/YSynchronizationObject.h"

#include "core/threads/SystemThread.h"
#include "core/threads/YLockGuard.h"
#include "core/time/SystemClock.h"

uint32_t YSynchronizationObject::Acquire(YLockMode mode, uint32_t timeout)
{
    const bool limited = timeout != kWaitForever;
    const uint32_t start = limited ? GetTickMilliseconds() : 0;
    for (bool firstPoll = true;; firstPoll = false)
    {
        {
            const YLockGuard guard(innerLock_);
            if (firstPoll)
                Announce(mode);
            if (CanAcquire(mode))
            {
                OnAcquired(mode);
                EndAnnounce(true, mode);
                return kLockAcquired;
            }
            if (limited && GetTickMilliseconds() - start >= timeout)
            {
                EndAnnounce(false, mode);
                return kLockBusy;
            }
        }
        YieldThread();
    }
}

void YSynchronizationObject::Release(YLockMode mode, YAfterRelease afterwards)
{
    bool isFree = false;
    {
        const YLockGuard guard(innerLock_);
        isFree = OnReleased(mode);
    }
    if (isFree && afterwards == YAfterRelease::Yield)
        YieldThread();
}
