#pragma once

#include "gui/graphs/areas/YAreasGraph.h"
#include "plugin/equalizer/YFrequencyAreas.h"

// The equalizer's state keeps its areas in YFrequencyAreas; its display draws them with an areas graph, which the
// areas editor edits. Both take the same XML, so each copy is one round through it. The graph's lock is taken; the
// caller holds whatever guards `areas`.

/// After loading a state: the graph shows the areas.
void CopyAreasToGraph(YFrequencyAreas& areas, YAreasGraphT<YValueFrequencyLog>& graph);

/// After an edit in the graph: the state keeps it, every number in the range of its control.
void CopyAreasFromGraph(YAreasGraphT<YValueFrequencyLog>& graph, YFrequencyAreas& areas);
