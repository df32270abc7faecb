/*
 * Turns the records that an effect describes into automation adapters, which the plug-in owns
 * while this code keeps plain pointers to them by record index. Records held in place come first
 * and last as long as the effect; those given by reference follow and can be replaced while the
 * plug-in lives. For that, DestroyTemporary() drops their adapters and RebuildTemporary() adds new
 * ones, both under the processing lock. Edits from the editor go the other way, from a record's
 * index through its adapter to the host.
 */
#include "plugin/effect/YEffectParameters.h"

#include "dsp/signal/generator/YSignalGeneratorPresets.h"
#include "plugin/core/automation/ParameterBase.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/YRandomPresetSource.h"
#include "plugin/core/special/SpecialParameterAdapters.h"

#include <algorithm>
#include <cmath>

namespace
{
// Owns its preset list but only refers to the generator, which must outlive it.
class RandomGeneratorPresets final : public YRandomPresetSource
{
public:
    explicit RandomGeneratorPresets(YSignalGenerator& generator) : presets_(generator) {}

    void LoadRandomPreset() override { presets_.GetManager().RandomizeFromPresets(); }

private:
    YSignalGeneratorPresets presets_;
};

/// The records in place, then those given by reference.
template <typename Record>
std::vector<Record*> Collect(std::span<Record> inPlace, const std::vector<Record*>& byReference, bool withReferences)
{
    std::vector<Record*> records;
    // The order gives each record its index: with 10 in place and 3 by reference, the latter are
    // 10 to 12. Other methods tell the two sorts apart by that boundary.
    for (Record& record : inPlace)
        records.push_back(&record);
    if (withReferences)
        records.insert(records.end(), byReference.begin(), byReference.end());
    return records;
}
} // namespace

YEffectParameters::YEffectParameters(YAudioPluginAutomation& plugin, YPlugin& effect) : plugin_(plugin), effect_(effect)
{
    // The adapters receive the address of panel_, not its value, so a panel set later reaches them
    // without a rebuild. This object must therefore stay where it is.
    AddRecords(0);
    AddSpecialParameters();
}

void YEffectParameters::AddRecords(int firstIndex)
{
    const YPluginDescription& list = effect_.GetDescription();
    const auto records = Collect(list.parameters, list.parametersByReference, list.hasParametersByReference);
    // New places start as null and stay so for records without an adapter, while pointers below
    // the old size are kept.
    adapters_.resize(records.size());

    YString groupTitle;
    // The walk starts at 0 even when only later records are added, because a group opened earlier
    // may still apply. With firstIndex 10, a group at record 8 still gives its title to record 10
    // unless something ends it or opens another.
    for (int index = 0; index < std::ssize(records); ++index)
    {
        YParameterDescription& record = *records[index];
        // Tested before the automatable flag, so a record that hosts do not see can still end a
        // group.
        if (record.flags.endsGroup)
            groupTitle = {};
        if (!record.flags.automatable)
            continue;
        if (record.kind == YParameterKind::Group)
            groupTitle = record.name;
        if (index < firstIndex)
            continue;

        if (std::unique_ptr<ParameterBase> adapter = ParameterBase::Create(effect_, record, index, &panel_))
        {
            adapter->groupTitle = groupTitle;
            adapter->temporary = index >= std::ssize(list.parameters);
            adapters_[index] = &plugin_.AddAutomationAdapter(std::move(adapter));
        }
    }
}

void YEffectParameters::AddSpecialParameters()
{
    const YPluginDescription& list = effect_.GetDescription();
    const bool temporary = list.hasParametersByReference;
    const auto records = Collect(list.specialParameters, list.specialParametersByReference, temporary);
    // Skips the records that already have adapters. The span is taken once, before the loop adds
    // to specialAdapters_.
    for (YSpecialParameterDescription* record : std::span(records).subspan(specialAdapters_.size()))
    {
        // The size before the push is this record's own place in the list.
        const YSpecialParameterView shown{.view = &panel_, .index = static_cast<int>(specialAdapters_.size())};
        specialAdapters_.push_back(AddSpecialParameterAdapters(plugin_, effect_, *record, temporary, shown));

        YSignalGenerator* const* const generator = std::get_if<YSignalGenerator*>(&record->object);
        // Presets that the record already has are kept, which also spares an in-place record a
        // second set after a rebuild.
        if (generator != nullptr && !record->presets)
            record->presets = std::make_shared<RandomGeneratorPresets>(**generator);
    }
}

void YEffectParameters::DestroyTemporary()
{
    const YLockGuard guard(plugin_.GetProcessingLock());
    // The pointers are dropped before the plug-in destroys their adapters, so none is left
    // dangling.
    adapters_.resize(effect_.GetDescription().parameters.size());
    // With records by reference every special parameter's adapters are temporary.
    if (effect_.GetDescription().hasParametersByReference)
        specialAdapters_.clear();
    plugin_.DestroyTemporaryAutomationAdapters();
}

void YEffectParameters::RebuildTemporary()
{
    const YLockGuard guard(plugin_.GetProcessingLock());
    // Also drops what an earlier request may have left, so that the size passed to AddRecords() is
    // the count of in-place records.
    DestroyTemporary();
    AddRecords(static_cast<int>(adapters_.size()));
    AddSpecialParameters();
    plugin_.NumberParameters();
}

bool YEffectParameters::ApplyGainFactor(double factor)
{
    const YLockGuard guard(plugin_.GetProcessingLock());
    const std::span records = effect_.GetDescription().parameters;
    const auto gain = std::ranges::find_if(records, [](const auto& record) { return record.flags.outputGain; });
    if (gain == records.end())
        return false;

    // The value is in decibels: a factor of 2 adds about 6.02 and 0.5 takes off as much. The
    // factor must be above 0 for a finite result, and ClampValue() then keeps the sum within the
    // record's range.
    if (gain->kind == YParameterKind::Real)
        gain->real.value += 20.0 * std::log10(factor);
    gain->ClampValue();
    return true;
}

std::vector<YAutomationAdapter*> YEffectParameters::ListSpecialAdapters() const
{
    // The plug-in owns these adapters, so the pointers hold only until DestroyTemporary() removes
    // them.
    std::vector<YAutomationAdapter*> adapters;
    for (const YSpecialParameterBlocks& blocks : specialAdapters_)
        adapters.insert(adapters.end(), blocks.GetAdapters().begin(), blocks.GetAdapters().end());
    return adapters;
}

void YEffectParameters::ConnectEditors()
{
    for (YAutomationAdapter* const adapter : plugin_.GetAutomationAdapters())
        adapter->ConnectEditor();
}

void YEffectParameters::SendSpecialToHost(int special, const YSpecialEdit& edit)
{
    if (special >= 0 && special < std::ssize(specialAdapters_))
        specialAdapters_[special].SendEdits(edit);
}

void YEffectParameters::SendToHost(int index)
{
    const YLockGuard guard(plugin_.GetProcessingLock());
    // Records without an adapter are passed over, so an editor may send any record's index without
    // knowing whether hosts see it.
    if (index >= 0 && index < std::ssize(adapters_) && adapters_[index] != nullptr)
        adapters_[index]->SendAllAutomation();
}
