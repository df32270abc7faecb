/*
 * Spreads each MIDI event over a tree of processors. Most operations go through ForEachListener(),
 * which picks the children by channel and switch, while ProcessAllNotesOff() calls the children
 * directly. Volume, panorama and pitch bend are stored before they are passed on, so a child that
 * asks its parent during the call finds the new value.
 */
#include "plugin/core/midi/YMIDIProcessorBase.h"

template <typename Function>
void YMIDIProcessorBase::ForEachListener(int channel, Function function) const
{
    // The switch is read anew for each event, so the bool behind `enabled` must outlive this
    // processor's use of it. Channel 3 needs bit 3 of the mask, 0x8; the & 31 keeps the shift
    // within the mask's width.
    for (const Child& child : children_)
    {
        if ((child.enabled == nullptr || *child.enabled) && (child.channelMask >> (channel & 31) & 1) != 0)
            function(*child.processor);
    }
}

void YMIDIProcessorBase::AddChild(YMIDIProcessorBase& child, std::uint32_t channelMask, const bool* enabled)
{
    children_.push_back({&child, channelMask, enabled});
}

void YMIDIProcessorBase::ProcessNote(const YMIDINoteEvent& note)
{
    ForEachListener(note.channel, [&](auto& child) { child.ProcessNote(note); });
}

void YMIDIProcessorBase::ProcessAllNotesOff(YMIDITime time)
{
    for (const Child& child : children_)
        child.processor->ProcessAllNotesOff(time);
}

void YMIDIProcessorBase::ProcessMonoMode(YMIDITime time, int channel)
{
    ForEachListener(channel, [&](auto& child) { child.ProcessMonoMode(time, channel); });
    // A virtual call: in a YMIDIProcessor it also releases the held keys and clears their counts.
    ProcessAllNotesOff(time);
}

void YMIDIProcessorBase::ProcessAftertouch(YMIDITime time, int channel, int key, double pressure)
{
    ForEachListener(channel, [&](auto& child) { child.ProcessAftertouch(time, channel, key, pressure); });
}

void YMIDIProcessorBase::ProcessProgramChange(YMIDITime time, int channel, int program)
{
    ForEachListener(channel, [&](auto& child) { child.ProcessProgramChange(time, channel, program); });
}

void YMIDIProcessorBase::ProcessVolume(YMIDITime time, int channel, double value)
{
    volume_ = value;
    ForEachListener(channel, [&](auto& child) { child.ProcessVolume(time, channel, value); });
}

void YMIDIProcessorBase::ProcessPanorama(YMIDITime time, int channel, double value)
{
    panorama_ = value;
    ForEachListener(channel, [&](auto& child) { child.ProcessPanorama(time, channel, value); });
}

void YMIDIProcessorBase::ProcessPitchBend(YMIDITime time, int channel, double value)
{
    pitchBend_ = value;
    ForEachListener(channel, [&](auto& child) { child.ProcessPitchBend(time, channel, value); });
}

bool YMIDIProcessorBase::ProcessMIDIController(YMIDITime time, int channel, int controller, double value)
{
    bool used = false;
    // The |= keeps calling after a child has used the event, so every listener hears it.
    ForEachListener(channel,
                    [&](auto& child) { used |= child.ProcessMIDIController(time, channel, controller, value); });
    return used;
}
