/*
 * Carries a block to a higher rate and back, with one resampler for each channel slot. Upsample()
 * returns a block that points into the resamplers' own buffers; the effect writes its outputs
 * there, and Downsample() fetches them from the same resamplers.
 */
#include "plugin/core/processing/YOversamplerBank.h"

#include <algorithm>

void YOversamplerBank::Prepare(int groups, int channels, const YOversampler::Settings& settings)
{
    groups_ = groups;
    channels_ = channels;

    // Should this fail half way, the next block prepares again.
    settings_ = {};
    // Below 2 no resampler is made, yet Upsample() and Downsample() dereference them, so both need
    // a factor of 2 or more.
    if (settings.factor < 2)
        return;

    ForEachSlot(groups, channels, [&](int slot) {
        if (!resamplers_[slot])
            resamplers_[slot] = std::make_unique<YOversampler>();
        resamplers_[slot]->Configure(settings);
    });
    settings_ = settings;
}

YAudioBlock YOversamplerBank::Upsample(const YAudioBlock& block, const YOversampler::Settings& settings)
{
    if (settings != settings_)
        Prepare(groups_, channels_, settings);
    ForEachSlot(groups_, channels_, [&](int slot) { resamplers_[slot]->Reserve(block.frames); });

    YAudioBlock raised = block;
    raised.frames = block.frames * settings.factor;
    // The larger count matters with one input group and two output groups: the second still needs
    // output buffers, and its input slots point at silence.
    ForEachSlot(std::max(block.inputGroups, block.outputGroups), block.channels, [&](int slot) {
        YOversampler& resampler = *resamplers_[slot];
        resampler.Upsample(block.Input(slot));
        raised.inputs[slot] = resampler.GetUpsampled().data();
        raised.outputs[slot] = resampler.GetOversampledOutput().data();
    });
    raised.sharedInput = false;
    raised.sharedOutput = false;
    return raised;
}

void YOversamplerBank::Downsample(const YAudioBlock& block, bool add)
{
    ForEachSlot(block.outputGroups, block.channels,
                [&](int slot) { resamplers_[slot]->Downsample(block.Output(slot), add); });
}
