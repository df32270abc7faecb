/*
 * Takes the modulation editor's panel layout and then sets columns for two parameters, after the
 * base call so that these settings come last.
 */
#include "products/vibrato/KestlinEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/vibrato/KestlinAudioEffectPlugin.h"

KestlinEditor::KestlinEditor(YEditorContext& context) : YModulationEditor(context)
{
}

void KestlinEditor::DescribePanel(YPanelLayout& layout) const
{
    YModulationEditor::DescribePanel(layout);
    layout.Set(KestlinAudioEffectPlugin::kDepth, {.columns = {0, 3, 3}});
    layout.Set(KestlinAudioEffectPlugin::kInvertTremolo, {.columns = {2, 3, 3}});
}
