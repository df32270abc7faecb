#pragma once

#include <time.h>

/// The processor time that the calling thread has taken, in seconds: what a block costs, which the machine's other
/// work, unlike the wall clock's time, adds nothing to.
inline double GetThreadProcessorSeconds() noexcept
{
    constexpr double kNanosecondsPerSecond = 1e9;
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNanosecondsPerSecond;
}
