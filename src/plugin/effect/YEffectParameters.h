#pragma once

#include "plugin/core/special/YSpecialParameterBlocks.h"

#include <vector>

class ParameterBase;
class YAutomationAdapter;
class YAudioPluginAutomation;
class YParameterView;
class YPlugin;

/// Publishes an effect's parameter records and special parameters as parameters of the plug-in.
class YEffectParameters
{
public:
    /// Adds the automation adapters to the plug-in, which owns them. Throws YException for a record of a kind that
    /// hosts cannot be shown.
    YEffectParameters(YAudioPluginAutomation& plugin, YPlugin& effect);

    YEffectParameters(const YEffectParameters&) = delete;
    YEffectParameters& operator=(const YEffectParameters&) = delete;

    /// For an effect that gives records by reference: the first is due before those go, the second when the new ones
    /// are there. The second numbers all parameters anew.
    void DestroyTemporary();
    void RebuildTemporary();

    /// The adapters of the special parameters, in their order: two instances of one effect list theirs alike.
    std::vector<YAutomationAdapter*> ListSpecialAdapters() const;

    /// Adds the decibels of `factor` to the effect's output gain. Returns false if it has none.
    bool ApplyGainFactor(double factor);

    // Editor; user-interface thread

    /// The panel that shows what hosts change, or null.
    void SetPanel(YParameterView* panel) noexcept { panel_ = panel; }

    /// Makes every adapter of the plug-in listen to its controls.
    void ConnectEditors();

    /// Tells the host the value of the record at that place in the effect's list.
    void SendToHost(int index);

    /// Tells the host of the settings that an editor has changed in the part that `edit` names of the special
    /// parameter at that place in the effect's list. Under the processing lock.
    void SendSpecialToHost(int special, const YSpecialEdit& edit);

private:
    /// Skips the records before `firstIndex`.
    void AddRecords(int firstIndex);
    void AddSpecialParameters();

    YAudioPluginAutomation& plugin_;
    YPlugin& effect_;
    YParameterView* panel_ = nullptr;
    std::vector<ParameterBase*> adapters_;                 ///< by record; null for one that hosts do not see
    std::vector<YSpecialParameterBlocks> specialAdapters_; ///< by special record
};
