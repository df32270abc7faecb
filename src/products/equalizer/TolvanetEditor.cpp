#include "products/equalizer/TolvanetEditor.h"

#include "plugin/core/editor/YEditorContext.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"

TolvanetEditor::TolvanetEditor(YEditorContext& context)
    : YProductEditor(context), analyzer_(context.GetEffectAs<TolvanetAudioEffectPlugin>().GetAnalyzer())
{
}

void TolvanetEditor::DestroyControls(YControl&)
{
    analyzer_.SetDisplay(nullptr);
}

void TolvanetEditor::OnIdle()
{
    analyzer_.UpdateDisplay();
}
