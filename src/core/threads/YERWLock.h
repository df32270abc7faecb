#pragma once

#include "core/threads/YSynchronizationObject.h"
#include "core/threads/YThreadLocalSlot.h"

/// The re-entrant read/write lock that guards a window's control tree.
///
/// A thread may nest up to 65,535 holds of each kind, read while it writes, and upgrade from reading to writing.
/// A waiting writer keeps new readers out, but not those that re-enter. Two readers may upgrade at once without
/// deadlock: one goes first, so what the other had read may have changed by the time its turn comes.
class YERWLock final : public YSynchronizationObject
{
private:
    struct Holds
    {
        uint16_t shared;
        uint16_t exclusive;
    };

    void Announce(YLockMode mode) override;
    bool CanAcquire(YLockMode mode) override;
    void OnAcquired(YLockMode mode) override;
    void EndAnnounce(bool acquired, YLockMode mode) override;
    bool OnReleased(YLockMode mode) override;

    Holds GetOwnHolds() const;
    void CountHold(YLockMode mode, int change);
    void CountWaiter(YLockMode mode, int change);

    int sharedCount_ = 0;
    int exclusiveCount_ = 0;
    int exclusiveWaiters_ = 0;
    int sharedHeldByWaiters_ = 0;
    YThreadLocalSlot ownHolds_;
};
