#include "plugin/equalizer/editor/AreasGraphSync.h"

#include <cmath>

TEST(AreasGraphSync, TheGraphShowsTheStoredAreasAndTheStateKeepsItsEdits)
{
    YFrequencyAreas areas;
    areas.rowHeight = 30;
    areas.invertRows = true;
    areas.alpha = 0.75;
    areas.items.push_back({.name = "Voice", .minimum = std::log10(300.0), .maximum = std::log10(3400.0), .row = 2});
    areas.items.push_back({.name = "Hidden", .enabledState = 0});

    YAreasGraphT<YValueFrequencyLog> graph;
    CopyAreasToGraph(areas, graph);
    ASSERT_EQ(graph.areas.GetCount(), 2);
    EXPECT_EQ(graph.areas[0].name, "Voice");
    EXPECT_NEAR(graph.areas[0].to.GetValue(), std::log10(3400.0), 1e-9);
    EXPECT_EQ(graph.areas[0].row, 2);
    EXPECT_FALSE(graph.areas[1].IsEnabled());
    EXPECT_EQ(graph.rowHeight, 30);
    EXPECT_TRUE(graph.invertRows);
    EXPECT_EQ(graph.alpha, 0.75);

    graph.areas[0].name = "Vocals";
    graph.areas[0].height = 99; // beyond what the editor offers
    graph.areas.RemoveAt(1);
    graph.rowHeight = 1;
    CopyAreasFromGraph(graph, areas);
    ASSERT_EQ(areas.items.size(), 1u);
    EXPECT_EQ(areas.items[0].name, "Vocals");
    EXPECT_EQ(areas.items[0].height, YFrequencyArea::kMaxHeight);
    EXPECT_EQ(areas.items[0].enabledState, 3);
    EXPECT_EQ(areas.rowHeight, YFrequencyAreas::kMinRowHeight);
}
