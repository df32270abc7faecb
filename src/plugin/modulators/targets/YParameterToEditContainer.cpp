#include "plugin/modulators/targets/YParameterToEditContainer.h"

#include "core/text/YStringFormatter.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/ReentryGuard.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>
#include <utility>
#include <vector>

template <typename Target>
YParameterToEditContainer<Target>::YParameterToEditContainer(YModulationOwner& owner, int index)
    : owner_(owner), index_(index)
{
    Target& first = targets_.Emplace();
    first.enabled = false;
    LinkText(first);

    for (int position = 1; position < kPublishedTargetCount; ++position)
    {
        for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
        {
            const YParameterDescription& model = first.GetSubValue(subValue);
            StandIn& standIn = standIns_[position - 1][subValue];
            standIn.description.SetReal({.name = FormatText("Parameter {0} ", position + 1) + model.name,
                                         .defaultValue = model.real.defaultValue,
                                         .text = ParameterTextPercent});
            standIn.lastApplied = model.real.defaultValue;
        }
    }
}

template <typename Target>
YSynchronizer& YParameterToEditContainer<Target>::GetLock() const
{
    return GetPlugin().GetProcessingLock();
}

// The list

template <typename Target>
bool YParameterToEditContainer<Target>::IsInUse() const
{
    const YLockGuard guard(GetLock());
    return targets_.GetCount() > 1 || targets_.First().enabled;
}

template <typename Target>
Target& YParameterToEditContainer<Target>::InsertTarget(int position, const Target& target)
{
    const YLockGuard guard(GetLock());
    // Host changes must reach their targets before positions shift; afterwards they would be
    // matched to the wrong target or overwritten by the publish below.
    ApplyTargetSubParameters();

    const bool becomesFirst = position <= 0;
    // The first object must stay where it is, so a new first target arrives by contents: with A, B
    // and X inserted at 0, a copy of A goes to position 1, then X is written over A, giving X, A,
    // B.
    auto added = std::make_unique<Target>(becomesFirst ? targets_.First() : target);
    LinkText(*added);
    const int place = targets_.InsertAt(std::max(position, 1), std::move(added));
    if (becomesFirst)
        targets_.First() = target;

    PublishTargetSubParameters();
    return targets_[becomesFirst ? 0 : place];
}

// InsertTarget() takes the same lock again, so it has to admit the thread that already holds it.
// With a count of at least 1, the new target never becomes the first.
template <typename Target>
Target& YParameterToEditContainer<Target>::AppendTarget(const Target& target)
{
    const YLockGuard guard(GetLock());
    return InsertTarget(targets_.GetCount(), target);
}

template <typename Target>
void YParameterToEditContainer<Target>::RemoveTarget(int position)
{
    const YLockGuard guard(GetLock());
    ApplyTargetSubParameters();

    // With A, B, C, removing position 0 takes B out of the list and copies it over A, leaving B, C
    // in which the object at position 0 is still the same.
    if (position != 0)
        targets_.RemoveAt(position);
    else if (targets_.GetCount() > 1)
        targets_.First() = *targets_.TakeAt(1);
    else
        targets_.First().enabled = false;

    PublishTargetSubParameters();
}

template <typename Target>
template <typename Predicate>
void YParameterToEditContainer<Target>::KeepTargetsIf(Predicate keep)
{
    for (int position = 0; position < targets_.GetCount();)
    {
        if (keep(targets_[position]))
        {
            ++position;
            continue;
        }

        // Read before the removal, which only disables a sole target and leaves it in the list;
        // without the return below, the loop would test that target forever.
        const bool isOnlyTarget = targets_.GetCount() == 1;
        RemoveTarget(position);
        if (isOnlyTarget)
            return;
    }
}

template <typename Target>
void YParameterToEditContainer<Target>::ResolveTargets()
{
    const YLockGuard guard(GetLock());
    KeepTargetsIf([&plugin = GetPlugin()](Target& target) {
        target.parameterIndex = plugin.GetParameterIndexByName(target.parameterName);
        if (target.parameterIndex >= 0)
            return true;

        // A sole target outlives its rejection, so it is pointed at parameter 0 rather than left
        // with a negative index.
        target.parameterIndex = 0;
        target.parameterName = plugin.GetParameterID(0);
        return false;
    });
}

template <typename Target>
void YParameterToEditContainer<Target>::RemoveFurtherTargets()
{
    while (targets_.GetCount() > 1)
        targets_.RemoveAt(targets_.GetCount() - 1);
}

template <typename Target>
void YParameterToEditContainer<Target>::ResetTargets()
{
    RemoveFurtherTargets();
    // In place, as hosts hold its settings; a copy keeps their links to hosts, controls and texts.
    targets_.First() = Target();
    targets_.First().enabled = false;
    PublishTargetSubParameters();
    learning_ = false;
}

template <typename Target>
void YParameterToEditContainer<Target>::CopyTargetsFrom(const YParameterToEditContainer& source)
{
    RemoveFurtherTargets();
    targets_.First() = source.targets_.First();
    for (int position = 1; position < source.targets_.GetCount(); ++position)
        LinkText(targets_.Emplace(source.targets_[position]));
    PublishTargetSubParameters();
    learning_ = source.IsLearning();
}

template <typename Target>
void YParameterToEditContainer<Target>::SerializeTargets(YXMLArchive archive, const TargetSerializer& serializeTarget)
{
    const YString elementName = "Parameter";
    YXMLItem& item = archive.GetItem();
    if (archive.IsStoring())
    {
        ApplyTargetSubParameters();
        item.RemoveNamedSubItems(elementName);
        for (Target& target : targets_)
            serializeTarget(target, archive.For(item.AddSubItem(elementName)));
        SerializeVacancies(archive);
        return;
    }

    // The list changes only once every target has been read.
    YList<Target> stored;
    for (YXMLItem& element : item.SubItems(elementName))
        serializeTarget(stored.Emplace(), archive.For(element));
    // Without any "Parameter" element, the archive's own item is read as one target, starting from
    // a copy of the current first one.
    if (stored.IsEmpty())
        serializeTarget(stored.Emplace(targets_.First()), archive);

    RemoveFurtherTargets();
    targets_.First() = *stored.TakeAt(0);
    for (Target& target : stored)
        LinkText(target);
    targets_.AddAll(std::move(stored));
    // Must precede the vacancies: publishing resets the places without a target to their defaults
    // and would wipe what is loaded for them.
    PublishTargetSubParameters();
    SerializeVacancies(archive);
}

template <typename Target>
void YParameterToEditContainer<Target>::SerializeVacancies(YXMLArchive archive)
{
    const auto elementName = [](int position) { return "VacantParameter" + YString::FromInt(position + 1); };
    YXMLItem& item = archive.GetItem();
    // Clears all three places, also those that hold a target now, whose old element would
    // otherwise remain.
    for (int position = 1; archive.IsStoring() && position < kPublishedTargetCount; ++position)
        item.RemoveNamedSubItems(elementName(position));

    for (int position = std::max(targets_.GetCount(), 1); position < kPublishedTargetCount; ++position)
    {
        const std::optional<YXMLArchive> element = archive.OptionalSubItem(elementName(position));
        if (!element)
            continue;

        for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
        {
            StandIn& standIn = standIns_[position - 1][subValue];
            SerializeSetting(*element, targets_.First().GetSubValue(subValue).name, standIn.description);
            standIn.lastApplied = standIn.description.real.value;
        }
        // A place whose settings are all at their defaults, which are not stored, is left out.
        if (archive.IsStoring() && element->GetItem().GetAttributes().IsEmpty())
            element->GetItem().Remove();
    }
}

template <typename Target>
void YParameterToEditContainer<Target>::DriveTargets(double source, const YTargetGlide* glide,
                                                     std::optional<double> formerSource)
{
    YAudioPluginAutomation& plugin = GetPlugin();
    const bool gliding = glide != nullptr && glide->IsGliding();

    // By position, because an effect may answer a change by renumbering its parameters, which can remove targets.
    for (int position = 0; position < targets_.GetCount(); ++position)
    {
        Target& target = targets_[position];
        if (!target.IsActive())
            continue;
        double driven = target.MapSource(source, targets_.First());
        if (gliding)
        {
            // Without a former source, the former drive equals the new one, and the glide only
            // covers the gap between that and the parameter's present value.
            const double former = formerSource ? target.MapSource(*formerSource, targets_.First()) : driven;
            // Measured once, before SetParameter() below moves the parameter, and kept in the
            // target for the later pieces of the block.
            if (glide->IsStarting())
                target.glideDistance = plugin.GetParameter(target.parameterIndex) - former;
            // A former drive of 0.2 with the parameter at 0.3 gives a distance of 0.1. If the new
            // drive is 0.7 and 0.75 remains, the result is 0.7 + (0.3 - 0.7) * 0.75 = 0.4; with 0
            // remaining it is 0.7. The clamp is needed because the former drive can move on while
            // the distance stays, so their sum may leave 0..1.
            driven = std::clamp(driven + (former + target.glideDistance - driven) * glide->GetRemaining(), 0.0, 1.0);
        }
        plugin.SetParameter(target.parameterIndex, driven);
    }
}

template <typename Target>
bool YParameterToEditContainer<Target>::BeginGlideIfChanged() noexcept
{
    // A setting that moves where the targets are driven would otherwise move them within the block's first piece.
    const bool changed = std::exchange(settingChanged_, false);
    // Called for unchanged blocks too, as this ends the previous block's glide.
    glide_.Begin(changed);
    return changed;
}

// What hosts see of the targets

template <typename Target>
YParameterDescription& YParameterToEditContainer<Target>::GetPublishedSubValue(int position, int subValue)
{
    // Position 3 reads standIns_[2]; position 4 or a negative one makes at() throw
    // std::out_of_range.
    return position == 0 ? targets_.First().GetSubValue(subValue) : standIns_.at(position - 1).at(subValue).description;
}

template <typename Target>
template <typename Visitor>
void YParameterToEditContainer<Target>::ForEachStandIn(Visitor visit)
{
    const YLockGuard guard(GetLock());
    for (int position = 1; position < std::min(kPublishedTargetCount, targets_.GetCount()); ++position)
    {
        for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
            visit(standIns_[position - 1][subValue], targets_[position].GetSubValue(subValue).real.value);
    }
}

template <typename Target>
void YParameterToEditContainer<Target>::ApplyTargetSubParameters()
{
    ForEachStandIn([](StandIn& standIn, double& setting) {
        // Only a value that differs from the last one exchanged is a host change. If both are 0.5
        // and the target was edited to 0.8, it keeps 0.8; if the host wrote 0.6, target and
        // lastApplied become 0.6.
        if (const double published = standIn.description.GetReal(); published != standIn.lastApplied)
            setting = standIn.lastApplied = published;
    });
}

template <typename Target>
void YParameterToEditContainer<Target>::PublishTargetSubParameters()
{
    ForEachStandIn(
        [](StandIn& standIn, double setting) { standIn.description.real.value = standIn.lastApplied = setting; });
    // A place without a target shows the settings of a new one, not those of one that has gone or moved up.
    const YLockGuard guard(GetLock());
    for (int position = std::max(targets_.GetCount(), 1); position < kPublishedTargetCount; ++position)
    {
        for (StandIn& standIn : standIns_[position - 1])
            standIn.description.real.value = standIn.lastApplied = standIn.description.real.defaultValue;
    }
}

template <typename Target>
void YParameterToEditContainer<Target>::LinkText(Target& target)
{
    for (YParameterDescription* setting : {&target.value, &target.maxValue})
    {
        setting->textFunction = ConvertTargetValueText;
        setting->textOwner = this;
    }
}

template <typename Target>
YString YParameterToEditContainer<Target>::ConvertTargetValueText(const YParameterDescription& setting, double& value,
                                                                  const YString& text)
{
    auto& self = static_cast<YParameterToEditContainer&>(*setting.textOwner);
    const YLockGuard guard(self.GetLock());
    // Formatting and parsing have a flag each, so one may run inside the other; only a conversion
    // nested in its own kind is caught. The lock above guards both flags.
    const ReentryGuard conversion(text.IsEmpty() ? self.isFormatting_ : self.isParsing_);
    const int index = self.targets_.First().parameterIndex;
    // A percentage ends the recursion, and also serves when the first target has no parameter.
    if (conversion.IsNested() || index < 0)
        return ParameterTextPercent(setting, value, text);

    // Empty text asks for the value as text; otherwise the text is parsed into value and the
    // result is empty.
    if (text.IsEmpty())
        return self.GetPlugin().GetParameterValueNameFrom01(index, value);
    value = self.GetPlugin().ParseParameterValueName(index, text);
    return {};
}

template <typename Target>
void YParameterToEditContainer<Target>::ReportTargetsToHost()
{
    std::vector<YAutomationAdapter*> adapters;
    for (int position = 0; position < kPublishedTargetCount; ++position)
    {
        for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
        {
            // Places without a target are reported as well, so the host learns that they are back
            // at their defaults; settings without an adapter are skipped.
            if (YAutomationAdapter* const adapter = GetPublishedSubValue(position, subValue).adapter)
                adapters.push_back(adapter);
        }
    }
    // In the order of the host's numbers.
    std::ranges::sort(adapters, {}, &YAutomationAdapter::GetFirstID);
    for (YAutomationAdapter* const adapter : adapters)
        adapter->SendAutomation(0);
}

// Learning

template <typename Target>
void YParameterToEditContainer<Target>::StartLearning(YLearnMode mode)
{
    CloseEditor();
    {
        const YLockGuard guard(GetLock());
        if (mode == YLearnMode::Replace)
            RemoveFurtherTargets();
        for (Target& target : targets_)
        {
            target.learnedMinimum = Target::kNoPosition;
            target.learnedMaximum = Target::kNoPosition;
            target.isLearnPlaceholder = mode == YLearnMode::Replace;
        }
        learning_ = true;
    }
    owner_.UpdateModulationButtons();
}

template <typename Target>
void YParameterToEditContainer<Target>::RecordLearnedChange(int parameterIndex, double position)
{
    const YLockGuard guard(GetLock());
    // Checked under the lock, so no change is recorded once StopLearning() has cleared the flag.
    if (!IsLearning())
        return;

    ApplyTargetSubParameters();
    const int known = targets_.IndexOfIf([=](const Target& target) { return target.parameterIndex == parameterIndex; });
    Target& target = known >= 0 ? targets_[known] : AppendTarget({});
    // A target can match by index yet lack the name by which ResolveTargets() finds its parameter
    // again, so it is assigned too.
    if (known < 0 || target.parameterName.IsEmpty())
        target.AssignParameter(GetPlugin(), parameterIndex);
    target.Learn(position);
    PublishTargetSubParameters();
}

template <typename Target>
void YParameterToEditContainer<Target>::StopLearning()
{
    {
        const YLockGuard guard(GetLock());
        learning_ = false;
        // A recorded target is switched on; one that was not touched keeps whatever the user had set.
        KeepTargetsIf([](Target& target) {
            if (!target.SurvivesLearning())
                return false;
            target.enabled = target.enabled || target.HasLearned();
            return true;
        });
        PublishTargetSubParameters();
    }
    ReportTargetsToHost();
    owner_.UpdateModulationButtons();
}

// The member definitions are only in this source file, so a further target type needs its own line
// here.
template class YParameterToEditContainer<YLFOParameter>;
template class YParameterToEditContainer<YMultiParameterParameter>;
