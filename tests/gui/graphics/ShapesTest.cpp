/*
 * Draws small shapes and compares the pixels with rows of text. A Drawing is a deferred call that
 * still lacks drawer, colour and operation; Chain, LineF, Polygon and Shape make one, and Clipped
 * adds a clip rectangle. Coverages and Counts run a Drawing on a fresh canvas, the former to show
 * how strongly pixels are covered, the latter how often they are written. Tests of segment
 * clipping, dotted lines, column fills and gradients call the code directly instead.
 */
#include "gui/graphics/kernels/Shapes.h"
#include "GraphicsTest.h"
#include "gui/graphics/geometry/SegmentClipping.h"
#include "gui/graphics/kernels/Lines.h"

#include <climits>
#include <numbers>

namespace
{
using Rows = std::vector<std::string>;
using Drawing = std::function<void(YDrawer&, YColor, YColorOp)>;

/// The coverage that each pixel got last, or "." if it got none.
Rows Coverages(YSize size, const Drawing& draw)
{
    Canvas canvas(size);
    // Copy replaces the pixel, so alpha ends up as the coverage while red stays 255. That tells
    // "0", written without coverage, from ".", never written.
    draw(canvas.drawer, kOpaqueWhite, YColorOp::Copy);
    Rows rows(static_cast<std::size_t>(size.height));
    for (int y = 0; std::string & row : rows)
    {
        for (const YColor pixel : canvas.bitmap.GetRow(y++))
            row += (row.empty() ? "" : " ") + (pixel.red == 0 ? "." : std::to_string(pixel.alpha));
    }
    return rows;
}

/// How often each pixel was drawn.
Rows Counts(YSize size, const Drawing& draw)
{
    Canvas canvas(size);
    // Each write adds 1 to red, whatever its coverage: the half-covered dots of a fractional line
    // still give "1221". A count is shown as one character, so it is readable up to 9.
    draw(canvas.drawer, YColor::FromRGB(1, 1, 1), YColorOp::AddAndOverflow);
    Rows rows(static_cast<std::size_t>(size.height));
    for (int y = 0; std::string & row : rows)
    {
        for (const YColor pixel : canvas.bitmap.GetRow(y++))
            row += pixel.red == 0 ? '.' : static_cast<char>('0' + pixel.red);
    }
    return rows;
}

Drawing Chain(std::vector<YPoint> points)
{
    return [=](YDrawer& drawer, YColor color, YColorOp op) { drawer.PolyLine(points, color, op); };
}

Drawing LineF(YPointF from, YPointF to)
{
    return [=](YDrawer& drawer, YColor color, YColorOp op) {
        drawer.MoveToF(from);
        drawer.LineToF(to, color, op);
    };
}

Drawing Polygon(std::vector<YPoint> points)
{
    return [=](YDrawer& drawer, YColor color, YColorOp op) { drawer.FillPolygon(points, color, op); };
}

/// Binds the arguments that come before the colour.
template <class Operation, class... Arguments>
Drawing Shape(Operation operation, Arguments... arguments)
{
    // The operation is a member function of YDrawer that takes colour and operation last. The
    // arguments are held by value, so the Drawing may outlive the call that made it.
    return [=](YDrawer& drawer, YColor color, YColorOp op) { (drawer.*operation)(arguments..., color, op); };
}

Drawing Clipped(YRect clip, Drawing draw)
{
    return [=](YDrawer& drawer, YColor color, YColorOp op) {
        drawer.SetClipRect(clip);
        draw(drawer, color, op);
    };
}

TEST(ShapesTest, ClipsSegments)
{
    const auto clipped = [](YPoint p1, YPoint p2) {
        return ClipSegment({0, 0, 9, 9}, p1, p2) ? std::vector{p1, p2} : std::vector<YPoint>{};
    };
    using Ends = std::vector<YPoint>;
    // The ends come back with x rising, though the segment was given from right to left.
    EXPECT_EQ(clipped({20, 5}, {-10, 5}), (Ends{{0, 5}, {9, 5}}));
    EXPECT_EQ(clipped({5, 20}, {5, -5}), (Ends{{5, 9}, {5, 0}}));
    // Cut ends are rounded to the nearest pixel: y is 1 + 3 * 7 / 15 = 2.4 at x = 0 and 1 + 12 * 7
    // / 15 = 6.6 at x = 9.
    EXPECT_EQ(clipped({-3, 1}, {12, 8}), (Ends{{0, 2}, {9, 7}}));
    // Runs along x + y = -3, so it misses the corner although its bounding box reaches into the
    // rectangle.
    EXPECT_EQ(clipped({-5, 2}, {2, -5}), Ends{});
    // The distance from INT_MIN to INT_MAX does not fit an int, so plain int differences would
    // overflow.
    EXPECT_EQ(clipped({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}), (Ends{{0, 0}, {9, 9}}));
}

TEST(ShapesTest, WholeLinesShareCoverageWithOneNeighbour)
{
    // The two pixels of a column add up to 255, as in 191 + 64; a column that is hit exactly has
    // one pixel only. The direction must not matter.
    const Rows shallow{"255 191 128 64 .", ". 64 127 191 255"};
    EXPECT_EQ(Coverages({5, 2}, Chain({{0, 0}, {4, 1}})), shallow);
    EXPECT_EQ(Coverages({5, 2}, Chain({{4, 1}, {0, 0}})), shallow);
    EXPECT_EQ(Coverages({6, 2}, Chain({{0, 1}, {5, 0}})), (Rows{". 51 102 153 204 255", "255 204 153 102 51 ."}));
    EXPECT_EQ(Coverages({2, 5}, Chain({{0, 0}, {1, 4}})), (Rows{"255 .", "191 64", "128 127", "64 191", ". 255"}));
    // The segment without length draws nothing, and the corner {2, 0} counts twice because it ends
    // one segment and starts the next.
    EXPECT_EQ(Counts({3, 3}, Chain({{0, 0}, {0, 0}, {2, 0}, {2, 2}})), (Rows{"112", "..1", "..1"}));
}

TEST(ShapesTest, LinesContinueFromTheCurrentPoint)
{
    const Rows drawn = Counts({4, 2}, [](YDrawer& drawer, YColor color, YColorOp op) {
        drawer.MoveTo({0, 0});
        drawer.LineTo({0, 0}, color, op);
        // With None nothing is drawn and the current point stays at {0, 0}; had it moved to {3,
        // 1}, the next line could not fill row 0.
        drawer.LineTo({3, 1}, color, YColorOp::None);
        drawer.LineTo({9, 0}, color, op);
        drawer.LineTo({9, 1}, color, op);
        drawer.LineTo({2, 1}, color, op);
    });
    EXPECT_EQ(drawn, (Rows{"1111", "..11"}));
}

TEST(ShapesTest, FractionalLinesAreRowsOfBilinearDots)
{
    EXPECT_EQ(Coverages({5, 2}, LineF({0.5, 0}, {2.5, 0}))[0], "128 128 128 127 .");
    // A length of 2 gives dots at x = 0.5, 1.5 and 2.5, each shared by two columns, so the middle
    // columns are written twice.
    EXPECT_EQ(Counts({5, 2}, LineF({0.5, 0}, {2.5, 0})), (Rows{"1221.", "....."}));
    EXPECT_EQ(Coverages({2, 3}, LineF({1, 7}, {1, 0})), (Rows{". 255", ". 255", ". 255"}));
    EXPECT_EQ(Counts({4, 5}, LineF({0, 0}, {3, 4})), (Rows{"21..", "121.", ".22.", ".121", "..11"}));
    // A line without length draws nothing, and neither does the next one, on a bitmap one pixel
    // wide.
    EXPECT_EQ(Counts({2, 2}, LineF({1, 1}, {1, 1})), (Rows{"..", ".."}));
    EXPECT_EQ(Counts({1, 2}, LineF({0, 0}, {0, 1})), (Rows{".", "."}));
}

TEST(ShapesTest, DottedLinesAreInStep)
{
    Canvas canvas({2, 2});
    // Both lines start at x = -3, outside the bitmap, yet row 1 shows the colours the other way
    // round from row 0: pixels with an even x + y get the full colour.
    for (const int y : {0, 1})
        DrawLineAlternating(canvas.bitmap, {-3, y}, {5, y}, kOpaqueWhite, kOpaqueWhite.WithAlpha(128));
    const YColor full{254, 254, 254, 0};
    const YColor half{127, 127, 127, 0};
    EXPECT_THAT(PixelsOf(canvas.bitmap), testing::ElementsAre(full, half, half, full));
}

TEST(ShapesTest, RectangleOutlinesDrawEachPixelOnce)
{
    const auto outline = [](YRect rect) { return Counts({4, 3}, Shape(&YDrawer::Rectangle, rect)); };
    EXPECT_EQ(outline({0, 0, 3, 2}), (Rows{"1111", "1..1", "1111"}));
    EXPECT_EQ(outline({1, 1, 2, 1}), (Rows{"....", ".11.", "...."}));
    EXPECT_EQ(outline({1, 0, 1, 2}), (Rows{".1..", ".1..", ".1.."}));
    EXPECT_EQ(outline({1, -5, 9, 1}), (Rows{".1..", ".111", "...."}));
}

TEST(ShapesTest, CircleOutlines)
{
    // Centred on the canvas corner, so one quarter of the circle shows. Radius 0 writes the centre
    // four times, a negative radius nothing.
    const auto circle = [](int radius) { return Shape(&YDrawer::Circle, YPoint{}, radius); };
    EXPECT_EQ(Counts({2, 1}, circle(0)), Rows{"4."});
    EXPECT_EQ(Counts({2, 1}, circle(-1)), Rows{".."});
    EXPECT_EQ(Coverages({2, 2}, circle(1)), (Rows{". 255", "255 0"}));
    EXPECT_EQ(Coverages({3, 3}, circle(2)), (Rows{". . 255", ". 69 186", "255 186 ."}));
    EXPECT_EQ(Coverages({4, 4}, circle(3)), (Rows{". . . 255", ". . 44 211", ". 44 195 60", "255 211 60 ."}));
}

TEST(ShapesTest, Discs)
{
    const auto disc = [](int radius) { return Shape(&YDrawer::FillCircle, YPoint{radius, radius}, radius); };
    // Unlike the outline, a disc of radius 0 draws nothing.
    EXPECT_EQ(Counts({1, 1}, disc(0)), Rows{"."});
    EXPECT_EQ(Coverages({3, 3}, disc(1)), (Rows{"149 255 149", "255 255 255", "149 255 149"}));

    const Rows five = Coverages({11, 11}, disc(5));
    EXPECT_EQ(five[0], ". . . 156 229 255 229 156 . . .");
    EXPECT_EQ(five[1], ". 87 255 255 255 255 255 255 255 87 .");
    EXPECT_EQ(five[10], five[0]);
}

TEST(ShapesTest, RoundRectangleOutlines)
{
    // The rectangle starts far outside the canvas, so just its lower right corner at {4, 2} shows.
    const auto corner = [](int radius) { return Shape(&YDrawer::RoundRectangle, YRect{-40, -40, 4, 2}, radius); };
    EXPECT_EQ(Coverages({5, 3}, corner(1)), (Rows{". . . . 255", ". . . . 255", "255 255 255 255 0"}));
    EXPECT_EQ(Coverages({5, 3}, corner(2)), (Rows{". . . . 255", ". . . 69 186", "255 255 255 186 ."}));
    EXPECT_EQ(Coverages({5, 3}, corner(5)), (Rows{". . . 255 0", "26 107 255 0 .", "229 148 0 . ."}));
    // With radius 0 the corners are written twice, unlike those of Rectangle.
    EXPECT_EQ(Counts({4, 3}, Shape(&YDrawer::RoundRectangle, YRect{0, 0, 3, 2}, 0)), (Rows{"2112", "1..1", "2112"}));
}

TEST(ShapesTest, FilledRoundRectangles)
{
    const auto filled = [](YRect rect, int radius) { return Shape(&YDrawer::FillRoundRectangle, rect, radius); };
    const Rows four = Coverages({10, 10}, filled({0, 0, 9, 9}, 4));
    EXPECT_EQ(four[0], ". . 134 223 255 255 223 134 . .");
    EXPECT_EQ(four[1], "0 255 255 255 255 255 255 255 255 0");
    EXPECT_EQ(four[3], "223 255 255 255 255 255 255 255 255 223");
    EXPECT_EQ(four[4], "255 255 255 255 255 255 255 255 255 255");
    EXPECT_EQ(Rows(four.rbegin(), four.rend()), four);
    EXPECT_EQ(Coverages({10, 1}, filled({0, 0, 9, 5}, 10))[0], "43 194 255 255 255 255 255 255 194 43");
    EXPECT_EQ(Counts({3, 2}, filled({0, 0, 1, 1}, 9)), (Rows{"11.", "11."}));
    EXPECT_EQ(Counts({3, 2}, filled({0, 1, 2, 0}, 1)), (Rows{"...", "..."}));
}

TEST(ShapesTest, RoundRectanglesDrawNoPixelTwice)
{
    // Starts at 1, as radius 0 doubles the corners of the outline. From 21 on, the radius exceeds
    // half the width of 41, where arcs from both sides could overlap.
    for (int radius = 1; radius <= 22; ++radius)
    {
        for (const auto operation : {&YDrawer::RoundRectangle, &YDrawer::FillRoundRectangle})
            EXPECT_THAT(Counts({41, 44}, Shape(operation, YRect{0, 0, 40, 43}, radius)),
                        testing::Each(testing::Each(testing::AnyOf('.', '1'))));
    }
}

TEST(ShapesTest, PolygonsIncludeTheirBoundary)
{
    EXPECT_EQ(Counts({4, 3}, Polygon({{0, 0}, {2, 0}, {0, 2}})), (Rows{"111.", "11..", "1..."}));
    // Two corners give one pixel a row, at x = 1.5 * y rounded down: 0, 1, 3, 4, 6. A level line
    // of two corners gives none.
    EXPECT_EQ(Counts({7, 5}, Polygon({{0, 0}, {6, 4}})), (Rows{"1......", ".1.....", "...1...", "....1..", "......1"}));
    EXPECT_EQ(Counts({4, 1}, Polygon({{0, 0}, {3, 0}})), Rows{"...."});
    EXPECT_EQ(Counts({1, 1}, Polygon({})), Rows{"."});

    // In row 3 the notch's edges are at x = 1.8 and 4.2; the fill stops at column 1 and resumes at
    // 5, so no column inside the notch is filled.
    const Rows notched = Counts({8, 11}, Polygon({{0, 0}, {3, 5}, {6, 0}, {6, 10}, {0, 10}}));
    EXPECT_EQ(notched[0], "1.....1.");
    EXPECT_EQ(notched[3], "11...11.");
    EXPECT_EQ(notched[5], "1111111.");

    // A vertex on the right-hand side starts a span of its own, which is pushed one pixel out.
    EXPECT_EQ(Counts({15, 6}, Polygon({{2, 0}, {12, 0}, {12, 10}, {2, 10}, {0, 5}}))[5], "1111111111111..");
    // The vertex is at column 12, but row 5 fills 14 pixels, up to column 13. With the vertex on
    // the left, as above, it fills 13.
    EXPECT_EQ(Counts({15, 6}, Polygon({{0, 0}, {10, 0}, {12, 5}, {10, 10}, {0, 10}}))[5], "11111111111111.");
}

TEST(ShapesTest, PolygonsOfManyEdgesOrFarCornersAreFilled)
{
    std::vector<YPoint> ring;
    for (int i = 0; i < 60; ++i)
    {
        const double angle = i * std::numbers::pi / 30;
        ring.push_back({static_cast<int>(std::lround(30 + 28 * std::cos(angle))),
                        static_cast<int>(std::lround(30 + 28 * std::sin(angle)))});
    }
    const Rows rows = Counts({61, 61}, Polygon(ring));
    for (int y = 0; y < 61; ++y)
    {
        for (int x = 0; x < 61; ++x)
        {
            const double distance = std::hypot(x - 30, y - 30);
            // The corners are rounded to whole pixels near a circle of radius 28, so the band from
            // 27 to 31 is left unchecked.
            if (distance < 27 || distance > 31)
            {
                ASSERT_EQ(rows[std::size_t(y)][std::size_t(x)], distance < 27 ? '1' : '.') << x << ", " << y;
            }
        }
    }

    // Covers the points with y >= x, so row 1 fills columns 0 and 1 and row 2 all three; row 0 is
    // clipped away.
    const Drawing huge = Polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
    EXPECT_EQ(Counts({3, 3}, Clipped({0, 1, 2, 2}, huge)), (Rows{"...", "11.", "111"}));
}

TEST(ShapesTest, ColumnFillsDrawTheirRectanglesPixelForPixel)
{
    struct Case
    {
        std::vector<YColumnSpan> spans;
        YSize size;
        YRect clip;
    };
    // Spans without a common row, empty ones, single pixels and some beyond the clip rectangle; and the area between
    // a curve and its base, wider than the kernel takes at a time, whose spans all hold the base row.
    std::vector<Case> cases = {{{{3, 9},
                                 {5, 9},
                                 {9, 9},
                                 {9, 2},
                                 {-40, 4},
                                 {0, 50},
                                 {7, 12},
                                 {6, 5},
                                 {9, 14},
                                 {11, 11},
                                 {2, 9},
                                 {INT_MIN, INT_MAX}},
                                {14, 14},
                                {1, 1, 12, 12}},
                               {{}, {1310, 14}, {1, 1, 1308, 12}}};
    for (int column = 0; column < 1300; ++column)
    {
        // Every 97th column reaches far above the bitmap, the others follow the curve: column 31
        // gives 15, hence the span {7, 15}. Taking min and max with 7 keeps the base row in each
        // span.
        const int end = column % 97 == 0 ? INT_MIN / 2 : static_cast<int>(7.0 + 9.0 * std::sin(column * 0.05));
        cases[1].spans.push_back({std::min(end, 7), std::max(end, 7)});
    }

    for (const auto& [spans, size, clip] : cases)
    {
        for (const YColorOp op : {YColorOp::Alphablend, YColorOp::Copy, YColorOp::Add})
        {
            for (const YPoint origin : {YPoint{0, 0}, YPoint{-3, 2}, YPoint{INT_MAX - 4, 0}})
            {
                // The origin at 0 tries an opaque colour, the other two a translucent one.
                const YColor color = YColor::FromRGB(250, 90, 30, origin.x == 0 ? 255 : 100);
                YBitmap expected = NoisePicture(size, 1);
                YBitmap filled = NoisePicture(size, 1);
                expected.SetClipRect(clip);
                filled.SetClipRect(clip);
                for (std::size_t i = 0; i < spans.size(); ++i)
                {
                    // Adds in 64 bits and saturates, since INT_MAX - 4 plus a column of 5, or a
                    // bottom of INT_MAX plus 2, would overflow an int.
                    const std::int64_t x = std::int64_t{origin.x} + static_cast<int>(i);
                    FillRectangleKernel(
                        expected,
                        {SaturateCoordinate(x), SaturateCoordinate(std::int64_t{origin.y} + spans[i].top),
                         SaturateCoordinate(x), SaturateCoordinate(std::int64_t{origin.y} + spans[i].bottom)},
                        color, op);
                }
                FillColumnsKernel(filled, origin, spans, color, op);
                ASSERT_EQ(PixelsOf(filled), PixelsOf(expected)) << spans.size() << " columns from " << origin.x;
            }
        }
    }
}

TEST(ShapesTest, GradientsAndOpaqueFills)
{
    Canvas canvas({256, 3});
    canvas.drawer.FillRectangleGradient({0, 0, 255, 0}, kOpaqueBlack, kOpaqueWhite, YGradientDirection::Horizontal,
                                        YColorOp::Copy);
    // The weight runs from 0 to 255 but is applied with >> 8, so the last pixel gets 254 and not
    // the full end colour.
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(canvas.At(x, 0), YColor::FromRGB(255 * x >> 8, 255 * x >> 8, 255 * x >> 8, 254));

    // The gradient is measured from the rectangle, not from the clip: row 1 of rows 0 to 2 is half
    // way, with weight 127, and 255 * 127 >> 8 = 126.
    canvas.drawer.SetClipRect({0, 1, 0, 2});
    canvas.drawer.FillRectangleGradient({0, 0, 9, 2}, {}, kOpaqueWhite, YGradientDirection::Vertical, YColorOp::Copy);
    EXPECT_EQ(canvas.At(0, 1), (YColor{126, 126, 126, 126}));

    canvas.drawer.FillRectangle({0, 2, 0, 2}, kOpaqueWhite);
    EXPECT_EQ(canvas.drawer.GetPixel({0, 2}), kOpaqueWhite);
    // The pixel lies outside the clip rectangle, where GetPixel returns opaque black.
    EXPECT_EQ(canvas.drawer.GetPixel({1, 2}), kOpaqueBlack);
}
} // namespace
