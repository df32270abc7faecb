/*
 * Checks how an envelope keeps and edits its points: validation, deletion by flags, smoothing
 * windows, normalizing, labels, and the trip through XML. Points are passed in unvalidated, and
 * Validate is what sorts, separates and limits them. Loading has rules of its own for attributes
 * that are absent, out of range or not finite, and storing leaves out default values. The last
 * test loads follower shapes, which hold envelopes of their own.
 */
#include "SignalTestSupport.h"
#include "dsp/signal/envelope/YFollowerShapes.h"

#include <gmock/gmock.h>

namespace
{

using Point = YEnvelope::Point;
using Type = YEnvelope::PointType;
using testing::ElementsAre;

TEST(YEnvelope, ValidationKeepsPointsApartAndInOrder)
{
    struct Case
    {
        std::vector<double> inner;
        std::vector<double> expected;
    };
    // Of two points that collide, the later one keeps its x and the earlier moves back by 1e-10:
    // 0.7 and 0.3 end as 0.3 - 1e-10 and 0.3. At the left end there is no room to move back, so
    // two points at 0 leave a single one at 1e-10.
    for (const Case& test :
         {Case{{0.7, 0.3}, {0.0, 0.3 - 1e-10, 0.3, 1.0}}, Case{{0.5, 0.5}, {0.0, 0.5 - 1e-10, 0.5, 1.0}},
          Case{{1.2}, {0.0, 1.0 - 1e-10, 1.0}}, Case{{0.0, 0.0}, {0.0, 1e-10, 1.0}}})
    {
        YEnvelope curve;
        // Both ends lie outside 0 to 1, and the checks below expect validation to bring them to
        // those limits.
        curve.SetLine(-0.3, 2.0);
        // Inserts before the last point, so that the line's end stays last and the inner points
        // keep their given order.
        for (const double x : test.inner)
            curve.InsertPoint(curve.points.GetCount() - 1, {.x = x});
        curve.Validate();
        EXPECT_EQ(Column(curve, &Point::x), test.expected);
        EXPECT_EQ(curve.points.First().y, 0.0);
        EXPECT_EQ(curve.points.Last().y, 1.0);
    }

    YEnvelope unordered = MakeEnvelope({{.x = 1.0, .y = 0.1, .flags = Point::Fixed},
                                        {.x = 0.5, .y = 0.2, .flags = Point::Locked},
                                        {.x = 0.5, .y = 0.3, .flags = Point::Fixed | Point::Undeletable}});
    unordered.Validate();
    // All three points survive. The two at 0.5 change places, so the one given last comes first.
    EXPECT_THAT(Column(unordered, &Point::y), ElementsAre(0.3, 0.2, 0.1));
}

TEST(YEnvelope, DeletingTheSelectionSparesProtectedPoints)
{
    YEnvelope curve = MakeEnvelope({{.x = 0.1, .flags = Point::Fixed},
                                    {.x = 0.2, .flags = Point::Undeletable},
                                    {.x = 0.3, .flags = Point::Locked},
                                    {.x = 0.4}});
    const YEnvelope copy = curve;
    curve.SelectAll();
    curve.DeleteSelected();
    // Fixed and Undeletable each protect a point from deletion; Locked does not. The survivors
    // stay selected.
    EXPECT_THAT(Column(curve, &Point::x), ElementsAre(0.1, 0.2));
    EXPECT_EQ(curve.CountSelected(), 2);
    curve.DeselectAll();
    EXPECT_EQ(curve.CountSelected(), 0);
    // The copy was taken before the deletion and has kept its own points.
    EXPECT_EQ(copy.points.GetCount(), 4);
}

TEST(YEnvelope, SmoothingWindowsReachHalfwayToTheNeighbours)
{
    YEnvelope curve = MakeEnvelope({{.x = 2.0, .flags = 0}, {.x = 4.0, .flags = 0}, {.x = 10.0, .flags = 0}});
    // An end point has a neighbour on one side only, and its window is as wide on the other side:
    // half of the distance of 2 gives 1 to 3.
    EXPECT_THAT(curve.GetSmoothingWindow(0), testing::FieldsAre(1.0, 3.0));
    EXPECT_THAT(curve.GetSmoothingWindow(1), testing::FieldsAre(3.0, 7.0));
    EXPECT_THAT(curve.GetSmoothingWindow(2), testing::FieldsAre(7.0, 13.0));
    curve.points[1].SetFlags(Point::Proportional);
    // Proportional makes both sides as wide as the narrower one: 1 to the left, so 1 and not 3 to
    // the right.
    EXPECT_THAT(curve.GetSmoothingWindow(1), testing::FieldsAre(3.0, 5.0));

    const YEnvelope lone = MakeEnvelope({{.x = 0.5}});
    // With no neighbour at all, the window covers almost the whole range of a double.
    EXPECT_THAT(lone.GetSmoothingWindow(0), testing::FieldsAre(0.5 - 1.7e308, 0.5 + 1.7e308));
}

TEST(YEnvelope, NormalizingLeavesTheFirstPoint)
{
    YEnvelope curve = MakeEnvelope({{.y = 3.0}, {.y = 2.0}, {.y = 6.0}, {.y = 4.0}});
    curve.NormalizeValues();
    // The range is taken from the other points alone, 2 to 6, so 4 becomes (4 - 2) / 4 = 0.5.
    EXPECT_THAT(Column(curve, &Point::y), ElementsAre(3.0, 0.0, 1.0, 0.5));
}

TEST(YEnvelope, LabelsCurvatures)
{
    EXPECT_EQ(Point{.c = 0.35}.GetCurvatureText(), "35%");
    // 12.5 percent rounds up to 13.
    EXPECT_EQ((Point{.cx = 0.125, .c = -0.5, .type = Type::Free1}.GetCurvatureText()), "13% x -50%");
    // For the repeating types the curvature sets a count, whatever its sign, and a count of one
    // takes the singular.
    EXPECT_EQ((Point{.c = 0.1, .type = Type::Stairs}.GetCurvatureText()), "1 stair");
    EXPECT_EQ((Point{.c = -0.25, .type = Type::Saw}.GetCurvatureText()), "4 teeth");
    EXPECT_EQ((Point{.c = 1.0, .type = Type::Smooth1}.GetCurvatureText()), "");
}

TEST(YEnvelope, ReadsOlderAndDamagedPoints)
{
    // A curvature without a Type reads as Mode3, and an unknown Type as Mode1. Flags wins over the
    // older fixed attribute where both are present. With default flags SmoothX2 follows SmoothX1,
    // so 0.1 becomes 0.5; with Flags="0" each is limited to 0 to 1 by itself. Numbers that aren't
    // finite become 0.
    const std::pair<std::string_view, Point> cases[] = {
        {"<p/>", {}},
        {R"(<p x="0.5" c="0.3"/>)", {.x = 0.5, .c = 0.3, .type = Type::Mode3}},
        {R"(<p fixed="1" Type="sines"/>)", {.flags = 0x0D, .type = Type::Sines}},
        {R"(<p fixed="1" Flags="0" Type="?" c="1.7" cx="-3"/>)",
         {.flags = 0, .cx = -1.0, .c = 1.0, .type = Type::Mode1}},
        {R"(<p SmoothX1="0.5" SmoothX2="0.1"/>)", {.smoothX1 = 0.5, .smoothX2 = 0.5}},
        {R"(<p Flags="0" x="nan" y="inf" SmoothX1="9" SmoothX2="-1"/>)", {.flags = 0, .smoothX1 = 1.0}},
    };
    for (const auto& [text, expected] : cases)
    {
        // Starts from values unlike the defaults, so an attribute that is absent must reset its
        // field and not leave it as it was.
        Point point{.x = 9.0, .flags = 0xFF, .c = 0.9};
        LoadXml(point, text);
        EXPECT_EQ(point, expected) << text;
    }
}

TEST(YEnvelope, RoundTripsAndLeavesOutDefaults)
{
    YEnvelope curve = MakeEnvelope({{.x = 0.25, .y = 1e-60},
                                    {.x = 0.5,
                                     .y = 2.0,
                                     .flags = Point::Locked,
                                     .cx = 0.5,
                                     .c = -0.25,
                                     .smoothX1 = 0.5,
                                     .smoothX2 = 0.75,
                                     .type = Type::Free1,
                                     .smoothingType = YEnvelope::SmoothingType::Mode2},
                                    {.x = 1.0, .type = Type::Mode3}});
    curve.storesRanges = true;
    curve.maxY = 4.0;
    curve.snapToGridY = true;
    curve.overrideUnitsX = 12;

    YXMLItem item;
    curve.Serialize(YXMLArchive::Storing(item));
    // Storing twice into the same item must replace the points, not add three more.
    curve.Serialize(YXMLArchive::Storing(item));
    ASSERT_EQ(item.GetSubItemCount(), 3);
    // Ranges are stored, yet MaxX still has its default and is left out.
    EXPECT_FALSE(item.HasAttribute("MaxX") || item.HasAttribute("SnapToGridX"));
    // A y of 1e-60 is so small that it is treated as the default 0 and isn't written.
    EXPECT_FALSE(item.GetSubItem(0).HasAttribute("y") || item.GetSubItem(0).HasAttribute("Type"));
    EXPECT_EQ(item.GetSubItem(2).GetAttribute("Type"), "Mode 3");

    YEnvelope loaded;
    // Gives the target two points first, which loading must replace with the three stored ones.
    loaded.SetLine(0.0, 1.0);
    loaded.storesRanges = true;
    loaded.Serialize(YXMLArchive::Loading(item));
    // The tiny y wasn't stored and comes back as exactly 0, so the original is adjusted before the
    // two are compared.
    curve.points[0].y = 0.0;
    EXPECT_TRUE(std::ranges::equal(loaded.points, curve.points));
    EXPECT_TRUE(loaded.snapToGridY);
    EXPECT_EQ(loaded.overrideUnitsX, 12);
}

TEST(YFollowerShapes, StartFlatAndFollowWhatIsLoaded)
{
    YFollowerShapes shapes;
    LoadXml(shapes, R"(<a><CustomReleaseShape><Point/><Point x="1" y="9"/></CustomReleaseShape></a>)");
    // The XML has no attack shape, so the attack keeps the flat envelope at 1 that it starts with.
    EXPECT_TRUE(shapes.attack.envelope.AllPointsAtValue(1.0));
    EXPECT_FALSE(shapes.release.envelope.AllPointsAtValue(0.0));
    // Loading changed the envelope, so the speeds are built from it before they are read.
    shapes.release.Build();
    EXPECT_EQ(shapes.release.GetSpeed(2.0), 4.0);
    EXPECT_EQ(shapes.release.GetSpeed(0.5), 2.0);
}

} // namespace
