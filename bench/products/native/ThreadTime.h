#pragma once

#include <time.h>

#include <array>
#include <cstddef>
#include <utility>

/// The processor time that the calling thread has taken, in seconds: what a block costs, which the machine's other
/// work, unlike the wall clock's time, adds nothing to.
inline double GetThreadProcessorSeconds() noexcept
{
    constexpr double kNanosecondsPerSecond = 1e9;
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / kNanosecondsPerSecond;
}

/// The processor time of blocks of two kinds, each kind on its own, such as the two directions of a change: they need
/// not cost alike, and each has to keep within the block while their mean may keep within it where one does not.
class ProcessorTimeOfTwoKinds
{
public:
    /// Runs `play` and counts the processor time that it takes towards the blocks of `kind`, 0 or 1.
    template <typename Play>
    void Time(std::size_t kind, Play&& play)
    {
        const double start = GetThreadProcessorSeconds();
        std::forward<Play>(play)();
        seconds_[kind] += GetThreadProcessorSeconds() - start;
        ++counts_[kind];
    }

    /// The mean processor time of a block of `kind`, in microseconds; 0 before the first.
    double GetMeanMicroseconds(std::size_t kind) const noexcept
    {
        constexpr double kMicrosecondsPerSecond = 1e6;
        return counts_[kind] > 0 ? seconds_[kind] * kMicrosecondsPerSecond / counts_[kind] : 0.0;
    }

private:
    std::array<double, 2> seconds_{};
    std::array<int, 2> counts_{};
};
