/*
 * Carries out the host's commands on an effect and keeps its parameters, stored state and derived
 * data in step. Commands arrive in Command(), which hands them to methods that mostly are virtual;
 * requests go back through the callback that Connect stored. A changed parameter, a loaded state
 * and random settings are taken in under the processing lock and counted, and
 * OnParametersChanged() then renews what follows from them.
 */
#include "plugin/core/effect/YPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/parameters/ParameterStorage.h"
#include "plugin/core/parameters/RandomizeParameter.h"
#include "plugin/core/parameters/YRandomPresetSource.h"

#include <algorithm>

namespace
{
// Takes the lock and lets it go again, which succeeds only once a block being processed has ended.
// It must be free before the deletion, because it may be the effect's own member ownLock_.
void WaitForRunningBlock(YSynchronizer& lock)
{
    const YLockGuard guard(lock);
}
} // namespace

std::int64_t YPlugin::Command(YPluginCommand command, const YCommandArguments& arguments)
{
    switch (command)
    {
    case YPluginCommand::Connect:
        hostObject_ = arguments[0].AsPointer<void>();
        hostCallback_ = reinterpret_cast<YPluginCallback>(arguments[1].AsInt());
        return PointerResult(this);
    case YPluginCommand::GetObject:
        return PointerResult(this);
    case YPluginCommand::GetDescription:
        return PointerResult(&description_);
    case YPluginCommand::Destroy:
        WaitForRunningBlock(*lock_);
        delete this;
        return 0;
    case YPluginCommand::HostConnected:
        OnHostConnected();
        return 0;
    case YPluginCommand::ParameterChanged:
        HandleParameterChange(IntegerArgument(arguments[0]));
        return 0;
    case YPluginCommand::CreateEditorControls:
        CreateEditorControls(*arguments[0].AsPointer<YControl>());
        return 0;
    case YPluginCommand::DestroyEditorControls:
        DestroyEditorControls(*arguments[0].AsPointer<YControl>());
        return 0;
    case YPluginCommand::Store:
        Store(*arguments[0].AsPointer<YXMLItem>());
        return 0;
    case YPluginCommand::Load:
        Load(*arguments[0].AsPointer<YXMLItem>());
        return 0;
    case YPluginCommand::Ping:
        return 0;
    case YPluginCommand::Randomize:
        Randomize(*arguments[0].AsPointer<const double>());
        return 0;
    default:
        return kUnknownCommand;
    }
}

void YPlugin::Share(YSynchronizer& lock, YRampSet& rampSet) noexcept
{
    lock_ = &lock;
    rampSet_ = &rampSet;
}

// An index out of range, such as -1 or 5 among 5 parameters, recomputes everything.
// OnParameterChanged() gets that index as it is, so overrides must bear it.
void YPlugin::HandleParameterChange(int index)
{
    const YLockGuard guard(*lock_);
    CountSettingsChange();
    OnParameterChanged(index);
    const auto parameters = description_.parameters;
    if (index < 0 || index >= std::ssize(parameters) || parameters[index].flags.updatesAll)
        OnParametersChanged();
}

// The relaxed load spares the exchange while nothing is pending. Five marks before a call lead to
// one recomputation here.
void YPlugin::ApplyPendingParameterChanges()
{
    // Cleared first, so that a change made meanwhile is not lost.
    if (parametersChanged_.load(std::memory_order_relaxed) && parametersChanged_.exchange(false))
        OnParametersChanged();
}

void YPlugin::CommitParameterValues()
{
    for (YParameterDescription& parameter : description_.parameters)
        parameter.real.Settle();
}

void YPlugin::Store(YXMLItem& item)
{
    const YLockGuard guard(*lock_);
    for (const YParameterDescription& parameter : description_.parameters)
        StoreParameter(item, parameter);
    SerializeCustom(YXMLArchive::Storing(item));
}

void YPlugin::Load(YXMLItem& item)
{
    const YLockGuard guard(*lock_);
    for (YParameterDescription& parameter : description_.parameters)
        LoadParameter(item, parameter);
    // Custom data is read after the parameters and before AfterLoad(), so a conversion there finds
    // both in place.
    SerializeCustom(YXMLArchive::Loading(item));
    FinishLoading();
}

void YPlugin::SerializeCustom(YXMLArchive)
{
}

namespace
{
/// Kept as a sorted list, so that each lookup is a binary search by the names' own comparison.
YAttributeList ToKeyList(std::vector<YString> keys)
{
    std::vector<YAttribute> attributes;
    attributes.reserve(keys.size());
    for (YString& key : keys)
        attributes.push_back({std::move(key), {}});
    return YAttributeList(std::move(attributes));
}
} // namespace

// Sorts the state's parameter keys into three cases: an own or former key is noted, a bare list
// index is passed over, and another one ends the search with true.
bool YPlugin::IsStateOfAnotherProduct(const YXMLItem& state) const
{
    // A list's index under its bare key is read but shows nothing: the states of every product once held lists so,
    // and another product may hold a number of its own under the same name.
    std::vector<YString> shown = GetFormerParameterKeys();
    std::vector<YString> listIndices;
    for (const YParameterDescription& parameter : description_.parameters)
        ListParameterKeys(parameter, shown, listIndices);
    const YAttributeList own = ToKeyList(shown);
    const YAttributeList indices = ToKeyList(std::move(listIndices));

    // Every state that an effect with parameters wrote holds them, so one that holds none of them, such as an empty
    // one, would only set them all to their defaults.
    bool holdsOwn = false;
    for (const YAttribute& attribute : state.GetAttributes())
    {
        if (!IsParameterKey(attribute.name))
            continue;
        if (own.Find(attribute.name) != nullptr)
            holdsOwn = true;
        else if (indices.Find(attribute.name) == nullptr)
            return true;
    }
    // An effect without keys of its own has nothing to miss, so a state without parameter keys is
    // not foreign to it.
    return !holdsOwn && own.GetCount() > 0;
}

void YPlugin::StoreGroup(int index, YXMLItem& item)
{
    const YLockGuard guard(*lock_);
    for (const YParameterDescription& parameter : GetGroup(index))
        StoreParameter(item, parameter, YParameterKey::WithoutNumber);
}

void YPlugin::LoadGroup(int index, YXMLItem& item)
{
    {
        const YLockGuard guard(*lock_);
        for (YParameterDescription& parameter : GetGroup(index))
            LoadParameter(item, parameter, YParameterKey::WithoutNumber);
        FinishLoading();
    }
    // Sent after the lock's scope, so that the host's handlers do not hold up blocks, provided
    // that the caller does not hold the re-entrant lock itself.
    SendHostRequest(YHostRequest::AllParametersChanged);
}

// Works in three steps: values under the lock, presets without it, then one recomputation under it
// again. Callers must not hold the lock, which would then stay held while preset files are read.
// Only an amount of exactly 1.0 reaches the presets; 0.99 does not.
void YPlugin::Randomize(double amount)
{
    {
        const YLockGuard guard(*lock_);
        for (YParameterDescription& parameter : description_.parameters)
        {
            RandomizeParameter(parameter, amount);
            // Heard at once, from the next block on.
            if (parameter.flags.randomizable)
                parameter.real.Settle();
        }
    }
    // Presets come from files, and the audio thread must not wait for those.
    if (amount == 1.0)
        RandomizeSpecialParameters();
    const YLockGuard guard(*lock_);
    CountSettingsChange();
    OnParametersChanged();
}

void YPlugin::RandomizeSpecialParameters()
{
    for (const YSpecialParameterDescription& special : description_.specialParameters)
    {
        if (YRandomGenerator::NextIndex(special.randomPresetDivisor) == 0 && special.presets)
            special.presets->LoadRandomPreset();
    }
}

void YPlugin::MakeTablesAhead()
{
    // std::get_if gives null for an object of another type, which is skipped; a generator pointer
    // that is held must not be null.
    const auto makeAhead = [](const YSpecialParameterDescription& special) {
        if (YSignalGenerator* const* generator = std::get_if<YSignalGenerator*>(&special.object))
            (*generator)->MakeTableAhead();
    };
    std::ranges::for_each(description_.specialParameters, makeAhead);
    for (const YSpecialParameterDescription* special : description_.specialParametersByReference)
        makeAhead(*special);
}

void YPlugin::RandomizeParameterPresets()
{
    for (const YParameterDescription& parameter : description_.parameters)
    {
        if (parameter.presets)
            parameter.presets->LoadRandomPreset();
    }
}

void YPlugin::SendHostRequest(YHostRequest request, int argument)
{
    // The host gets a pointer to this local, so it must read the argument before it returns.
    YCommandArguments arguments{YVariant::FromInt(argument)};
    if (hostCallback_ != nullptr)
        hostCallback_(hostObject_, static_cast<std::uint64_t>(request), &arguments);
}

void YPlugin::SetParameterEnabled(YParameterDescription& parameter, bool enabled)
{
    if (std::exchange(parameter.flags.enabled, enabled) != enabled)
        SendHostRequest(YHostRequest::AllParametersChanged);
}

std::span<YParameterDescription> YPlugin::GetGroup(int index) const
{
    if (index < 0 || index >= std::ssize(description_.parameters))
        return {};
    const auto rest = description_.parameters.subspan(index);
    // The search starts one record on, because the record at `index` may be a Group itself and
    // would end the span at once. With Groups at 0 and 3 of 5 records, index 0 gives records 0 to
    // 2 and index 3 gives 3 and 4.
    return {rest.begin(), std::ranges::find(rest.subspan(1), YParameterKind::Group, &YParameterDescription::kind)};
}

// Callers hold the lock. AfterLoad() comes first, so that older states are converted before
// anything is derived from them.
void YPlugin::FinishLoading()
{
    AfterLoad();
    CountSettingsChange();
    // The change is counted already, but deriving from the values and ending their ramps is left
    // to whoever asked for this.
    if (leavesLoadedUnderived_)
        return;
    OnParametersChanged();
    CommitParameterValues();
}
