/*
 * Decides which notes restart an oscillator and hands OnReset() the phase to start from.
 * ProcessNote() passes the note on first, so children hear it whether or not it matches.
 */
#include "plugin/core/midi/YMIDIResetProcessor.h"

#include "data/xml/YXMLArchive.h"

#include <cmath>

bool YMIDIResetSettings::Accepts(const YMIDINoteEvent& note) const noexcept
{
    // channelCount already includes this event, so the first note pressed has 1 and the last one
    // released has 0. The velocity limits apply to releases as well; those sent by
    // YMIDIProcessor::Release() have velocity 0, and a minVelocity above 0 shuts them out.
    const bool wanted = note.on ? noteOn && (!noteOnOnlyFirst || note.channelCount <= 1)
                                : noteOff && (!noteOffOnlyLast || note.channelCount <= 0);
    return enabled && wanted && note.key >= minNote && note.key <= maxNote &&
           (channel <= 0 || channel == note.channel + 1) && note.velocity >= minVelocity &&
           note.velocity <= maxVelocity;
}

void YMIDIResetSettings::Serialize(YXMLArchive archive)
{
    // Since defaults are not stored, changing one in the struct changes how existing states load.
    constexpr YMIDIResetSettings kDefaults;
    archive.Attribute("Enabled", enabled, kDefaults.enabled);
    archive.Attribute("NoteOn", noteOn, kDefaults.noteOn);
    archive.Attribute("NoteOnOnlyFirst", noteOnOnlyFirst, kDefaults.noteOnOnlyFirst);
    archive.Attribute("NoteOff", noteOff, kDefaults.noteOff);
    archive.Attribute("NoteOffOnlyLast", noteOffOnlyLast, kDefaults.noteOffOnlyLast);
    archive.Attribute("MinVelocity", minVelocity, kDefaults.minVelocity);
    archive.Attribute("MaxVelocity", maxVelocity, kDefaults.maxVelocity);
    archive.Attribute("Channel", channel, kDefaults.channel);
    archive.Attribute("MinNote", minNote, kDefaults.minNote);
    archive.Attribute("MaxNote", maxNote, kDefaults.maxNote);
    archive.Attribute("Phase", phase, kDefaults.phase);
}

void YMIDIResetProcessor::ProcessNote(const YMIDINoteEvent& note)
{
    YMIDIProcessorBase::ProcessNote(note);
    if (!resetSettings.Accepts(note))
        return;

    // The fraction of a tiny negative phase rounds to 1.
    const double fraction = resetSettings.phase - std::floor(resetSettings.phase);
    // The phase wraps into one cycle: 1.25 gives 0.25, and -0.25 gives 0.75.
    OnReset(fraction < 1.0 ? fraction : 0.0);
}
