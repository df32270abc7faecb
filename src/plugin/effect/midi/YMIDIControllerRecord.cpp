/*
 * Turns a MIDI source at 0..1 into a parameter position, and stores the settings that shape this
 * sweep.
 */
#include "plugin/effect/midi/YMIDIControllerRecord.h"

#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>

YMIDIControllerRecord::YMIDIControllerRecord()
{
    range.SetReal({.name = "Range", .defaultValue = 1.0, .text = ParameterTextPercent});
    invert.SetSwitch({.name = "Invert"});
}

void YMIDIControllerRecord::Assign(const YString& name, const YAudioPluginAutomation& plugin)
{
    parameterName = name;
    Resolve(plugin);
    // These three undo whatever span an earlier use of the record left behind.
    value.real.value = 0.0;
    maxValue.real.value = 1.0;
    rangeMode = YRangeMode::Interval;
}

double YMIDIControllerRecord::Map(double source) const noexcept
{
    // The mapping takes a bipolar source, so 0..1 is first stretched to -1..1: 0.25 becomes -0.5,
    // and 0.5 becomes 0.
    return MapValueToParameterRange(source * 2.0 - 1.0, value.GetReal(), maxValue.GetReal(), range.GetReal(), rangeMode,
                                    invert.IsOn());
}

void YMIDIControllerRecord::Serialize(YXMLArchive archive)
{
    // States older than "MaxValue" and "FullRange" mean other values than those of a new record.
    SerializeAssignment(archive, 0.0);
    // Loading starts from UpOnly, not from a new record's Interval, so that a state without
    // "FullRange" keeps its older meaning.
    auto modeNumber = static_cast<std::int32_t>(archive.IsStoring() ? rangeMode : YRangeMode::UpOnly);
    archive.Attribute("FullRange", modeNumber);
    rangeMode = static_cast<YRangeMode>(modeNumber);

    SerializeSetting(archive, "Range", range);
    SerializeSetting(archive, "Invert", invert);
    archive.Attribute("Controller", controller, kModulationWheel);
    controller = std::clamp(controller, 0, kLastMIDISource);
}
