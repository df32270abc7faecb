/*
 * Tests the segmented bar meter by reading pixels back and by watching which areas are repainted.
 * A range is given a span between 0 and 1, Refresh takes it over, and the lit rows are compared
 * with expected steps counted from the start of the bar. In a bar of 100 cells of 2 pixels, a
 * level v reaches step 2 * v * 100, with v * 100 rounded to the nearest cell.
 */
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/meters/YBarMeter.h"
#include "support/gui/window/WindowTest.h"

namespace
{
// What the ranges draw in when a test gives them no colour.
constexpr YColor kShape = YColor::FromRGB(110, 110, 110);
constexpr YColor kRed = YColor::FromRGB(200, 0, 0);

/// Remembers what each repaint was clipped to.
struct WatchedBar : YBarMeter
{
    using YBarMeter::YBarMeter;

    void PaintContent(YDrawer& drawer) override
    {
        clips.push_back(drawer.GetClipRect());
        YBarMeter::PaintContent(drawer);
    }

    std::vector<YRect> clips;
};

class BarMeterTest : public WindowTest
{
protected:
    /// A bar 10 wide and 201 high: 100 cells of 2 pixels.
    WatchedBar& MakeBar(const YRect& rect = {10, 10, 19, 210})
    {
        // Corners are inclusive, so 10 to 210 is 201 pixels: 100 cells and the closing line. The
        // new range is kept in the fixture, so `range` is null in tests that place a bar without
        // MakeBar.
        auto& bar = Place<WatchedBar>(rect, "bar");
        range = &bar.AddRange<YBarMeter::RangeColor>();
        return bar;
    }

    /// The rows (or with `across` the columns) of the bar's content drawn in that colour, from its start.
    std::vector<int> Lit(const YBarMeter& bar, YColor color, bool across = false)
    {
        std::vector<int> lit;
        const YRect r = bar.contentRect;
        const int length = across ? r.GetWidth() : r.GetHeight();
        for (int step = 0; step < length; ++step)
        {
            // Step 0 is the bottom row of a tall bar and the left column of a wide one. The probe
            // runs one pixel inside the edge.
            const YPoint point = across ? YPoint{r.left + step, r.top + 1} : YPoint{r.left + 1, r.bottom - step};
            if (PixelAt(bar, point) == color)
                lit.push_back(step);
        }
        return lit;
    }

    static std::vector<int> Every(int step, int from, int to)
    {
        std::vector<int> steps;
        for (int value = from; value <= to; value += step)
            steps.push_back(value);
        return steps;
    }

    YBarMeter::RangeColor* range = nullptr;
};

TEST_F(BarMeterTest, CellsOfTwoAreLinesWithGapsAndSpansAreClippedToTheScale)
{
    auto& bar = MakeBar();
    Show();
    struct Case
    {
        double low, high;
        std::vector<int> rows;
    };
    // The cell a level reaches is lit as well, so 0.5 lights steps 0 to 100, which is 51 lines.
    // Spans are cut to 0..1, and one that is reversed, lies outside or ends at 0 draws nothing.
    const Case cases[] = {
        {0.0, 0.5, Every(2, 0, 100)},
        {0.25, 0.5, Every(2, 50, 100)},
        {-3.0, 0.1, Every(2, 0, 20)},
        {0.9, 7.0, Every(2, 180, 200)},
        {0.6, 0.4, {}},
        {1.5, 2.0, {}},
        {-1.0, 0.0, {}},
    };
    for (const Case& c : cases)
    {
        range->SetSpan(c.low, c.high);
        bar.Refresh();
        EXPECT_EQ(Lit(bar, kShape), c.rows) << c.low << ".." << c.high;
    }
}

TEST_F(BarMeterTest, CellsOfFourAreThreeLinesAndAGap)
{
    auto& bar = MakeBar();
    bar.SetCellSize(4);
    range->SetSpan(0.0, 0.1);
    bar.Refresh();
    Show();

    // 50 cells; 0.1 reaches the fifth. Each is shade, colour, shade from the top, then a gap.
    EXPECT_EQ(Lit(bar, kShape), Every(4, 1, 21));
    EXPECT_EQ(Lit(bar, YBarMeter::GetShade(kShape)), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}));
}

TEST_F(BarMeterTest, AWideBarGrowsToTheRight)
{
    auto& bar = MakeBar({10, 10, 210, 19});
    range->SetSpan(0.5, 1.0);
    bar.Refresh();
    Show();
    EXPECT_EQ(Lit(bar, kShape, true), Every(2, 100, 200));
}

TEST_F(BarMeterTest, TwoAndThreeColourRangesSplitWhereTheyAreTold)
{
    auto& bar = Place<YBarMeter>({10, 10, 19, 210}, "bar");
    auto& two = bar.AddRange<YBarMeter::Range2Colors>();
    two.SetSpan(0.2, 0.8);
    bar.Refresh();
    Show();
    // The cell at the split takes the colour above it.
    EXPECT_EQ(Lit(bar, kShape), Every(2, 40, 98));
    EXPECT_EQ(Lit(bar, kRed), Every(2, 100, 160));

    // Switched off, so that its red cannot show through where the new range is expected to draw
    // none.
    two.SetActive(false);
    auto& three = bar.AddRange<YBarMeter::Range3Colors>();
    three.styleColor2 = YStdColor::Green;
    three.SetSpan(0.0, 0.5);
    bar.Refresh();
    EXPECT_EQ(Lit(bar, kShape), Every(2, 0, 64));
    EXPECT_EQ(Lit(bar, YColor::FromRGB(0, 160, 0)), Every(2, 66, 100));
    EXPECT_EQ(Lit(bar, kRed), std::vector<int>{});

    // A literal colour counts only when it is not transparent.
    three.literalColor1 = YColor::FromRGB(1, 2, 3, 0);
    three.SetSpan(0.0, 1.0);
    bar.Refresh();
    EXPECT_EQ(Lit(bar, kShape), Every(2, 0, 64));
    EXPECT_EQ(Lit(bar, kRed), Every(2, 134, 200));
}

TEST_F(BarMeterTest, TheShadeIsLighterForDarkColoursAndDarkerForLightOnes)
{
    // The brightest channel moves by 64 and the others keep their proportion: 200 falls to 136,
    // while 100 rises to 164 and 50 with it to 82. Black has no proportion and becomes an even
    // gray. Alpha is kept.
    EXPECT_EQ(YBarMeter::GetShade(YColor::FromRGB(0, 0, 0, 9)), YColor::FromRGB(64, 64, 64, 9));
    EXPECT_EQ(YBarMeter::GetShade(kRed), YColor::FromRGB(136, 0, 0));
    EXPECT_EQ(YBarMeter::GetShade(YColor::FromRGB(100, 50, 0)), YColor::FromRGB(164, 82, 0));
}

TEST_F(BarMeterTest, ZoneBoundsLieAtMinusOneAndPlusOneOfTheScale)
{
    auto& bar = Place<YBarMeter>({10, 10, 19, 210}, "bar");
    auto& zoned = bar.AddRange<YBarMeter::Range3Colors>();
    bar.UpdateZoneBounds(-18.0, 9.0);
    // On a scale from -18 to 9, which is 27 wide, -1 lies 17 above the bottom and +1 lies 19 above
    // it. The scale from 2 to 5 starts above both, so both bounds are held at 0.
    EXPECT_DOUBLE_EQ(zoned.GetLowerThreshold(), 17.0 / 27.0);
    EXPECT_DOUBLE_EQ(zoned.GetUpperThreshold(), 19.0 / 27.0);
    bar.UpdateZoneBounds(2.0, 5.0);
    EXPECT_EQ(zoned.GetLowerThreshold(), 0.0);
    EXPECT_EQ(zoned.GetUpperThreshold(), 0.0);
}

TEST_F(BarMeterTest, ARefreshRepaintsOnlyTheCellsThatChanged)
{
    auto& bar = MakeBar();
    range->SetSpan(0.0, 0.5);
    bar.Refresh();
    Show();
    bar.clips.clear();

    range->SetSpan(0.0, 0.6);
    bar.Refresh();
    screen.Settle();
    ASSERT_EQ(bar.clips.size(), 1u);
    // Steps 100 to 120 in the bar's own coordinates, where step 0 is y 200: the strip from y 80 to
    // 100 over the whole width.
    EXPECT_EQ(bar.clips[0], (YRect{0, 200 - 120, 9, 200 - 100}));

    bar.clips.clear();
    bar.Refresh();
    screen.Settle();
    EXPECT_TRUE(bar.clips.empty());
}

TEST_F(BarMeterTest, ALevelThatMovesWithinACellRepaintsOnlyWhenItsColourChanges)
{
    auto& bar = Place<WatchedBar>({10, 10, 19, 210}, "bar");
    auto& two = bar.AddRange<YBarMeter::Range2Colors>();
    two.SetSpan(0.0, 0.49);
    bar.Refresh();
    Show();
    struct Case
    {
        double high;
        bool repaints;
    };
    // 100 cells of 2 pixels; the split at 0.5 lies in the 50th.
    const Case cases[] = {{0.4899, false}, {0.4949, false}, {0.4951, true}, {0.4999, false},
                          {0.5011, true},  {0.5049, false}, {0.5051, true}};
    for (const Case& c : cases)
    {
        bar.clips.clear();
        two.SetHigh(c.high);
        bar.Refresh();
        screen.Settle();
        EXPECT_EQ(!bar.clips.empty(), c.repaints) << c.high;
        EXPECT_EQ(two.GetHigh(), c.high);
    }
    // What shows is what a bar painted whole shows.
    const std::vector<int> red = Lit(bar, kRed);
    bar.Invalidate();
    screen.Settle();
    EXPECT_EQ(Lit(bar, kRed), red);
    // The last level, 0.5051, leaves cells 50 and 51 in red, at steps 100 and 102.
    EXPECT_EQ(red, Every(2, 100, 102));
}
} // namespace
