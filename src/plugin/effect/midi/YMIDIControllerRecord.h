#pragma once

#include "plugin/effect/midi/YMIDIAssignment.h"
#include "plugin/modulators/targets/RangeMapping.h"

/// Lets a control change, aftertouch, pitch bend or velocity sweep one parameter.
struct YMIDIControllerRecord : YMIDIAssignment
{
    static constexpr int kModulationWheel = 1;

    YMIDIControllerRecord();

    /// Makes it sweep the whole range of the parameter of that name.
    void Assign(const YString& name, const YAudioPluginAutomation& plugin);

    /// The parameter's position for a source at 0..1.
    double Map(double source) const noexcept;

    /// The settings that hosts see, in their order.
    auto GetHostSettings() noexcept { return std::array{&enabled, &value, &maxValue, &range, &invert}; }

    void Serialize(YXMLArchive archive);

    YParameterDescription range;
    YParameterDescription invert;
    YRangeMode rangeMode = YRangeMode::Interval;
    int controller = kModulationWheel; ///< see MIDISources.h
};
