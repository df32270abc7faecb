/*
 * Extends the standard product editor with one layout setting, the columns of Dry, addressed by
 * its parameter index.
 */
#include "products/noise/FelzarinEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/noise/FelzarinAudioEffectPlugin.h"

FelzarinEditor::FelzarinEditor(YEditorContext& context) : YProductEditor(context)
{
}

void FelzarinEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.Set(FelzarinAudioEffectPlugin::kDry, {.columns = {0, 2, 2}});
}
