/*
 * Looks up a mode's texts and channel counts in a constant table by the mode's numeric value, and
 * builds the help topic from the same row.
 */
#include "plugin/core/processing/YChannelMode.h"

#include "core/text/Translation.h"

#include <array>

namespace
{
// The rows must stay in the order of YChannelMode. YChannelRouter takes its channel limits from
// the two counts.
constexpr std::array<YChannelModeInfo, kEnumCount<YChannelMode>> kModes{{
    {"Left + Right", "L+R", "Default setting for stereo (or mono) processing.", 2, 2},
    {"Left", "L", "Processes the left channel only.", 1, 2},
    {"Right", "R", "Processes the right channel only.", 1, 2},
    {"Mid", "M", "Processes mono content.", 1, 2},
    {"Side", "S", "Processes stereo content.", 1, 2},
    {"Mid + Side", "M+S", "Processes mono & stereo contents separately.", 2, 2},
    {"Left + Right (neg)", "L+R-", "Processes both channels, but inverts the right one.", 2, 2},
    {"Surround", "7.1", "Surround processing of up to 8 channels.", 8, 8},
}};
} // namespace

const YChannelModeInfo& GetChannelModeInfo(YChannelMode mode) noexcept
{
    const auto index = static_cast<std::size_t>(mode);
    // A value outside the enumeration, also a negative one, which the cast makes huge, gets the
    // first row.
    return index < kModes.size() ? kModes[index] : kModes.front();
}

YString GetHelpTopicHtml(YChannelMode mode)
{
    const YChannelModeInfo& info = GetChannelModeInfo(mode);
    return YString("<p><b>") + info.name + "</b><p>" + TranslateText(info.help);
}
