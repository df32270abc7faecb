#pragma once

#include "core/events/YEvent.h"

class YMIDIControllers;
class YPresetStepper;
struct YMIDINoteEvent;

/// A MIDI event as the user can pick it for an assignment.
struct YMIDILearned
{
    int channel = 0; ///< 1..16
    int number = 0;  ///< a source of MIDISources.h, or a key
};

/// Takes a plug-in's MIDI input to its controllers, its preset switch trigger and whoever is learning.
/// The caller holds the processing lock. An event's channel is 0..15.
class YMIDIInput
{
public:
    /// Either is null in a product without that feature.
    YMIDIInput(YMIDIControllers* controllers, YPresetStepper* stepper) : controllers_(controllers), stepper_(stepper) {}

    /// A control change or aftertouch; `value` is 0..1.
    void OnController(int channel, int source, double value);

    /// `bend` is -1..1.
    void OnPitchBend(int channel, double bend);
    void OnNote(const YMIDINoteEvent& note);

    /// Posted for every event, while they have handlers.
    YEvent<YOnItemParams<YMIDILearned>> onControllerLearned;
    YEvent<YOnItemParams<YMIDILearned>> onNoteLearned;

private:
    YMIDIControllers* controllers_;
    YPresetStepper* stepper_;
};
