#include "plugin/equalizer/graphs/YEqualizerEditor.h"

YEqualizerEditor::YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer)
    : YGraphEditor(parent, "EqEditor"), graphs_(equalizer)
{
    graphs_.AttachToGraphEditor(*this);
    equalizer.onRefreshControls.Connect(this, [this] { InvalidateAll(); });
}
