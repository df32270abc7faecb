/*
 * Sets up, links and stores the part that both kinds of MIDI assignment share, keeping the
 * parameter's name as the lasting link and its index only as a lookup result.
 */
#include "plugin/effect/midi/YMIDIAssignment.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>

YMIDIAssignment::YMIDIAssignment()
{
    enabled.SetSwitch({.name = "Enabled"});
    value.SetReal({.name = "Value", .text = ParameterTextPercent});
    maxValue.SetReal({.name = "MaxValue", .defaultValue = 1.0, .text = ParameterTextPercent});
}

void YMIDIAssignment::Resolve(const YAudioPluginAutomation& plugin)
{
    // The index is not stored, so this lookup is due again after each load and each renumbering.
    parameterIndex = plugin.FindParameterByName(parameterName);
}

void YMIDIAssignment::SerializeAssignment(YXMLArchive archive, double absentMaxValue)
{
    SerializeSetting(archive, "Enabled", enabled);
    archive.Attribute("ParameterName", parameterName);
    SerializeSetting(archive, "Value", value);
    SerializeSetting(archive, "MaxValue", maxValue, absentMaxValue);
    archive.Attribute("Channel", channel, kAnyMIDIChannel);
    // A stored channel of -3 becomes 0, which listens to all channels.
    channel = std::clamp(channel, kAnyMIDIChannel, YMIDIProcessor::kChannelCount);
}
