// The synchronisation panel of YAudioPluginHostSync, apart from the model, which knows no control.

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueDegreesFrom01.h"

#include <algorithm>

namespace
{
/// Writes the panel's copy into the records, which the audio thread reads under `lock`: a setting that hosts see
/// through its handle, which tells the host of it, and any other directly.
void Store(YAudioPluginHostSync& sync, const YAudioPluginHostSync::PanelSettings& shown, YSynchronizer& lock,
           const YAudioPluginHostSync::HandleFinder& handles)
{
    // A handle's followers may read the records into the panel's copy before every setting has gone in.
    const YAudioPluginHostSync::PanelSettings settings = shown;
    // Writes one setting by whichever way is open. The finder may be empty, or may know no handle
    // for this record; both lead to the direct write. The handle is called without the lock being
    // taken here, since it reaches followers and the host, and only the direct write takes it.
    const auto store = [&](YAudioPluginHostSync::Parameter setting, double value) {
        YParameterDescription& record = sync.GetParameter(setting);
        if (YParameterHandle* const handle = handles ? handles(record) : nullptr)
            handle->SetValue(value);
        else
        {
            const YLockGuard guard(lock);
            record.SetEditorValue(value);
        }
    };
    {
        const YLockGuard guard(lock);
        // The switch lives behind a pointer in the record's group, which may be null; then there
        // is nothing to write.
        if (bool* const enabled = sync.GetParameter(YAudioPluginHostSync::kSwitch).group.enabled)
            *enabled = settings.enabled;
    }
    store(YAudioPluginHostSync::kLength, settings.length);
    store(YAudioPluginHostSync::kType, settings.type);
    // A phase record of another kind holds no phase to edit, so it is left untouched.
    if (sync.GetParameter(YAudioPluginHostSync::kPhase).kind == YParameterKind::Real)
        store(YAudioPluginHostSync::kPhase, settings.phase);
    {
        // Refresh() comes after the last store, so that it sees the new settings together, and
        // before onChange, so that the owner's handlers find its work done.
        const YLockGuard guard(lock);
        sync.Refresh();
    }
    // The owner's handlers may lay windows out, which never happens under the lock.
    sync.onChange.Fire();
}
} // namespace

void YAudioPluginHostSync::ReadPanelSettings(PanelSettings& settings, YSynchronizer& lock) const
{
    // One hold of the lock covers all four fields, so the copy cannot mix settings from before and
    // after another thread's locked write.
    const YLockGuard guard(lock);
    settings.enabled = enabled_;
    settings.length = std::clamp(parameters_[kLength].list.index, 0, kLengthCount - 1);
    // The copy holds only indices that the list has: with four types, an index of 7 reads as 3 and
    // one of -1 as 0. The record itself is not corrected. The list needs at least one entry for
    // these bounds to be valid.
    settings.type = std::clamp(parameters_[kType].list.index, 0, parameters_[kType].list.GetCount() - 1);
    settings.phase = GetPhase();
}

void YAudioPluginHostSync::FillSynchronizationPanel(YControl& panel, PanelSettings& settings, YSynchronizer& lock,
                                                    HandleFinder handles)
{
    // The copy is filled before any control is bound to it, so the controls start out with the
    // records' values.
    ReadPanelSettings(settings, lock);
    panel.SetCaption(TranslateText("Synchronization"), YCaptionType::Normal);
    panel.SetHelp(TranslateText(parameters_[kSwitch].help));

    // Any edit stores the whole copy, not just the setting that changed. The finder is captured by
    // value because the handlers run after this call has returned, whereas `settings` and `lock`
    // are held by reference and must outlive them.
    const auto changed = [this, &settings, &lock, handles = std::move(handles)] {
        Store(*this, settings, lock, handles);
    };
    // The button is bound to the copy's own switch, and its handler relies on that field holding
    // the new state when the click is reported.
    auto& enabled = panel.AddCaptionButton(
        std::make_unique<YCaptionButton>("enabled", YContent(YStdIcon::Enable), true, &settings.enabled));
    enabled.help = TranslateText("<name><img icon=enable> button</name> enables or disables to-host synchronization.");
    enabled.onClick.Connect(this, [changed, &panel, &settings] {
        // The store comes first, then the panel greys or frees its controls to match the switch.
        changed();
        panel.childrenEnabled = settings.enabled;
        panel.UpdateLayout();
    });
    // The click handler has not run yet, so the state at opening is applied here.
    panel.childrenEnabled = settings.enabled;

    // Makes a labelled switcher for a list setting, with names, help and label from its record.
    // Capturing by reference is enough, as it is called only within this function.
    const auto addSwitcher = [&](const char* name, Parameter setting, int& field) {
        const YParameterDescription& record = parameters_[setting];
        auto& switcher = panel.AddChild<YSwitcher>(name, std::make_unique<YValueList>(&field, record.list.names));
        switcher.SetHelp(TranslateText(record.help));
        switcher.onChange.Connect(this, changed);
        AddLabeledControl(panel, YContent(TranslateText(record.name)), switcher);
    };
    addSwitcher("synclength", kLength, settings.length);
    addSwitcher("synctype", kType, settings.type);
    if (HasPhase())
    {
        auto phase = std::make_unique<YValueDegreesFrom01>(&settings.phase);
        // The default comes from the record, so that it need not be repeated here.
        phase->SetDefault(parameters_[kPhase].real.defaultValue);
        auto& tracker = panel.AddChild<YTracker>("syncphase", std::move(phase));
        tracker.SetHelp(TranslateText(parameters_[kPhase].help));
        tracker.onChange.Connect(this, changed);
        AddLabeledControl(panel, YContent(TranslateText(parameters_[kPhase].name)), tracker);
    }
}
