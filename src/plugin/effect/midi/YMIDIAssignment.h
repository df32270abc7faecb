#pragma once

#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/effect/midi/MIDISources.h"

class YAudioPluginAutomation;
class YXMLArchive;

/// What both kinds of MIDI assignment have: the parameter that they drive, and between which of its positions.
struct YMIDIAssignment
{
    /// Finds `parameterIndex` from `parameterName`.
    void Resolve(const YAudioPluginAutomation& plugin);

    YParameterDescription enabled;
    YParameterDescription value;    ///< a position of the driven parameter, 0..1
    YParameterDescription maxValue; ///< likewise
    YString parameterName;          ///< its full name, which is what states keep
    int parameterIndex = 0;
    int channel = kAnyMIDIChannel;

protected:
    YMIDIAssignment();

    /// `absentMaxValue` is what a state means by leaving "MaxValue" out.
    void SerializeAssignment(YXMLArchive archive, double absentMaxValue);
};
