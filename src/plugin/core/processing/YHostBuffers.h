#pragma once

#include "plugin/core/processing/YAudioBlock.h"

#include <vector>

/// Makes a usable block of whatever channel pointers a host has passed, without changing its inputs or its lists.
/// The buffers only grow, so nothing allocates for a block no longer than an earlier one.
class YHostBuffers
{
public:
    /// The host's side of a block.
    struct Source
    {
        const float* const* inputs = nullptr; ///< null for none
        float* const* outputs = nullptr;
        int frames = 0;
        int channelsPerGroup = 2;
        int inputChannels = -1; ///< how many of each group the host really has; below 1 for all
        int outputChannels = -1;
    };

    /// `groups` is the most that a block will have in either direction.
    void Prepare(int groups, int channels);

    /// Copies the inputs, with the guard against denormal numbers, and repairs what is missing: a channel repeats
    /// the one before it, and a group without a first channel is silent or discarded. `oversamplingFactor` sizes
    /// the block's `silence` and `discard`. The block is good until the next call.
    const YAudioBlock& FixAudioBuffers(const Source& source, int inputGroups, int outputGroups, int oversamplingFactor);

    /// The same block with outputs of the plug-in's own.
    YAudioBlock WithOwnOutputs(const YAudioBlock& block);

private:
    void ReserveInputs(std::size_t frames);
    void CopyInputGroup(const Source& source, int group, YAudioBlock& block);
    void TakeOutputGroup(const Source& source, int group, YAudioBlock& block) const;

    int groups_ = 0;
    int channels_ = 0;
    std::size_t inputCapacity_ = 0; ///< frames that every input buffer holds
    std::array<std::vector<float>, kChannelSlotCount> inputs_;
    std::array<std::vector<float>, kChannelSlotCount> outputs_;
    std::vector<float> silence_;
    std::vector<float> discard_;
    YAudioBlock block_; ///< the last one, whose slots out of use need no setting again
};
