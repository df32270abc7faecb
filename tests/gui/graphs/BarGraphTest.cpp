#include "GraphTest.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphs/bars/YBarGraph.h"

namespace
{
using Bars = YBarGraph<YBarGraphArrayWithCountBase<float, 256>>;

class BarGraphTest : public GraphEditorTest
{
protected:
    BarGraphTest()
    {
        bars.values = values.data();
        bars.count = &count;
        editor.AddGraph(bars, true);
    }

    /// The middle of bar `index` at the height of `fraction`.
    YPoint AtBar(int index, double fraction) const
    {
        const YRect& area = editor.GetDrawingArea();
        const double width = area.GetWidth() / static_cast<double>(count);
        return {area.left + static_cast<int>((index + 0.5) * width),
                area.bottom - static_cast<int>(fraction * (area.GetHeight() - 1))};
    }

    std::array<float, 256> values{};
    int count = 4;
    Bars bars;
};

TEST_F(BarGraphTest, DrawsValuesWithTheLeftButtonAndResetsWithTheRight)
{
    bars.base = 0.25;
    const ChangeCounter changes(bars.onChange);
    Show();
    Click(editor, AtBar(1, 0.5));
    EXPECT_NEAR(values[1], 0.5, 0.01);

    // A drag sets every bar that it passes; above the top it sets the maximum.
    Press(editor, AtBar(0, 0.8));
    MoveTo(editor, AtBar(2, 0.8));
    MoveTo(editor, YPoint{AtBar(3, 0).x, editor.GetDrawingArea().top - 30});
    Release();
    EXPECT_NEAR(values[0], 0.8, 0.01);
    EXPECT_NEAR(values[2], 0.8, 0.01);
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_GE(changes.count, 4);

    RightClick(editor, AtBar(2, 0.9));
    EXPECT_EQ(values[2], 0.25f);

    // Below the bottom the minimum.
    Drag(editor, AtBar(0, 0.5), {0, 300});
    EXPECT_EQ(values[0], 0.0f);
}

TEST_F(BarGraphTest, PaintsBarsFromTheBaseInAlternatingStrengths)
{
    values = {0.5f, 0.5f, 0.0f, 1.0f};
    bars.interactive = false;
    ShowWithoutGrid();
    const YRect& area = editor.GetDrawingArea();
    const int middle = AtBar(0, 0.25).y;
    // Neighbouring bars are filled with different alphas.
    EXPECT_NE(PixelAt(editor, {AtBar(0, 0).x, middle}), PixelAt(editor, {AtBar(1, 0).x, middle}));
    // A bar at the base is a line one pixel high.
    EXPECT_THAT(MarkedRows(AtBar(2, 0).x), testing::ElementsAre(area.bottom));
    EXPECT_EQ(MarkedRows(AtBar(3, 0).x).size(), static_cast<std::size_t>(area.GetHeight()));
}

TEST_F(BarGraphTest, IgnoresTheMouseWhileBarsAreNarrowerThanTwoPixels)
{
    count = 200;
    values.fill(0.5f);
    ShowWithoutGrid();
    ASSERT_LT(editor.GetDrawingArea().GetWidth(), 2 * count);
    EXPECT_TRUE(MarkedRows(AtBar(10, 0).x).empty());
    Click(editor, AtBar(10, 0.9));
    EXPECT_EQ(values[10], 0.5f);

    // Zoomed in to the left half they are wide enough.
    editor.GetZoomerX().SetView(0.0, 1.0, 0.0, 0.5);
    editor.OnZoomerChanged();
    const YRect& area = editor.GetDrawingArea();
    const double width = 2.0 * area.GetWidth() / count;
    Click(editor, YPoint{area.left + static_cast<int>(10.5 * width), At(0, 0.9).y});
    EXPECT_NEAR(values[10], 0.9, 0.01);
}

TEST_F(BarGraphTest, ConsumesClicksBesideTheBarsWithoutChangingThem)
{
    count = 0;
    Show();
    EXPECT_FALSE(bars.HandleMouse(editor, {.kind = YEventKind::LeftButtonDown}));

    count = 4;
    values.fill(0.5f);
    editor.GetZoomerX().SetView(0.0, 1.0, 0.5, 0.5);
    editor.OnZoomerChanged();
    // In view now are bars 2 and 3; left of the drawing area, by more than a bar, lies bar 0.
    YSystemEvent press{.kind = YEventKind::LeftButtonDown};
    press.position = editor.positionInWindow + YPoint{editor.GetDrawingArea().right + 50, At(0, 0.9).y};
    EXPECT_TRUE(bars.HandleMouse(editor, press));
    EXPECT_THAT(values, testing::Each(0.5f));
}
} // namespace

namespace
{
TEST_F(BarGraphTest, TakesItsPendingChangesAlongWhenItIsDestroyed)
{
    Show();
    auto doomed = std::make_unique<Bars>();
    doomed->values = values.data();
    doomed->count = &count;
    int seen = 0;
    doomed->onChange.Connect(&window, [&seen] { ++seen; });
    YSystemEvent press{.kind = YEventKind::LeftButtonDown};
    press.position = editor.positionInWindow + AtBar(1, 0.5);
    ASSERT_TRUE(doomed->HandleMouse(editor, press));
    EXPECT_TRUE(doomed->onChange.HasPending());
    doomed.reset();
    Wait(10);
    EXPECT_EQ(seen, 0);
    EXPECT_NEAR(values[1], 0.5, 0.01);
}
} // namespace
