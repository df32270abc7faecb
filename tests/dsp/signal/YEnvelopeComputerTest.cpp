/*
 * Checks envelope values against numbers worked out from each segment type's formula, then corner
 * rounding, slopes between segments, the point from which the curve stays zero, and block
 * rendering. Some tests ask the envelope itself for a value; others build a computer from it,
 * which can then be asked for single values or render a whole buffer.
 */
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "SignalTestSupport.h"
#include "support/ExpectError.h"

#include <cmath>

namespace
{

using Point = YEnvelope::Point;
using Type = YEnvelope::PointType;

double SlopeAt(const YEnvelope& curve, double x, double distance)
{
    // A negative distance gives the slope on the left of x, so a segment's end can be measured
    // from inside it.
    return (curve.GetValueAt(x + distance) - curve.GetValueAt(x)) / distance;
}

TEST(YEnvelopeComputer, EveryTypeHasItsShapeOnWideAndNarrowSegments)
{
    struct Case
    {
        Type type;
        double c;
        double position;
        double value;
        double cx = 0.0;
    };
    const double e = std::exp(1.5);
    // The values are progress from the first point to the second. Mode1 at c = 1 is the square,
    // 0.5^2 = 0.25, and a negative c mirrors it to 0.75. Mode2 goes up to the fourth power, and c
    // = 0.5 lies midway between the line and that power: (0.5 + 0.0625) / 2 = 0.28125. Double1
    // joins two half-size curves: 0.5^4 / 2 = 0.03125.
    const Case cases[] = {
        {Type::Mode2, 0.0, 0.25, 0.25},
        {Type::Mode1, 1.0, 0.5, 0.25},
        {Type::Mode1, -1.0, 0.5, 0.75},
        {Type::Mode2, 1.0, 0.5, 0.0625},
        {Type::Mode2, -1.0, 0.5, 0.9375},
        {Type::Mode2, 0.5, 0.5, 0.28125},
        {Type::Mode3, 0.5, 0.7, 1.0 - std::pow(1.0 - std::pow(0.7, e), 1.0 / e)},
        {Type::Free1, 1.0, 0.5, 0.75},
        {Type::Free1, 0.0, 0.25, 0.5, -1.0},
        {Type::Free1, -1.0, 0.75, 0.25, 1.0},
        {Type::Double1, 1.0, 0.25, 0.03125},
        {Type::Double1, 1.0, 0.75, 0.96875},
        {Type::Smooth1, 0.0, 0.25, 0.15625},
        {Type::Smooth2, 0.0, 0.25, 0.15625},
        {Type::Stairs, 0.1, 0.9, 0.0},
        {Type::Stairs, 0.25, 0.3, 0.25},
        {Type::Stairs, -0.25, 0.99, 0.75},
        {Type::Pulses, 0.25, 0.1, 1.0},
        {Type::Pulses, 0.25, 0.2, 0.0},
        {Type::Pulses, 0.0, 0.2, 0.0},
        {Type::Saw, 0.25, 0.3, 0.2},
        {Type::Saw, -0.25, 0.3, 0.8},
        {Type::Triangles, 0.25, 0.2, 0.6},
        {Type::Sines, 0.0, 1.0 / 3.0, 0.25},
        {Type::Sines, -0.25, 2.0 / 7.0, 1.0},
    };
    for (const double width : {1.0, 1e-5})
    {
        for (const Case& test : cases)
        {
            const YEnvelope curve = MakeEnvelope(
                {{.x = 0.5, .y = 2.0, .cx = test.cx, .c = test.c, .type = test.type}, {.x = 0.5 + width, .y = -1.0}});
            SCOPED_TRACE(testing::Message() << GetEnumName(test.type) << " " << test.c << " " << width);
            // The segment runs from 2 down to -1, so progress of 0.75 is a value of -0.25. The
            // next two checks show that the curve keeps its end values outside its points.
            EXPECT_NEAR(curve.GetValueAt(0.5 + test.position * width), 2.0 - 3.0 * test.value, 1e-8);
            EXPECT_EQ(curve.GetValueAt(-5.0), 2.0);
            EXPECT_EQ(curve.GetValueAt(7.0), -1.0);
        }
    }
}

TEST(YEnvelopeComputer, HandlesDegenerateEnvelopes)
{
    // An envelope without points has the value 0.5 everywhere, and one with a single point has
    // that point's y.
    EXPECT_EQ(YEnvelope().GetValueAt(3.0), 0.5);
    EXPECT_EQ(MakeEnvelope({{.y = 0.2}}).GetValueAt(INFINITY), 0.2);

    // Two points at the same x make a jump. The later one counts at 0.5 itself, and full smoothing
    // doesn't blur the jump, since the two points leave no distance between them.
    const YEnvelope jump =
        MakeEnvelope({{}, {.x = 0.5, .smoothX1 = 1.0}, {.x = 0.5, .y = 1.0, .smoothX1 = 1.0}, {.x = 1.0, .y = 1.0}});
    YEnvelopeComputer computer(jump);
    EXPECT_EQ(computer.GetValue(0.5), 1.0);
    EXPECT_EQ(computer.GetValue(0.499), 0.0);

    EXPECT_ERROR(computer.Build(MakeEnvelope({{.type = Type{12}}, {.x = 1.0}})), "Invalid control point type.",
                 General);
    // The failed build has left the earlier curve in place; the refused one has no value but 0.
    EXPECT_EQ(computer.GetValue(0.75), 1.0);
}

TEST(YEnvelopeComputer, SmoothSegmentsTakeTheirSlopesFromTheNeighbours)
{
    YEnvelope curve =
        MakeEnvelope({{}, {.x = 1.0, .y = 2.0, .type = Type::Smooth1}, {.x = 2.0, .y = 1.0}, {.x = 3.0, .y = 4.0}});
    // Smooth1 goes on with the slopes of its neighbours: 2 from the segment before, and 4 - 1 = 3
    // from the one after.
    EXPECT_NEAR(SlopeAt(curve, 1.0, 1e-6), 2.0, 1e-4);
    EXPECT_NEAR(SlopeAt(curve, 2.0, -1e-6), 3.0, 1e-4);

    // The jump at the end of a saw is no slope.
    curve.points[0].type = Type::Saw;
    // The slope before still counts as 2, that of the straight line between the two points.
    EXPECT_NEAR(SlopeAt(curve, 1.0, 1e-6), 2.0, 1e-4);

    curve.points[1].type = Type::Smooth2;
    // Smooth2 takes other slopes from the same points: 0.5 at its start and level at its end.
    EXPECT_NEAR(SlopeAt(curve, 1.0, 1e-6), 0.5, 1e-4);
    EXPECT_NEAR(SlopeAt(curve, 2.0, -1e-6), 0.0, 1e-4);
}

TEST(YEnvelopeComputer, RoundsCornersInsideTheirWindows)
{
    // The nearer neighbour is 1 away, so the window reaches at most 0.5 to each side, and smoothX1
    // = 0.5 halves that: it runs from 0.75 to 1.25. The Bezier curve passes 0.25 * 0.75 + 0.5 * 1
    // + 0.25 * 1 = 0.9375 at the corner.
    YEnvelope curve = MakeEnvelope({{}, {.x = 1.0, .y = 1.0, .smoothX1 = 0.5}, {.x = 5.0, .y = 1.0}});
    EXPECT_DOUBLE_EQ(curve.GetValueAt(0.75), 0.75);
    EXPECT_DOUBLE_EQ(curve.GetValueAt(1.0), 0.9375);
    EXPECT_DOUBLE_EQ(curve.GetValueAt(1.25), 1.0);

    // From 0.75 to 3 the Bezier curve stays below the corner, and the cubic swings above it.
    curve.points[1].flags = 0;
    // Without the flags each side has its own reach: half of the distance of 4 to the right, hence
    // 3.
    curve.points[1].smoothX2 = 1.0;
    // The middle of the Bezier curve: x = 0.25 * 0.75 + 0.5 * 1 + 0.25 * 3 = 1.4375.
    EXPECT_NEAR(curve.GetValueAt(1.4375), 0.9375, 1e-12);
    curve.points[1].smoothingType = YEnvelope::SmoothingType::Mode2;
    // The middle of the window, 2.25 wide. The cubic starts with slope 1 and ends level: (0.75 +
    // 1) / 2 + 2.25 / 8 = 1.15625.
    EXPECT_NEAR(curve.GetValueAt(1.875), 1.15625, 1e-12);
}

TEST(YEnvelopeComputer, FindsTheZeroTail)
{
    YEnvelope curve = MakeEnvelope({{.y = 1.0}, {.x = 0.5}, {.x = 1.0}});
    EXPECT_EQ(YEnvelopeComputer(curve).GetZeroFrom(), 0.5);
    curve.points[1].smoothX1 = 1.0;
    // Rounding the corner at 0.5 lifts the curve above zero until its window ends, halfway to the
    // next point.
    EXPECT_EQ(YEnvelopeComputer(curve).GetZeroFrom(), 0.75);
    curve.points[2].y = 0.1;
    // A last point above zero holds its value for ever, so there is no zero tail.
    EXPECT_EQ(YEnvelopeComputer(curve).GetZeroFrom(), YEnvelopeComputer::kEndless);
}

TEST(YEnvelopeComputer, RenderingAgreesWithSingleValues)
{
    YEnvelope curve;
    // One point more than there are types, so that each type gets a segment; the remainder keeps
    // the last point's type valid. Every second point has a rounded corner.
    for (int index = 0; index <= kEnumCount<Type>; ++index)
        curve.InsertPoint(index, {.x = 1.0 * index,
                                  .y = std::sin(index),
                                  .cx = 0.2,
                                  .c = 0.3,
                                  .smoothX1 = 0.3 * (index % 2),
                                  .type = Type{index % kEnumCount<Type>}});

    // Starts before the first point, and the odd fraction keeps samples away from the points at
    // whole numbers, where rounding could choose either side.
    constexpr double kStart = -1.00123;
    constexpr double kStep = 0.01;
    std::vector<double> doubles(1400);
    std::vector<float> floats(doubles.size());
    YEnvelopeComputer computer(curve);
    computer.Render(doubles, kStart, kStep);
    computer.Render(floats, kStart, kStep);
    // Single values are asked for from the last to the first, the opposite order to rendering. The
    // decrement inside the condition keeps the unsigned index from wrapping.
    for (std::size_t index = doubles.size(); index-- > 0;)
    {
        const double expected = computer.GetValue(kStart + static_cast<double>(index) * kStep);
        ASSERT_NEAR(doubles[index], expected, 1e-9) << index;
        ASSERT_NEAR(floats[index], expected, 1e-6) << index;
    }
}

TEST(YEnvelopeComputer, RenderingFillsExactlyItsBufferWithAnyStep)
{
    // The points at 0.9 and 0.2 are out of order on purpose, so rendering must also cope with an x
    // that goes back.
    YEnvelopeComputer computer(
        MakeEnvelope({{.c = 0.5, .type = Type::Stairs}, {.x = 0.9, .y = 1.0}, {.x = 0.2}, {.x = 1.0}}));
    for (const double step : {0.0, -0.1, 1e-300, 0.3, 1e300, static_cast<double>(NAN)})
    {
        // The points lie between 0 and 1, so a 99 that remains marks a sample that Render didn't
        // write.
        std::vector<float> values(16, 99.0f);
        computer.Render(values, 0.1, step);
        EXPECT_THAT(values, testing::Not(testing::Contains(99.0f))) << step;
    }
}

} // namespace
