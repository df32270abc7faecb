#include "products/oscillator/BrindossEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"

BrindossEditor::BrindossEditor(YEditorContext& context) : YProductEditor(context)
{
}

void BrindossEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}
