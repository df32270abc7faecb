/*
 * Prepares the plug-in for the host's channels and sample rate, and runs each block. process()
 * first hands parameter changes, time and events to a YHostInput::Delivery, then lets the plug-in
 * render into the host's buffers, and last passes on the MIDI that the plug-in made. Delivery and
 * rendering are guarded separately, so a failure in the first does not cost the block its sound.
 * Counts, pointers and values from the host are checked or limited before they are used.
 */
#include "core/math/Rounding.h"
#include "plugin/hosts/vst3/NoteEvents.h"
#include "plugin/hosts/vst3/YAudioPluginVST3Adapter.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Vst3;

namespace
{
/// One of the host's arrays; empty if it has no address or its count is negative.
template <typename Element>
std::span<Element> HostArray(Element* elements, int32_t count) noexcept
{
    return {elements, elements != nullptr && count > 0 ? static_cast<size_t>(count) : 0};
}

// A field is read only if its bit is set; otherwise the time keeps the default of YHostTime. A
// state of 0x402, playing with a valid tempo, fills in those two and nothing else.
YHostTime ReadTime(const ProcessContext& context) noexcept
{
    YHostTime time{.loop = YHostTime::Loop(), .playing = (context.state & kPlaying) != 0};
    if ((context.state & kProjectTimeMusicValid) != 0)
        time.position = context.projectTimeMusic;
    if ((context.state & kTempoValid) != 0)
        time.tempo = context.tempo;
    if ((context.state & kTimeSigValid) != 0)
        time.signature = {context.timeSigNumerator, context.timeSigDenominator};
    if ((context.state & kBarPositionValid) != 0)
        time.barStart = context.barPositionMusic;
    if ((context.state & kCycleActive) != 0)
        time.loop = {context.cycleStartMusic, context.cycleEndMusic};
    return time;
}

// The type decides which union member is read. Other kinds of event, and data without bytes, give
// nothing.
std::optional<YHostInput::Event> ReadEvent(const Event& event) noexcept
{
    if (event.type == kNoteOnEvent)
        return YHostInput::Note{event.noteOn.channel, event.noteOn.pitch, event.noteOn.velocity, true};
    if (event.type == kNoteOffEvent)
        return YHostInput::Note{event.noteOff.channel, event.noteOff.pitch, event.noteOff.velocity, false};
    if (event.type != kDataEvent || event.data.bytes == nullptr || event.data.size == 0)
        return std::nullopt;

    YMIDIMessage message{};
    // Shorter data leaves zeros at the end of the message, and longer data is cut to its size.
    std::copy_n(event.data.bytes, std::min<size_t>(event.data.size, message.size()), message.begin());
    return message;
}

struct Point
{
    int32_t sampleOffset = 0;
    double value = std::nan(""); ///< NaN if the queue has no point
};

Point ReadPoint(IParamValueQueue& queue, int32_t index)
{
    Point point;
    // An empty queue is asked for point -1 and stops at the first test. A failed read returns a
    // fresh Point, not one that may be half filled.
    if (index < 0 || index >= queue.getPointCount() ||
        queue.getPoint(index, &point.sampleOffset, &point.value) != kResultOk)
        return {};
    return point;
}

YChannelTable CollectChannels(std::span<const AudioBusBuffers> buses, int groupCount) noexcept
{
    YChannelTable table{};
    // Groups for which the host gives no bus keep the null pointers with which the table starts.
    for (int group = 0; group < std::min<ptrdiff_t>({groupCount, kMaxChannelGroups, std::ssize(buses)}); ++group)
    {
        const int channelCount = std::min(buses[group].numChannels, kMaxChannelsPerGroup);
        // Each group has a fixed place in the table, so a bus with fewer channels leaves null
        // entries and does not shift the groups after it.
        std::ranges::copy(HostArray(buses[group].channelBuffers32, channelCount), &table[ChannelSlot(group, 0)]);
    }
    return table;
}
} // namespace

Result YAudioPluginVST3Adapter::setBusArrangements(SpeakerArrangement* inputs, int32_t inputCount,
                                                   SpeakerArrangement* outputs, int32_t outputCount)
{
    // HostArray() comes back empty for a bad array, so its size then differs from the count: a
    // null address with count 2 gives 0 against 2, and a count of -1 turns into a huge size. A
    // null address with count 0 passes.
    if (HostArray(inputs, inputCount).size() != static_cast<size_t>(inputCount) ||
        HostArray(outputs, outputCount).size() != static_cast<size_t>(outputCount))
        return kInvalidArgument;

    return GuardEntry("YAudioPluginVSTAdapter::setBusArrangements", kResultFalse, [&] {
        const auto channelCounts = [this] {
            return std::pair(buses_.GetChannelCount(kInput), buses_.GetChannelCount(kOutput));
        };
        const auto before = channelCounts();
        // Both directions are tried even if the first is refused, as the two results are joined
        // only at the end.
        const bool inputsTaken = buses_.Arrange(kInput, HostArray(inputs, inputCount));
        const bool outputsTaken = buses_.Arrange(kOutput, HostArray(outputs, outputCount));

        // Also after a refusal: the host then reads the arrangements, and processes with what it finds.
        const auto after = channelCounts();
        const bool prepared = after == before || Plugin().SetChannelCounts(after.first, after.second);
        return inputsTaken && outputsTaken && prepared ? kResultOk : kResultFalse;
    });
}

Result YAudioPluginVST3Adapter::getBusArrangement(BusDirection direction, int32_t index,
                                                  SpeakerArrangement* arrangement)
{
    if (buses_.Find(kAudio, direction, index) == nullptr || arrangement == nullptr)
        return kInvalidArgument;

    *arrangement = buses_.GetArrangement(direction);
    return kResultOk;
}

Result YAudioPluginVST3Adapter::canProcessSampleSize(SampleSize size)
{
    // CollectChannels() reads nothing but the 32-bit buffers.
    return size == kSample32 ? kResultTrue : kResultFalse;
}

uint32_t YAudioPluginVST3Adapter::getLatencySamples()
{
    // Without the lower limit, a latency of -1 would reach the host as 4294967295 samples.
    return GuardEntry("YAudioPluginVST3Adapter::getLatencySamples", 0,
                      [this] { return static_cast<uint32_t>(std::max(Plugin().ComputeLatency(), 0)); });
}

uint32_t YAudioPluginVST3Adapter::getTailSamples()
{
    // The fallback is -1, so a failed query also counts as an endless tail and the host does not
    // cut the sound short.
    const int tail =
        GuardEntry("YAudioPluginVST3Adapter::getTailSamples", -1, [this] { return Plugin().GetTailSamples(); });
    return tail < 0 ? kInfiniteTail : static_cast<uint32_t>(tail);
}

Result YAudioPluginVST3Adapter::setupProcessing(ProcessSetup* setup)
{
    if (setup == nullptr)
        return kInvalidArgument;

    // A rate at or below the placeholder is passed over, not refused, and the plug-in keeps the
    // one it has.
    if (setup->sampleRate > YPluginInstance::kPlaceholderSampleRate)
    {
        // A rate that the plug-in cannot take leaves it at the one it had, which the host must not believe it plays.
        const bool prepared = GuardEntry("YAudioPluginVSTAdapter::setupProcessing", false, [&] {
            return Plugin().SetSampleRate(RoundHalfUp(setup->sampleRate)) && Plugin().InitProcessing();
        });
        if (!prepared)
            return kResultFalse;
    }
    return canProcessSampleSize(setup->symbolicSampleSize);
}

Result YAudioPluginVST3Adapter::process(ProcessData* data)
{
    if (data == nullptr)
        return kInvalidArgument;

    // BeginBlock() and EndBlock() enclose both delivery and rendering, so that controllerValues_
    // can tell when the values set by the host have been taken in.
    controllerValues_.BeginBlock();
    GuardEntry("YAudioPluginVST3Adapter::process", [&] { DeliverInput(*data); });
    // A call without samples or without buses still delivers its changes, but renders nothing.
    if (data->numSamples > 0 && (data->numInputs != 0 || data->numOutputs != 0))
        GuardEntry("YAudioPluginVST3Adapter::process", [&] { ProcessAudio(*data); });
    controllerValues_.EndBlock();
    return kResultOk;
}

void YAudioPluginVST3Adapter::DeliverInput(const ProcessData& data)
{
    YHostInput::Delivery delivery(instance_.GetInput());

    // Each queue gives its last point. One inside the block glides across it, also in the first block after a start,
    // whose settings are taken at once: those made before it and the points at its first sample, also where a later
    // point follows, from which the block then glides to that one.
    IParameterChanges* const changes = data.inputParameterChanges;
    // Called once for the values at the start and once for those to glide to. In a block of 512
    // samples, points at 0 (0.2) and 300 (0.8) give 0.2 in the first pass and 0.8 in the second. A
    // lone point at 0 is applied only in the first, and a lone point at 300 only in the second.
    const auto applyChanges = [&](bool insideBlock) {
        bool started = false;
        for (int32_t index = 0; changes != nullptr && index < changes->getParameterCount(); ++index)
        {
            IParamValueQueue* const queue = changes->getParameterData(index);
            if (queue == nullptr)
                continue;
            const Point last = ReadPoint(*queue, queue->getPointCount() - 1);
            // Without samples there is nothing to glide across, so the last point is applied in
            // the first pass whatever its offset.
            const bool lastInside = last.sampleOffset > 0 && data.numSamples > 0;
            const Point point = insideBlock || !lastInside ? last : ReadPoint(*queue, 0);
            if (std::isnan(point.value) || (insideBlock ? !lastInside : lastInside && point.sampleOffset > 0))
                continue;
            // Done once, just before the first change to glide to, so that it covers what has been
            // delivered up to then; a block without such a change skips it.
            if (insideBlock && !std::exchange(started, true))
                delivery.StartFromWhatCame();
            ApplyParameterChange(delivery, queue->getParameterId(), point.value);
        }
    };
    applyChanges(false);

    if (data.processContext != nullptr && data.numSamples > 0 && Plugin().hostSync)
        delivery.SetTime(ReadTime(*data.processContext));

    for (int32_t index = 0; data.inputEvents != nullptr && index < data.inputEvents->getEventCount(); ++index)
    {
        // A new record for each event, so that nothing from the one before remains. An event that
        // cannot be fetched is skipped and the rest still arrive.
        Event event{};
        if (data.inputEvents->getEvent(index, &event) != kResultOk)
            continue;
        if (const std::optional<YHostInput::Event> understood = ReadEvent(event))
            delivery.Add(*understood, event.sampleOffset);
    }
    // Has to stay the last delivery, as StartFromWhatCame() separates it from all that came
    // before.
    applyChanges(true);
}

void YAudioPluginVST3Adapter::ApplyParameterChange(YHostInput::Delivery& delivery, ParamID id, double value)
{
    if (std::isnan(value))
        return;

    const double value01 = LimitHostValue(value);
    // Pitch bend is tested before the controllers, since IsControllerId() accepts its id, 10129,
    // as well. Ids from 10130 up, other than the bypass, match no branch and are dropped, and so
    // is a change that IsEcho() recognises.
    if (id == kBypassId)
        Plugin().SetBypass(IsOn(value01));
    else if (id == kFirstControllerId + kPitchBend)
        delivery.Add(YHostInput::PitchBend{value01});
    else if (IsControllerId(id))
        delivery.Add(YHostInput::Controller{static_cast<int>(id - kFirstControllerId), value01});
    else if (id < kFirstControllerId && !instance_.IsEcho(static_cast<int>(id)))
        delivery.Add(YHostInput::Parameter{static_cast<int>(id), value01});
}

void YAudioPluginVST3Adapter::ProcessAudio(const ProcessData& data)
{
    const YBusLayout& layout = Plugin().buses;
    const std::span<AudioBusBuffers> outputs = HostArray(data.outputs, data.numOutputs);
    // Both tables are temporaries that live until this statement ends. A pointer from data() kept
    // in a variable would outlast its table.
    Plugin().ProcessAudio(CollectChannels(HostArray(data.inputs, data.numInputs), layout.GetInputGroupCount()).data(),
                          CollectChannels(outputs, layout.GetOutputGroupCount()).data(), data.numSamples);

    // Hosts reuse these records, and a flag left over would have them discard the sound.
    for (AudioBusBuffers& bus : outputs)
        bus.silenceFlags = 0;

    if (data.outputEvents != nullptr)
    {
        // Emptied after rendering, so that notes made in this block go out with it.
        for (Event& event : midiOutput_.Take())
            data.outputEvents->addEvent(&event);
    }
}

// Queues the note until ProcessAudio() hands it to the host. A message for which MakeNoteEvent()
// has no note event is dropped.
void YAudioPluginVST3Adapter::GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message)
{
    if (const std::optional<Event> note = MakeNoteEvent(sampleOffset, message[0], message[1], message[2]))
        GuardEntry("YAudioPluginVSTAdapter::GenerateMIDIEvent", [&] { midiOutput_.Add(*note); });
}
