#pragma once

// What a MIDI controller can listen to. The numbers 0 to 127 are the control changes; states store all of them.

inline constexpr int kMIDISourceAftertouch = 128; ///< of a key or of the whole channel
inline constexpr int kMIDISourcePitchBend = 129;
inline constexpr int kMIDISourceVelocity = 130; ///< of every note-on and note-off
inline constexpr int kMIDISourceNoteOnVelocity = 131;
inline constexpr int kLastMIDISource = kMIDISourceNoteOnVelocity;

/// Settings count the channels from 1, as the user does, and this stands for all.
inline constexpr int kAnyMIDIChannel = 0;

/// `channel` is an event's, 0..15.
constexpr bool ListensToChannel(int setting, int channel) noexcept
{
    return setting == kAnyMIDIChannel || setting == channel + 1;
}

constexpr bool ListensToVelocity(int source, bool noteOn) noexcept
{
    return source == kMIDISourceVelocity || (noteOn && source == kMIDISourceNoteOnVelocity);
}
