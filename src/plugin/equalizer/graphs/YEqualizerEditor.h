#pragma once

#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "plugin/equalizer/graphs/YEqualizerGraphs.h"

/// A graph editor of its own for an equalizer, named "EqEditor": the response with its band points over 20 Hz ..
/// 20 kHz and -24 .. +24 dB, as a side-chain equalizer shows it. A right-click on a band opens its settings window.
/// It owns its graphs and that window, and repaints whenever the equalizer's controls are refreshed, as after host
/// automation.
///
///     auto& editor = panel.AddChild<YEqualizerEditor>(follower.filter.equalizer);
///
/// The parent owns it; the equalizer outlives it. Its edits take the equalizer's lock, so give the equalizer the lock
/// that its processing holds before an editor shows it. GUI thread.
class YEqualizerEditor : public YGraphEditor
{
public:
    YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer);

    YEqualizerGraphs& GetGraphs() noexcept { return graphs_; }
    YEqualizerBandEditors& GetBandEditors() noexcept { return bandEditors_; }

private:
    YEqualizerGraphs graphs_;
    YEqualizerBandEditors bandEditors_; ///< closes the band window before the graphs go
};
