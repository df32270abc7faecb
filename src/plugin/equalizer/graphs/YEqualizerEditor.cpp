#include "plugin/equalizer/graphs/YEqualizerEditor.h"

YEqualizerEditor::YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer)
    : YGraphEditor(parent, "EqEditor"), graphs_(equalizer), bandEditors_(equalizer, YValueControlKind::Tracker)
{
    graphs_.AttachToGraphEditor(*this);
    bandEditors_.AttachGraph(*this, graphs_.GetBandGraph());
}
