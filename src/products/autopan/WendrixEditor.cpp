/*
 * Takes the panel that the modulation editors share, then sets the columns of the depth control,
 * after the base class so that its layout does not replace them.
 */
#include "products/autopan/WendrixEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/autopan/WendrixAudioEffectPlugin.h"

WendrixEditor::WendrixEditor(YEditorContext& context) : YModulationEditor(context)
{
}

void WendrixEditor::DescribePanel(YPanelLayout& layout) const
{
    YModulationEditor::DescribePanel(layout);
    layout.Set(WendrixAudioEffectPlugin::kDepth, {.columns = {0, 3, 3}});
}
