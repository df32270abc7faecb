/*
 * Keeps the multiparameters of one plug-in together: moves their settings between places, stores
 * them, and runs the glides of switches and triggers. UpdateSwitches() lets these pick up their
 * values at the start of a host block and reports whether one glides. Process() then picks the
 * values up again and advances the glides for each sub-block, passing over the other
 * multiparameters.
 */
#include "plugin/modulators/YMultiParameterSet.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/modulators/SettingStorage.h"

YMultiParameterSet::YMultiParameterSet(YModulationOwner& owner, int count) : owner_(owner)
{
    for (int index = 0; index < count; ++index)
        multiParameters_.Emplace(owner, index);
}

void YMultiParameterSet::Reorder(int from, int to)
{
    {
        // Held from the first store to the last load, so that no block runs on settings that are
        // half moved.
        const YLockGuard guard(owner_.GetPlugin().GetProcessingLock());
        YList<YXMLItem> settings;
        for (YMultiParameter& multiParameter : multiParameters_)
            multiParameter.Serialize(YXMLArchive::Storing(settings.Emplace()));
        // Only the stored settings move; the objects keep their indices. Moving 0 to 2 turns A, B,
        // C into B, C, A, which are then loaded into places 0, 1 and 2. Each had to be stored
        // before the first load overwrites one.
        settings.Move(from, to);
        for (YMultiParameter& multiParameter : multiParameters_)
            multiParameter.Serialize(YXMLArchive::Loading(settings[multiParameter.GetIndex()]));
    }
    owner_.UpdateModulationButtons();
}

void YMultiParameterSet::ResolveTargets()
{
    for (YMultiParameter& multiParameter : multiParameters_)
        multiParameter.ResolveTargets();
}

void YMultiParameterSet::RecordLearnedChange(int parameterIndex, double position)
{
    for (YMultiParameter& multiParameter : multiParameters_)
        multiParameter.RecordLearnedChange(parameterIndex, position);
}

void YMultiParameterSet::Serialize(YXMLArchive settings)
{
    if (multiParameters_.IsEmpty())
        return;

    const YLockGuard guard(owner_.GetPlugin().GetProcessingLock());
    SerializeNumbered(settings.SubItem("MultiParameters"), "MultiParameter", multiParameters_);
}

void YMultiParameterSet::SetSampleRate(double sampleRate) noexcept
{
    for (YMultiParameter& multiParameter : multiParameters_)
        multiParameter.SetSampleRate(sampleRate);
}

void YMultiParameterSet::BeginHostBlock() noexcept
{
    for (YMultiParameter& multiParameter : multiParameters_)
        multiParameter.BeginHostBlock();
}

bool YMultiParameterSet::UpdateSwitches()
{
    bool isAnyGliding = false;
    for (YMultiParameter& multiParameter : multiParameters_)
    {
        if (multiParameter.IsSwitchOrTrigger())
        {
            // Comes before the question whether it glides, since a new value may start a glide.
            // The loop goes on after finding one, because the remaining switches still have to
            // follow their values.
            multiParameter.FollowValue();
            isAnyGliding = isAnyGliding || multiParameter.IsGliding();
        }
    }
    return isAnyGliding;
}

void YMultiParameterSet::Process(const YHostBlockCount& block)
{
    for (YMultiParameter& multiParameter : multiParameters_)
    {
        if (multiParameter.IsSwitchOrTrigger())
        {
            // The value may have changed since UpdateSwitches(). Following it before the step lets
            // this sub-block already glide towards the new one.
            multiParameter.FollowValue();
            multiParameter.AdvanceSwitch(block);
        }
    }
}
