/*
 * Answers two separate questions about a channel mode: whether it is listed, and whether a listed
 * one can be picked.
 */
#include "plugin/shell/ChannelModeChoice.h"

#include "plugin/core/YProductTraits.h"

bool IsChannelModeOffered(const YProductTraits& traits, YChannelMode mode) noexcept
{
    constexpr int kMostChannels = 8;
    const int channels = GetChannelModeInfo(mode).inputChannels;
    if (traits.stereoModesOnly)
        return channels == 2;
    return channels >= 1 && channels <= kMostChannels;
}

bool IsChannelModeChoosable(const YProductTraits& traits, YChannelMode mode, bool surroundActivated) noexcept
{
    // Modes other than Surround pass whatever the flags say.
    return mode != YChannelMode::Surround || (surroundActivated && !traits.stereoOnly);
}
