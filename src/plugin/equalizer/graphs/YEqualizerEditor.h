#pragma once

#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "plugin/equalizer/graphs/YEqualizerGraphs.h"

/// A graph editor of its own for an equalizer, named "EqEditor": the response with its band points over 20 Hz ..
/// 20 kHz and -24 .. +24 dB, as a side-chain equalizer shows it. A right-click on a band opens its settings window.
/// It owns its graphs and that window. Its edits go through the handle of the equalizer's bands, and it repaints as
/// one of the handle's followers, whoever changed the bands.
///
///     YSpecialParameterHandle bands(lock, [&](const YSpecialEdit&) { follower.filter.equalizer.UpdateFilters(); });
///     auto& editor = panel.AddChild<YEqualizerEditor>(follower.filter.equalizer, bands);
///
/// The parent owns it; the equalizer and the handle outlive it. Its edits take the equalizer's lock, so give the
/// equalizer the lock that its processing holds, the handle's, before an editor shows it. GUI thread.
class YEqualizerEditor : public YGraphEditor
{
public:
    YEqualizerEditor(YControl* parent, YEqualizerProcessor& equalizer, YSpecialParameterHandle& bands);

    YEqualizerGraphs& GetGraphs() noexcept { return graphs_; }
    YEqualizerBandEditors& GetBandEditors() noexcept { return bandEditors_; }

private:
    YEqualizerGraphs graphs_;
    YEqualizerBandEditors bandEditors_; ///< closes the band window before the graphs go
};
