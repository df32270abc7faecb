#include "plugin/equalizer/graphs/YEqualizerEditor.h"

#include "core/diagnostics/EntryGuard.h"

YEqualizerEditor::YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer)
    : YGraphEditor(parent, "EqEditor"), graphs_(equalizer), bandEditors_(equalizer, YValueControlKind::Tracker)
{
    graphs_.AttachToGraphEditor(*this);
    // The band editors repaint their graph with every refresh of the equalizer's controls.
    bandEditors_.graph = this;
    graphs_.GetBandGraph().onPointRightClicked.Connect(this, [this](const YOnItemParams<int>& click) {
        GuardEntry("OpenBandWindow", [&] { bandEditors_.ShowBandWindow(click.item, true); });
    });
}
