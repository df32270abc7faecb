/*
 * Lays out the effect's panel: DescribePanel sets columns, frames and bold controls by the same
 * indices that the effect's parameter table uses, and what it does not set stays as the layout has
 * it.
 */
#include "products/utility/OrvanelEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/utility/OrvanelAudioEffectPlugin.h"

OrvanelEditor::OrvanelEditor(YEditorContext& context) : YProductEditor(context)
{
}

void OrvanelEditor::DescribePanel(YPanelLayout& layout) const
{
    using Effect = OrvanelAudioEffectPlugin;
    layout.SetGroup(Effect::kBasic, {.columns = {1, 3, 3}});
    for (const int index : {Effect::kVolume, Effect::kGain, Effect::kPanorama})
        layout.Set(index, {.bold = true});
    layout.Set(Effect::kInvertLeft, {.columns = {3, 3, 3}});
    layout.SetGroup(Effect::kDcBlocker, {.columns = {1, 1, 1}});
    layout.SetGroup(Effect::kDelay, {.framed = true});
    layout.SetGroup(Effect::kEnvelope, {.framed = true});
    layout.SetGroup(Effect::kExpression, {.framed = true, .columns = {1, 1, 1}});
    // This control gets columns of its own, beside the 1, 1, 1 of its group.
    layout.Set(Effect::kFormulaParameter1, {.columns = {0, 2, 2}});
}
