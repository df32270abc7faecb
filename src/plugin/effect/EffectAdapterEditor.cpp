// The part of the effect adapter that keeps its editor up to date. The editor's contents are the shell's frame.

#include "core/diagnostics/EntryGuard.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"

void YAudioEffectPluginToAudioPluginAdapter::CreateEditorContents()
{
    editorMode_ = static_cast<int>(GetEditorMode());
}

void YAudioEffectPluginToAudioPluginAdapter::SetEditorOpen(bool shown)
{
    YAudioPlugin::SetEditorOpen(shown);
    if (!shown)
    {
        for (int index = 0; index < modulators_->GetCount(); ++index)
            CloseModulatorEditor(index);
        for (int index = 0; index < multiParameters_->GetCount(); ++index)
            CloseMultiParameterEditor(index);
    }

    {
        const YLockGuard guard(GetProcessingLock());
        rampSet_.editorShown = shown;
    }

    // A hidden editor hears nothing of the states that are loaded.
    if (shown && GetEditor() != nullptr)
        onEditorOutdated.Call({this});
}

void YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate()
{
    if (!IsEditorShown())
        return;

    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate", [this] { effect_.ProcessUpdate(); });
}

void YAudioEffectPluginToAudioPluginAdapter::CloseMultiParameterEditorsLater()
{
    if (!IsEditorShown() || multiParameters_->GetCount() == 0)
        return;
    onMultiParameterStateLoaded_.Post({this});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::PostEditorUpdate()
{
    if (!IsEditorShown())
        return;
    onEditorOutdated.Post({this});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::CloseModulatorEditor(int index)
{
    if (!IsEditorShown())
        return;
    onModulatorEditorClose.Post({{this}, index});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::PostModulationNotice(YEvent<>& notice)
{
    if (!IsEditorShown())
        return;
    notice.Post({this});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::UpdateModulationButtons()
{
    PostModulationNotice(onModulationButtonsOutdated);
}

void YAudioEffectPluginToAudioPluginAdapter::OnModulatorsEnabledAutomated()
{
    PostModulationNotice(onModulationButtonsOutdated);
}

void YAudioEffectPluginToAudioPluginAdapter::RefreshModulatorEditors(bool /*relayout*/)
{
    PostModulationNotice(onModulatorEditorsOutdated);
}

void YAudioEffectPluginToAudioPluginAdapter::CloseMultiParameterEditor(int index)
{
    if (!IsEditorShown())
        return;
    onMultiParameterEditorClose.Post({{this}, index});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::OnMultiParameterValueChanged(int index)
{
    if (!IsEditorShown())
        return;
    onMultiParameterValueChanged.Post({{this}, index});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::OnMultiParameterSettingChanged()
{
    PostModulationNotice(onMultiParameterEditorsOutdated);
}
