/*
 * Turns a host's channel pointers into a block in which missing channels have a replacement.
 * FixAudioBuffers() first grows the buffers, then copies the host's inputs into inputs_, and last
 * points the outputs at the host's own memory, or at discard_ where there is none. Prepare() has
 * to come first, since its counts limit the groups and channels that a block gets.
 * WithOwnOutputs() redirects the outputs of such a block to outputs_.
 */
#include "plugin/core/processing/YHostBuffers.h"

#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>
#include <bit>

namespace
{
float* Grow(std::vector<float>& buffer, std::size_t size)
{
    // Rounding up spares later growth: 480 frames take 512 samples, which also hold a block of
    // 500. Growing may move the data, so pointers taken earlier must be fetched again.
    if (buffer.size() < size)
        buffer.resize(std::bit_ceil(size));
    return buffer.data();
}

/// The host's buffers for one group; null where it has none.
template <typename Sample>
std::array<Sample*, kMaxChannelsPerGroup> ReadGroup(Sample* const* list, int group, int channelsPerGroup, int given)
{
    std::array<Sample*, kMaxChannelsPerGroup> pointers{};
    if (list == nullptr || list[ChannelSlot(group, 0)] == nullptr)
        return pointers;

    const int count = std::min({given < 1 ? channelsPerGroup : given, channelsPerGroup, kMaxChannelsPerGroup});
    for (int channel = 0; channel < count; ++channel)
    {
        Sample* const pointer = list[ChannelSlot(group, channel)];
        // The check above leaves channel 0 non-null, so the index never falls below 0. A, null,
        // null, B becomes A, A, A, B.
        pointers[channel] = pointer != nullptr ? pointer : pointers[channel - 1];
    }
    return pointers;
}
} // namespace

void YHostBuffers::Prepare(int groups, int channels)
{
    groups_ = groups;
    channels_ = channels;
    // Makes ReserveInputs() visit the slots again, as the new layout may use some that have no
    // buffer yet.
    inputCapacity_ = 0;
    block_ = {};
}

const YAudioBlock& YHostBuffers::FixAudioBuffers(const Source& source, int inputGroups, int outputGroups,
                                                 int oversamplingFactor)
{
    // YOversamplerBank::Upsample() leaves unused slots on these two buffers but multiplies the
    // frames, so they need the higher rate's length: 512 frames at factor 4 take 2048 samples.
    const std::size_t longest = static_cast<std::size_t>(source.frames) * oversamplingFactor;
    float* const silence = Grow(silence_, longest);
    float* const discard = Grow(discard_, longest);
    ReserveInputs(static_cast<std::size_t>(source.frames));

    YAudioBlock& block = block_;
    const int inputsInUse = std::clamp(inputGroups, 0, groups_);
    const int outputsInUse = std::clamp(outputGroups, 0, groups_);
    // The slots out of use keep pointing at silence and discard from one block to the next.
    if (silence != block.silence || discard != block.discard || inputsInUse != block.inputGroups ||
        outputsInUse != block.outputGroups)
    {
        // When the groups fall from 2 to 1, the second group's slots would otherwise keep pointers
        // from an earlier block.
        block.inputs.fill(silence);
        block.outputs.fill(discard);
    }
    block.frames = source.frames;
    block.inputGroups = inputsInUse;
    block.outputGroups = outputsInUse;
    block.channels = channels_;
    block.silence = silence;
    block.discard = discard;
    block.sharedInput = false;
    block.sharedOutput = false;

    for (int group = 0; group < block.inputGroups; ++group)
        CopyInputGroup(source, group, block);
    // Has to follow the copying of all inputs: TakeOutputGroup() compares with the inputs of its
    // own group alone, so a buffer that it clears may be another group's input.
    for (int group = 0; group < block.outputGroups; ++group)
        TakeOutputGroup(source, group, block);
    return block;
}

YAudioBlock YHostBuffers::WithOwnOutputs(const YAudioBlock& block)
{
    // Inputs, silence and discard stay common to both blocks; the new outputs hold old samples
    // until something writes them.
    YAudioBlock redirected = block;
    ForEachSlot(block.outputGroups, block.channels,
                [&](int slot) { redirected.outputs[slot] = Grow(outputs_[slot], block.frames); });
    redirected.sharedOutput = false;
    return redirected;
}

void YHostBuffers::ReserveInputs(std::size_t frames)
{
    if (frames <= inputCapacity_)
        return;

    // For every group, so that switching a side chain on does not allocate.
    ForEachSlot(groups_, channels_, [&](int slot) { Grow(inputs_[slot], frames); });
    inputCapacity_ = frames;
}

void YHostBuffers::CopyInputGroup(const Source& source, int group, YAudioBlock& block)
{
    auto pointers = ReadGroup(source.inputs, group, source.channelsPerGroup, source.inputChannels);
    if (group == 0)
        block.sharedInput = pointers[0] == pointers[1];

    // A mono input feeds both sides of a stereo bus.
    if (source.inputChannels == 1 && source.channelsPerGroup == 2)
        pointers[1] = pointers[0];

    for (int channel = 0; channel < channels_; ++channel)
    {
        const int slot = ChannelSlot(group, channel);
        block.inputs[slot] = inputs_[slot].data();
        CopyWithGuards(pointers[channel] != nullptr ? pointers[channel] : block.silence, block.Input(slot));
    }
}

void YHostBuffers::TakeOutputGroup(const Source& source, int group, YAudioBlock& block) const
{
    const auto pointers = ReadGroup(source.outputs, group, source.channelsPerGroup, source.outputChannels);
    if (group == 0)
        block.sharedOutput = pointers[0] == pointers[1];

    // With outputChannels at 1 the second channel is null and goes to discard, whereas a null
    // within the count has become a repeat of the channel before.
    for (int channel = 0; channel < channels_; ++channel)
        block.outputs[ChannelSlot(group, channel)] = pointers[channel] != nullptr ? pointers[channel] : block.discard;

    // Nothing writes the surround channels of a stereo mode. Where the host works in place they pass by unchanged;
    // any other buffer would play whatever it held.
    if (channels_ >= source.channelsPerGroup)
        return;
    const auto inputs = ReadGroup(group < block.inputGroups ? source.inputs : nullptr, group, source.channelsPerGroup,
                                  source.inputChannels);
    // With channels_ at 2 and eight channels per group, this checks channels 2 to 7, each against
    // all the inputs of the group and not just the one of its own number.
    for (int channel = channels_; channel < kMaxChannelsPerGroup; ++channel)
    {
        if (pointers[channel] != nullptr && std::ranges::find(inputs, pointers[channel]) == inputs.end())
            std::fill_n(pointers[channel], block.frames, 0.0f);
    }
}
