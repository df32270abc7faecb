#pragma once

#include "gui/graphs/areas/YAreasGraph.h"
#include "plugin/equalizer/YFrequencyAreas.h"

// The equalizer keeps its areas in YFrequencyAreas, which alone reads and writes them, in the state and in area sets;
// its display draws them with an areas graph, which the areas editor edits. The two are copied field by field. The
// graph's lock is taken; the caller holds whatever guards `areas`.

/// After loading a state or an area set: the graph shows the areas.
void CopyAreasToGraph(const YFrequencyAreas& areas, YAreasGraphT<YValueFrequencyLog>& graph);

/// After an edit in the graph: the state keeps it, every number in the range of its control.
void CopyAreasFromGraph(YAreasGraphT<YValueFrequencyLog>& graph, YFrequencyAreas& areas);
