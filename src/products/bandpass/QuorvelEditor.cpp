/*
 * Passes its context on to the shared product editor and adds only a panel layout, in which
 * kDryWet is bold.
 */
#include "products/bandpass/QuorvelEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/bandpass/Quorvel2AudioEffectPlugin.h"

QuorvelEditor::QuorvelEditor(YEditorContext& context) : YProductEditor(context)
{
}

void QuorvelEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
    layout.Set(Quorvel2AudioEffectPlugin::kDryWet, {.bold = true, .columns = {0, 2, 2}});
}
