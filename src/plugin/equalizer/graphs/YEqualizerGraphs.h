#pragma once

#include "core/events/YEventTarget.h"
#include "gui/graphs/areas/YAreasGraph.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "plugin/equalizer/graphs/EqShapeGraph.h"
#include "plugin/equalizer/graphs/YAutoListenGraph.h"
#include "plugin/equalizer/graphs/YBandGraph.h"

class YGraphEditor;

/// Everything an equalizer shows in a graph editor: its band points, the auto-listen graph, its response curve (and a
/// second one for displays that compare two), its frequency areas, and the axes of frequency and gain.
///
///     YEqualizerGraphs graphs(equalizer);
///     graphs.AttachToGraphEditor(display);
///
/// The band graph's edits go to the equalizer's band editors (YEqualizerBandEditors::AttachGraph()), the one route of
/// every band edit. The owner keeps this object as long as the editor lives; the equalizer outlives both. GUI thread.
class YEqualizerGraphs : public YEventTarget
{
public:
    explicit YEqualizerGraphs(YEqualizerProcessor& equalizer);

    /// Adds the graphs to the editor, band points first so that they take the mouse first, and sets the editor's
    /// ranges, its value texts and axes (frequency across, gain up) and its help. Loads the point images once.
    void AttachToGraphEditor(YGraphEditor& editor);

    YBandGraph& GetBandGraph() noexcept { return bands_; }
    const YBandGraph& GetBandGraph() const noexcept { return bands_; }
    YAutoListenGraph& GetAutoListenGraph() noexcept { return listening_; }
    YEqualizerResponseGraph& GetResponse() noexcept { return response_; }
    YEqualizerResponseGraph& GetSecondResponse() noexcept { return secondResponse_; }
    YAreasGraphT<YValueFrequencyLog>& GetAreasGraph() noexcept { return areas_; }

    // Set before AttachToGraphEditor().
    bool showResponse = true;
    bool twoCurves = false; ///< both response curves show, each in a colour of its own

private:
    YBandGraph bands_;
    YAutoListenGraph listening_;
    YEqualizerResponseGraph response_;
    YEqualizerResponseGraph secondResponse_;
    YAreasGraphT<YValueFrequencyLog> areas_;
    YAxisRendererFrequencyLog frequencies_;
    YAxisRendererVolumedBValues gains_;
};
