#include "products/oscillator/BrindossEditor.h"

#include "core/text/Translation.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"

BrindossEditor::BrindossEditor(YEditorContext& context) : YProductEditor(context)
{
}

void BrindossEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}

void BrindossEditor::CreateControls(YControl& /*container*/)
{
    const YPluginParameters& panel = GetContext().GetParameterPanel();
    if (YControl* const shape = panel.GetSpecialControl(BrindossAudioEffectPlugin::kShapeIndex))
        shape->help = TranslateText("<name>Signal graph</name> defines oscillator shape.");
}
