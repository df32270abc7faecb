#pragma once

#include "dsp/delay/Delay.h"
#include "plugin/core/processing/YAudioBlock.h"
#include "plugin/core/processing/YProcessingSettings.h"

/// Carries out the channel mode: hands the effect its channels, and leads the others around it.
class YChannelRouter
{
public:
    /// Puts the mode of `settings` in force.
    void SetMode(const YProcessingSettings& settings) noexcept;
    YChannelMode GetMode() const noexcept { return mode_; }

    /// The most channels that the mode hands to the effect, and the most that it gives back.
    int GetInputChannelLimit() const noexcept;
    int GetOutputChannelLimit() const noexcept { return GetChannelModeInfo(mode_).outputChannels; }

    /// Starts the channels that pass by from silence, `latency` samples late. Allocates.
    void PrepareDelays(int groups, int channels, int latency);

    /// Whether Split() would change the block; in mode 0 it never does.
    bool Rearranges(const YAudioBlock& block) const noexcept;

    /// Rearranges the block so that the effect finds its channels first in each group.
    void Split(YAudioBlock& block);

    /// Completes the outputs of a block that Split() arranged and the effect has processed.
    void Join(YAudioBlock& block);
    /// After Join(): turns mid and side inputs back into left and right, so that they compare with the outputs.
    void JoinInputs(const YAudioBlock& block) const;

private:
    bool RoutesStereo(const YAudioBlock& block) const noexcept;
    bool RoutesSurround(int channels) const noexcept;
    bool SwapsSides() const noexcept { return mode_ == YChannelMode::Right || mode_ == YChannelMode::Side; }
    void SplitStereo(YAudioBlock& block) const;
    void SplitSurround(YAudioBlock& block);
    void PackSurround(YChannelTable& table, int groups, int channels, float* filler) const;
    void SwapSides(YAudioBlock& block) const;

    YChannelMode mode_ = YChannelMode::LeftRight;
    std::array<bool, kMaxChannelsPerGroup> surroundChannels_{};
    std::array<YAudioFilters::Delay<float>, kChannelSlotCount> delays_;
};
