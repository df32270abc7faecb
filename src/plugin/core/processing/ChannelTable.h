#pragma once

#include "dsp/levels/BlockOperations.h"

#include <array>

// Channel pointers travel in groups of eight, one group to a bus, however many channels the bus has.

inline constexpr int kMaxChannelGroups = 16;
inline constexpr int kChannelSlotCount = kMaxChannelGroups * kMaxChannelsPerGroup;

using YChannelTable = std::array<float*, kChannelSlotCount>;

constexpr int ChannelSlot(int group, int channel) noexcept
{
    return group * kMaxChannelsPerGroup + channel;
}

/// Calls `function` with the slot of each of the first `channels` in each of the first `groups`.
template <typename Function>
void ForEachSlot(int groups, int channels, Function function)
{
    for (int group = 0; group < groups; ++group)
    {
        for (int channel = 0; channel < channels; ++channel)
            function(ChannelSlot(group, channel));
    }
}
