/*
 * Arranges the channels of a block so that the effect finds what it should process in the first
 * slots of each group. Split() converts or swaps stereo pairs, or packs the chosen surround
 * channels together, and Join() undoes the stereo part after the effect has run. Channels that the
 * effect does not process go through delay lines, which PrepareDelays() must have set up after
 * SetMode(). RoutesStereo() and RoutesSurround() decide the case anew in each step, so the mode
 * has to stay the same from Split() to Join().
 */
#include "plugin/core/processing/YChannelRouter.h"

#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <utility>

namespace
{
void RestoreLeftRight(std::span<float> mid, std::span<float> side)
{
    ConvertFromMidSide(mid, side, mid, side);
}
} // namespace

void YChannelRouter::SetMode(const YProcessingSettings& settings) noexcept
{
    mode_ = settings.channelMode;
    surroundChannels_ = settings.surroundChannels;
}

int YChannelRouter::GetInputChannelLimit() const noexcept
{
    if (mode_ == YChannelMode::Surround)
        return static_cast<int>(std::ranges::count(surroundChannels_, true));
    return GetChannelModeInfo(mode_).inputChannels;
}

void YChannelRouter::PrepareDelays(int groups, int channels, int latency)
{
    const bool passesChannels = GetInputChannelLimit() < 2 || RoutesSurround(channels);
    ForEachSlot(groups, channels, [&](int slot) {
        // Only channels that go around the effect need its latency; where the effect gets them
        // all, the lines have no length.
        delays_[slot].TrimOrPad(passesChannels ? latency : 0);
        // Clears what TrimOrPad() keeps, so that sound from before the rebuild is not heard in the
        // passed channels.
        delays_[slot].Silence();
    });
}

bool YChannelRouter::Rearranges(const YAudioBlock& block) const noexcept
{
    return RoutesStereo(block) || RoutesSurround(block.channels);
}

void YChannelRouter::Split(YAudioBlock& block)
{
    if (RoutesStereo(block))
        SplitStereo(block);
    else if (RoutesSurround(block.channels))
        SplitSurround(block);
}

void YChannelRouter::Join(YAudioBlock& block)
{
    if (!RoutesStereo(block))
        return;

    // With one processed channel, Split() has left the other one in slot 1: the left channel in
    // Right mode, for instance. The effect does not produce that output, so the delayed input
    // fills it.
    for (int group = 0; group < block.outputGroups && GetInputChannelLimit() == 1; ++group)
    {
        const int passed = ChannelSlot(group, 1);
        delays_[passed].Process(block.Input(passed), block.Output(passed));
    }

    // Must come before the conversion below, which expects mid in slot 0 and side in slot 1.
    if (SwapsSides())
        SwapSides(block);

    for (int group = 0; group < block.outputGroups && IsMidSideMode(mode_); ++group)
        RestoreLeftRight(block.Output(ChannelSlot(group, 0)), block.Output(ChannelSlot(group, 1)));
}

void YChannelRouter::JoinInputs(const YAudioBlock& block) const
{
    // Left + Right (neg) is not undone here, since its outputs stay inverted as well and the two
    // still match.
    if (!RoutesStereo(block) || !IsMidSideMode(mode_))
        return;

    for (int group = 0; group < block.inputGroups; ++group)
        RestoreLeftRight(block.Input(ChannelSlot(group, 0)), block.Input(ChannelSlot(group, 1)));
}

bool YChannelRouter::RoutesStereo(const YAudioBlock& block) const noexcept
{
    if (mode_ == YChannelMode::LeftRight || mode_ == YChannelMode::Surround)
        return false;
    if (block.channels != 2 || block.sharedOutput)
        return false;

    // One input for both sides is processed as it is, unless that would leave an output unwritten.
    return !block.sharedInput || GetInputChannelLimit() == 1;
}

bool YChannelRouter::RoutesSurround(int channels) const noexcept
{
    if (mode_ != YChannelMode::Surround)
        return false;

    // A stereo track is processed whole, provided that the effect has two channels.
    if (channels == 2 && GetInputChannelLimit() >= 2)
        return false;
    // Only channels that the block has are looked at: a switched-off channel 6 does not matter to
    // a block of 4.
    return std::ranges::count(std::span(surroundChannels_).first(channels), false) > 0;
}

void YChannelRouter::SplitStereo(YAudioBlock& block) const
{
    for (int group = 0; group < block.inputGroups; ++group)
    {
        const std::span<float> left = block.Input(ChannelSlot(group, 0));
        const std::span<float> right = block.Input(ChannelSlot(group, 1));
        // Converts in place, which is allowed because the inputs are the plug-in's own copies.
        if (IsMidSideMode(mode_))
            ConvertToMidSide(left, right, left, right);
        else if (mode_ == YChannelMode::LeftRightNegated)
            ScaleCopy(right.data(), right.data(), block.frames, -1.0f);
    }

    if (SwapsSides())
        SwapSides(block);
}

void YChannelRouter::SplitSurround(YAudioBlock& block)
{
    ForEachSlot(block.outputGroups, block.channels, [&](int slot) {
        // The remainder is the channel within its group, as the choice holds for every group
        // alike. This has to happen before packing, which drops the pointers of these channels.
        if (!surroundChannels_[slot % kMaxChannelsPerGroup])
            delays_[slot].Process(block.Input(slot), block.Output(slot));
    });

    PackSurround(block.inputs, block.inputGroups, block.channels, block.silence);
    PackSurround(block.outputs, block.outputGroups, block.channels, block.discard);
}

void YChannelRouter::PackSurround(YChannelTable& table, int groups, int channels, float* filler) const
{
    for (int group = 0; group < groups; ++group)
    {
        const std::span<float*> slots = std::span(table).subspan(ChannelSlot(group, 0), channels);
        std::size_t packed = 0;
        for (int channel = 0; channel < channels; ++channel)
        {
            // With channel 1 off among A, B, C, D, the slots become A, C, D and the filler.
            // Packing in place works because the write position never passes the read position.
            if (surroundChannels_[channel])
                slots[packed++] = slots[channel];
        }
        // The freed slots still need valid buffers: silence to read from, or discard to write to.
        std::ranges::fill(slots.subspan(packed), filler);
    }
}

void YChannelRouter::SwapSides(YAudioBlock& block) const
{
    // Covers the larger group count, so groups with only inputs or only outputs are swapped too.
    // Pointers change places, not samples, and a second call restores the order.
    for (int group = 0; group < std::max(block.inputGroups, block.outputGroups); ++group)
    {
        std::swap(block.inputs[ChannelSlot(group, 0)], block.inputs[ChannelSlot(group, 1)]);
        std::swap(block.outputs[ChannelSlot(group, 0)], block.outputs[ChannelSlot(group, 1)]);
    }
}
