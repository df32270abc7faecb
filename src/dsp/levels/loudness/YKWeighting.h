#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "dsp/levels/BlockOperations.h"

#include <array>
#include <span>

/// Designs the K-weighting of ITU-R BS.1770 for any sample rate: a high shelf of 4 dB and a high-pass at 38 Hz.
void SetupKWeightingFilter(YIIRFilterSet<2>& filters, double sampleRate);

/// The K-weighting with the memory of up to eight channels.
class YKWeighting
{
public:
    /// Starts from silence. Allocates.
    void Prepare(double sampleRate, int channelCount);

    /// Takes over the design and every channel's memory of another, prepared alike.
    void CopyFrom(const YKWeighting& other);

    /// Lets one channel start from silence.
    void Reset(int channel) noexcept { states_[channel].Reset(); }

    /// Takes each channel's memory as what it would hold had its input been `factor` times as large.
    void Scale(double factor) noexcept
    {
        for (YIIRFilterStatePair& states : states_)
            states.Scale(factor);
    }

    /// The two blocks have one length and may be the same.
    void Process(int channel, std::span<const float> input, std::span<float> output);

    /// Process() for `channel` and the one after it at once, with the same result in less time. All four blocks
    /// have one length; each output may be its own input but must not overlap the other channel's blocks.
    void ProcessPair(int channel, const std::array<std::span<const float>, 2>& inputs,
                     const std::array<std::span<float>, 2>& outputs);

    /// Process() for the first channels, two at a time where it can, with the same result. Each of `outputs` holds
    /// `frames` samples and overlaps no other block.
    void ProcessChannels(std::span<const float* const> inputs, std::span<float* const> outputs, int frames);

private:
    YIIRFilterSet<2> filters_;
    std::array<YIIRFilterStatePair, kMaxChannelsPerGroup> states_;
};
