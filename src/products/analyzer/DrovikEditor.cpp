#include "products/analyzer/DrovikEditor.h"

#include "plugin/core/editor/YEditorContext.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"

DrovikEditor::DrovikEditor(YEditorContext& context)
    : YProductEditor(context), analyzer_(context.GetEffectAs<DrovikAudioEffectPlugin>().GetAnalyzer())
{
}

void DrovikEditor::DestroyControls(YControl&)
{
    analyzer_.SetDisplay(nullptr);
}

void DrovikEditor::OnIdle()
{
    analyzer_.UpdateDisplay();
}
