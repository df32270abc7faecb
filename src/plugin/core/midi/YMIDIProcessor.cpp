/*
 * Turns raw MIDI bytes into typed events and keeps per-key and per-channel counts of held notes.
 * ProcessMIDIEvent() gives a message its musical time and hands it to Decode(), which scales the
 * data and calls the matching Process method; the base class passes the event on to the children.
 * Notes go through ProcessNotePerform(), which updates the counts that ProcessNote() then reports.
 * While the pedal is down, releases are only counted, and SetHold() plays them out through
 * Release() when it comes up.
 */
#include "plugin/core/midi/YMIDIProcessor.h"

#include "core/diagnostics/EntryGuard.h"

#include <algorithm>

namespace
{
// The upper four bits of a status byte; the lower four carry the channel.
enum Status : std::uint8_t
{
    kNoteOff = 0x80,
    kNoteOn = 0x90,
    kKeyPressure = 0xA0,
    kController = 0xB0,
    kProgramChange = 0xC0,
    kChannelPressure = 0xD0,
    kPitchBend = 0xE0,
};

enum Controller
{
    kVolume = 7,
    kPanorama = 10,
    kSustainPedal = 64,
    kAllNotesOff = 123,
    kMonoMode = 126,
};

constexpr int kMaxData = 127;
constexpr double kFullScale = kMaxData;
// The middle of the 14-bit range 0..16383, so that both ends of the wheel map exactly to -1 and 1.
constexpr double kPitchBendCentre = 8191.5;
} // namespace

bool YMIDIProcessor::ProcessMIDIEvent(int sampleOffset, const YMIDIMessage& message)
{
    const YMIDITime time = GetEventTime(sampleOffset > 0 ? sampleOffset - 1 : sampleOffset);
    return GuardEntry("YMIDIProcessor::ProcessMIDIEvent", false, [&] { return Decode(time, message); });
}

bool YMIDIProcessor::Decode(YMIDITime time, const YMIDIMessage& message)
{
    // 0x93 splits into status 0x90 and channel 3. The data bytes are cut to seven bits, which
    // keeps a key below kKeyCount.
    const int status = message[0] & 0xF0;
    const int channel = message[0] & 0x0F;
    const int first = message[1] & kMaxData;
    const int second = message[2] & kMaxData;
    switch (status)
    {
    case kNoteOff:
    case kNoteOn:
        ProcessNotePerform({.time = time,
                            .channel = channel,
                            .key = first,
                            .velocity = std::max(second - 1, 0) / kFullScale,
                            .on = status == kNoteOn && message[2] != 0});
        return true;
    case kKeyPressure:
        ProcessAftertouch(time, channel, first, second / kFullScale);
        return true;
    case kController:
        return ProcessMIDIController(time, channel, first, second / kFullScale);
    case kProgramChange:
        ProcessProgramChange(time, channel, first);
        return false;
    case kChannelPressure:
        ProcessAftertouch(time, channel, kWholeChannel, first / kFullScale);
        return true;
    case kPitchBend:
        // The second data byte holds the upper seven bits: 0 gives -1, 16383 gives 1, and the
        // wheel at rest, 8192, gives about 0.00006 rather than 0.
        ProcessPitchBend(time, channel, (second << 7 | first) / kPitchBendCentre - 1.0);
        return true;
    default:
        return false;
    }
}

void YMIDIProcessor::ProcessNotePerform(YMIDINoteEvent note)
{
    if (note.channel < 0 || note.channel >= kChannelCount || note.key < 0 || note.key >= kKeyCount)
        return;
    Channel& channel = channels_[note.channel];
    Key& key = channel.keys[note.key];
    // Without this a stray release would drive the counts below zero.
    if (!note.on && key.held < 1)
        return;

    if (!note.on && hold_)
    {
        // The held counts stay as they are until the pedal comes up. The cap keeps repeated
        // releases of one press from counting twice: with held at 1, sustained stops at 1.
        key.sustained = std::min(key.sustained + 1, key.held);
    }
    else
    {
        const int change = note.on ? 1 : -1;
        key.held += change;
        channel.held += change;
    }

    // Listeners get the counts after the event: the first note of a channel arrives with a
    // channelCount of 1. A release under the pedal arrives with `on` false, `hold` true and an
    // unchanged noteCount.
    note.noteCount = key.held;
    note.channelCount = channel.held;
    note.hold = hold_;
    GuardEntry("YMIDIProcessor::ProcessNotePerform", [&] { ProcessNote(note); });
}

void YMIDIProcessor::ProcessAllNotesOff(YMIDITime time)
{
    YMIDIProcessorBase::ProcessAllNotesOff(time);
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        for (int key = 0; key < kKeyCount; ++key)
            Release(time, channel, key, channels_[channel].keys[key].held);
    }
}

bool YMIDIProcessor::ProcessMIDIController(YMIDITime time, int channel, int controller, double value)
{
    YMIDIProcessorBase::ProcessMIDIController(time, channel, controller, value);
    switch (controller)
    {
    case kVolume:
        ProcessVolume(time, channel, value);
        return true;
    case kPanorama:
        // Moves 0..1 to -1..1; the data byte 64 lands at about 0.008.
        ProcessPanorama(time, channel, value * 2.0 - 1.0);
        return true;
    case kSustainPedal:
        // The data bytes 64 and up mean down: 64 / 127 is 0.504, 63 / 127 is 0.496.
        SetHold(time, channel, value >= 0.5);
        return true;
    case kAllNotesOff:
        ProcessAllNotesOff(time);
        return true;
    case kMonoMode:
        ProcessMonoMode(time, channel);
        return true;
    default:
        return false;
    }
}

YMIDITime YMIDIProcessor::GetEventTime(int sampleOffset) const noexcept
{
    // At 120 beats per minute and 44100 Hz, sample 22050 lies 22050 * 120 / (44100 * 60) = 1
    // quarter note after the block's start.
    return {sampleOffset, sampleOffset * transport.tempo / (transport.sampleRate * 60.0) + transport.position};
}

void YMIDIProcessor::GenerateNote(int sampleOffset, int channel, int key, double velocity, bool on)
{
    // The channel must be within 0..15, or it would alter the status bits. The velocity is
    // truncated: 0.5 gives 63.
    GenerateMIDIEvent(sampleOffset,
                      {static_cast<std::uint8_t>((on ? kNoteOn : kNoteOff) | channel), static_cast<std::uint8_t>(key),
                       static_cast<std::uint8_t>(velocity * kFullScale), 1});
}

void YMIDIProcessor::SetHold(YMIDITime time, int channel, bool hold)
{
    hold_ = hold;
    if (hold || channel < 0 || channel >= kChannelCount)
        return;
    for (int key = 0; key < kKeyCount; ++key)
        Release(time, channel, key, channels_[channel].keys[key].sustained);
}

void YMIDIProcessor::Release(YMIDITime time, int channel, int key, int times)
{
    Channel& counts = channels_[channel];
    Key& keyCounts = counts.keys[key];
    // `times` is a copy, so the count it came from can be cleared before the loop. Each round
    // sends one release with the counts already lowered, and listeners see noteCount fall to 0 at
    // the last one.
    keyCounts.sustained = 0;
    for (; times > 0 && keyCounts.held > 0; --times)
    {
        ProcessNote({.time = time,
                     .channel = channel,
                     .key = key,
                     .noteCount = --keyCounts.held,
                     .channelCount = --counts.held});
    }
}
