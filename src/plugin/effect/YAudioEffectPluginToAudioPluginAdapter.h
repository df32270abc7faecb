#pragma once

#include "core/events/EventParams.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YProductTraits.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/effect/YEffectParameters.h"
#include "plugin/effect/meters/YActivePresetMeters.h"
#include "plugin/effect/midi/YMIDIInput.h"
#include "plugin/effect/presets/YActivePresets.h"
#include "plugin/modulators/YModulationOwner.h"
#include "presets/YPresetTarget.h"

#include <span>
#include <vector>

class YEffectTwin;
class YModulatorSet;
class YMultiParameterSet;
class YPresetManager;

/// Turns a product's effect into a full plug-in. It owns the effect and, as far as the product's traits ask for them,
/// modulators, multiparameters, MIDI controllers and presets, and runs them all in their order.
///
/// Its *settings* are what a preset holds: those of the effect and of all these parts. Its *state* is the settings and
/// what a preset must not change, such as the channel mode and the bypass.
class YAudioEffectPluginToAudioPluginAdapter : public YAudioPlugin,
                                               public YEventTarget,
                                               protected YModulationOwner,
                                               private YPresetTarget
{
public:
    /// Creates the effect and all parameters. Throws YException if it cannot.
    explicit YAudioEffectPluginToAudioPluginAdapter(const YProductTraits& traits);
    ~YAudioEffectPluginToAudioPluginAdapter() override;

    /// Loads the user's default settings, or else the first active preset. Call it once, after construction.
    virtual void Initialize();

    // The parts. A pointer is null in a product without that feature; a set is then empty.

    const YProductTraits& GetTraits() const noexcept { return traits_; }
    YPluginHost& GetEffectHost() noexcept { return effectHost_; }
    YAudioEffectPlugin& GetEffect() const noexcept { return effect_; }
    YEffectParameters& GetEffectParameters() noexcept { return effectParameters_; }
    YModulatorSet& GetModulators() const noexcept { return *modulators_; }
    YMultiParameterSet& GetMultiParameters() const noexcept { return *multiParameters_; }
    YMIDIControllers* GetMIDIControllers() const noexcept { return midiControllers_.get(); }
    YPresetManager* GetPresets() const noexcept { return traits_.presets ? presets_.get() : nullptr; }
    YPresetStepper* GetPresetStepper() const noexcept { return presetStepper_.get(); }
    YMIDIInput& GetMIDIInput() noexcept { return midiEvents_; }
    YActivePresets& GetActivePresets() noexcept { return activePresets_; }
    YActivePresetMeters& GetMeters() noexcept { return meters_; }
    YRampSet& GetRampSet() override { return rampSet_; }

    // State and settings. Blocks are silent while these run, and a failure reaches the caller.

    void Store(YXMLArchive archive) override;
    bool IsStateOfAnotherProduct(const YXMLItem& state) const override;

    /// If one part fails, the others are still stored or loaded.
    void StoreSettings(YXMLArchive archive);

    /// Loads settings and tells the host all the new values.
    void LoadSettings(YXMLItem& settings);

    /// Applies an entry of the active presets and leaves the full editor. False if it is missing or damaged.
    bool LoadActivePreset(int index) noexcept;

    // Processing

    bool InitProcessing() override;

    /// The most samples between two steps of modulation or of an automation ramp, 1 to 2048. Any thread.
    int GetMaxLFOBlockSize() const;
    void SetMaxLFOBlockSize(int samples);

    /// Whether the stepped settings that moved since the last block are heard as a step, which the next block takes
    /// apart from what glides: joined by the effect's twin or its own chains, or at once. Where all of them are the
    /// effect's own and it hears none of them move (YAudioEffectPlugin::HearsStepOf(), YEffectTwin::HearsSteps()), the
    /// block glides what glides, as any block does, and the effect takes the steps with it. A switch that moves nothing
    /// heard by itself (YAutomationAdapter::HearsStepOf()), as a MIDI controller's, is no step alone; beside any other
    /// move, as in a reset, the twin joins the block. Under the processing lock.
    bool HearsSteppedChange() const noexcept;

    /// Clears all that the sound remembers, and lets the next block start at the present values without a ramp.
    /// This is the "Panic" button.
    void RestartProcessing();

    /// What the product plays, for JoinLoadedSettings(): the value of every parameter that a host sees, where it plays
    /// on, and none where it is at rest or not prepared. Under the processing lock.
    std::vector<double> GetPlayedValues() const;
    /// After settings were loaded or otherwise changed whole, as the randomizer changes them, with what the product
    /// played before (GetPlayedValues()): where it plays on in the format it was prepared for, the next block joins
    /// them as a host's change of every setting, from what it played; otherwise processing starts anew. An effect that
    /// loads meanwhile leaves what it loads underived (YPlugin::LeaveLoadedUnderived()).
    void JoinLoadedSettings(std::span<const double> played);

    int GetInputChannelCount() const override;
    int GetInputChannelCountForMode() const override;
    int GetOutputChannelCount() const override;
    int GetOutputChannelCountForMode() const override;
    int GetInputGroupCount() const override;

    bool ApplyGainFactor(double factor) override;
    void OnParametersChanged() override { effect_.OnParametersChanged(); }
    void OnRampTargets() override;

    /// Also offers the change to the modulators and multiparameters that are learning.
    void SendAutomationToHost(int id, double value01) override;

    // MIDI

    void ProcessNote(const YMIDINoteEvent& note) override;
    void ProcessAftertouch(YMIDITime time, int channel, int key, double pressure) override;
    void ProcessPitchBend(YMIDITime time, int channel, double value) override;
    bool ProcessMIDIController(YMIDITime time, int channel, int controller, double value) override;

    // Editor

    /// SetBypass() for the editor's button, which the host must hear of.
    void SetBypassAndTellHost(bool bypass);

    void SetEditorOpen(bool shown) override;

    /// The "MIDI settings" window over the MIDI controllers, which the editor's frame owns.
    class ControllerEditor;

    /// Asks for one of the parameters, grouped by the parts of their names; -1 if the user cancels.
    [[nodiscard]] int SelectParameter(YControl* parent, int current);

    /// Lets the effect follow its editor, whose own idle work is the frame's.
    void ProcessUpdate() override;

    /// Posted, while the editor is shown, after every InitProcessing(): the format may be another, and since loading
    /// and randomising end with one, so may any setting.
    YEvent<> onEditorOutdated;

    // The modulators' notices, posted to the user-interface thread, since a host may load a state on any thread.

    /// A modulator's editor must go: it is about to learn.
    YEvent<YOnItemParams<int>> onModulatorEditorClose;

    /// Learning has started or ended, or the buttons' switches have changed.
    YEvent<> onModulationButtonsOutdated;

    /// A host has changed a setting of a modulator.
    YEvent<> onModulatorEditorsOutdated;

    /// A multiparameter's editor must go: it is about to learn, or a state was loaded.
    YEvent<YOnItemParams<int>> onMultiParameterEditorClose;

    /// A host has changed the value of a multiparameter.
    YEvent<YOnItemParams<int>> onMultiParameterValueChanged;

    /// A host has changed a target's range or a switch time of a multiparameter.
    YEvent<> onMultiParameterEditorsOutdated;

protected:
    /// A subclass calls it before it destroys anything. The caller holds no lock.
    void StopPresetSteps();

    /// Takes the editor mode that the panel is built in. A subclass then fills the window.
    void CreateEditorContents() override;

    int GetEffectLatency() const override { return effect_.GetLatency(); }
    int GetTailLength() const override { return effect_.GetTailLength(); }
    void StartFromPresentSettings() override;
    void PreProcess(int frames) override;
    /// Also while a twin fades the old settings into the new ones.
    bool MovesSettingsInBlock() const noexcept override;
    void PrepareForProcessingOnce(int frames) override;
    void WriteParameter(YAutomationAdapter& adapter, int index, double value01, bool silent) override;
    void Process(const float* const* inputs, float* const* outputs, int frames) override;
    void PostProcess(int frames) override;

private:
    YAudioPlugin& GetPlugin() override { return *this; }
    void CloseModulatorEditor(int index) override;
    void UpdateModulationButtons() override;
    void OnModulatorsEnabledAutomated() override;
    void RefreshModulatorEditors(bool relayout) override;
    void CloseMultiParameterEditor(int index) override;
    void OnMultiParameterValueChanged(int index) override;
    void OnMultiParameterSettingChanged() override;
    void PostModulationNotice(YEvent<>& notice);
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    YAudioEffectPlugin& AdoptEffect();
    void ConnectEffectHost();
    void RebuildAutomationAdapters();
    void UpdateMaxBufferSize();
    bool InitProcessing_LockedPart();
    /// Before a block: where a stepped parameter has moved since the last, the block joins the old settings to the new
    /// ones through the effect's twin, or the effect joins its chains itself; else it takes the settings at once.
    void TakeStepsWithWhatMovedBeside();
    /// Loads the effect's own settings; where `played` holds what it played, as JoinLoadedSettings() takes it, it
    /// derives nothing from them yet.
    void LoadEffect(YXMLItem& settings, std::span<const double> played);
    /// Ends every ramp and the interpolation, so that the block plays the settings as they stand.
    void TakeSettingsAtOnce();

    void PostEditorUpdate();
    void CloseMultiParameterEditorsLater();
    void SerializeChannelMode(YXMLArchive archive);

    // The parts publish their parameters as they are built, so hosts rely on this order.
    const YProductTraits traits_;
    YRampSet rampSet_;
    YPluginHost effectHost_;
    YAudioEffectPlugin& effect_;
    YEffectParameters effectParameters_;
    const std::unique_ptr<YEffectTwin> twin_; ///< null for an effect that copies no running state
    /// A host moved a switch, a choice or a count that the twin does not follow since the last block started.
    bool untrackedStep_ = false;
    const std::unique_ptr<YModulatorSet> modulators_;
    const std::unique_ptr<YMultiParameterSet> multiParameters_;
    const std::unique_ptr<YMIDIControllers> midiControllers_;
    const std::unique_ptr<YPresetManager> presets_; ///< in every product, since every state has its position
    const std::unique_ptr<YPresetStepper> presetStepper_;
    YMIDIInput midiEvents_{midiControllers_.get(), presetStepper_.get()};
    YActivePresets activePresets_;
    YActivePresetMeters meters_;
    int editorMode_ = 0; ///< a YEditorMode

    /// A host may load a state on any thread, and the windows belong to the user-interface thread.
    YEvent<> onMultiParameterStateLoaded_;

    // Under the processing lock
    bool effectPrepared_ = false;
    bool atRest_ = true;              ///< nothing has been processed since the effect was last prepared
    YProcessingSettings preparedFor_; ///< the processing options of the last preparation
    bool blockUnderWay_ = false;      ///< from PreProcess() to PostProcess(); a block that throws leaves it set
    int blockFrames_ = 0;             ///< of the block under way, at the processing rate, until its first sub-block
    int maxEffectBlockSize_ = 1;
    int maxLFOBlockSize_ = 32; ///< the samples between two steps of modulation or of an automation ramp
};
