#pragma once

#include "dsp/filters/YOversampler.h"
#include "dsp/levels/BlockOperations.h"
#include "plugin/core/processing/YChannelMode.h"

#include <algorithm>
#include <array>

/// What the user chooses about the way to the effect and back.
struct YProcessingSettings
{
    static constexpr int kMaxOversamplingFactor = 64;

    /// Within its limits, whatever a stored state said.
    int GetOversamplingFactor() const noexcept { return std::clamp(oversamplingFactor, 1, kMaxOversamplingFactor); }

    YOversampler::Settings GetOversampling(double hostSampleRate) const noexcept
    {
        return {hostSampleRate, GetOversamplingFactor(), highQualityOversampling};
    }

    int oversamplingFactor = 1;
    bool highQualityOversampling = true;
    bool automaticGainCompensation = false;
    bool differenceOutput = false; ///< the input is subtracted from the output
    YChannelMode channelMode = YChannelMode::LeftRight;

    /// The channels that the surround mode processes.
    std::array<bool, kMaxChannelsPerGroup> surroundChannels{true, true, true, true, true, true, true, true};
};
