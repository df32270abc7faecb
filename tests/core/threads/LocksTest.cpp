/*
 * Tests the locks and their guards: reentrant locks, the semaphore, the replaceable global lock
 * and the reader-writer lock. Holds belong to threads, so whether a lock is taken can only be seen
 * from a second thread, which the helpers at the top start for a single attempt. Most attempts use
 * a timeout of 0 or a few milliseconds, so a lock that wrongly stays held gives a failure and not
 * a hang.
 */
#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "core/threads/YERWLock.h"
#include "core/threads/YGlobalLockGuard.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YMutex.h"
#include "core/threads/YSemaphore.h"
#include "core/threads/YSynchronizationGuard.h"

#include <gmock/gmock.h>

#include <future>

using testing::ThrowsMessage;

namespace
{
template <typename Function>
auto OnAnotherThread(Function function)
{
    // The launch policy forces a real thread. get waits for it and rethrows its exception here,
    // which lets the tests check what a guard threw over there.
    return std::async(std::launch::async, function).get();
}

bool OthersCanTake(YSynchronizer& lock)
{
    // The guard gives the lock back before the thread ends, so asking changes nothing.
    return OnAnotherThread([&lock] { return YTryLockGuard(lock).IsHeld(); });
}

bool OthersCanTake(YERWLock& lock, YLockMode mode)
{
    return OnAnotherThread([&lock, mode] {
        const bool acquired = lock.Acquire(mode, 0) == kLockAcquired;
        if (acquired)
            lock.Release(mode);
        return acquired;
    });
}

template <typename Lock>
class ReentrantLock : public testing::Test
{
};

using ReentrantLocks = testing::Types<YLock, YMutex>;
TYPED_TEST_SUITE(ReentrantLock, ReentrantLocks);
} // namespace

TYPED_TEST(ReentrantLock, KeepsOthersOutUntilTheLastHoldEnds)
{
    TypeParam lock;
    {
        const YLockGuard outer(lock);
        // This second hold ends with the statement, and the next line shows that the outer one
        // still counts.
        EXPECT_TRUE(YTryLockGuard(lock).IsHeld());
        EXPECT_FALSE(OthersCanTake(lock));
        EXPECT_THAT([&] { OnAnotherThread([&] { const YLockGuard guard(lock, 0); }); },
                    ThrowsMessage<YException>("Could not acquire mutex."));
    }
    EXPECT_TRUE(OthersCanTake(lock));
}

TEST(YSemaphore, CountsItsReleases)
{
    YSemaphore semaphore;
    semaphore.Unlock();
    semaphore.Unlock();
    // The count starts at 0, so two releases allow exactly two locks.
    EXPECT_EQ(semaphore.Lock(0), kLockAcquired);
    EXPECT_EQ(semaphore.Lock(kWaitForever), kLockAcquired);
    EXPECT_EQ(semaphore.Lock(1), kLockBusy);
}

TEST(LockGuards, HoldNothingForNull)
{
    const YLockGuard lock(nullptr);
    const YSynchronizationGuard object(nullptr, YLockMode::Exclusive);
}

TEST(GlobalLock, AGuardReleasesTheLockThatItTookEvenIfAHostReplacesIt)
{
    YSynchronizer& own = GetGlobalLock();
    YLock hosts;
    {
        const YGlobalLockGuard before;
        // The guard before holds the built-in lock and after holds the new one. They end in
        // reverse order while the new lock is still installed, so each must remember its own lock;
        // looking it up again would release the wrong one.
        SetGlobalLock(&hosts);
        const YGlobalLockGuard after;
        EXPECT_FALSE(OthersCanTake(hosts));
    }
    // Null restores the built-in lock. It has to happen before hosts goes out of scope.
    SetGlobalLock(nullptr);
    EXPECT_EQ(&GetGlobalLock(), &own);
    EXPECT_TRUE(OthersCanTake(own));
    EXPECT_TRUE(OthersCanTake(hosts));
}

TEST(YERWLock, ReadersShareAndALoneReaderUpgrades)
{
    YERWLock lock;
    const YSynchronizationGuard reading(&lock, YLockMode::Shared);
    EXPECT_FALSE(OthersCanTake(lock, YLockMode::Exclusive));
    EXPECT_TRUE(OthersCanTake(lock, YLockMode::Shared)) << "a writer that gave up must not keep readers out";
    {
        // The upgrade succeeds at once because this thread is the only reader. While it writes, it
        // may enter again in either mode.
        const YSynchronizationGuard writing(&lock, YLockMode::Exclusive, 0);
        const YSynchronizationGuard writingAgain(&lock, YLockMode::Exclusive, 0);
        const YSynchronizationGuard readingAgain(&lock, YLockMode::Shared, 0);
        const auto read = [&] { const YSynchronizationGuard guard(&lock, YLockMode::Shared, 2); };
        EXPECT_THAT([&] { OnAnotherThread(read); },
                    ThrowsMessage<YException>("Could not acquire emulated synchronization object."));
    }
    EXPECT_TRUE(OthersCanTake(lock, YLockMode::Shared));
}

TEST(YERWLock, AWaitingWriterKeepsOutNewReadersButNotReenteringOnes)
{
    YERWLock lock;
    lock.Acquire(YLockMode::Shared);
    std::thread writer([&lock] { const YSynchronizationGuard writing(&lock, YLockMode::Exclusive); });
    // A new reader is refused once the writer is waiting, so the loop ends when the writer has
    // really queued up.
    while (OthersCanTake(lock, YLockMode::Shared))
        YieldThread();

    // This thread already reads. Were it held up behind the writer, which in turn waits for it,
    // neither could go on.
    EXPECT_EQ(lock.Acquire(YLockMode::Shared, 0), kLockAcquired);
    lock.Release(YLockMode::Shared);
    // The second release matches the first Acquire and lets the writer in.
    lock.Release(YLockMode::Shared);
    writer.join();
    EXPECT_TRUE(OthersCanTake(lock, YLockMode::Exclusive));
}

TEST(YERWLock, ReadersThatUpgradeTogetherTakeTurns)
{
    constexpr int kRounds = 100;
    YERWLock lock;
    int counter = 0;
    const auto count = [&] {
        for (int round = 0; round < kRounds; ++round)
        {
            const YSynchronizationGuard reading(&lock, YLockMode::Shared);
            // Both threads may be reading when they ask to write. If each insisted that the other
            // stop reading first, they would wait forever.
            const YSynchronizationGuard writing(&lock, YLockMode::Exclusive);
            const int seen = counter;
            // Yielding between reading and writing the counter widens the gap in which a second
            // writer would cause a lost count.
            YieldThread();
            counter = seen + 1;
        }
    };
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(counter, 2 * kRounds);
}
