#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "plugin/effect/midi/YMIDIControllerRecord.h"
#include "plugin/effect/midi/YMIDINoteControllerRecord.h"

class YMultiParameterSet;
struct YMIDINoteEvent;

/// The assignments through which MIDI drives a plug-in's parameters. Where several drive one, the last wins.
///
/// The processing lock guards everything here, and callers hold it. An event's channel is 0..15.
class YMIDIControllers final : public YEventTarget
{
public:
    static constexpr int kCount = 32;

    /// The place of their settings among the host's parameters.
    static constexpr int kOrderKey = 73;

    /// Adds the settings of every record to the plug-in's parameters.
    explicit YMIDIControllers(YAudioPluginAutomation& plugin);

    bool controllersEnabled = false;
    bool noteControllersEnabled = false;
    std::array<YMIDIControllerRecord, kCount> controllers;
    std::array<YMIDINoteControllerRecord, kCount> noteControllers;

    /// Posted when a host has changed a setting.
    YEvent<> onSettingChanged;

    // Assigning

    /// The index of the controller for that parameter; if none has it, a free one is set up and switched on.
    /// Throws YException if all are in use.
    int AssignMIDIController(const YString& parameterName);

    /// Prepares, without switching them on, the first controller for the first multiparameter and the following ones
    /// for those that have names.
    void AssignDefaultMIDIControllers(YMultiParameterSet& multiParameters);

    /// Call it after the plug-in's parameters were numbered anew.
    void ResolveTargets();

    // Storage

    /// The two switches, which belong to a plug-in's state but not to its presets.
    void SerializeSwitches(YXMLArchive state);

    /// Every record, whole. Loading switches off one without its sub-item and leaves its other settings.
    void Serialize(YXMLArchive settings);

    // MIDI input

    /// `source` is one of MIDISources.h, and `value` is 0..1.
    void ApplyMIDIController(int channel, int source, double value);
    void ApplyNote(const YMIDINoteEvent& note);

    /// Retunes the note controllers by up to a semitone while a note is held; `bend` is -1..1.
    void BendNotes(int channel, double bend);

private:
    template <typename Record>
    void Publish(std::array<Record, kCount>& records, const YString& recordName, const YString& groupName);

    template <typename Record>
    void SerializeRecords(YXMLArchive list, const YString& recordName, std::array<Record, kCount>& records);

    void ApplyNoteController(const YMIDINoteControllerRecord& record, const YMIDINoteEvent& note);

    YAudioPluginAutomation& plugin_;
    int heldNotes_ = 0; ///< note-ons less note-offs while the note controllers are on; a load leaves the keys held
    int lastKey_ = 0;
    double bend_ = 0.0; ///< semitones
};
