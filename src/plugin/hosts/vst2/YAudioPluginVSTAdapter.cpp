/*
 * Presents a plug-in to a VST 2.4 host as an AEffect, whose object field leads the host's calls
 * back to the adapter. CreateVSTPluginInstance() builds the adapter, which settles channels and
 * latency and prepares processing before the host gets the effect; the Close opcode deletes it
 * again. Other opcodes run through OnDispatch() to Dispatch(), which handles them, hands them to
 * the editor, or passes those that need a pointer to DispatchWithPointer(). In the other
 * direction, AskHost() carries questions, automation and latency changes to the host's callback.
 */
#include "plugin/hosts/vst2/YAudioPluginVSTAdapter.h"

#include "core/diagnostics/ReportSink.h"
#include "core/object/YException.h"
#include "gui/window/system/YWindows.h"
#include "plugin/hosts/HostText.h"

#include <algorithm>
#include <new>

namespace Vst2
{
namespace
{
constexpr int32_t kPluginVersion = 1;
// Both limits are compared with the host's answer to HostOpcode::Version.
constexpr intptr_t kFirstHostWithSpeakers = 2300;
constexpr intptr_t kFirstHostWithoutInputs = 100;

/// The interface promises 8 bytes for a parameter's texts, which no name fits; every host gives at least this many.
constexpr size_t kParameterTextSize = 25;
// Ties the buffer to the plug-in's short titles: changing their length alone stops the build.
static_assert(kParameterTextSize == YAudioPlugin::kShortHostTitleLength + 1, "a short title and its terminating zero");

// Valid from the moment the constructor sets the object field until Close deletes the adapter.
YAudioPluginVSTAdapter& AdapterOf(AEffect* effect) noexcept
{
    return *static_cast<YAudioPluginVSTAdapter*>(effect->object);
}

// The host passes a bare pointer, so the size is what the interface or the caller promises, not
// something that can be checked here.
void WriteText(const YString& text, void* buffer, size_t size)
{
    CopyToHost(text, std::span(static_cast<char*>(buffer), size));
}

// Compares whole texts, and case counts.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

// Takes the address of the host's pointer and sets that pointer to null, which tells the host that
// there is nothing to read.
template <typename Target>
void ClearAnswer(void* answer) noexcept
{
    if (answer != nullptr)
        *static_cast<Target**>(answer) = nullptr;
}
} // namespace

// On success the adapter belongs to the host, which gives it up through the Close opcode. A null
// result means that there is no plug-in.
AEffect* CreateVSTPluginInstance(const YProductEntry& product, HostCallback host) noexcept
{
    return GuardEntry("VST Plugin main", nullptr, [&]() -> AEffect* {
        // No effect exists yet, so the version question goes out with a null one. A host that
        // answers 0 is turned away.
        if (host == nullptr || host(nullptr, static_cast<int32_t>(HostOpcode::Version), 0, 0, nullptr, 0.0f) == 0)
            return nullptr;

        // The nothrow form returns null only when memory runs out. An exception from the
        // constructor still travels to GuardEntry().
        if (auto* const adapter = new (std::nothrow) YAudioPluginVSTAdapter(product, host))
            return adapter->GetEffect();
        NoOperation("Error creating Vst plugin object.");
        return nullptr;
    });
}

YAudioPluginVSTAdapter::YAudioPluginVSTAdapter(const YProductEntry& product, HostCallback host)
    : host_(host), instance_(product)
{
    // Fields that are not named here start at zero, among them numPrograms, the channel counts and
    // the delay. The latter two are filled in below, while the program count stays 0.
    effect_ = {.magic = kEffectMagic,
               .dispatcher = OnDispatch,
               .process = [](AEffect*, float**, float**, int32_t) {},
               .setParameter = OnSetParameter,
               .getParameter = OnGetParameter,
               .numParams = instance_.GetParameterCount(),
               .flags = kHasEditor | kCanReplacing | kProgramChunks,
               .ioRatio = 1.0f,
               .object = this,
               .uniqueID = static_cast<int32_t>(product.traits.vst2Code),
               .version = kPluginVersion,
               .processReplacing = OnProcessReplacing,
               .processDoubleReplacing = [](AEffect*, double**, double**, int32_t) {}};
    Plugin().hostInterfaceKind = "VST";
    // Comes after effect_ is filled, because anything the plug-in now sends to the host passes
    // that effect along.
    Plugin().SetHostInterface(this);

    // Channels are settled before processing is prepared. If this yields false, the constructor
    // throws, and the destructor of instance_ then detaches the plug-in from this half-made
    // adapter.
    const bool prepared = GuardEntry("YAudioPluginVSTAdapter::YAudioPluginVSTAdapter", false, [this] {
        AnnounceChannels();
        if (Plugin().midiInput && Plugin().buses.inputNames.empty())
            effect_.flags |= kIsSynth;
        AnnounceLatency();
        return resume();
    });
    // The host gets no effect rather than one that plays nothing.
    if (!prepared)
        ThrowError("The plug-in could not be prepared.");
}

void YAudioPluginVSTAdapter::AnnounceChannels()
{
    YBusLayout& buses = Plugin().buses;
    const intptr_t hostVersion = AskHost(HostOpcode::Version);
    if (hostVersion < kFirstHostWithSpeakers && !buses.inputNames.empty())
    {
        // Such a host knows only stereo pairs.
        buses.inputNames.resize(std::min<size_t>(buses.inputNames.size(), buses.GetInputGroupCount() * 2));
        // The minimum keeps resize() from adding nameless channels. With 3 input groups, 18 input
        // names shrink to 6, and 6 outputs to 2.
        buses.outputNames.resize(std::min<size_t>(buses.outputNames.size(), 2));
        // getPinProperties() and setSpeakerArrangement() read this later, so pins are then
        // described as stereo and requests limited to 2 channels.
        buses.channelsPerGroup = 2;
    }

    effect_.numInputs = static_cast<int32_t>(buses.inputNames.size());
    effect_.numOutputs = static_cast<int32_t>(buses.outputNames.size());
    // Raises only the number that the host sees. The bus names stay as they are, so an instrument
    // without inputs is still recognised as one.
    if (hostVersion < kFirstHostWithoutInputs)
        effect_.numInputs = std::max(effect_.numInputs, 2);
}

intptr_t YAudioPluginVSTAdapter::AskHost(HostOpcode opcode, int32_t index, intptr_t value, void* pointer, float option)
{
    return host_(&effect_, static_cast<int32_t>(opcode), index, value, pointer, option);
}

intptr_t YAudioPluginVSTAdapter::OnDispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                            void* pointer, float option) noexcept
{
    // The effect is a member of the adapter, so after the delete neither may be touched, and the
    // answer has to be a constant.
    if (static_cast<Opcode>(opcode) == Opcode::Close)
    {
        delete &AdapterOf(effect);
        return 1;
    }
    return GuardEntry("YAudioPluginVSTAdapter::dispatcher", 0, [&] {
        return AdapterOf(effect).Dispatch(static_cast<Opcode>(opcode), index, value, pointer, option);
    });
}

void YAudioPluginVSTAdapter::OnSetParameter(AEffect* effect, int32_t index, float value) noexcept
{
    // While SendAutomation() is telling the host of a change, the host may set the same parameter
    // in return. That value went out narrowed to a float, and applying it would feed the plug-in
    // its own change again.
    const YPluginInstance& instance = AdapterOf(effect).instance_;
    if (!instance.IsEcho(index))
        instance.GetPlugin().SetParameter(index, value);
}

float YAudioPluginVSTAdapter::OnGetParameter(AEffect* effect, int32_t index) noexcept
{
    return static_cast<float>(AdapterOf(effect).Plugin().GetParameter(index));
}

void YAudioPluginVSTAdapter::OnProcessReplacing(AEffect* effect, float** inputs, float** outputs,
                                                int32_t frames) noexcept
{
    GuardEntry("YAudioPluginVSTAdapter::PerformProcessing",
               [&] { AdapterOf(effect).PerformProcessing(inputs, outputs, frames); });
}

// Opcodes that can do without a pointer, or that check it themselves, are handled here. The rest
// reach DispatchWithPointer() only with a pointer that is not null, which its casts rely on.
intptr_t YAudioPluginVSTAdapter::Dispatch(Opcode opcode, int32_t index, intptr_t value, void* pointer, float option)
{
    switch (opcode)
    {
    case Opcode::SetSampleRate:
        setSampleRate(option);
        return 0;
    case Opcode::MainsChanged:
        // A value of 0 suspends, and nothing needs doing then.
        if (value != 0)
        {
            // Learnt here, on the host's own thread, so that the audio thread finds the answer waiting.
            HostSendsTime();
            resume();
        }
        return 0;
    case Opcode::SetSpeakerArrangement:
        // The input's arrangement arrives as an integer in value, the output's in pointer; either
        // may be null.
        return setSpeakerArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value),
                                     static_cast<const VstSpeakerArrangement*>(pointer));
    case Opcode::GetSpeakerArrangement:
        // Both answers are nulled along with the 0, so the host does not follow a pointer that was
        // never set.
        ClearAnswer<VstSpeakerArrangement>(reinterpret_cast<void*>(value));
        ClearAnswer<VstSpeakerArrangement>(pointer);
        return 0;
    case Opcode::EditGetRect:
    case Opcode::EditOpen:
    case Opcode::EditClose:
    case Opcode::EditIdle:
    case Opcode::EditKeyDown:
    case Opcode::EditKeyUp:
        return DispatchToEditor(opcode, index, value, pointer);
    case Opcode::CanBeAutomated:
        return 1;
    case Opcode::GetCategory:
        return (effect_.flags & kIsSynth) != 0 ? kCategorySynth : kCategoryUnknown;
    case Opcode::GetVendorVersion:
        return kPluginVersion;
    case Opcode::GetVstVersion:
        return kVersion;
    default:
        return pointer != nullptr ? DispatchWithPointer(opcode, index, value, pointer) : 0;
    }
}

intptr_t YAudioPluginVSTAdapter::DispatchWithPointer(Opcode opcode, int32_t index, intptr_t value, void* pointer)
{
    const YAudioPlugin& plugin = Plugin();
    switch (opcode)
    {
    // The effect announces no programs, so a host that asks anyway gets an empty text.
    case Opcode::GetProgramName:
        *static_cast<char*>(pointer) = '\0';
        return 0;
    case Opcode::GetParameterName:
        WriteText(plugin.GetParameterShortHostTitle(index), pointer, kParameterTextSize);
        return 0;
    case Opcode::GetParameterDisplay:
        WriteText(plugin.GetParameterValueName(index), pointer, kParameterTextSize);
        return 0;
    case Opcode::GetParameterLabel:
        WriteText(plugin.GetParameterUnitsName(index), pointer, kParameterTextSize);
        return 0;
    case Opcode::GetEffectName:
        WriteText(plugin.productName, pointer, kEffectNameSize);
        return 1;
    case Opcode::GetVendorString:
        WriteText(plugin.makerName, pointer, kVendorStringSize);
        return 1;
    case Opcode::GetProductString:
        WriteText(plugin.productName, pointer, kProductStringSize);
        return 1;
    case Opcode::GetInputProperties:
        return getPinProperties(plugin.buses.inputNames, index, *static_cast<VstPinProperties*>(pointer));
    case Opcode::GetOutputProperties:
        return getPinProperties(plugin.buses.outputNames, index, *static_cast<VstPinProperties*>(pointer));
    case Opcode::CanDo:
        return canDo(static_cast<const char*>(pointer));
    case Opcode::GetChunk:
        return getChunk(static_cast<void**>(pointer));
    case Opcode::SetChunk:
        return setChunk(pointer, value);
    case Opcode::ProcessEvents:
        // Has a guard of its own, so that a failure among the events does not skip the marking
        // below or change the answer.
        GuardEntry("YAudioPluginVSTAdapter::processEvents",
                   [&] { processEvents(*static_cast<const VstEvents*>(pointer)); });
        MarkDeferredEventsPending();
        return 1;
    default:
        return 0;
    }
}

bool YAudioPluginVSTAdapter::resume()
{
    // Said again at every resume, which is where hosts of the interface's older versions look for it.
    if (Plugin().midiInput)
        AskHost(HostOpcode::WantMidi, 0, 1);
    // The constructor refuses to create the effect when this is false; MainsChanged ignores the
    // result.
    return Plugin().InitProcessing();
}

void YAudioPluginVSTAdapter::setSampleRate(float sampleRate)
{
    // A rate of exactly 100 is still a placeholder, while 44100 passes. The rate is set before
    // InitProcessing(), so that the preparation works with the new one.
    if (sampleRate > YPluginInstance::kPlaceholderSampleRate)
    {
        Plugin().SetSampleRate(sampleRate);
        Plugin().InitProcessing();
    }
}

intptr_t YAudioPluginVSTAdapter::canDo(std::string_view capability) const
{
    // The answers for MIDI follow the plug-in's own flags, so they agree with the WantMidi request
    // in resume().
    if (IsOneOf(capability, {"receiveVstEvents", "receiveVstEvent", "receiveVstMidiEvents", "receiveVstMidiEvent"}))
        return Plugin().midiInput ? kCanDoYes : kCanDoNo;
    if (IsOneOf(capability, {"sendVstEvents", "sendVstEvent", "sendVstMidiEvents", "sendVstMidiEvent"}))
        return Plugin().midiOutput ? kCanDoYes : kCanDoNo;
    if (IsOneOf(capability, {"plugAsChannelInsert", "canMono", "plugAsSend", "receiveVstTimeInfo"}))
        return kCanDoYes;
    // Bypass gets a firm no, whereas a text that is not listed gets 0, which leaves the question
    // open.
    return capability == "bypass" ? kCanDoNo : kCanDoUnknown;
}

bool YAudioPluginVSTAdapter::HostSendsTime()
{
    // Relaxed order is enough, since the value stands alone and publishes no other data. Two
    // threads that both find Unasked merely ask twice.
    TimeOffer offer = timeOffer_.load(std::memory_order_relaxed);
    if (offer == TimeOffer::Unasked)
    {
        // Only a host that says no is never asked: one that does not know the question may still keep the time.
        char capability[] = "sendVstTimeInfo";
        // The text is a local array because AskHost() takes a pointer to non-const data. Answers
        // of 0 and 1 both become Offered, and -1 becomes Refused.
        offer = AskHost(HostOpcode::CanDo, 0, 0, capability) == kCanDoNo ? TimeOffer::Refused : TimeOffer::Offered;
        timeOffer_.store(offer, std::memory_order_relaxed);
    }
    return offer == TimeOffer::Offered;
}

bool YAudioPluginVSTAdapter::getPinProperties(const std::vector<YString>& names, int32_t index,
                                              VstPinProperties& properties) const
{
    // An index outside the names leaves the host's record untouched and answers 0.
    if (index < 0 || index >= std::ssize(names))
        return false;

    CopyToHost(names[index], properties.label);
    // The group's width decides how each pin is described: both pins of a pair carry the stereo
    // flag, and any width other than 1 or 2 is announced as the 8.0 arrangement.
    switch (Plugin().buses.channelsPerGroup)
    {
    case 1:
        properties.flags = kPinIsActive;
        properties.arrangementType = kArrangementMono;
        break;
    case 2:
        properties.flags = kPinIsActive | kPinIsStereo;
        properties.arrangementType = kArrangementStereo;
        break;
    default:
        properties.flags = kPinIsActive | kPinUseSpeaker;
        properties.arrangementType = kArrangement80Music;
        break;
    }
    return true;
}

bool YAudioPluginVSTAdapter::setSpeakerArrangement(const VstSpeakerArrangement* input,
                                                   const VstSpeakerArrangement* output)
{
    const YBusLayout& buses = Plugin().buses;
    // A null arrangement asks for nothing and so fits. A negative count, or one above the number
    // of named channels, rejects the whole request before anything changes.
    const auto fits = [](const VstSpeakerArrangement* wanted, const std::vector<YString>& names) {
        return wanted == nullptr || (wanted->numChannels >= 0 && wanted->numChannels <= std::ssize(names));
    };
    if (!fits(input, buses.inputNames) || !fits(output, buses.outputNames))
        return false;

    constexpr int kNoRequest = -1;
    // A request is cut to the width of one group: with 8 inputs in pairs, asking for 6 gives 2.
    // Zero inputs stay zero, unlike a missing arrangement, which becomes -1.
    const int inputs = input != nullptr ? std::min(input->numChannels, buses.channelsPerGroup) : kNoRequest;
    // There is at least one output, even when none was asked for. std::clamp needs its upper bound
    // to be no lower than 1, so channelsPerGroup must be at least 1.
    const int outputs = output != nullptr ? std::clamp(output->numChannels, 1, buses.channelsPerGroup) : 1;
    // Without input groups the input count is 0, whatever the host asked for.
    return Plugin().SetChannelCounts(buses.GetInputGroupCount() > 0 ? inputs : 0, outputs);
}

intptr_t YAudioPluginVSTAdapter::getChunk(void** data)
{
    // The member keeps the bytes alive after the call, as the host gets only a pointer to them.
    // The next getChunk() replaces them, and Close frees them.
    chunk_ = Plugin().SaveState();
    *data = chunk_.data();
    return std::ssize(chunk_);
}

bool YAudioPluginVSTAdapter::setChunk(const void* data, intptr_t size)
{
    // The size is checked before the cast, which would turn -1 into an enormous unsigned length.
    return size > 0 && Plugin().LoadState({static_cast<const uint8_t*>(data), static_cast<size_t>(size)});
}

void YAudioPluginVSTAdapter::SendAutomation(int id, double value01)
{
    // Going through SendChange() marks the parameter as being sent, which is how OnSetParameter()
    // knows the host's echo. An id that the host was not told of is dropped.
    instance_.SendChange(id, "YAudioPluginVSTAdapter::SendAutomation",
                         [&] { AskHost(HostOpcode::Automate, id, 0, nullptr, static_cast<float>(value01)); });
}

void YAudioPluginVSTAdapter::ReportLatency()
{
    // The guard is for calls from the plug-in; the constructor calls AnnounceLatency() directly,
    // inside its own guard.
    GuardEntry("YAudioPluginVSTAdapter::ReportLatency", [this] { AnnounceLatency(); });
}

void YAudioPluginVSTAdapter::AnnounceLatency()
{
    // Stored before IoChanged goes out, so that a host which reads the effect during that call
    // finds the new delay.
    effect_.initialDelay = Plugin().ComputeLatency();
    NoOperation("Latency: " + YString::FromInt(effect_.initialDelay));
    AskHost(HostOpcode::IoChanged);
}
} // namespace Vst2
