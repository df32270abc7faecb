#pragma once

#include "plugin/hosts/YPluginInstance.h"
#include "plugin/hosts/vst3/Vst3Interfaces.h"
#include "plugin/hosts/vst3/YControllerValues.h"
#include "plugin/hosts/vst3/YVst3Buses.h"

/// Connects one plug-in to a VST 3 host, as component, audio processor and edit controller in one object.
/// It starts with one reference and deletes itself with the last.
///
/// The host sees the plug-in's visible parameters under their own numbers, then the bypass, then one parameter for
/// each MIDI controller, because that is the only way in which this interface delivers controllers. The controller
/// answers what the host has set through it until the processor has taken that in from its queue (YControllerValues).
class YAudioPluginVST3Adapter final : public Vst3::IComponent,
                                      public Vst3::IAudioProcessor,
                                      public Vst3::IEditController,
                                      public Vst3::IMidiMapping,
                                      public Vst3::IConnectionPoint,
                                      private YAudioPluginAdapter
{
public:
    using Result = Vst3::Result;
    using ParamID = Vst3::ParamID;

    static constexpr ParamID kBypassId = 32767;
    static constexpr ParamID kFirstControllerId = 10000;

    /// Throws if the plug-in cannot be created.
    explicit YAudioPluginVST3Adapter(const YProductEntry& product);

    // FUnknown
    Result queryInterface(const Vst3::Uid* id, void** object) override;
    uint32_t addRef() override;
    uint32_t release() override;

    // Component and controller alike
    Result initialize(Vst3::FUnknown* context) override;
    Result terminate() override;
    Result setState(Vst3::IBStream* stream) override;
    Result getState(Vst3::IBStream* stream) override;

    // IComponent
    Result getControllerClassId(Vst3::Uid* /*classId*/) override { return Vst3::kResultFalse; }
    Result setIoMode(int32_t /*mode*/) override { return Vst3::kNotImplemented; }
    int32_t getBusCount(Vst3::MediaType media, Vst3::BusDirection direction) override;
    Result getBusInfo(Vst3::MediaType media, Vst3::BusDirection direction, int32_t index, Vst3::BusInfo* info) override;
    Result getRoutingInfo(Vst3::RoutingInfo*, Vst3::RoutingInfo*) override { return Vst3::kNotImplemented; }
    Result activateBus(Vst3::MediaType media, Vst3::BusDirection direction, int32_t index, Vst3::Bool active) override;
    Result setActive(Vst3::Bool active) override;

    // IAudioProcessor
    Result setBusArrangements(Vst3::SpeakerArrangement* inputs, int32_t inputCount, Vst3::SpeakerArrangement* outputs,
                              int32_t outputCount) override;
    Result getBusArrangement(Vst3::BusDirection direction, int32_t index,
                             Vst3::SpeakerArrangement* arrangement) override;
    Result canProcessSampleSize(Vst3::SampleSize size) override;
    uint32_t getLatencySamples() override;
    Result setupProcessing(Vst3::ProcessSetup* setup) override;
    Result setProcessing(Vst3::Bool /*processing*/) override { return Vst3::kResultOk; }
    Result process(Vst3::ProcessData* data) override;
    uint32_t getTailSamples() override;

    // IEditController. It has no values of its own: the plug-in takes the host's changes in process().
    Result setComponentState(Vst3::IBStream* /*stream*/) override { return Vst3::kResultOk; }
    int32_t getParameterCount() override;
    Result getParameterInfo(int32_t index, Vst3::ParameterInfo* info) override;
    Result getParamStringByValue(ParamID id, double value, Vst3::String128 text) override;
    Result getParamValueByString(ParamID id, const char16_t* text, double* value) override;
    double normalizedParamToPlain(ParamID /*id*/, double value) override { return value; }
    double plainParamToNormalized(ParamID /*id*/, double value) override { return value; }
    double getParamNormalized(ParamID id) override;
    Result setParamNormalized(ParamID id, double value) override;
    Result setComponentHandler(Vst3::IComponentHandler* handler) override;
    Vst3::IPlugView* createView(const char* name) override;

    // IMidiMapping
    Result getMidiControllerAssignment(int32_t bus, int16_t channel, int16_t controller, ParamID* id) override;

    // IConnectionPoint. Hosts connect component and controller, which here have nothing to tell each other.
    Result connect(Vst3::IConnectionPoint* other) override;
    Result disconnect(Vst3::IConnectionPoint* other) override;
    Result notify(Vst3::FUnknown* message) override;

private:
    class YEditor;

    static constexpr size_t kExpectedMidiOutput = 256;

    ~YAudioPluginVST3Adapter() = default;

    // YAudioPluginAdapter
    void SendAutomation(int id, double value01) override;
    void SendBypassAutomation(bool bypass) override;
    void GenerateMIDIEvent(int sampleOffset, const YMIDIMessage& message) override;
    void ReportLatency() override;
    bool ChangeEditorSize(YEditorSize size) override;

    YAudioPlugin& Plugin() const noexcept { return instance_.GetPlugin(); }
    static bool IsControllerId(ParamID id) noexcept;
    bool IsKnownId(ParamID id) const noexcept;
    static bool IsOn(double value) noexcept { return value > 0.5; }
    Vst3::ParameterInfo DescribeParameter(int index) const;

    /// The place of a known id among the controller's values: the parameters, the bypass, then the controllers.
    int GetValueSlot(ParamID id) const noexcept;

    void DeliverInput(const Vst3::ProcessData& data);
    void ApplyParameterChange(YHostInput::Delivery& delivery, ParamID id, double value);
    void ProcessAudio(const Vst3::ProcessData& data);

    std::atomic<uint32_t> references_ = 1;
    bool initialized_ = false;
    std::atomic<bool> activating_ = false;
    std::atomic<Vst3::IComponentHandler*> handler_ = nullptr; ///< borrowed, as is the peer
    Vst3::IConnectionPoint* peer_ = nullptr;
    YEditor* attachedView_ = nullptr;
    YVst3Buses buses_;
    YHandoverQueue<Vst3::Event> midiOutput_{kExpectedMidiOutput};
    YPluginInstance instance_;
    YControllerValues controllerValues_;
};
