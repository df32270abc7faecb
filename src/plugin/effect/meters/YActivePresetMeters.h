#pragma once

#include "core/threads/YPublished.h"
#include "plugin/core/processing/ChannelTable.h"

#include <array>
#include <atomic>
#include <cstdint>

class YRampSet;

/// Publishes the levels of the active-presets view: the audio thread raises them without a lock or an allocation,
/// and the meters take them on the editor's idle. It publishes only while the editor is shown, so it costs nothing
/// otherwise.
///
/// The audio side (SetFormat() and the block operations) runs under the processing lock; the reading side on the
/// user-interface thread without one.
class YActivePresetMeters
{
public:
    enum Meter
    {
        kInput,
        kSideChain,
        kOutput,
        kChannelValues, ///< 1 less the gains that the effect reports in YRampSet::factors: the deepest reduction
        kMeterCount
    };

    static constexpr int kMaxBars = kMaxChannelsPerGroup;

    /// One meter's levels, linear, by bar: the largest since the meter last took them.
    using Levels = YPublishedPeaks<kMaxBars>;

    // Audio side

    void SetFormat(int channelCount, double sampleRate) noexcept;

    /// For each sub-block, with the channel tables of YAudioPlugin::Process(), while `shown`. Without
    /// `sideChainInUse` that meter shows silence.
    void ShowInputs(const float* const* inputs, int channelCount, int frames, bool sideChainInUse) noexcept;
    void ShowOutputs(const float* const* outputs, int channelCount, int frames, const YRampSet& rampSet) noexcept;

    /// After each of the host's blocks while `shown`. Sets the effect's channel values back to 1.
    void EndBlock(YRampSet& rampSet) noexcept;

    // Reading side

    Levels& GetLevels(Meter meter) noexcept { return levels_[meter]; }

    /// The bars that carry a channel, 1 to kMaxBars, and the rate of the blocks that feed them.
    int GetBarCount() const noexcept { return barCount_.load(std::memory_order_relaxed); }
    double GetSampleRate() const noexcept { return sampleRate_.load(std::memory_order_relaxed); }

    /// Counts the host's blocks that have been published: a meter repaints when it has moved.
    std::uint32_t GetBlockCount() const noexcept { return blockCount_.load(std::memory_order_relaxed); }

private:
    std::array<Levels, kMeterCount> levels_;
    std::atomic<int> barCount_ = kMaxBars;
    std::atomic<double> sampleRate_ = 44100.0;
    std::atomic<std::uint32_t> blockCount_ = 0;
};
