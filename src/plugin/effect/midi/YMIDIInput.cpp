/*
 * Fans each MIDI event out to the controllers, then to the preset stepper, then to any listener
 * that is learning an assignment. A pitch bend takes two ways, as an ordinary source and as a
 * retuning of held notes.
 */
#include "plugin/effect/midi/YMIDIInput.h"

#include "plugin/core/midi/YMIDIProcessorBase.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/effect/presets/YPresetStepper.h"

namespace
{
// Goes from an event's channels 0..15 to the 1..16 of settings, where 0 would mean all.
void PostLearned(YEvent<YOnItemParams<YMIDILearned>>& event, int channel, int number)
{
    if (event.HasHandlers())
        event.Post({{}, {channel + 1, number}});
}
} // namespace

void YMIDIInput::OnController(int channel, int source, double value)
{
    if (controllers_ != nullptr)
        controllers_->ApplyMIDIController(channel, source, value);
    if (stepper_ != nullptr)
        stepper_->OnController(channel, source, value);
    PostLearned(onControllerLearned, channel, source);
}

void YMIDIInput::OnPitchBend(int channel, double bend)
{
    // Sources run from 0 to 1, so a wheel at rest, bend 0, arrives as 0.5.
    OnController(channel, kMIDISourcePitchBend, (bend + 1.0) * 0.5);
    if (controllers_ != nullptr)
        controllers_->BendNotes(channel, bend);
}

void YMIDIInput::OnNote(const YMIDINoteEvent& note)
{
    if (controllers_ != nullptr)
        controllers_->ApplyNote(note);
    if (stepper_ != nullptr)
        stepper_->OnNote(note);
    // A note can be learned as a source or as a key, so it is posted to both events with different
    // numbers.
    PostLearned(onControllerLearned, note.channel, kMIDISourceNoteOnVelocity);
    PostLearned(onNoteLearned, note.channel, note.key);
}
