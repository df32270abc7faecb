#include "support/core/SteppingSeedClock.h"

#include "core/random/YRandomGenerator.h"
#include "core/time/YDateTime.h"

#include <atomic>
#include <cstdint>

namespace
{
/// In microseconds since 1 January of year 1.
std::atomic<int64_t> now;

int64_t Read() noexcept
{
    return now.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

SteppingSeedClock::SteppingSeedClock()
{
    now.store(YDateTime{{2027, 1, 4}, {12, 0, 0, 0}}.ToMicroseconds(), std::memory_order_relaxed);
    SetSeedClock(Read);
}

SteppingSeedClock::~SteppingSeedClock()
{
    SetSeedClock(nullptr);
}
