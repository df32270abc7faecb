#pragma once

#include <cstdint>
#include <ctime>

/// The moment `milliseconds` from now, as the timed POSIX waits want it.
inline timespec Deadline(uint32_t milliseconds)
{
    constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t nanoseconds = now.tv_nsec + int64_t{milliseconds} * 1'000'000;
    return {now.tv_sec + nanoseconds / kNanosecondsPerSecond, nanoseconds % kNanosecondsPerSecond};
}
