/*
 * Measures the peaks of each sub-block and raises them into levels that the meters take from
 * another thread. Inputs and outputs are shown per sub-block, and EndBlock() then closes the
 * host's block, putting the factors back and moving the count that tells a meter to repaint.
 */
#include "plugin/effect/meters/YActivePresetMeters.h"

#include "dsp/primitives/DenormalGuard.h"
#include "plugin/core/effect/YRampSet.h"

#include <algorithm>

namespace
{
/// Of a block of guarded samples, as the meters show it.
float BlockPeak(const float* samples, int frames) noexcept
{
    return frames > 0 ? GuardedPeak(std::span(samples, static_cast<std::size_t>(frames))) : 0.0f;
}
} // namespace

void YActivePresetMeters::SetFormat(int channelCount, double sampleRate) noexcept
{
    // A count of 0 still gives one bar, and one above kMaxBars gives kMaxBars, so the bar count
    // stays a valid bound for the levels.
    barCount_.store(std::clamp(channelCount, 1, kMaxBars), std::memory_order_relaxed);
    sampleRate_.store(sampleRate, std::memory_order_relaxed);
}

void YActivePresetMeters::ShowInputs(const float* const* inputs, int channelCount, int frames,
                                     bool sideChainInUse) noexcept
{
    const int bars = std::min(channelCount, GetBarCount());
    for (int bar = 0; bar < bars; ++bar)
    {
        const auto peak = [&](int group) { return BlockPeak(inputs[ChannelSlot(group, bar)], frames); };
        levels_[kInput].Raise(bar, peak(0));
        levels_[kSideChain].Raise(bar, sideChainInUse ? peak(1) : 0.0f);
    }
}

void YActivePresetMeters::ShowOutputs(const float* const* outputs, int channelCount, int frames,
                                      const YRampSet& rampSet) noexcept
{
    const int bars = std::min(channelCount, GetBarCount());
    for (int bar = 0; bar < bars; ++bar)
    {
        levels_[kOutput].Raise(bar, BlockPeak(outputs[bar], frames));
        // A factor of 0.25 shows as 0.75. As Raise() keeps the largest, the smallest factor of the
        // sub-blocks wins.
        levels_[kChannelValues].Raise(bar, static_cast<float>(1.0 - rampSet.factors[bar]));
    }
}

void YActivePresetMeters::EndBlock(YRampSet& rampSet) noexcept
{
    rampSet.ResetFactors();
    blockCount_.fetch_add(1, std::memory_order_relaxed);
}
