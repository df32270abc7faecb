/*
 * Copies frequency areas field by field between the equalizer's stored form and the graph that
 * draws and edits them. Each direction rebuilds the target's list from empty while it holds the
 * graph's lock, then carries over the settings that the rows share. The way back ends by limiting
 * the stored areas.
 */
#include "plugin/equalizer/editor/AreasGraphSync.h"

#include "core/threads/YLockGuard.h"

using Graph = YAreasGraphT<YValueFrequencyLog>;

void CopyAreasToGraph(const YFrequencyAreas& areas, Graph& graph)
{
    const YLockGuard guard(graph.lock);
    graph.areas.Clear();
    for (const YFrequencyArea& area : areas.items)
    {
        Graph::Item& item = graph.areas.Emplace();
        // The other flags are the list row's, which the area does not store.
        item.flags = static_cast<std::uint8_t>((item.flags & ~Graph::Item::kEnabledMask) |
                                               (area.enabledState & Graph::Item::kEnabledMask));
        item.name = area.name;
        item.from.SetValue(area.minimum);
        item.to.SetValue(area.maximum);
        item.color = area.color;
        item.row = area.row;
        item.height = area.height;
    }
    graph.rowHeight = areas.rowHeight;
    graph.fromTop = areas.fromTop;
    graph.invertRows = areas.invertRows;
    graph.maximizeRows = areas.maximizeRows;
    graph.alpha = areas.alpha;
}

void CopyAreasFromGraph(Graph& graph, YFrequencyAreas& areas)
{
    const YLockGuard guard(graph.lock);
    areas.items.clear();
    for (const Graph::Item& item : graph.areas)
    {
        // Only the enabled bits are taken from the flags, so what the list row keeps in the others
        // does not reach the stored areas.
        areas.items.push_back({.name = item.name,
                               .minimum = item.from.GetValue(),
                               .maximum = item.to.GetValue(),
                               .color = item.color,
                               .row = item.row,
                               .height = item.height,
                               .enabledState = item.flags & Graph::Item::kEnabledMask});
    }
    areas.rowHeight = graph.rowHeight;
    areas.fromTop = graph.fromTop;
    areas.invertRows = graph.invertRows;
    areas.maximizeRows = graph.maximizeRows;
    areas.alpha = graph.alpha;
    // Comes last so that the limits cover the new items and the row settings alike.
    areas.Limit();
}
