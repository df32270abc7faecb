/*
 * Wraps one VST 2.4 effect as a HostedPlugin, so that callers need not know about opcodes. Simple
 * facts are read straight from the effect's structure at each call, so they follow changes that
 * the plug-in makes there. Everything else goes through Dispatch, which is public so that callers
 * can also send opcodes that have no method here.
 */
#pragma once

#include "host/hosting/HostedPlugin.h"
#include "plugin/hosts/vst2/YVstEventBlock.h"

namespace host
{
class Vst2Plugin : public HostedPlugin
{
public:
    explicit Vst2Plugin(Vst2::EntryPoint entry);
    ~Vst2Plugin() override;

    Vst2::AEffect& GetEffect() noexcept { return *effect_; }
    intptr_t Dispatch(Vst2::Opcode opcode, int32_t index = 0, intptr_t value = 0, void* pointer = nullptr,
                      float option = 0.0f);

    /// Dispatches an opcode that answers with a text.
    std::string GetText(Vst2::Opcode opcode, int32_t index = 0);
    intptr_t CanDo(std::string capability);

    std::string GetName() override;
    int GetInputCount() override { return effect_->numInputs; }
    int GetOutputCount() override { return effect_->numOutputs; }
    int GetLatency() override { return effect_->initialDelay; }
    // Plug-ins answer 1 for yes, 0 for unknown and -1 for no, so just a positive answer counts.
    bool AcceptsMidi() override { return CanDo("receiveVstMidiEvent") > 0; }
    int GetParameterCount() override { return effect_->numParams; }
    std::string GetParameterName(int index) override;
    std::string GetParameterText(int index) override;
    double GetParameter(int index) override;
    void SetParameter(int index, double value) override;
    std::vector<uint8_t> GetState() override;
    bool SetState(std::span<const uint8_t> state) override;
    YEditorSize GetEditorSize() override;
    bool OpenEditor(void* parentWindow) override;
    void CloseEditor() override;
    void IdleEditor() override;
    bool SendKey(char16_t character, int16_t virtualKey, bool down) override;

protected:
    /// Answers the plug-in, once it has been created.
    virtual intptr_t Answer(Vst2::HostOpcode opcode, int32_t index, intptr_t value, void* pointer, float option);

private:
    // Static because the plug-in takes a plain C function pointer; the object is found again
    // through the effect.
    static intptr_t Callback(Vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* pointer,
                             float option);
    Vst2::VstTimeInfo* DescribeTime();

    void Activate() override;
    void Deactivate() override;
    void ProcessBlock(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi) override;

    // Created by the plug-in's entry point and given up with the Close opcode, not deleted here.
    Vst2::AEffect* effect_;
    Vst2::VstTimeInfo time_{};
    // Kept between blocks so that its memory is reused.
    std::vector<Vst2::VstMidiEvent> events_;
    Vst2::YVstEventBlock eventBlock_;
};
} // namespace host
