#pragma once

#include "dsp/delay/Delay.h"
#include "plugin/core/processing/YAudioBlock.h"

/// Stands in for a bypassed plug-in: passes the input on as late as the host expects it.
class YBypassDelay
{
public:
    /// Keeps as much of the sound under way as fits. Allocates.
    void Prepare(int groups, int channels, int latency);

    /// An output group that has no input group becomes silent.
    void Process(const YAudioBlock& block) noexcept;

private:
    std::array<YAudioFilters::Delay<float>, kChannelSlotCount> delays_;
};
