/*
 * Builds the editor in two steps: the graphs join it first, then the band graph's edits are routed
 * to the band editors.
 */
#include "plugin/equalizer/graphs/YEqualizerEditor.h"

YEqualizerEditor::YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer, YSpecialParameterHandle& bands)
    : YGraphEditor(parent, "EqEditor"), graphs_(equalizer), bandEditors_(equalizer, YValueControlKind::Tracker, bands)
{
    graphs_.AttachToGraphEditor(*this);
    bandEditors_.AttachGraph(*this, graphs_.GetBandGraph());
}
