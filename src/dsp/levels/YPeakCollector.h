#pragma once

#include "dsp/levels/BlockOperations.h"

#include <array>
#include <atomic>

/// Keeps the largest level of each channel until a meter takes it, so that no peak falls between two repaints.
/// One thread adds and another takes, without a lock.
class YPeakCollector
{
public:
    void Add(int channel, float level) noexcept
    {
        std::atomic<float>& peak = peaks_[channel];
        float old = peak.load(std::memory_order_relaxed);
        while (level > old && !peak.compare_exchange_weak(old, level, std::memory_order_relaxed))
        {
        }
    }

    /// The largest level since the last call.
    float Take(int channel) noexcept { return peaks_[channel].exchange(0.0f, std::memory_order_relaxed); }

private:
    std::array<std::atomic<float>, kMaxChannelsPerGroup> peaks_{};
};
