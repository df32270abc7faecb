#include "GraphTest.h"
#include "core/math/Rounding.h"
#include "gui/graphs/areas/YAreasGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
using Areas = YAreasGraphT<YValueFrequencyLog>;
using AreasGraphTest = GraphEditorTest;

Areas::Item& AddArea(Areas& graph, int row, double fromHertz, double toHertz, YColor color)
{
    auto& item = graph.areas.Add(std::make_unique<Areas::Item>());
    item.row = row;
    item.from.SetValue(std::log10(fromHertz));
    item.to.SetValue(std::log10(toHertz));
    item.color = color;
    item.name = "Low";
    return item;
}

TEST_F(AreasGraphTest, StretchesTheRowsInUseOverTheHeight)
{
    Areas graph;
    AddArea(graph, 2, 100, 1000, YColor::FromRGB(0, 0, 40, 255));
    AddArea(graph, 3, 100, 1000, YColor::FromRGB(0, 0, 40, 255));
    editor.AddGraph(graph);
    ShowWithoutGrid();
    const YRect& area = editor.GetDrawingArea();
    const int column = At(0.5, 0).x;
    EXPECT_EQ(graph.areas[0].displayRow, 0);
    EXPECT_EQ(graph.areas[1].displayRow, 1);
    // Both rows together reach from the bottom to the top.
    const auto rows = MarkedRows(column);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), area.bottom);
    EXPECT_LE(rows.front(), area.top + 1);

    // Mirrored, the lower row goes on top.
    graph.invertRows = true;
    editor.Redraw();
    EXPECT_EQ(graph.areas[0].displayRow, 1);
    EXPECT_EQ(graph.areas[1].displayRow, 0);

    // Without stretching they keep their rows of 20 pixels above the bottom.
    graph.invertRows = graph.maximizeRows = false;
    editor.Redraw();
    EXPECT_EQ(MarkedRows(column).back(), area.bottom - 40);
}

TEST_F(AreasGraphTest, OutlinesInAContrastingBrightness)
{
    Areas graph;
    graph.maximizeRows = false;
    AddArea(graph, 0, 1000, 100, YColor::FromRGB(0, 0, 40, 255));
    editor.AddGraph(graph);
    ShowWithoutGrid();
    // The box is ordered; its left edge is the outline, of value 40 + 180 and alpha 127.
    const int left = TruncateToInt((editor.GetDrawingArea().right - editor.GetDrawingArea().left) *
                                   graph.areas[0].to.GetNormalized()) +
                     editor.GetDrawingArea().left;
    const YColor outline = PixelAt(editor, {left, editor.GetDrawingArea().bottom - 10});
    const YColor background = FixedStyle::BackgroundOf(YControlType::Control);
    // Over the fill, of the same alpha.
    EXPECT_EQ(outline.blue, MixChannel(MixChannel(background.blue, 40, 127), 220, 127));
}

TEST_F(AreasGraphTest, NamesStandOutFromTheirFillHoweverFaintOrBrightItIs)
{
    struct Case
    {
        const char* what;
        YColor color;
        double alpha;
    };
    const Case cases[] = {
        {"a faint dark blue", YColor::FromRGB(0, 0, 255, 100), 0.5},
        {"a faint orange", YColor::FromRGB(230, 120, 40, 100), 0.5},
        {"an opaque yellow", YColor::FromRGB(255, 230, 0, 255), 1.0},
        {"an opaque black", YColor::FromRGB(0, 0, 0, 255), 1.0},
    };
    const auto luminance = [](YColor color) { return (299 * color.red + 587 * color.green + 114 * color.blue) / 1000; };
    Areas graph;
    graph.maximizeRows = false;
    Areas::Item& item = AddArea(graph, 0, 20, 20000, {});
    item.height = 2;
    editor.AddGraph(graph);
    ShowWithoutGrid();
    for (const Case& entry : cases)
    {
        item.color = entry.color;
        graph.alpha = entry.alpha;
        editor.Redraw();
        const YRect& area = editor.GetDrawingArea();
        const YColor fill = PixelAt(editor, {area.right - 4, area.bottom - 4});
        // The name is drawn at the bottom left; its strongest pixel against the fill tells whether it can be read.
        int contrast = 0;
        for (int y = area.bottom - 1; y > area.bottom - 20; --y)
        {
            for (int x = area.left + 2; x < area.left + 40; ++x)
                contrast = std::max(contrast, std::abs(luminance(PixelAt(editor, {x, y})) - luminance(fill)));
        }
        EXPECT_GE(contrast, 120) << entry.what;
    }
}

TEST_F(AreasGraphTest, NamesKeepClearOfAStripAlongTheBottomButStayInTheirArea)
{
    Areas graph;
    graph.maximizeRows = false;
    graph.alpha = 1.0;
    AddArea(graph, 0, 20, 20000, YColor::FromRGB(0, 0, 40, 255)).height = 2;
    editor.AddGraph(graph);
    ShowWithoutGrid();
    const YRect& area = editor.GetDrawingArea();
    const YColor fill = PixelAt(editor, {area.right - 4, area.bottom - 4});
    // The rows within the area's outline, counted up from the bottom of the drawing area, where the name left pixels.
    const auto nameRows = [&] {
        editor.Redraw();
        std::vector<int> rows;
        for (int y = area.bottom - 1; y > area.bottom - 40; --y)
        {
            for (int x = area.left + 2; x < area.left + 40; ++x)
            {
                if (PixelAt(editor, {x, y}) != fill)
                {
                    rows.push_back(area.bottom - y);
                    break;
                }
            }
        }
        return rows;
    };

    const std::vector<int> lowest = nameRows();
    ASSERT_FALSE(lowest.empty());
    EXPECT_LE(lowest.front(), 4) << "without a strip the name sits at the bottom";

    // Above a strip of 12 pixels, and the same height.
    graph.nameClearance = 12;
    const std::vector<int> lifted = nameRows();
    ASSERT_FALSE(lifted.empty());
    EXPECT_GT(lifted.front(), 12);
    EXPECT_EQ(lifted.back() - lifted.front(), lowest.back() - lowest.front());

    // A strip that reaches over most of the area's 40 pixels: the name goes no higher than the area's top.
    graph.nameClearance = 36;
    const std::vector<int> capped = nameRows();
    ASSERT_FALSE(capped.empty());
    EXPECT_EQ(capped.back() - capped.front(), lowest.back() - lowest.front());
}
} // namespace
