/*
 * Lets the stereo expander's controls fill the panel and sets explicit columns for the depth
 * alone, of its six parameters.
 */
#include "products/stereoexpander/GulvaneEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/stereoexpander/GulvaneAudioEffectPlugin.h"

GulvaneEditor::GulvaneEditor(YEditorContext& context) : YProductEditor(context)
{
}

void GulvaneEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    layout.Set(GulvaneAudioEffectPlugin::kDepth, {.columns = {0, 3, 3}});
}
