#include "support/core/SteppingSeedClock.h"

#include "core/random/YRandomGenerator.h"
#include "core/time/YDateTime.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace
{
/// In microseconds since 1 January of year 1.
std::atomic<int64_t> now;
/// Whether a clock lives: a second would start `now` again under the first, and take the clock away from it as it ends.
bool live = false;

int64_t Read() noexcept
{
    return now.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

SteppingSeedClock::SteppingSeedClock()
{
    if (live)
        throw std::logic_error("one stepping seed clock at a time");
    live = true;
    now.store(YDateTime{{2027, 1, 4}, {12, 0, 0, 0}}.ToMicroseconds(), std::memory_order_relaxed);
    SetSeedClock(Read);
}

SteppingSeedClock::~SteppingSeedClock()
{
    SetSeedClock(nullptr);
    live = false;
}
