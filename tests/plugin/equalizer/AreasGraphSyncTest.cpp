/*
 * Checks frequency areas on their two journeys: between the stored structure and the editor's
 * graph, and between the structure and its XML text. Parse, Store and ToText turn text into areas
 * and back, so that the second test can compare whole documents. Limits are applied on the way
 * into YFrequencyAreas, whether from the graph or from a state.
 */
#include "plugin/equalizer/editor/AreasGraphSync.h"

#include "data/streams/YMemoryStream.h"

#include <cmath>
#include <string>
#include <string_view>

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
    // The graph itself takes the 99; CopyAreasFromGraph brings it down to the limit, as it does
    // the row height of 1 below.
    graph.areas[0].height = 99; // beyond what the editor offers
    graph.areas.RemoveAt(1);
    graph.rowHeight = 1;
    CopyAreasFromGraph(graph, areas);
    // The target still held two areas, so the copy must replace the list rather than add to it or
    // merge by index.
    ASSERT_EQ(areas.items.size(), 1u);
    EXPECT_EQ(areas.items[0].name, "Vocals");
    EXPECT_EQ(areas.items[0].height, YFrequencyArea::kMaxHeight);
    EXPECT_EQ(areas.items[0].enabledState, 3);
    EXPECT_EQ(areas.rowHeight, YFrequencyAreas::kMinRowHeight);
}

namespace
{
/// Areas as a state from outside may hold them: every attribute away from its default, numbers beyond the ranges
/// of the editor's controls, malformed texts, a child of another name and one in lower case.
constexpr std::string_view kStoredAreas =
    R"(<Areas RowHeight="200" FromTop="1" InvertRows="3" MaximizeRows="0" Alpha="1.7">)"
    R"(<Item Name="Kick" Row="-4" Height="40" Color="C8282864" Enabled="6"><Min value="0.5"/><Max value="2.1"/></Item>)"
    R"(<Other/>)"
    R"(<item Name="Voice &amp; air" Row="3" Height="2" Color="28A028" Enabled="1"><Min value="2.47712125472"/>)"
    R"(<Max value="9"/></item>)"
    R"(<Item Name="Hidden" Enabled="0" Color="junk" Row="7x" Height="abc"><Max value="3.5"/></Item>)"
    R"(<Item/></Areas>)";

// What kStoredAreas becomes once loaded and stored. Row height 200 ends at 64, alpha 1.7 at 1, row
// -4 at 0 and height 40 at 16. Enabled 6 becomes 2, its low two bits. The limits 0.5 and 9 become
// log10(20) and log10(20000). "7x" still reads as 7, while "abc" and "junk" give the defaults. The
// lower-case item counts, the child of another name is dropped, and the empty item is kept as
// "Undefined".
constexpr std::string_view kWrittenAreas =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    R"(<Areas Alpha="1" FromTop="1" InvertRows="1" RowHeight="64">)"
    R"(<Item Color="C8282864" Enabled="2" Height="16" Name="Kick" Row="0"><Min value="1.30102999566"/>)"
    R"(<Max value="2.1"/></Item>)"
    "\n"
    R"(<Item Color="28A028FF" Enabled="1" Height="2" Name="Voice &amp; air" Row="3"><Min value="2.47712125472"/>)"
    R"(<Max value="4.30102999566"/></Item>)"
    "\n"
    R"(<Item Color="000000FF" Enabled="0" Height="1" Name="Hidden" Row="7"><Min value="2"/><Max value="3.5"/></Item>)"
    "\n"
    R"(<Item Color="000000FF" Enabled="1" Height="1" Name="Undefined" Row="0"><Min value="2"/><Max value="2"/></Item>)"
    "\n</Areas>\n";

YXMLItem Parse(std::string_view text)
{
    YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    YXMLItem item;
    item.Load(stream);
    return item;
}

std::string ToText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, YXMLLayout::Compact);
    return std::string(stream.GetChars());
}

// Takes the areas by non-const reference because the same Serialize both loads and stores.
std::string Store(YFrequencyAreas& areas)
{
    YXMLItem element("Areas");
    areas.Serialize(YXMLArchive::Storing(element));
    return ToText(element);
}
} // namespace

TEST(AreasGraphSync, StoredAreasReadBackAndWriteOutAsTheyAlwaysHave)
{
    YXMLItem stored = Parse(kStoredAreas);
    YFrequencyAreas areas;
    areas.Serialize(YXMLArchive::Loading(stored));
    const std::string written = Store(areas);
    EXPECT_EQ(written, kWrittenAreas);

    // Through the display and back, as opening the editor and closing it does, nothing changes.
    YAreasGraphT<YValueFrequencyLog> graph;
    CopyAreasToGraph(areas, graph);
    // Starts from default areas, so whatever the graph failed to carry would show up as a
    // difference in the text.
    YFrequencyAreas kept;
    CopyAreasFromGraph(graph, kept);
    EXPECT_EQ(Store(kept), written);
}
