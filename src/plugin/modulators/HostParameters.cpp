// The parameters that modulators and multiparameters show to hosts. Saved automation refers to them by number, and
// their numbers follow from the order in which they are added here and from their order keys: neither may change.

#include "plugin/core/automation/ParameterBaseCustom.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/special/ParameterADSR.h"
#include "plugin/core/special/ParameterSignalGenerator.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"

#include <functional>

namespace
{
constexpr int kCompositeKey = 5;
constexpr int kFurtherTargetKey = 71;
constexpr int kSyncKey = 75;
constexpr int kShapeDetailKey = 78;
constexpr double kSwitchOn = 0.5; ///< the least editor value of a switch that is on

/// Adds parameters under one prefix, and has `notice` run on the user-interface thread after a host changed one, and
/// `changed` at once, on the thread of the change.
struct Publisher
{
    YAudioPluginAutomation& plugin;
    YEventTarget& listener;
    YString prefix;
    std::function<void()> notice;
    std::function<void()> changed;

    Publisher WithNotice(std::function<void()> other) const
    {
        return {plugin, listener, prefix, std::move(other), changed};
    }

    ParameterBaseCustom& Add(YParameterDescription& setting, int orderKey) const
    {
        ParameterBaseCustom& parameter = ParameterBaseCustom::Create(plugin, setting, prefix, orderKey);
        if (notice)
            parameter.changeEvent.Connect(&listener, notice);
        if (changed)
            parameter.changeCallback.Connect(&listener, changed);
        return parameter;
    }

    ParameterBaseCustom& Add(YParameterDescription& setting) const { return Add(setting, setting.orderKey); }

    void AddAll(std::span<YParameterDescription* const> settings) const
    {
        for (YParameterDescription* setting : settings)
            Add(*setting);
    }

    template <typename Target>
    void AddFurtherTargets(YParameterToEditContainer<Target>& container) const
    {
        for (int position = 1; position < container.kPublishedTargetCount; ++position)
        {
            for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
                Add(container.GetPublishedSubValue(position, subValue), kFurtherTargetKey);
        }
    }

    template <template <typename> class Block, typename Value>
    void AddBlock(Value& value, YSpecialParameterBlocks& blocks, const char* name, int orderKey) const
    {
        auto& block = plugin.AddAutomationAdapter(std::make_unique<Block<ParameterSpecialBaseCustom<Value>>>(value));
        block.namePrefix = prefix;
        block.recordName = name;
        block.orderKey = orderKey;
        block.changeEvent.Connect(&listener, notice);
        if (changed)
            block.changeCallback.Connect(&listener, changed);
        blocks.Add(block);
    }
};

void PublishModulator(YLFO& modulator)
{
    YModulationOwner& owner = modulator.GetOwner();
    // Whatever a host changes may move the control value, which the targets then glide to.
    const Publisher quiet{
        owner.GetPlugin(), modulator, "LFO " + YString::FromInt(modulator.GetIndex() + 1), {}, [&modulator] {
            modulator.NoteSettingChanged();
        }};
    const Publisher shown = quiet.WithNotice([&owner] { owner.RefreshModulatorEditors(false); });
    const Publisher rate = quiet.WithNotice([&owner] { owner.RefreshModulatorEditors(true); });

    ParameterBaseCustom& enabled =
        quiet.WithNotice([&owner] { owner.OnModulatorsEnabledAutomated(); }).Add(modulator.enabled);
    // The editor's switch backs up what the modulator drives as it starts, and writes it back as it stops.
    enabled.storeFromEditor = [&modulator](double value) {
        const bool on = value >= kSwitchOn;
        if (on == modulator.enabled.IsOn())
            return false;
        modulator.SetEnabled(on);
        return true;
    };

    YLFOParameter& first = modulator.GetTarget(0);
    shown.Add(first.value, 0);
    shown.Add(first.maxValue, 3);
    shown.Add(first.range, 0);
    quiet.AddFurtherTargets(modulator);

    rate.Add(modulator.frequency);
    for (const auto setting :
         {YAudioPluginHostSync::kLength, YAudioPluginHostSync::kType, YAudioPluginHostSync::kPhase})
        rate.Add(modulator.sync.GetParameter(setting), kSyncKey);

    YSignalGenerator& shape = modulator.shape;
    YSpecialParameterBlocks& blocks = modulator.shapeParameters;
    shown.AddBlock<ParameterSignalGeneratorT>(shape, blocks, "Shape", kCompositeKey);
    shown.AddBlock<ParameterSignalGeneratorStepSequencerT>(shape, blocks, "Shape", kShapeDetailKey);
    shown.AddBlock<ParameterSignalGeneratorStepSequencerTypesT>(shape, blocks, "Shape", kShapeDetailKey);
    shown.AddBlock<ParameterSignalGeneratorTransformationsT>(shape, blocks, "Shape", kShapeDetailKey);

    shown.Add(modulator.sideChain);
    quiet.Add(modulator.automatedValue);
    shown.AddAll(modulator.follower.GetSettings());
    shown.AddAll(modulator.envelope.GetSettings());
    shown.AddBlock<ParameterADSRT>(modulator.envelope.adsr, modulator.adsrParameters, "Envelope", kCompositeKey);
    shown.AddAll(modulator.randomizer.GetSettings());
    shown.AddAll(modulator.pitch.GetSettings());
}

void PublishMultiParameter(YMultiParameter& multiParameter)
{
    YModulationOwner& owner = multiParameter.GetOwner();
    const int index = multiParameter.GetIndex();
    const Publisher value{
        owner.GetPlugin(), multiParameter, {}, [&owner, index] { owner.OnMultiParameterValueChanged(index); }};
    ParameterBaseCustom& shown = value.Add(multiParameter.value);
    shown.changeCallback.Connect(&multiParameter, [&multiParameter] { multiParameter.Apply(false); });
    shown.storeFromEditor = [&multiParameter](double edited) { return multiParameter.TakeEditedValue(edited); };

    constexpr int kSettingKey = 3;
    // A switch's stroke glides to where a setting that a host changed drives the targets.
    const Publisher settings{owner.GetPlugin(), multiParameter, multiParameter.value.name,
                             [&owner] { owner.OnMultiParameterSettingChanged(); },
                             [&multiParameter] { multiParameter.NoteSettingChanged(); }};
    for (int subValue = 0; subValue < YParameterToEdit::kSubValueCount; ++subValue)
        settings.Add(multiParameter.GetPublishedSubValue(0, subValue), kSettingKey);
    settings.Add(multiParameter.switchTime, kSettingKey);
    settings.AddFurtherTargets(multiParameter);
}
} // namespace

void YModulatorSet::CreateHostParameters()
{
    for (YLFO& modulator : modulators_)
        PublishModulator(modulator);
}

void YMultiParameterSet::CreateHostParameters()
{
    for (YMultiParameter& multiParameter : multiParameters_)
        PublishMultiParameter(multiParameter);
}
