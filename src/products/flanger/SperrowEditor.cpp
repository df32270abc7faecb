/*
 * Builds the flanger's panel from the shared modulation layout, then adjusts single parameters,
 * addressed by the effect's own indices.
 */
#include "products/flanger/SperrowEditor.h"

#include "plugin/core/editor/YPanelLayout.h"
#include "products/flanger/SperrowAudioEffectPlugin.h"

SperrowEditor::SperrowEditor(YEditorContext& context) : YModulationEditor(context)
{
}

void SperrowEditor::DescribePanel(YPanelLayout& layout) const
{
    // The shared layout comes first, so that the entries set below have the last word.
    YModulationEditor::DescribePanel(layout);
    using Effect = SperrowAudioEffectPlugin;
    layout.Set(Effect::kMode, {.bold = true, .columns = {0, 2, 2}});
    for (const int index : {Effect::kDepth, Effect::kRange, Effect::kFeedback})
        layout.Set(index, {.bold = true});
    layout.Set(Effect::kDelay, {.columns = {0, 3, 3}});
    layout.Set(Effect::kSaturation, {.shift = {0, -4, -4}});
}
