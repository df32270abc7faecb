#pragma once

#include "core/events/YEventTarget.h"
#include "core/threads/YLock.h"
#include "plugin/core/effect/EffectProtocol.h"
#include "plugin/core/effect/YPluginDescription.h"
#include "plugin/core/effect/YRampSet.h"

#include <atomic>
#include <vector>

class YControl;
class YXMLArchive;
class YXMLItem;

/// The base of every effect: its parameters, their storage, and the link to its host.
///
/// Whoever holds the plug-in lock (GetLock(), re-entrant) keeps blocks from being processed. Parameter changes,
/// state calls and processing come from different threads, and OnParameterChanged() and OnParametersChanged() often
/// run on the audio thread: they should resize or re-parse only what really changed.
class YPlugin : public YEventTarget
{
public:
    YPlugin() = default;
    YPlugin(const YPlugin&) = delete;
    YPlugin& operator=(const YPlugin&) = delete;

    /// The receiving end of the effect protocol. YPluginCommand::Destroy deletes the effect.
    virtual std::int64_t Command(YPluginCommand command, const YCommandArguments& arguments);

    YPluginDescription& GetDescription() noexcept { return description_; }
    const YPluginDescription& GetDescription() const noexcept { return description_; }
    YSynchronizer& GetLock() const noexcept { return *lock_; }
    YRampSet& GetRampSet() const noexcept { return *rampSet_; }

    /// Makes the effect use its adapter's processing lock and ramp set, which must outlive it.
    void Share(YSynchronizer& lock, YRampSet& rampSet) noexcept;

    /// Runs once the host has read the description.
    virtual void OnHostConnected() {}

    // Parameter changes

    virtual void OnParameterChanged(int /*index*/) {}

    /// Recomputes everything that follows from the parameters. May run before the effect is prepared.
    virtual void OnParametersChanged() {}

    /// Calls OnParameterChanged(), and OnParametersChanged() too unless that parameter is known not to need it.
    void HandleParameterChange(int index);

    /// Asks for one OnParametersChanged() before the next block, however many changes come until then. Any thread.
    void MarkParametersChanged() noexcept
    {
        CountSettingsChange();
        parametersChanged_ = true;
    }
    void ApplyPendingParameterChanges();

    /// Ends all ramps, so that the next block starts at the current values.
    virtual void CommitParameterValues();

    /// How many changes of the settings have reached the plug-in: of a parameter, a special one, or a whole state,
    /// loaded or randomised. It wraps round, which only a change of it tells. Any thread.
    std::uint32_t GetSettingsChangeCount() const noexcept { return settingsChanges_.load(std::memory_order_relaxed); }

    // Editor

    /// Adds the effect's own controls to the generic editor, which owns them.
    virtual void CreateEditorControls(YControl& /*container*/) {}

    /// Forgets those controls.
    virtual void DestroyEditorControls(YControl& /*container*/) {}

    // State

    /// Writes every parameter as an attribute, then calls SerializeCustom().
    virtual void Store(YXMLItem& item);

    /// Reads what Store() wrote and makes it heard, without a ramp.
    virtual void Load(YXMLItem& item);

    /// Stores or loads what the effect keeps beside its parameters, under the plug-in lock.
    virtual void SerializeCustom(YXMLArchive archive);

    /// Runs between reading and OnParametersChanged(): the place to convert older states.
    virtual void AfterLoad() {}

    /// Whether Load() leaves what it read underived, for whoever loads it to tell the effect of it: a state loaded
    /// while the effect plays reaches it as a host's change of every setting, from what it played, which the values
    /// read, heard at once and settled there, would have left already.
    void LeaveLoadedUnderived(bool leave) noexcept { leavesLoadedUnderived_ = leave; }
    bool LeavesLoadedUnderived() const noexcept { return leavesLoadedUnderived_; }

    /// Off the audio thread, under the plug-in lock, where the values of a state loaded while the effect plays reach it
    /// as a host's change: makes the table of each signal generator that they moved now (YSignalGenerator::
    /// MakeTableAhead()), which the next block would make before it plays, at a cost beyond what a short block lasts.
    /// That block plays alike.
    void MakeTablesAhead();

    /// Whether a state shows that another product wrote it: it holds a parameter that this effect neither has nor reads
    /// from older states, or, for an effect with parameters, none of them under the keys that this effect or its older
    /// versions write.
    bool IsStateOfAnotherProduct(const YXMLItem& state) const;

    /// The same for the group whose record is at `index`, under keys that fit every group of its layout.
    virtual void StoreGroup(int index, YXMLItem& item);
    virtual void LoadGroup(int index, YXMLItem& item);

    // Random settings

    /// See RandomizeParameter(). An amount of 1 takes the special parameters along.
    virtual void Randomize(double amount);
    virtual void RandomizeSpecialParameters();
    virtual void RandomizeParameterPresets();

    /// Tells the host something. Does nothing while none is connected.
    void SendHostRequest(YHostRequest request, int argument = 0);

protected:
    /// The parameter keys, besides those of the parameters, that older states hold and Load() still reads.
    virtual std::vector<YString> GetFormerParameterKeys() const { return {}; }

    /// Greys a parameter's control out or brings it back, telling the host if that is a change.
    void SetParameterEnabled(YParameterDescription& parameter, bool enabled);

    YPluginDescription description_;

private:
    std::span<YParameterDescription> GetGroup(int index) const;
    void FinishLoading();
    void CountSettingsChange() noexcept { settingsChanges_.fetch_add(1, std::memory_order_relaxed); }

    YPluginCallback hostCallback_ = nullptr;
    void* hostObject_ = nullptr;
    YLock ownLock_;
    YSynchronizer* lock_ = &ownLock_;
    YRampSet ownRampSet_;
    YRampSet* rampSet_ = &ownRampSet_;
    bool leavesLoadedUnderived_ = false;
    std::atomic<bool> parametersChanged_ = false;
    std::atomic<std::uint32_t> settingsChanges_ = 0;
};

/// The interface function of an effect class.
template <std::derived_from<YPlugin> Effect>
std::int64_t PluginInterface(void* object, std::uint64_t command, YCommandArguments* arguments)
{
    YPlugin* const plugin = object != nullptr ? static_cast<YPlugin*>(object) : new Effect;
    const YCommandArguments none;
    return plugin->Command(static_cast<YPluginCommand>(command), arguments != nullptr ? *arguments : none);
}
