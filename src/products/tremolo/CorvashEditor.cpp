/*
 * Builds the tremolo's panel from the shared modulation layout first, then sets the depth's
 * columns on top of it.
 */
#include "products/tremolo/CorvashEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/tremolo/CorvashAudioEffectPlugin.h"

CorvashEditor::CorvashEditor(YEditorContext& context) : YModulationEditor(context)
{
}

void CorvashEditor::DescribePanel(YPanelLayout& layout) const
{
    YModulationEditor::DescribePanel(layout);
    layout.Set(CorvashAudioEffectPlugin::kDepth, {.columns = {0, 3, 3}});
}
