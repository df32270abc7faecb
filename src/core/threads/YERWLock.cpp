/*
 * Decides who may enter from totals over all threads and from the calling thread's own holds,
 * which sit packed in one thread-local value. CountHold() must keep the two in step.
 */
#include "core/threads/YERWLock.h"

#include <bit>

void YERWLock::Announce(YLockMode mode)
{
    CountWaiter(mode, +1);
}

bool YERWLock::CanAcquire(YLockMode mode)
{
    const Holds own = GetOwnHolds();
    if (own.exclusive > 0)
        return true;
    // Holds of waiting writers do not block: if two readers with one hold each both upgrade, 2
    // equals 2 and one proceeds.
    if (mode == YLockMode::Exclusive)
        return exclusiveCount_ == 0 && sharedCount_ == sharedHeldByWaiters_;
    // A reader that re-enters passes waiting writers, which could otherwise wait for it while it
    // waits for them.
    return own.shared > 0 || (exclusiveCount_ == 0 && exclusiveWaiters_ == 0);
}

void YERWLock::OnAcquired(YLockMode mode)
{
    CountHold(mode, +1);
}

void YERWLock::EndAnnounce(bool /*acquired*/, YLockMode mode)
{
    CountWaiter(mode, -1);
}

bool YERWLock::OnReleased(YLockMode mode)
{
    CountHold(mode, -1);
    return sharedCount_ == 0 && exclusiveCount_ == 0;
}

YERWLock::Holds YERWLock::GetOwnHolds() const
{
    return std::bit_cast<Holds>(static_cast<uint32_t>(ownHolds_.Get()));
}

void YERWLock::CountHold(YLockMode mode, int change)
{
    Holds own = GetOwnHolds();
    if (mode == YLockMode::Exclusive)
    {
        exclusiveCount_ += change;
        own.exclusive = static_cast<uint16_t>(own.exclusive + change);
    }
    else
    {
        sharedCount_ += change;
        own.shared = static_cast<uint16_t>(own.shared + change);
    }
    ownHolds_.Set(std::bit_cast<uint32_t>(own));
}

void YERWLock::CountWaiter(YLockMode mode, int change)
{
    if (mode != YLockMode::Exclusive)
        return;
    exclusiveWaiters_ += change;
    // EndAnnounce() must take off what Announce() added, so the thread's shared holds may not
    // change in between.
    sharedHeldByWaiters_ += change * GetOwnHolds().shared;
}
