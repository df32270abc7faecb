/*
 * Runs a VST 3 plug-in through one object that is component, processor and controller together.
 * Callers' parameter indices are positions in a filtered list made at construction, and are turned
 * into the plug-in's ids on the way out and back again for its edits. MIDI and automation points
 * are gathered into event and change lists, passed with the audio in one process call, and
 * returned notes become MIDI messages. Activation rebuilds the bus lists that processing relies
 * on, so it has to come before a block.
 */
#include "host/hosting/Vst3Plugin.h"

#include "core/text/YString.h"
#include "plugin/hosts/vst3/NoteEvents.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace host
{
using namespace Vst3;

namespace
{
// Turns a result other than kResultOk into an exception; `action` completes the sentence "The
// plug-in refused to ...".
void Check(Result result, const std::string& action)
{
    if (result != kResultOk)
        throw std::runtime_error("The plug-in refused to " + action + ".");
}

int Sum(const std::vector<int>& counts)
{
    return std::reduce(counts.begin(), counts.end());
}

// Cuts one flat array of channel pointers into runs, without copying audio. With a stereo and a
// mono bus, the first gets channels 0 and 1 and the second starts at channel 2.
void ShareChannels(std::vector<AudioBusBuffers>& buses, float** channels)
{
    for (AudioBusBuffers& bus : buses)
    {
        bus.channelBuffers32 = channels;
        channels += bus.numChannels;
    }
}

// Adding 0.5 rounds the velocity to the nearest step: 0.5 becomes 64 and 1.0 becomes 127.
MidiMessage ToNoteMessage(int frame, int status, int key, float velocity)
{
    return {frame,
            {static_cast<uint8_t>(status), static_cast<uint8_t>(key), static_cast<uint8_t>(velocity * 127 + 0.5f)}};
}
} // namespace

Vst3Plugin::Vst3Plugin(IPluginFactory& factory)
{
    CreateComponent(factory);
    processor_ = Query<IAudioProcessor>(component_.get());
    controller_ = Query<IEditController>(component_.get());
    midiMapping_ = Query<IMidiMapping>(component_.get());
    // The MIDI mapping is not demanded, since a plug-in may do without it; Translate then drops
    // controller messages.
    if (!processor_ || !controller_)
        throw std::runtime_error("The plug-in is not audio processor and edit controller in one.");

    // Initialising comes first, because the plug-in sets up its parameters there and
    // ListParameters reads them.
    Check(component_->initialize(&application_), "initialise");
    controller_->setComponentHandler(this);
    ListParameters();
}

Vst3Plugin::~Vst3Plugin()
{
    Stop();
    // The view goes before the controller that made it, and the handler is withdrawn so that the
    // plug-in no longer calls this object. Terminating comes last.
    view_.reset();
    controller_->setComponentHandler(nullptr);
    component_->terminate();
}

void Vst3Plugin::CreateComponent(IPluginFactory& factory)
{
    for (int32_t index = 0; index < factory.countClasses(); ++index)
    {
        PClassInfo info{};
        // Classes of other categories, such as separate controllers, are passed over.
        if (factory.getClassInfo(index, &info) != kResultOk || std::string_view(info.category) != kAudioModuleCategory)
            continue;

        void* object = nullptr;
        Check(factory.createInstance(&info.cid, &IComponent::iid, &object), "be created");
        component_.reset(static_cast<IComponent*>(object));
        name_ = info.name;
        return;
    }
    throw std::runtime_error("The library has no VST 3 audio class.");
}

void Vst3Plugin::ListParameters()
{
    for (int32_t index = 0; index < controller_->getParameterCount(); ++index)
    {
        ParameterInfo info{};
        Check(controller_->getParameterInfo(index, &info), "describe a parameter");
        // Leaves out the bypass and whatever cannot be automated, so an index here can differ from
        // the plug-in's own. If its parameter 0 is the bypass, index 0 here is its parameter 1.
        if ((info.flags & kCanAutomate) != 0 && (info.flags & kIsBypass) == 0)
            parameters_.push_back(info);
    }
}

std::vector<int> Vst3Plugin::ListBuses(BusDirection direction)
{
    std::vector<int> channelCounts;
    for (int32_t index = 0; index < component_->getBusCount(kAudio, direction); ++index)
    {
        BusInfo info{};
        Check(component_->getBusInfo(kAudio, direction, index, &info), "describe a bus");
        channelCounts.push_back(info.channelCount);
    }
    return channelCounts;
}

int Vst3Plugin::GetInputCount()
{
    return Sum(ListBuses(kInput));
}

int Vst3Plugin::GetOutputCount()
{
    return Sum(ListBuses(kOutput));
}

int Vst3Plugin::GetLatency()
{
    return static_cast<int>(processor_->getLatencySamples());
}

bool Vst3Plugin::AcceptsMidi()
{
    return component_->getBusCount(kEvent, kInput) > 0;
}

std::string Vst3Plugin::GetParameterName(int index)
{
    // As in the other methods that take an index, at() throws for one outside the list.
    return YString(parameters_.at(index).title).ToUtf8();
}

std::string Vst3Plugin::GetParameterText(int index)
{
    return GetParameterTextOf(index, GetParameter(index));
}

std::string Vst3Plugin::GetParameterTextOf(int index, double value)
{
    String128 text{};
    Check(controller_->getParamStringByValue(parameters_.at(index).id, value, text), "show a value");
    return YString(text).ToUtf8();
}

double Vst3Plugin::GetParameterValueOf(int index, const std::string& text)
{
    const std::u16string typed = YString::FromUtf8(text).ToWide();
    double value = 0.0;
    Check(controller_->getParamValueByString(parameters_.at(index).id, typed.c_str(), &value), "read a text");
    return value;
}

double Vst3Plugin::GetParameter(int index)
{
    return controller_->getParamNormalized(parameters_.at(index).id);
}

void Vst3Plugin::SetParameter(int index, double value)
{
    SendChange(parameters_.at(index).id, value);
}

// Tells both halves: the controller for its display and the processor for its sound, as setting
// the controller's value does not by itself reach the processor. The change list is a local one,
// so points waiting for the next block stay untouched.
void Vst3Plugin::SendChange(ParamID id, double value)
{
    controller_->setParamNormalized(id, value);

    ParameterChanges changes;
    changes.Add(id, value);
    ProcessData data{.inputParameterChanges = &changes};
    Check(processor_->process(&data), "take a parameter change");
}

std::vector<uint8_t> Vst3Plugin::GetState()
{
    Stream stream;
    Check(component_->getState(&stream), "give its state");
    return stream.bytes;
}

bool Vst3Plugin::SetState(std::span<const uint8_t> state)
{
    Stream stream;
    // Filled directly, not through write, so that the plug-in starts reading at position 0.
    stream.bytes.assign(state.begin(), state.end());
    return component_->setState(&stream) == kResultOk;
}

IPlugView& Vst3Plugin::GetView()
{
    // Asking for the size before opening creates the view that OpenEditor then attaches, so both
    // deal with the same one.
    if (!view_)
        view_.reset(controller_->createView("editor"));
    if (!view_)
        throw std::runtime_error("The plug-in has no editor.");
    return *view_;
}

YEditorSize Vst3Plugin::GetEditorSize()
{
    ViewRect rect{};
    if (GetView().getSize(&rect) != kResultOk)
        throw std::runtime_error("The plug-in has no editor.");
    return {rect.right - rect.left, rect.bottom - rect.top};
}

bool Vst3Plugin::OpenEditor(void* parentWindow)
{
    // The frame is set first, so that the plug-in can already ask for another size while it is
    // being attached.
    return GetView().setFrame(&frame_) == kResultOk && GetView().attached(parentWindow, "HWND") == kResultOk;
}

void Vst3Plugin::CloseEditor()
{
    GetView().removed();
    // Dropped after removal, so the next use of the editor starts with a new view.
    view_.reset();
}

void Vst3Plugin::ResizeEditor(YEditorSize size)
{
    ViewRect rect{0, 0, size.width, size.height};
    GetView().onSize(&rect);
}

bool Vst3Plugin::SendKey(char16_t character, int16_t virtualKey, bool down)
{
    IPlugView& view = GetView();
    return (down ? view.onKeyDown(character, virtualKey, 0) : view.onKeyUp(character, virtualKey, 0)) == kResultTrue;
}

// The host's window changes first, then the view is told its new size. Without a listener nothing
// changes and the plug-in hears that it was refused.
Result Vst3Plugin::Frame::resizeView(IPlugView* view, ViewRect* size)
{
    if (!plugin_.onEditorResize)
        return kResultFalse;
    plugin_.onEditorResize({size->right - size->left, size->bottom - size->top});
    return view->onSize(size);
}

Result Vst3Plugin::performEdit(ParamID id, double value)
{
    // Edits of parameters that are not listed, such as the bypass, are accepted but not reported,
    // as they have no index.
    const auto parameter = std::ranges::find(parameters_, id, &ParameterInfo::id);
    if (parameter != parameters_.end())
        notifications.edits.push_back({static_cast<int>(parameter - parameters_.begin()), value});
    return kResultOk;
}

Result Vst3Plugin::restartComponent(int32_t flags)
{
    if ((flags & kLatencyChanged) != 0)
        ++notifications.latencyChanges;
    return kResultOk;
}

void Vst3Plugin::Activate()
{
    for (const BusDirection direction : {kInput, kOutput})
    {
        std::vector<AudioBusBuffers>& buses = direction == kInput ? inputBuses_ : outputBuses_;
        buses.clear();
        for (const int channelCount : ListBuses(direction))
        {
            // The list's size before the push is the index of the bus being switched on: 0 for the
            // first, 1 for the second.
            component_->activateBus(kAudio, direction, static_cast<int32_t>(buses.size()), true);
            buses.push_back({.numChannels = channelCount});
        }
    }

    ProcessSetup setup{.maxSamplesPerBlock = GetBlockSize(), .sampleRate = GetSampleRate()};
    // The order is fixed by the standard: processing is set up while the component is inactive,
    // then the component is activated, then processing starts. Deactivate goes the opposite way.
    Check(processor_->setupProcessing(&setup), "set up its processing");
    Check(component_->setActive(true), "become active");
    processor_->setProcessing(true);
}

void Vst3Plugin::Deactivate()
{
    processor_->setProcessing(false);
    component_->setActive(false);
}

// Sorts a message into note events, parameter changes or raw data events. A raw event points into
// `message` instead of copying its bytes, so the message must outlive the process call.
void Vst3Plugin::Translate(const MidiMessage& message, EventList& events, ParameterChanges& changes)
{
    const auto [status, first, second] = message.bytes;
    // The plug-in names the parameter that stands for a controller on this channel. If it names
    // none, the message is dropped.
    const auto changeController = [&, channel = static_cast<int16_t>(status & 0x0F)](int16_t number, double value) {
        ParamID id = 0;
        if (midiMapping_ && midiMapping_->getMidiControllerAssignment(0, channel, number, &id) == kResultTrue)
            changes.Add(id, value, message.frame);
    };

    constexpr int kControlChange = 0xB0;
    constexpr int kChannelPressure = 0xD0;
    constexpr int kPitchWheel = 0xE0;
    // Controller values are scaled to 0..1: a value of 127 gives 1.0. The pitch wheel joins two
    // 7-bit halves, low one first, so bytes 0 and 64 make 8192, and 8192 / 16383 is about 0.5.
    if (const std::optional<Event> note = MakeNoteEvent(message.frame, status, first, second))
        events.events.push_back(*note);
    else if ((status & 0xF0) == kControlChange)
        changeController(first, second / 127.0);
    else if ((status & 0xF0) == kChannelPressure)
        changeController(kAftertouch, first / 127.0);
    else if ((status & 0xF0) == kPitchWheel)
        changeController(kPitchBend, (second << 7 | first) / 16383.0);
    else
        events.events.push_back(
            {.sampleOffset = message.frame, .type = kDataEvent, .data = {.size = 3, .bytes = message.bytes.data()}});
}

ProcessContext Vst3Plugin::DescribeTime() const
{
    constexpr uint32_t kKnown = kProjectTimeMusicValid | kTempoValid | kBarPositionValid | kTimeSigValid;
    return {.state = transport.playing ? kKnown | kPlaying : kKnown,
            .sampleRate = GetSampleRate(),
            .projectTimeMusic = transport.position,
            .barPositionMusic = transport.GetBarStart(),
            .tempo = transport.tempo,
            .timeSigNumerator = 4,
            .timeSigDenominator = 4};
}

// Points gather until the next ProcessBlock, which hands them over and then discards the list.
void Vst3Plugin::AddPoint(ParamID id, double value, int32_t sampleOffset)
{
    if (!points_)
        points_.emplace();
    points_->Add(id, value, sampleOffset);
}

void Vst3Plugin::ProcessBlock(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi)
{
    // Making a list of changes allocates, which would spoil the measurement of blocks that need none.
    EventList inputEvents;
    EventList outputEvents;
    // The loop below dereferences the list, so it must exist as soon as there is a message, even
    // one that adds no change.
    if (!midi.empty() && !points_)
        points_.emplace();
    for (const MidiMessage& message : midi)
        Translate(message, inputEvents, *points_);

    // Done for each block, since the caller may pass other channel arrays every time.
    ShareChannels(inputBuses_, inputs);
    ShareChannels(outputBuses_, outputs);
    ProcessContext context = DescribeTime();
    ProcessData data{.numSamples = frames,
                     .numInputs = static_cast<int32_t>(inputBuses_.size()),
                     .numOutputs = static_cast<int32_t>(outputBuses_.size()),
                     .inputs = inputBuses_.data(),
                     .outputs = outputBuses_.data(),
                     .inputParameterChanges = points_ ? &*points_ : nullptr,
                     .inputEvents = &inputEvents,
                     .outputEvents = &outputEvents,
                     .processContext = &context};
    const Result result = processor_->process(&data);
    // Cleared before the result is checked, so that a refused block does not leave its points to
    // be sent again with the next one.
    points_.reset();
    if (result != kResultOk)
        throw std::runtime_error("The plug-in refused to process a block.");

    // Just note-ons and note-offs are passed on. The channel fills the low four bits of the
    // status: a note-on, 0x90, on channel 2 becomes 0x92.
    for (const Event& event : outputEvents.events)
    {
        if (event.type == kNoteOnEvent)
            notifications.midi.push_back(ToNoteMessage(event.sampleOffset, kNoteOnStatus | event.noteOn.channel,
                                                       event.noteOn.pitch, event.noteOn.velocity));
        else if (event.type == kNoteOffEvent)
            notifications.midi.push_back(ToNoteMessage(event.sampleOffset, kNoteOffStatus | event.noteOff.channel,
                                                       event.noteOff.pitch, event.noteOff.velocity));
    }
}
} // namespace host
