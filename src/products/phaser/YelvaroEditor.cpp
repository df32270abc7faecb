/*
 * Takes the modulation editor's panel as the base class lays it out, then makes the dry/wet
 * control bold with columns of its own.
 */
#include "products/phaser/YelvaroEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"

YelvaroEditor::YelvaroEditor(YEditorContext& context) : YModulationEditor(context)
{
}

void YelvaroEditor::DescribePanel(YPanelLayout& layout) const
{
    YModulationEditor::DescribePanel(layout);
    layout.Set(YelvaroAudioEffectPlugin::kDryWet, {.bold = true, .columns = {0, 3, 3}});
}
