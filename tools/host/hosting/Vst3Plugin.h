#pragma once

#include "host/hosting/HostedPlugin.h"
#include "host/hosting/Vst3HostObjects.h"
#include "plugin/hosts/vst3/YReference.h"

#include <optional>

namespace host
{
/// Hosts a plug-in whose component is also its edit controller.
class Vst3Plugin : public HostedPlugin, public Lent<Vst3::IComponentHandler>
{
public:
    /// Creates the factory's first audio class.
    explicit Vst3Plugin(Vst3::IPluginFactory& factory);
    ~Vst3Plugin() override;

    Vst3::IComponent& GetComponent() noexcept { return *component_; }
    Vst3::IAudioProcessor& GetProcessor() noexcept { return *processor_; }
    Vst3::IEditController& GetController() noexcept { return *controller_; }

    /// Sends a value to any parameter, such as the bypass, with a block of no frames.
    void SendChange(Vst3::ParamID id, double value);

    /// Puts a point into a parameter's queue for the next block, at `sampleOffset` in it, as a host's automation does.
    void AddPoint(Vst3::ParamID id, double value, int32_t sampleOffset);

    /// What a host's reset to defaults sets, as the plug-in describes the parameter.
    double GetParameterDefault(int index) const { return parameters_.at(index).defaultNormalizedValue; }

    /// The text of any value, as a host shows one that the parameter does not hold, such as its default.
    std::string GetParameterTextOf(int index, double value);

    /// The value that a text stands for, as a host reads what its user typed.
    double GetParameterValueOf(int index, const std::string& text);

    std::string GetName() override { return name_; }
    int GetInputCount() override;
    int GetOutputCount() override;
    int GetLatency() override;
    bool AcceptsMidi() override;
    int GetParameterCount() override { return static_cast<int>(parameters_.size()); }
    std::string GetParameterName(int index) override;
    std::string GetParameterText(int index) override;
    double GetParameter(int index) override;
    void SetParameter(int index, double value) override;
    std::vector<uint8_t> GetState() override;
    bool SetState(std::span<const uint8_t> state) override;
    YEditorSize GetEditorSize() override;
    bool OpenEditor(void* parentWindow) override;
    void CloseEditor() override;
    void ResizeEditor(YEditorSize size) override;
    bool SendKey(char16_t character, int16_t virtualKey, bool down) override;

    // IComponentHandler
    Vst3::Result beginEdit(Vst3::ParamID /*id*/) override { return Vst3::kResultOk; }
    Vst3::Result performEdit(Vst3::ParamID id, double value) override;
    Vst3::Result endEdit(Vst3::ParamID /*id*/) override { return Vst3::kResultOk; }
    Vst3::Result restartComponent(int32_t flags) override;

private:
    class Frame : public Lent<Vst3::IPlugFrame>
    {
    public:
        explicit Frame(HostedPlugin& plugin) : plugin_(plugin) {}

        Vst3::Result resizeView(Vst3::IPlugView* view, Vst3::ViewRect* size) override;

    private:
        HostedPlugin& plugin_;
    };

    /// Made when first needed, and released when the editor closes. Throws if there is none.
    Vst3::IPlugView& GetView();

    void CreateComponent(Vst3::IPluginFactory& factory);
    void ListParameters();

    /// The channel count of each audio bus.
    std::vector<int> ListBuses(Vst3::BusDirection direction);
    void Translate(const MidiMessage& message, EventList& events, ParameterChanges& changes);
    Vst3::ProcessContext DescribeTime() const;

    void Activate() override;
    void Deactivate() override;
    void ProcessBlock(float** inputs, float** outputs, int frames, std::span<const MidiMessage> midi) override;

    Application application_;
    std::string name_;
    Vst3::YReference<Vst3::IComponent> component_;
    Vst3::YReference<Vst3::IAudioProcessor> processor_;
    Vst3::YReference<Vst3::IEditController> controller_;
    Vst3::YReference<Vst3::IMidiMapping> midiMapping_;
    std::optional<ParameterChanges> points_; ///< for the next block
    Frame frame_{*this};
    Vst3::YReference<Vst3::IPlugView> view_;
    std::vector<Vst3::ParameterInfo> parameters_;
    std::vector<Vst3::AudioBusBuffers> inputBuses_;
    std::vector<Vst3::AudioBusBuffers> outputBuses_;
};
} // namespace host
