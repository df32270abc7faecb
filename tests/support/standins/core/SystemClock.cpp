/*
 * Reads wall time, split into fields by local or UTC rules, and a steady tick that setting the
 * wall clock does not move.
 */
#include "core/time/SystemClock.h"

#include "core/time/YDateTime.h"

#include <chrono>
#include <ctime>

namespace
{
YDateTime ReadClock(tm* (*split)(const time_t*, tm*))
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm fields{};
    split(&now.tv_sec, &fields);

    const auto milliseconds = static_cast<uint32_t>(now.tv_nsec / 1'000'000);
    // tm counts years from 1900 and months from 0. The fraction is cut to whole milliseconds:
    // 123456789 ns gives 123, stored as 123000.
    return {{static_cast<int16_t>(fields.tm_year + 1900), static_cast<uint8_t>(fields.tm_mon + 1),
             static_cast<uint8_t>(fields.tm_mday)},
            {static_cast<uint8_t>(fields.tm_hour), static_cast<uint8_t>(fields.tm_min),
             static_cast<uint8_t>(fields.tm_sec), milliseconds * 1000}};
}
} // namespace

uint32_t GetTickMilliseconds() noexcept
{
    const auto uptime = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps round after 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(uptime).count());
}

YDateTime YDateTime::Now() noexcept
{
    return ReadClock(localtime_r);
}

YDateTime YDateTime::NowUtc() noexcept
{
    return ReadClock(gmtime_r);
}
