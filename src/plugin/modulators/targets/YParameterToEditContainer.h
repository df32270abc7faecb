#pragma once

#include "core/containers/YList.h"
#include "core/events/YEventTarget.h"
#include "core/threads/YLockGuard.h"
#include "plugin/modulators/YModulationOwner.h"
#include "plugin/modulators/targets/YParameterToEdit.h"
#include "plugin/modulators/targets/YTargetGlide.h"

#include <atomic>
#include <functional>
#include <optional>

enum class YLearnMode
{
    Add,    ///< "Learn"
    Replace ///< "Clear & Learn"
};

/// The base of modulators and multiparameters: their list of targets, and learning it from what the user moves.
///
/// The list is never empty, and its first target keeps its address for life, because hosts automate its settings in
/// place; when it is removed, it takes over the contents of the second. Targets 2 to 4 come and go, so hosts get
/// stand-ins for their settings.
///
/// Hold GetLock() to use a target; the operations take it themselves.
/// Available for YLFOParameter and YMultiParameterParameter.
template <typename Target>
class YParameterToEditContainer : public YEventTarget
{
public:
    /// How many targets hosts can automate.
    static constexpr int kPublishedTargetCount = 4;

    YParameterToEditContainer(const YParameterToEditContainer&) = delete;
    YParameterToEditContainer& operator=(const YParameterToEditContainer&) = delete;

    YModulationOwner& GetOwner() const noexcept { return owner_; }

    /// The place among the plug-in's modulators or multiparameters, from 0.
    int GetIndex() const noexcept { return index_; }

    /// The plug-in's processing lock. Driving a parameter takes that anyway, so a second lock would guard nothing.
    YSynchronizer& GetLock() const;

    // The list

    int GetTargetCount() const noexcept { return targets_.GetCount(); }
    Target& GetTarget(int position) { return targets_[position]; }
    const Target& GetTarget(int position) const { return targets_[position]; }

    /// False while there is only the disabled target that a new object has.
    bool IsInUse() const;

    /// Both add a copy and return it. The position is clamped.
    Target& InsertTarget(int position, const Target& target);
    Target& AppendTarget(const Target& target);

    /// The only target is disabled instead. Throws YException for a position outside the list.
    void RemoveTarget(int position);

    /// Finds every target's parameter again by its name, and drops those that are gone.
    void ResolveTargets();

    // What hosts see of the targets

    /// The record behind the host parameter of one of the first four targets; see YParameterToEdit::SubValue.
    YParameterDescription& GetPublishedSubValue(int position, int subValue);

    /// Passes what hosts have changed on to targets 2 to 4.
    void ApplyTargetSubParameters();

    /// The other way round: call it after editing those targets, and before telling the host.
    void PublishTargetSubParameters();

    /// Tells the host the values of every published target setting. Without the lock, as the host may answer at
    /// once on this thread; user-interface thread only.
    void ReportTargetsToHost();

    // Changes of the settings while the targets are driven

    /// Called after every change of a setting that hosts see, on its thread and under the processing lock.
    void NoteSettingChanged() noexcept { settingChanged_ = true; }

    // Learning. Meanwhile no target is driven.

    bool IsLearning() const noexcept { return learning_; }

    /// User-interface thread only, as is StopLearning().
    void StartLearning(YLearnMode mode);

    /// Takes a change that started in the plug-in, on any thread. Does nothing unless learning.
    void RecordLearnedChange(int parameterIndex, double position);

    /// Keeps and enables the targets that are usable, and tells the host of them.
    void StopLearning();

protected:
    using TargetSerializer = std::function<void(Target& target, YXMLArchive element)>;

    YParameterToEditContainer(YModulationOwner& owner, int index);

    YAudioPluginAutomation& GetPlugin() const { return owner_.GetPlugin(); }

    virtual void CloseEditor() = 0;

    // The caller of these holds the lock.

    /// Leaves the first target alone, disabled and with the settings of a new one, shows the places after it as a new
    /// object does, and ends learning.
    void ResetTargets();
    void CopyTargetsFrom(const YParameterToEditContainer& source);
    void RemoveFurtherTargets();

    /// One "Parameter" element for each target. Older states have none, and one target in the element itself.
    void SerializeTargets(YXMLArchive archive, const TargetSerializer& serializeTarget);

    /// Sets the parameters of all active targets for a source of -1..1. While `glide` runs, each fades to that from
    /// where the settings before the change drive it, `formerSource` if the driver knows it and the same source if
    /// not, moved by the distance from there to where the target stood as the glide began.
    void DriveTargets(double source, const YTargetGlide* glide = nullptr, std::optional<double> formerSource = {});

    /// Once for each of the host's blocks, before its first piece: where a setting changed since the last one, the
    /// targets that are driven in it glide across it to where the settings now drive them. Returns whether a glide
    /// began.
    bool BeginGlideIfChanged() noexcept;

    /// Audio thread only; see YTargetGlide.
    YTargetGlide glide_;

    YList<Target> targets_;
    std::atomic<bool> learning_ = false;

private:
    bool settingChanged_ = false; ///< since the host's last block began

    struct StandIn
    {
        YParameterDescription description;
        double lastApplied = 0.0;
    };

    /// Shows and reads a position as the first target's parameter does.
    static YString ConvertTargetValueText(const YParameterDescription& setting, double& value, const YString& text);

    template <typename Visitor>
    void ForEachStandIn(Visitor visit);

    /// What hosts have set at the published places without a target, which drives nothing until one comes there: the
    /// element "VacantParameter<N>" for such a place N (2..4) that is not at its defaults. Loading follows the targets.
    void SerializeVacancies(YXMLArchive archive);

    template <typename Predicate>
    void KeepTargetsIf(Predicate keep);

    void LinkText(Target& target);

    YModulationOwner& owner_;
    int index_;
    std::array<std::array<StandIn, Target::kSubValueCount>, kPublishedTargetCount - 1> standIns_;

    // A target may point at its own settings, whose text would then ask for itself.
    bool isFormatting_ = false;
    bool isParsing_ = false;
};

extern template class YParameterToEditContainer<YLFOParameter>;
extern template class YParameterToEditContainer<YMultiParameterParameter>;
