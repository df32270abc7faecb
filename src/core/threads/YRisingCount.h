#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

/// A count that only rises, on which threads sleep until it reaches a mark: a start gate that opens once every thread
/// has counted itself in, a stop that ends a sleep at once (a mark of 1), a tally of the blocks played. Any thread.
///
/// Use it in place of the standard latch, barrier, semaphores and atomic waits, which can lose a wake-up in the
/// Windows build's standard library, and of waits on a stop token, whose callback waits in the same way: the count is
/// read and raised under one mutex, so a raise cannot slip in between a waiter's look at it and its sleep.
class YRisingCount
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Adds one and wakes every waiting thread. It does not allocate.
    void Raise() noexcept;

    int Get() const noexcept;

    /// Sleeps until the count is at least `mark`.
    void WaitUntilReaches(int mark) const noexcept;

    /// Sleeps until the count is at least `mark`, or until `deadline`; returns whether it reached the mark.
    bool WaitUntilReaches(int mark, TimePoint deadline) const noexcept;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable raised_;
    int count_ = 0; ///< guarded by the mutex
};
