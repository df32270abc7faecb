#pragma once

#include "plugin/hosts/vst3/Vst3Records.h"

#include <optional>

namespace Vst3
{
// MIDI status bytes, for channel 0.
inline constexpr uint8_t kNoteOffStatus = 0x80;
inline constexpr uint8_t kNoteOnStatus = 0x90;

/// The event for a MIDI message, if that is a note-on or a note-off.
inline std::optional<Event> MakeNoteEvent(int32_t sampleOffset, uint8_t status, uint8_t key, uint8_t velocity) noexcept
{
    const auto channel = static_cast<int16_t>(status & 0x0F);
    const auto level = static_cast<float>(velocity * (1.0 / 127));
    switch (status & 0xF0)
    {
    case kNoteOnStatus:
        return Event{.sampleOffset = sampleOffset,
                     .type = kNoteOnEvent,
                     .noteOn = {.channel = channel, .pitch = key, .velocity = level, .noteId = kNoNoteId}};
    case kNoteOffStatus:
        return Event{.sampleOffset = sampleOffset,
                     .type = kNoteOffEvent,
                     .noteOff = {.channel = channel, .pitch = key, .velocity = level, .noteId = kNoNoteId}};
    default:
        return std::nullopt;
    }
}
} // namespace Vst3
