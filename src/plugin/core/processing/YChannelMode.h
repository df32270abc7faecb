#pragma once

#include "values/enums/EnumNames.h"

/// Which channels, or which mix of them, the effect processes. The others pass by, delayed by its latency.
enum class YChannelMode
{
    LeftRight,
    Left,
    Right,
    Mid,
    Side,
    MidSide,
    LeftRightNegated, ///< the right channel is inverted before the effect and stays so
    Surround
};

/// The names in stored states. The user sees those of YChannelModeInfo.
template <>
inline constexpr auto kEnumNames<YChannelMode> = EnumNames("Left + Right", "Left", "Right", "Mono", "Stereo",
                                                           "Mono + Stereo", "Left + Right (neg)", "Surround");

/// From a stored name, ignoring case and accents; any other text gives LeftRight.
inline YChannelMode ParseChannelMode(const YString& text) noexcept
{
    return ParseEnumName<YChannelMode>(text);
}

struct YChannelModeInfo
{
    const char* name;
    const char* shortName;
    const char* help;
    int inputChannels;  ///< that the effect processes
    int outputChannels; ///< that the mode takes from the host and gives back
};

const YChannelModeInfo& GetChannelModeInfo(YChannelMode mode) noexcept;

/// The mode's name and help text, as STML.
YString GetHelpTopicHtml(YChannelMode mode);

/// Whether the effect gets the mid or the side signal in place of left and right.
constexpr bool IsMidSideMode(YChannelMode mode) noexcept
{
    return mode == YChannelMode::Mid || mode == YChannelMode::Side || mode == YChannelMode::MidSide;
}
