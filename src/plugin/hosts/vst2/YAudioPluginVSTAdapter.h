#pragma once

#include "plugin/hosts/YPluginInstance.h"
#include "plugin/hosts/vst2/YVstEventBlock.h"

#include <atomic>
#include <string_view>

namespace Vst2
{
/// The body of the export VSTPluginMain. The host owns the effect until it closes it. Null on failure.
AEffect* CreateVSTPluginInstance(const YProductEntry& product, HostCallback host) noexcept;

/// Connects one plug-in to a VST 2.4 host, which reaches it only through the functions in its AEffect.
class YAudioPluginVSTAdapter final : private YAudioPluginAdapter
{
public:
    /// Throws if the plug-in cannot be created or prepared.
    YAudioPluginVSTAdapter(const YProductEntry& product, HostCallback host);

    AEffect* GetEffect() noexcept { return &effect_; }

private:
    static constexpr size_t kExpectedMidiOutput = 256;

    // The functions in the AEffect
    static intptr_t OnDispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* pointer,
                               float option) noexcept;
    static void OnSetParameter(AEffect* effect, int32_t index, float value) noexcept;
    static float OnGetParameter(AEffect* effect, int32_t index) noexcept;
    static void OnProcessReplacing(AEffect* effect, float** inputs, float** outputs, int32_t frames) noexcept;

    // YAudioPluginAdapter
    void SendAutomation(int id, double value01) override;
    void SendBypassAutomation(bool /*bypass*/) override {}
    void GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    bool ChangeEditorSize(YEditorSize size) override;

    YAudioPlugin& Plugin() const noexcept { return instance_.GetPlugin(); }
    intptr_t AskHost(HostOpcode opcode, int32_t index = 0, intptr_t value = 0, void* pointer = nullptr,
                     float option = 0.0f);

    void AnnounceChannels();
    void AnnounceLatency();
    intptr_t Dispatch(Opcode opcode, int32_t index, intptr_t value, void* pointer, float option);

    /// The opcodes that have nothing to do without their pointer.
    intptr_t DispatchWithPointer(Opcode opcode, int32_t index, intptr_t value, void* pointer);

    intptr_t DispatchToEditor(Opcode opcode, int32_t index, intptr_t value, void* pointer);
    bool getRect(ERect*& rect);

    /// Returns whether the plug-in is prepared to process.
    bool resume();
    void setSampleRate(float sampleRate);
    intptr_t canDo(std::string_view capability) const;
    bool getPinProperties(const std::vector<YString>& names, int32_t index, VstPinProperties& properties) const;
    bool setSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output);
    intptr_t getChunk(void** data);
    bool setChunk(const void* data, intptr_t size);

    void processEvents(const VstEvents& list);
    void PerformProcessing(float** inputs, float** outputs, int32_t frames);
    void PrepareProcessing();
    void SendMIDIEventsToHost();

    /// Empty if the host has no time to tell.
    YHostTime AskTime(int32_t wanted);

    /// Whether the host may be asked for its time. Any thread; the host is asked only the first time.
    bool HostSendsTime();

    enum class TimeOffer : uint8_t
    {
        Unasked,
        Offered,
        Refused,
    };

    HostCallback host_;
    std::atomic<TimeOffer> timeOffer_{TimeOffer::Unasked};
    AEffect effect_{};
    ERect editorRect_{};         ///< the host keeps a pointer to it
    std::vector<uint8_t> chunk_; ///< the host may read it until it asks for the next
    YHandoverQueue<VstMidiEvent> midiOutput_{kExpectedMidiOutput};
    YVstEventBlock midiOutputBlock_;
    YPluginInstance instance_;
};
} // namespace Vst2
