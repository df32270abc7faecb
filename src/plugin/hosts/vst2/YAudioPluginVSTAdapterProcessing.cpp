#include "plugin/hosts/vst2/YAudioPluginVSTAdapter.h"

#include <algorithm>
#include <bit>

namespace Vst2
{
namespace
{
constexpr int32_t kTimeForEvents = kPpqPosValid | kTempoValid | kBarsValid | kTimeSigValid;
constexpr int32_t kTimeForBlocks = kTimeForEvents | kTransportChanged | kTransportPlaying | kTransportCycleActive |
                                   kAutomationWriting | kAutomationReading | kCyclePosValid;

/// Spreads the host's channels over groups of eight slots; the last channel of a group fills its spare slots.
YChannelTable Regroup(float* const* channels, int groupCount, int channelsPerGroup) noexcept
{
    YChannelTable table{};
    for (int group = 0; channels != nullptr && group < std::min(groupCount, kMaxChannelGroups); ++group)
    {
        float* const* const first = channels + group * channelsPerGroup;
        for (int channel = 0; *first != nullptr && channel < kMaxChannelsPerGroup; ++channel)
            table[ChannelSlot(group, channel)] = first[std::min(channel, channelsPerGroup - 1)];
    }
    return table;
}
} // namespace

YHostTime YAudioPluginVSTAdapter::AskTime(int32_t wanted)
{
    if (!HostSendsTime())
        return {};

    const auto* const info = reinterpret_cast<const VstTimeInfo*>(AskHost(HostOpcode::GetTime, 0, wanted));
    if (info == nullptr)
        return {};

    const int32_t valid = info->flags & wanted;
    YHostTime time;
    if ((valid & kPpqPosValid) != 0)
        time.position = info->ppqPos;
    if ((valid & kTempoValid) != 0)
        time.tempo = info->tempo;
    if ((valid & kTimeSigValid) != 0)
        time.signature = {info->timeSigNumerator, info->timeSigDenominator};
    if ((valid & kBarsValid) != 0)
        time.barStart = info->barStartPos;
    if ((valid & kCyclePosValid) != 0)
        time.loop = {info->cycleStartPos, info->cycleEndPos};
    if ((wanted & kTransportPlaying) != 0)
        time.playing = (valid & kTransportPlaying) != 0;
    return time;
}

void YAudioPluginVSTAdapter::processEvents(const VstEvents& list)
{
    const std::span<const VstMidiEvent* const> events = GetEvents(list);
    if (events.empty())
        return;

    const YHostTime time = AskTime(kTimeForEvents);
    YHostInput::Delivery delivery(instance_.GetInput());
    delivery.SetTime(time);
    for (const VstMidiEvent* event : events)
    {
        if (event != nullptr && event->type == kMidiType)
            delivery.Add(std::bit_cast<YMIDIMessage>(event->midiData), event->deltaFrames);
    }
}

void YAudioPluginVSTAdapter::PrepareProcessing()
{
    // The host is asked first, because it must not be called under the processing lock.
    const YHostTime time = Plugin().hostSync ? AskTime(kTimeForBlocks) : YHostTime();
    YHostInput::Delivery(instance_.GetInput()).SetTime(time);
}

void YAudioPluginVSTAdapter::PerformProcessing(float** inputs, float** outputs, int32_t frames)
{
    if (frames <= 0 || outputs == nullptr)
        return;

    GuardEntry("YAudioPluginVSTAdapter::PrepareProcessing", [this] { PrepareProcessing(); });

    const YBusLayout& buses = Plugin().buses;
    const int inputGroups = buses.GetInputGroupCount();
    const int outputGroups = buses.GetOutputGroupCount();
    if (buses.channelsPerGroup == kMaxChannelsPerGroup || (inputGroups == 1 && outputGroups == 1))
    {
        Plugin().ProcessAudio(inputs, outputs, frames);
    }
    else
    {
        Plugin().ProcessAudio(Regroup(inputs, inputGroups, buses.channelsPerGroup).data(),
                              Regroup(outputs, outputGroups, buses.channelsPerGroup).data(), frames);
    }

    SendMIDIEventsToHost();
}

void YAudioPluginVSTAdapter::GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message)
{
    GuardEntry("YAudioPluginVSTAdapter::GenerateMIDIEvent", [&] {
        midiOutput_.Add({.deltaFrames = sampleOffset, .midiData = {message[0], message[1], message[2], message[3]}});
    });
}

void YAudioPluginVSTAdapter::SendMIDIEventsToHost()
{
    if (const std::span<VstMidiEvent> events = midiOutput_.Take(); !events.empty())
        AskHost(HostOpcode::ProcessEvents, 0, 0, midiOutputBlock_.Describe(events));
}
} // namespace Vst2
