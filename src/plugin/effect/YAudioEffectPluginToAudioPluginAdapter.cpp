// The effect adapter's life and its MIDI input. Its blocks, its storage and its editor have files of their own.

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/effect/BusNames.h"
#include "plugin/effect/YEffectTwin.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/effect/presets/YPresetStepper.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "presets/YPresetManager.h"

namespace
{
// The value a new plug-in starts with. Store() replaces it with the version of a loaded state and
// later writes back whatever is held then.
constexpr int kStateVersion = 0x00070A00;

// Publishes the set's parameters at once, while the adapter's initializer list is still running,
// so they come before those of any part built later. With a count of 0 the set still exists, and
// callers can use it without a null check.
template <typename Set>
std::unique_ptr<Set> CreateSet(YModulationOwner& owner, int count)
{
    auto set = std::make_unique<Set>(owner, count);
    set->CreateHostParameters();
    return set;
}

// The arguments are evaluated even where the part is not wanted, so whatever they dereference,
// such as the preset manager for the stepper, must already exist.
template <typename Part, typename... Arguments>
std::unique_ptr<Part> CreateIf(bool wanted, Arguments&&... arguments)
{
    return wanted ? std::make_unique<Part>(std::forward<Arguments>(arguments)...) : nullptr;
}
} // namespace

// Members are built in the order of their declaration in the class, and several initializers rely
// on it: the twin needs the effect and its parameters, and the stepper needs the preset manager.
YAudioEffectPluginToAudioPluginAdapter::YAudioEffectPluginToAudioPluginAdapter(const YProductTraits& traits)
    : traits_(traits),
      effectHost_(traits.name, traits.effectInterface),
      effect_(AdoptEffect()),
      effectParameters_(*this, effect_),
      twin_(YEffectTwin::CreateFor(traits, effect_, effectParameters_, GetProcessingLock())),
      modulators_(CreateSet<YModulatorSet>(*this, traits.modulatorCount)),
      multiParameters_(CreateSet<YMultiParameterSet>(*this, traits.multiparameterCount)),
      midiControllers_(CreateIf<YMIDIControllers>(traits.midiControllers, *this)),
      presets_(std::make_unique<YPresetManager>(traits.name, static_cast<YPresetTarget&>(*this))),
      presetStepper_(CreateIf<YPresetStepper>(traits.presets, *this, *presets_, YMIDIControllers::kOrderKey))
{
    const YPluginDescription& description = effect_.GetDescription();
    productName = traits.name;
    makerName = kMakerName;
    defaultEditorSize = {traits.editorWidth, traits.editorHeight};
    buses = MakeBusLayout(description.inputBusCount, !traits.stereoOnly && YPluginConfiguration::GetSurround());
    // Modulators and multiparameters need the host's tempo and position even where the effect
    // itself ignores them.
    hostSync = description.followsHostTempo || traits.modulatorCount > 0 || traits.multiparameterCount > 0;
    // Presets count here because the preset stepper, which exists under the same trait, is fed
    // from the MIDI input.
    midiInput = description.midiProcessor != nullptr || traits.midiControllers || traits.modulatorCount > 0 ||
                traits.presets || traits.slots;

    // Numbering waits until all parts have added their parameters, and the effect's requests are
    // connected only now because their handlers use those parts. UpdateMaxBufferSize() is called
    // once by hand, since the connection reports only later changes.
    NumberParameters();
    ConnectEffectHost();
    UpdateMaxBufferSize();
    onEditorOutdated.Connect(this, [this] { GuardEntry("InitProcessingGUI", [this] { effect_.PrepareGUI(); }); });
    onMultiParameterStateLoaded_.Connect(this, [this] {
        for (int index = 0; index < multiParameters_->GetCount(); ++index)
            CloseMultiParameterEditor(index);
    });
}

YAudioEffectPluginToAudioPluginAdapter::~YAudioEffectPluginToAudioPluginAdapter()
{
    // The stepper and the editor go first, while all that they use still exists.
    StopPresetSteps();
    DestroyEditor();
    DisconnectFromEvents();
    // The base class owns the adapters and would outlive the effect and the other members here, to
    // which the adapters refer. They are therefore destroyed before those members.
    ClearAutomationAdapters();
}

void YAudioEffectPluginToAudioPluginAdapter::Initialize()
{
    // The guard keeps a preset file that cannot be read from stopping the rest of the start.
    if (traits_.presets)
        GuardEntry("YAudioPlugin::LoadPresetFile", [this] { LoadPresetFile(presets_->GetStore().GetStorePath()); });
    // The effect reads this value through the pointer in the ramp set, so it is set before any
    // settings are loaded.
    editorMode_ = static_cast<int>(GetEditorMode());

    const bool hasDefaultSettings = LoadDefaultSettings();
    if (!traits_.activePresets)
        return;

    // The list is read even if default settings were found, since the user can still choose from
    // it. Only applying its first entry depends on their absence, and with an empty list that call
    // returns false and the constructed values stay.
    activePresets_.ReadActivePresetsFile(productName);
    if (!hasDefaultSettings)
        LoadActivePreset(0);
}

// Runs inside the initializer list, before the members declared after effect_ are built. It may
// take the address of editorMode_, but must not read or write its value yet.
YAudioEffectPlugin& YAudioEffectPluginToAudioPluginAdapter::AdoptEffect()
{
    auto* const effect = dynamic_cast<YAudioEffectPlugin*>(&effectHost_.GetPluginObject());
    if (effect == nullptr)
        ThrowError("Error creating plugin.");

    rampSet_.stateVersion = kStateVersion;
    rampSet_.editorMode = &editorMode_;
    effect->Share(GetProcessingLock(), rampSet_);
    return *effect;
}

void YAudioEffectPluginToAudioPluginAdapter::ConnectEffectHost()
{
    const YPluginDescription& description = effect_.GetDescription();
    if (description.midiProcessor != nullptr)
        AddChild(*description.midiProcessor);

    effectHost_.On(YHostRequest::MaxBlockSizeChanged).Connect(this, [this] { UpdateMaxBufferSize(); });
    if (twin_)
        effectHost_.On(YHostRequest::RoomToCopy).Connect(this, [this] { twin_->ReserveToCopy(); });
    // The remaining requests matter only where records can come and go. The effect asks for
    // destruction while its old records still exist, and for a rebuild once the new ones are
    // there.
    if (!description.hasParametersByReference)
        return;

    effectHost_.On(YHostRequest::DestroyTemporaryParameters).Connect(this, [this] {
        effectParameters_.DestroyTemporary();
    });
    effectHost_.On(YHostRequest::RebuildParameters).Connect(this, [this] { RebuildAutomationAdapters(); });
    effectHost_.On(YHostRequest::ConnectEditors).Connect(this, [this] { effectParameters_.ConnectEditors(); });
}

void YAudioEffectPluginToAudioPluginAdapter::RebuildAutomationAdapters()
{
    {
        // One lock spans the rebuild and the resolving, so no block meets a modulator,
        // multiparameter or MIDI controller that still points to a destroyed adapter.
        // RebuildTemporary() and DestroyTemporary() take the same lock again on this thread, so it
        // has to be recursive.
        const YLockGuard guard(GetProcessingLock());
        effectParameters_.RebuildTemporary();
        // Targets are looked up only after the rebuild, which replaces adapters and numbers the
        // parameters anew.
        modulators_->ResolveTargets();
        multiParameters_->ResolveTargets();
        if (midiControllers_)
            midiControllers_->ResolveTargets();
    }
    // Connecting concerns the editor's controls, so it waits until the lock is released and blocks
    // can run again.
    effectParameters_.ConnectEditors();
}

void YAudioEffectPluginToAudioPluginAdapter::StopPresetSteps()
{
    // The guard matters because the destructor calls this too. After a subclass's own call it runs
    // a second time.
    if (presetStepper_)
        GuardEntry("YPresetStepper::Stop", [this] { presetStepper_->Stop(); });
}

void YAudioEffectPluginToAudioPluginAdapter::SendAutomationToHost(int id, double value01)
{
    YAudioPlugin::SendAutomationToHost(id, value01);
    modulators_->RecordLearnedChange(id, value01);
    multiParameters_->RecordLearnedChange(id, value01);
}

bool YAudioEffectPluginToAudioPluginAdapter::ApplyGainFactor(double factor)
{
    const bool applied = effectParameters_.ApplyGainFactor(factor);
    // A factor of 1 adds 0 dB, so the editor has nothing new to show, yet the result still tells
    // the caller that the effect has an output gain.
    if (applied && factor != 1.0)
        PostEditorUpdate();
    return applied;
}

void YAudioEffectPluginToAudioPluginAdapter::ProcessNote(const YMIDINoteEvent& note)
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessNote", [&] {
        YAudioPlugin::ProcessNote(note);
        midiEvents_.OnNote(note);
    });
}

void YAudioEffectPluginToAudioPluginAdapter::ProcessAftertouch(YMIDITime time, int channel, int key, double pressure)
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessAftertouch", [&] {
        YAudioPlugin::ProcessAftertouch(time, channel, key, pressure);
        // Aftertouch goes on as one more controller number. The key is dropped, so all keys of a
        // channel act as a single source.
        midiEvents_.OnController(channel, kMIDISourceAftertouch, pressure);
    });
}

void YAudioEffectPluginToAudioPluginAdapter::ProcessPitchBend(YMIDITime time, int channel, double value)
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessPitchBend", [&] {
        YAudioPlugin::ProcessPitchBend(time, channel, value);
        midiEvents_.OnPitchBend(channel, value);
    });
}

bool YAudioEffectPluginToAudioPluginAdapter::ProcessMIDIController(YMIDITime time, int channel, int controller,
                                                                   double value)
{
    return GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessMIDIController", true, [&] {
        const bool used = YAudioPlugin::ProcessMIDIController(time, channel, controller, value);
        midiEvents_.OnController(channel, controller, value);
        // With MIDI controllers or a preset stepper every controller counts as used, even one that
        // the base class ignored.
        return used || midiControllers_ || presetStepper_;
    });
}

void YAudioEffectPluginToAudioPluginAdapter::SetBypassAndTellHost(bool bypass)
{
    SetBypass(bypass);
    // There may be no host interface; the bypass then changes without a notice.
    if (YAudioPluginAdapter* const host = GetHostInterface())
        host->SendBypassAutomation(bypass);
}
