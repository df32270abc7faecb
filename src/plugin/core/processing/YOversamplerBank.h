#pragma once

#include "dsp/filters/YOversampler.h"
#include "plugin/core/processing/YAudioBlock.h"

#include <memory>

/// One resampler for each channel of a plug-in.
class YOversamplerBank
{
public:
    /// Starts every channel from silence. Allocates.
    void Prepare(int groups, int channels, const YOversampler::Settings& settings);

    /// The block at the higher rate. Settings other than those prepared are put in force first.
    YAudioBlock Upsample(const YAudioBlock& block, const YOversampler::Settings& settings);

    /// Writes or adds what the effect made of the last Upsample() to the outputs of the host's block.
    void Downsample(const YAudioBlock& block, bool add);

private:
    int groups_ = 0;
    int channels_ = 0;
    YOversampler::Settings settings_;
    std::array<std::unique_ptr<YOversampler>, kChannelSlotCount> resamplers_;
};
