/*
 * Applies host events to the plug-in under its locks, or keeps them when the audio lock is not
 * free. Each Delivery settles this once, on construction: holding the lock, it first empties the
 * backlog, and later events go straight to the Apply() overload of their type; otherwise Add()
 * queues them for a later Delivery.
 */
#include "plugin/hosts/YHostInput.h"

#include "core/diagnostics/EntryGuard.h"
#include "plugin/core/YAudioPlugin.h"

#include <algorithm>

// The audio lock is tried first, since the processing guard depends on the outcome; destruction
// releases the two in reverse order.
YHostInput::Delivery::Delivery(YHostInput& input)
    : input_(input),
      audioGuard_(input.plugin_.GetAudioLock()),
      processingGuard_(input.plugin_.HoldQuietly(audioGuard_.IsHeld()))
{
    if (!audioGuard_.IsHeld())
        return;

    // Kept events go in before new ones, so that an older value cannot overwrite a newer one.
    for (const Event& event : input_.backlog_.Take())
        input_.Apply(event, 0);
}

void YHostInput::Delivery::SetTime(const YHostTime& time) noexcept
{
    if (audioGuard_.IsHeld())
        input_.follower_.Follow(time, input_.plugin_.transport);
}

void YHostInput::Delivery::Add(const Event& event, int sampleOffset)
{
    if (audioGuard_.IsHeld())
        input_.Apply(event, std::max(sampleOffset, 0));
    else
        input_.backlog_.Add(event);
}

void YHostInput::Delivery::StartFromWhatCame() noexcept
{
    if (audioGuard_.IsHeld())
        GuardEntry("YHostInput::StartFromWhatCame", [this] { input_.plugin_.StartFromPresentSettings(); });
}

void YHostInput::Apply(const Event& event, int sampleOffset) noexcept
{
    // The delivery holds the processing lock quietly, since setting the time changes no parameter; what an event
    // changes goes through the plug-in's parameters, which count it, and ramps as any other change.
    GuardEntry("YHostInput::Apply", [&] { std::visit([&](const auto& each) { Apply(each, sampleOffset); }, event); });
}

void YHostInput::Apply(const Parameter& change, int /*sampleOffset*/)
{
    plugin_.SetParameterIfChanged(change.id, change.value01);
}

void YHostInput::Apply(const Controller& change, int sampleOffset)
{
    plugin_.ProcessMIDIController({sampleOffset, plugin_.transport.position}, 0, change.number, change.value01);
}

void YHostInput::Apply(const PitchBend& change, int sampleOffset)
{
    // Maps 0..1 to -1..1: 0.5 gives 0, the centre, and 0.25 gives -0.5.
    plugin_.ProcessPitchBend({sampleOffset, plugin_.transport.position}, 0, change.value01 * 2 - 1);
}

void YHostInput::Apply(const Note& note, int sampleOffset)
{
    const YMIDIState& transport = plugin_.transport;
    // The offset in quarter notes plus the transport's position: 24000 samples at 48000 Hz and a
    // tempo of 120 add 24000 * 120 / (48000 * 60) = 1.
    const double quarters = sampleOffset * transport.tempo / (plugin_.GetHostSampleRate() * 60) + transport.position;
    plugin_.ProcessNotePerform({.time = {sampleOffset, plugin_.hostSync ? quarters : 0.0},
                                .channel = note.channel,
                                .key = note.key,
                                .velocity = LimitHostValue(note.velocity),
                                .on = note.on});
}

void YHostInput::Apply(const YMIDIMessage& message, int sampleOffset)
{
    plugin_.ProcessMIDIEvent(sampleOffset, message);
}
