#include "core/threads/YRisingCount.h"

void YRisingCount::Raise() noexcept
{
    // Notified under the mutex too, so that a waiter that wakes may destroy the count at once.
    const std::lock_guard lock(mutex_);
    ++count_;
    raised_.notify_all();
}

int YRisingCount::Get() const noexcept
{
    const std::lock_guard lock(mutex_);
    return count_;
}

void YRisingCount::WaitUntilReaches(int mark) const noexcept
{
    std::unique_lock lock(mutex_);
    raised_.wait(lock, [&] { return count_ >= mark; });
}

bool YRisingCount::WaitUntilReaches(int mark, TimePoint deadline) const noexcept
{
    std::unique_lock lock(mutex_);
    return raised_.wait_until(lock, deadline, [&] { return count_ >= mark; });
}
