/*
 * Checks where line, vertical-line and function graphs paint, and how a line follows the mouse.
 * Most tests add a graph to the fixture's editor, show it without grid or axes, and read back the
 * pixels that differ from the background. Expected columns come from the graph's own mapping, so
 * they follow the layout of the editor. Graphs read their values through pointers or public
 * fields, so after a change a test asks for a repaint before it looks at pixels again.
 */
#include "GraphTest.h"
#include "core/math/Rounding.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "gui/graphs/function/YPublishedCurve.h"
#include "gui/graphs/ranges/YLineGraphVertical.h"
#include "gui/graphs/ranges/YVerticalLineGraph.h"

#include <cmath>

namespace
{
using LineGraphTest = GraphEditorTest;

// Decimal logarithms of 20 and 20000 Hz.
constexpr double kLog20 = 1.3010299956639813;
constexpr double kLog20k = 4.301029995663981;

TEST_F(LineGraphTest, ShowsAndDragsItsValue)
{
    double value = 0.5;
    YLineGraphVertical line;
    line.value = &value;
    // Connected before anything is dragged, so that it counts from the first change.
    const ChangeCounter changes(line.onChange);
    editor.AddGraph(line, true);
    ShowWithoutGrid();

    const int row = At(0.5, 0.5).y;
    // Painting rounds, while the grip below truncates. In a drawing area from 43 to 384 the value
    // 0.5 falls on 213.5: the line is painted in column 214 and the grip counts from 213.
    const int middle = RoundHalfUpToInt(line.GetMapping().x.ToPixel(0.5));
    EXPECT_THAT(MarkedColumns(row), testing::ElementsAre(middle));

    // Three pixels beside it the mouse takes it; four pixels beside it, not.
    const int grip = TruncateToInt(line.GetMapping().x.ToPixel(0.5));
    MoveTo(editor, YPoint{grip + 4, row});
    EXPECT_NE(ShownCursor(), YStdCursor::ArrowLR);
    Press(editor, YPoint{grip + 4, row});
    MoveBy({10, 0});
    Release();
    EXPECT_EQ(value, 0.5);

    MoveTo(editor, YPoint{grip + 3, row});
    EXPECT_EQ(ShownCursor(), YStdCursor::ArrowLR);
    Drag(editor, YPoint{grip + 3, row}, {-40, 0});
    // The value goes to where the mouse is and not by the distance dragged: the press was 3 pixels
    // beside the line, and 40 pixels to the left of that is grip - 37.
    EXPECT_NEAR(value, line.GetMapping().x.ToValue(grip - 37), 1e-12);
    // One drag may report several moves, so the exact count is left open.
    EXPECT_GT(changes.count, 0);
    EXPECT_THAT(MarkedColumns(row), testing::ElementsAre(RoundHalfUpToInt(line.GetMapping().x.ToPixel(value))));

    // Past the edge the value stops at the end of the range.
    Drag(editor, YPoint{TruncateToInt(line.GetMapping().x.ToPixel(value)), row}, {-500, 0});
    EXPECT_EQ(value, 0.0);

    // The owner's change moves the line.
    value = 0.75;
    // Writing to the variable tells the editor nothing, so its owner has to ask for the repaint.
    editor.Redraw();
    EXPECT_THAT(MarkedColumns(row), testing::ElementsAre(RoundHalfUpToInt(line.GetMapping().x.ToPixel(0.75))));
}

TEST_F(LineGraphTest, WithoutAValueIsNeitherDrawnNorTouched)
{
    YLineGraphVertical line;
    editor.AddGraph(line, true);
    ShowWithoutGrid();
    EXPECT_TRUE(MarkedColumns(At(0.5, 0.5).y).empty());
    // The left edge is where a line would stand if a missing value were taken for 0.
    MoveTo(editor, At(0.0, 0.5));
    EXPECT_NE(ShownCursor(), YStdCursor::ArrowLR);
    // False leaves the event to the next graph.
    EXPECT_FALSE(line.HandleMouse(editor, {.kind = YEventKind::LeftButtonDown}));
}

TEST_F(LineGraphTest, DrawsWideLinesWithFainterCompanions)
{
    double value = 0.5;
    YLineGraphVertical line;
    line.value = &value;
    line.wide = true;
    editor.AddGraph(line, true);
    ShowWithoutGrid();
    const int row = At(0.5, 0.5).y;
    const auto columns = MarkedColumns(row);
    // An assertion and not an expectation, because the columns are indexed below.
    ASSERT_EQ(columns.size(), 3u);
    const int background = FixedStyle::BackgroundOf(YControlType::Control).red;
    // The companions lie nearer to the background.
    EXPECT_LT(std::abs(PixelAt(editor, {columns[0], row}).red - background),
              std::abs(PixelAt(editor, {columns[1], row}).red - background));
}

TEST_F(LineGraphTest, KeepsALogFrequencyLineInsideTheAudibleRange)
{
    const YLineGraphVerticalLogFrequency line;
    // 1.0 means 10 Hz and 5.0 means 100 kHz. Both lie outside 20 Hz to 20 kHz and stop at the
    // ends, in this direction and in the one back.
    EXPECT_EQ(line.ValueToPosition(1.0), 0.0);
    EXPECT_EQ(line.ValueToPosition(5.0), 1.0);
    EXPECT_DOUBLE_EQ(line.ValueToPosition(3.0), (3.0 - kLog20) * 0.3333333333333333);
    EXPECT_EQ(line.PositionToValue(-0.5), kLog20);
    EXPECT_EQ(line.PositionToValue(1.5), kLog20k);
    // A third of the way is one decade of three: 20 Hz becomes 200 Hz, or 2.301.
    EXPECT_DOUBLE_EQ(line.PositionToValue(1.0 / 3.0), 1.0 * 3.0 / 3.0 + kLog20);
}

TEST_F(LineGraphTest, FollowsTheZoomedView)
{
    double value = 0.5;
    YLineGraphVertical line;
    line.value = &value;
    editor.AddGraph(line, true);
    ShowWithoutGrid();
    // The view starts at 0.25 and is 0.5 long, so it ends at 0.75 and the value 0.5 lies in its
    // middle.
    editor.GetZoomerX().SetView(0.0, 1.0, 0.25, 0.5);
    editor.OnZoomerChanged();
    const YRect& area = editor.GetDrawingArea();
    EXPECT_DOUBLE_EQ(line.GetMapping().x.ToPixel(0.5), (area.left + area.right) / 2.0);
}

TEST_F(LineGraphTest, VerticalLinesShowOnlyValuesInsideTheRange)
{
    YVerticalLineGraph<3> levels;
    // Values outside 0 to 1 are left out and not held at the edge, so only the first gives a line,
    // with its glow of two columns to the right.
    levels.values = {0.25, 1.5, -0.1};
    levels.wholePixels = true;
    levels.glowRight = 2;
    editor.AddGraph(levels, true);
    ShowWithoutGrid();
    const int x = RoundHalfUpToInt(levels.GetMapping().x.ToPixel(0.25));
    EXPECT_THAT(MarkedColumns(At(0.5, 0.5).y), testing::ElementsAre(x, x + 1, x + 2));
}

TEST_F(LineGraphTest, VerticalLinesRepaintOnlyTheColumnsThatTheyLeaveAndTake)
{
    YVerticalLineGraph<2> levels;
    levels.overlay = true;
    levels.wholePixels = true;
    levels.glowLeft = 1;
    levels.values = {0.25, 0.75};
    editor.AddGraph(levels, true);
    ShowWithoutGrid();
    const int row = At(0.5, 0.5).y;
    const auto column = [&](double value) { return RoundHalfUpToInt(levels.GetMapping().x.ToPixel(value)); };
    // The screen records areas in window coordinates; subtracting the editor's position makes them
    // comparable with the columns of the mapping.
    const auto paintedColumns = [&] {
        std::vector<int> columns;
        for (const YRect& area : screen.paintedAreas)
        {
            for (int x = area.left; x <= area.right; ++x)
                columns.push_back(x - editor.positionInWindow.x);
        }
        return columns;
    };

    // Forgets the painting done by showing the window, so that only what RedrawMoved causes is
    // counted.
    screen.paintedAreas.clear();
    levels.RedrawMoved(editor);
    screen.Settle();
    EXPECT_TRUE(screen.paintedAreas.empty()) << "nothing has moved";

    // The first line moves right, and the second stays.
    levels.values = {0.3, 0.75};
    levels.RedrawMoved(editor);
    screen.Settle();
    // With a glow of one to the left, each line marks two columns.
    EXPECT_THAT(MarkedColumns(row), testing::ElementsAre(column(0.3) - 1, column(0.3), column(0.75) - 1, column(0.75)));
    const std::vector<int> painted = paintedColumns();
    ASSERT_FALSE(painted.empty());
    // The repaint may reach from the old place of the first line to its new one, with a few pixels
    // to spare. In a drawing area from 43 to 384 that is 125 to 146, far from the second line at
    // 299.
    EXPECT_GE(std::ranges::min(painted), column(0.25) - 3);
    EXPECT_LE(std::ranges::max(painted), column(0.3) + 1);

    // The second leaves the range.
    levels.values = {0.3, 1.5};
    levels.RedrawMoved(editor);
    EXPECT_THAT(MarkedColumns(row), testing::ElementsAre(column(0.3) - 1, column(0.3)));
}

/// y = x², or NaN right of 0.9.
struct Parabola
{
    double operator()(double x) const { return x > 0.9 ? std::nan("") : x * x; }
};

TEST_F(LineGraphTest, FunctionGraphDrawsItsCurveAndFillsDownToTheBase)
{
    YFunctionGraphT<Parabola> curve;
    editor.AddGraph(curve, true);
    ShowWithoutGrid();
    const YGraphMapping& mapping = curve.GetMapping();

    // At x = 0.5 the curve is at 0.25, and the fill reaches down to 0.
    const int column = RoundHalfUpToInt(mapping.x.ToPixel(0.5));
    const auto rows = MarkedRows(column);
    ASSERT_FALSE(rows.empty());
    // The rounded column is not exactly at 0.5, so the expected height comes from the column: 214
    // is 0.5015, whose square is 0.2515.
    EXPECT_NEAR(rows.front(), mapping.y.ToPixel(mapping.x.ToValue(column) * mapping.x.ToValue(column)), 1.0);
    EXPECT_EQ(rows.back(), editor.GetDrawingArea().bottom);

    // Without fill only the line is left.
    curve.fill = false;
    editor.Redraw();
    // A sloping line may touch more than one row of a column.
    EXPECT_LE(MarkedRows(column).size(), 3u);

    // NaN lies at the bottom of the range.
    EXPECT_EQ(MarkedRows(RoundHalfUpToInt(mapping.x.ToPixel(0.95))).back(), editor.GetDrawingArea().bottom);

    curve.line = false;
    editor.Redraw();
    EXPECT_TRUE(MarkedRows(column).empty());
}

TEST_F(LineGraphTest, PublishedCurveShowsTheNewestCurveItTakes)
{
    // Starts as five zeros, so the curve first lies on the bottom of the drawing area.
    YPublished<std::array<float, 5>> published(std::array<float, 5>{});
    YFunctionGraphT<YPublishedCurve<5>> curve(published);
    curve.fill = false;
    editor.AddGraph(curve, true);
    ShowWithoutGrid();
    const int column = RoundHalfUpToInt(curve.GetMapping().x.ToPixel(0.5));
    EXPECT_EQ(MarkedRows(column).back(), editor.GetDrawingArea().bottom);

    published.Publish({1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    // The repaint comes between publishing and looking at the curve, here and below.
    editor.Redraw();
    EXPECT_EQ(MarkedRows(column).front(), editor.GetDrawingArea().top);
    // Between the points it interpolates.
    EXPECT_DOUBLE_EQ(curve.shape(0.125), 1.0);
    published.Publish({0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
    editor.Redraw();
    // Five points over 0 to 1 are 0.25 apart, so 0.125 lies halfway between the first two: (0 + 1)
    // / 2 = 0.5.
    EXPECT_DOUBLE_EQ(curve.shape(0.125), 0.5);
}
} // namespace
