/*
 * Drives a VST 2.4 effect through its C function table: most requests go out as a dispatcher call
 * with an opcode, while parameter values and audio use the table's direct function pointers. Calls
 * from the plug-in come in through a static callback, which finds its object in the effect's user
 * field and hands over to Answer. Edits, MIDI output and latency changes are gathered in
 * notifications rather than acted on at once. Setup and teardown mirror each other: open, set rate
 * and block size, switch on, process, switch off, close.
 */
#include "host/hosting/Vst2Plugin.h"

#include <stdexcept>
#include <string_view>

namespace host
{
using namespace Vst2;

// While `entry` runs, the effect has no user pointer yet, so the callback can answer nothing but
// the version.
Vst2Plugin::Vst2Plugin(EntryPoint entry) : effect_(entry(Callback))
{
    if (effect_ == nullptr || effect_->magic != kEffectMagic)
        throw std::runtime_error("The library did not create a VST 2.4 plug-in.");

    // Must precede Open, since a plug-in may call the host while it opens, and Callback answers 0
    // without this pointer. Until construction ends, such calls reach this class's Answer, not a
    // derived override.
    effect_->user = this;
    Dispatch(Opcode::Open);
}

Vst2Plugin::~Vst2Plugin()
{
    // Runs here rather than in a base destructor, where virtual calls would no longer reach this
    // class's Deactivate. Close comes last, as the effect must not be used after it.
    Stop();
    Dispatch(Opcode::Close);
}

intptr_t Vst2Plugin::Dispatch(Opcode opcode, int32_t index, intptr_t value, void* pointer, float option)
{
    return effect_->dispatcher(effect_, static_cast<int32_t>(opcode), index, value, pointer, option);
}

std::string Vst2Plugin::GetText(Opcode opcode, int32_t index)
{
    // Zeroed, so a plug-in that writes nothing yields an empty string.
    std::array<char, 256> text{};
    Dispatch(opcode, index, 0, text.data());
    return text.data();
}

// Taken by value because the dispatcher wants a pointer to mutable characters.
intptr_t Vst2Plugin::CanDo(std::string capability)
{
    return Dispatch(Opcode::CanDo, 0, 0, capability.data());
}

std::string Vst2Plugin::GetName()
{
    return GetText(Opcode::GetEffectName);
}

std::string Vst2Plugin::GetParameterName(int index)
{
    return GetText(Opcode::GetParameterName, index);
}

std::string Vst2Plugin::GetParameterText(int index)
{
    const std::string value = GetText(Opcode::GetParameterDisplay, index);
    const std::string unit = GetText(Opcode::GetParameterLabel, index);
    // A value "-6.0" with the unit "dB" gives "-6.0 dB"; without a unit no trailing space is left.
    return unit.empty() ? value : value + " " + unit;
}

double Vst2Plugin::GetParameter(int index)
{
    return effect_->getParameter(effect_, index);
}

void Vst2Plugin::SetParameter(int index, double value)
{
    effect_->setParameter(effect_, index, static_cast<float>(value));
}

std::vector<uint8_t> Vst2Plugin::GetState()
{
    void* chunk = nullptr;
    const intptr_t size = Dispatch(Opcode::GetChunk, 0, 0, &chunk);
    if (size <= 0 || chunk == nullptr)
        throw std::runtime_error("The plug-in did not give its state.");

    // The chunk's memory belongs to the plug-in, so its bytes are copied out before a further call
    // can change them.
    const auto* const bytes = static_cast<const uint8_t*>(chunk);
    return {bytes, bytes + size};
}

bool Vst2Plugin::SetState(std::span<const uint8_t> state)
{
    return Dispatch(Opcode::SetChunk, 0, std::ssize(state), const_cast<uint8_t*>(state.data())) != 0;
}

YEditorSize Vst2Plugin::GetEditorSize()
{
    // The plug-in points this at a rectangle of its own. It stays null both when the editor flag
    // is missing and when the plug-in gives no rectangle, so one test covers both.
    ERect* rect = nullptr;
    if ((effect_->flags & kHasEditor) != 0)
        Dispatch(Opcode::EditGetRect, 0, 0, &rect);
    if (rect == nullptr)
        throw std::runtime_error("The plug-in has no editor.");
    return {rect->right - rect->left, rect->bottom - rect->top};
}

bool Vst2Plugin::OpenEditor(void* parentWindow)
{
    return Dispatch(Opcode::EditOpen, 0, 0, parentWindow) != 0;
}

void Vst2Plugin::CloseEditor()
{
    Dispatch(Opcode::EditClose);
}

void Vst2Plugin::IdleEditor()
{
    Dispatch(Opcode::EditIdle);
}

// The character travels as the index and the virtual key as the value: 'a' goes out as index 97,
// value 0.
bool Vst2Plugin::SendKey(char16_t character, int16_t virtualKey, bool down)
{
    return Dispatch(down ? Opcode::EditKeyDown : Opcode::EditKeyUp, character, virtualKey) != 0;
}

intptr_t Vst2Plugin::Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* pointer,
                              float option)
{
    const auto request = static_cast<HostOpcode>(opcode);
    // Answered before the effect is looked at, because plug-ins ask for the version from inside
    // their entry point.
    if (request == HostOpcode::Version)
        return kVersion;
    if (effect == nullptr || effect->user == nullptr)
        return 0;
    return static_cast<Vst2Plugin*>(effect->user)->Answer(request, index, value, pointer, option);
}

intptr_t Vst2Plugin::Answer(HostOpcode opcode, int32_t index, intptr_t value, void* pointer, float option)
{
    switch (opcode)
    {
    case HostOpcode::Automate:
        notifications.edits.push_back({index, option});
        return 1;
    case HostOpcode::GetTime:
        return reinterpret_cast<intptr_t>(DescribeTime());
    case HostOpcode::ProcessEvents:
        for (const VstMidiEvent* event : GetEvents(*static_cast<const VstEvents*>(pointer)))
        {
            if (event->type == kMidiType)
                notifications.midi.push_back(
                    {event->deltaFrames, {event->midiData[0], event->midiData[1], event->midiData[2]}});
        }
        return 1;
    // The width arrives in `index` and the height in `value`. Without a listener the answer 0
    // tells the plug-in that its window was not resized.
    case HostOpcode::SizeWindow:
        if (!onEditorResize)
            return 0;
        onEditorResize({index, static_cast<int>(value)});
        return 1;
    case HostOpcode::IoChanged:
        ++notifications.latencyChanges;
        return 1;
    case HostOpcode::CanDo:
        return pointer != nullptr && std::string_view(static_cast<const char*>(pointer)) == "sendVstTimeInfo"
                   ? kCanDoYes
                   : kCanDoUnknown;
    default:
        return 0;
    }
}

// Returns a pointer to a member, since the plug-in reads it after this call has returned. The next
// request overwrites it.
VstTimeInfo* Vst2Plugin::DescribeTime()
{
    time_ = {.sampleRate = GetSampleRate(),
             .ppqPos = transport.position,
             .tempo = transport.tempo,
             .barStartPos = transport.GetBarStart(),
             .timeSigNumerator = 4,
             .timeSigDenominator = 4,
             .flags = kPpqPosValid | kTempoValid | kBarsValid | kTimeSigValid};
    if (transport.playing)
        time_.flags |= kTransportPlaying;
    return &time_;
}

// Rate and block size are set while the plug-in is still switched off. The rate travels as the
// float option, the block size as the integer value.
void Vst2Plugin::Activate()
{
    Dispatch(Opcode::SetSampleRate, 0, 0, nullptr, static_cast<float>(GetSampleRate()));
    Dispatch(Opcode::SetBlockSize, 0, GetBlockSize());
    Dispatch(Opcode::MainsChanged, 0, 1);
    Dispatch(Opcode::StartProcess);
}

void Vst2Plugin::Deactivate()
{
    Dispatch(Opcode::StopProcess);
    Dispatch(Opcode::MainsChanged, 0, 0);
}

void Vst2Plugin::ProcessBlock(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi)
{
    events_.clear();
    for (const auto& [frame, bytes] : midi)
        events_.push_back({.deltaFrames = frame, .midiData = {bytes[0], bytes[1], bytes[2], 0}});
    // Events go ahead of the audio call because their frame offsets refer to the block that is
    // processed next.
    if (!events_.empty())
        Dispatch(Opcode::ProcessEvents, 0, 0, eventBlock_.Describe(events_));

    effect_->processReplacing(effect_, inputs, outputs, frames);
}
} // namespace host
