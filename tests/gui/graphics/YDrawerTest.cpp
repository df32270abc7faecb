/*
 * Checks the drawing operations in two ways. BlitRecorder writes down the simple blits into which
 * tiling, aligning and border drawing are split, so their geometry can be compared as text.
 * DrawOperation is a numbered list of drawing calls fed with coordinates from a callback; the
 * tests count the index up until it returns false. With it they run the whole list against clip
 * rectangles, targets that cannot be drawn into, and sub-drawers. Rectangles include their right
 * and bottom edges throughout.
 */
#include "GraphicsTest.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"

#include <climits>
#include <random>

namespace
{
using testing::ElementsAre;

/// Notes the simple blits into which the composite ones are cut.
class BlitRecorder : public YDrawer
{
public:
    // Far larger than any rectangle used with the recorder, so the blits are noted without being
    // cut by a clip.
    YRect GetClipRect() const override { return {-500, -500, 500, 500}; }

    // A plain blit is noted with a source point in round brackets and a stretched one with a
    // source rectangle in braces, so the text also tells which of the two was chosen.
    void BitBlt(const YRect& rect, const YBitmap&, YPoint from, std::uint8_t, YColorOp) override
    {
        if (!rect.IsEmpty())
            calls.push_back(testing::PrintToString(rect) + " from " + testing::PrintToString(from));
    }

    void StretchBlt(const YRect& rect, const YBitmap&, const YRect& from, std::uint8_t, YColorOp) override
    {
        if (!rect.IsEmpty() && !from.IsEmpty())
            calls.push_back(testing::PrintToString(rect) + " from " + testing::PrintToString(from));
    }

    std::vector<std::string> calls;
};

std::vector<std::string> Blits(const std::function<void(YDrawer&, const YBitmap&)>& draw)
{
    BlitRecorder recorder;
    // The source covers {0, 0, 99, 49}; the expected rectangles below depend on that.
    draw(recorder, YBitmap({100, 50}));
    return recorder.calls;
}

/// Draws operation `index` with coordinates from `next`. Returns false when there is no such operation.
bool DrawOperation(YDrawer& d, int index, YColorOp op, const YBitmap& source, const std::function<int()>& next)
{
    // Made once and shared by all calls, since the tests come through here very often.
    static const YFont font = EmbeddedFont(12);
    // Even operations draw opaque and odd ones translucent, so both ways of blending are used.
    const YColor color = YColor::FromRGB(250, 90, 30, index % 2 == 0 ? 255 : 200);
    // Braces evaluate from left to right, so next() delivers left, top, right and bottom in this
    // order. Each call of DrawOperation takes exactly eight numbers whatever the index, and
    // callers with a repeating pattern rely on it.
    const YRect rect{next(), next(), next(), next()};
    const YRect other{next(), next(), next(), next()};
    const YPoint points[] = {rect.GetTopLeft(), rect.GetBottomRight(), other.GetTopLeft(), other.GetBottomRight()};
    YAlphaMask mask;
    source.CopyAlphaToMask(mask);

    // New operations belong anywhere in this list; the loops in the tests find its end by
    // themselves. Flags are cut out of a coordinate with a bit mask, which keeps even extreme
    // numbers within the flag bits.
    const std::function<void()> operations[] = {
        [&] { d.BitBlt(rect, source, points[2], 200, op); },
        [&] { d.StretchBlt(rect, source, other, 200, op); },
        [&] { d.BitBltAligned(rect, source, other, YImageAlignment(other.left & 63), 200, op); },
        [&] { d.AlphaMask(rect, mask, points[2], color, op); },
        [&] { d.AlignedTextOut(font, rect, "Wide words wrap\nhere", TextLayoutFlags(other.left & 31), color, op); },
        [&] { d.MoveTo(points[0]), d.LineTo(points[1], color, op); },
        [&] {
            // Halves and quarters give the line end points between whole pixels.
            d.MoveToF({rect.left * 0.5, 1.0 * rect.top}), d.LineToF({rect.right * 0.25, 1.0 * rect.bottom}, color, op);
        },
        [&] { d.PolyLine(points, color, op); },
        [&] { d.FillPolygon(points, color, op); },
        [&] {
            // The third span runs from the end of one to the start of the other and may be upside
            // down or overlap them.
            const YColumnSpan spans[] = {{rect.top, rect.bottom}, {other.top, other.bottom}, {rect.bottom, other.top}};
            d.FillColumns(points[2], spans, color, op);
        },
        [&] { d.Rectangle(rect, color, op); },
        [&] { d.FillRectangle(rect, color, op); },
        [&] { d.FillRectangleGradient(rect, color, kOpaqueWhite, YGradientDirection(other.left & 1), op); },
        [&] { d.RoundRectangle(rect, other.left, color, op); },
        [&] { d.FillRoundRectangle(rect, other.left, color, op); },
        [&] { d.Circle(points[0], other.left, color, op); },
        [&] { d.FillCircle(points[0], other.left, color, op); },
        [&] { d.SetPixel(points[0], color); },
        [&] { d.PatBlt(rect, source, other, 200, op); },
        [&] { d.StretchBltH(rect, source, other, 200, op); },
        [&] { d.StretchBltV(rect, source, other, 200, op); },
        [&] {
            d.DrawBitmapBorders(rect, source, source.GetRect(), {other.left, other.top}, YBitmapFill::Pattern,
                                YBitmapFill::HPattern, YBitmapFill::VPattern, 200, op);
        },
    };
    if (index >= std::ssize(operations))
        return false;
    operations[index]();
    return true;
}

TEST(YDrawerTest, NoCoordinatesReachOutsideTheClipRectangle)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    const auto next = [&] {
        // Values at which sums, differences or products of ints overflow; 46340, for example, is
        // the largest int whose square still fits.
        constexpr int kFar[] = {INT_MIN, INT_MIN + 1, -70000, -300, 300, 46340, 1 << 30, INT_MAX - 1, INT_MAX};
        // One number in five is extreme. The others run from -8 to 27, around the 20 by 18 bitmap,
        // so that many shapes cross the clip rectangle.
        return random() % 5 == 0 ? kFar[random() % std::size(kFar)] : static_cast<int>(random() % 36) - 8;
    };
    const YRect clip{3, 2, 16, 14};
    const YBitmap before = NoisePicture({20, 18}, 2);
    const YBitmap sources[] = {NoisePicture({9, 7}, 3), NoisePicture({1, 5}, 4), NoisePicture({5, 1}, 5), YBitmap()};

    // 18 colour operations with 30 rounds each. The divisors 7 and 5 used below share no factor
    // with 18, so each colour operation meets both kinds of bitmap and both drawers.
    for (int round = 0; round < 18 * 30; ++round)
    {
        YBitmap bitmap(before.GetSize(), round % 7 < 2);
        std::ranges::copy(before.GetPixels(), bitmap.GetPixels().begin());
        bitmap.SetClipRect(clip);
        YDrawerToYBitmap drawer(bitmap);
        drawer.SetSystemDrawing(true);
        drawer.textHaloAlpha = 100;
        YDrawer sub(drawer, YPoint{next(), 1});
        // A pass ends when DrawOperation runs out of operations. The sub-drawer takes every fifth
        // round, so its offset is added to extreme numbers too.
        for (int i = 0;
             DrawOperation(round % 5 == 0 ? sub : drawer, i, YColorOp{round % 18}, sources[random() % 4], next);)
            ++i;

        // Puts the original pixels back inside the clip rectangle. Whatever still differs
        // afterwards was drawn outside it.
        drawer.BitBlt(clip, before, clip.GetTopLeft(), 255, YColorOp::Copy);
        ASSERT_EQ(PixelsOf(bitmap), PixelsOf(before)) << "round " << round;
    }
}

TEST(YDrawerTest, LinesToPointsThatAreNotFiniteDrawNothing)
{
    Canvas canvas({8, 8});
    for (const double bad : {double{NAN}, double{INFINITY}, -double{INFINITY}})
    {
        for (const YPointF point : {YPointF{bad, 3}, YPointF{3, bad}, YPointF{bad, bad}})
        {
            // The pen starts from a point that is not finite as well, so neither end may be turned
            // into a pixel position unchecked.
            canvas.drawer.MoveToF({-bad, -bad});
            canvas.drawer.LineToF(point, kOpaqueWhite);
        }
    }
    EXPECT_THAT(PixelsOf(canvas.bitmap), testing::Each(YColor{}));
}

TEST(YDrawerTest, PalettedAndMissingBitmapsAreNotDrawnInto)
{
    YBitmap paletted;
    paletted.CreatePaletted({12, 12}, {});
    // With the null target the operations merely have to run through without a crash.
    for (YBitmap* target : {&paletted, static_cast<YBitmap*>(nullptr)})
    {
        YDrawerToYBitmap drawer;
        drawer.SetBitmap(target);
        int call = 0;
        // Repeats 1, 1, 9, 9, which makes both rectangles {1, 1, 9, 9}, well inside the bitmap.
        const auto next = [&] { return call++ % 4 < 2 ? 1 : 9; };
        for (int i = 0; DrawOperation(drawer, i, YColorOp::Copy, NoisePicture({12, 12}, 1), next);)
            ++i;
    }
    EXPECT_THAT(PixelsOf(paletted), testing::Each(YColor{}));
}

TEST(YDrawerTest, SubDrawersTranslateEveryOperation)
{
    const YBitmap source = NoisePicture({30, 30}, 1);
    // Eight numbers for the two rectangles of one operation, {2, 3, 22, 19} and {4, 1, 14, 12}.
    // The counter starts anew for each drawing, so both get the same ones.
    constexpr int kCoordinates[] = {2, 3, 22, 19, 4, 1, 14, 12};
    for (int i = 0;; ++i)
    {
        int call = 0;
        const auto next = [&] { return kCoordinates[call++ % 8]; };
        Canvas direct({40, 40}, kOpaqueBlack);
        // The reference also goes through a sub-drawer, one without an offset, so the offset is
        // the only difference.
        YDrawer unmoved(direct.drawer, YPoint{});
        if (!DrawOperation(unmoved, i, YColorOp::Alphablend, source, next))
            break;

        // Larger by exactly the offset: 40 + 8 and 40 + 16. The shifted drawing then has the same
        // room on the right and below.
        Canvas larger({48, 56}, kOpaqueBlack);
        YDrawer moved(larger.drawer, YPoint{8, 16});
        DrawOperation(moved, i, YColorOp::Alphablend, source, next);
        Canvas shown({40, 40});
        shown.drawer.BitBlt({0, 0, 39, 39}, larger.bitmap, {8, 16}, 255, YColorOp::Copy);
        EXPECT_EQ(PixelsOf(shown.bitmap), PixelsOf(direct.bitmap)) << "operation " << i;
        // Without this, an operation that draws nothing would pass the comparison.
        EXPECT_THAT(PixelsOf(direct.bitmap), testing::Contains(testing::Ne(kOpaqueBlack))) << "operation " << i;
    }
}

TEST(YDrawerTest, SubDrawersHaveTheirOwnSizeAndClipCoordinates)
{
    Canvas canvas({100, 50});
    YDrawer sub(canvas.drawer, YPoint{10, 20});
    EXPECT_EQ(sub.GetSize(), (YSize{90, 30}));
    EXPECT_EQ(YDrawer(sub, YRect{1, 1, 5, 7}).GetSize(), (YSize{5, 7}));
    {
        const YDrawerClipSaver saver(sub, {-50, 0, 4, 500});
        // The clip is cut to the parent's bitmap but told in the sub-drawer's coordinates: the
        // parent's left edge 0 is -10 here, and its bottom row 49 is 29.
        EXPECT_EQ(sub.GetClipRect(), (YRect{-10, 0, 4, 29}));
        EXPECT_EQ(canvas.bitmap.GetClipRect(), (YRect{0, 20, 14, 49}));
    }
    // The saver's scope has ended, so the parent has its full clip back.
    EXPECT_EQ(canvas.bitmap.GetClipRect(), canvas.bitmap.GetRect());
    EXPECT_THROW(sub.GetStdColor(YStdColor::Text), YException);
}

TEST(YDrawerTest, TilesAndBandsAreCutAtTheEdges)
{
    EXPECT_THAT(Blits([](YDrawer& d, const YBitmap& source) {
                    // Tiles are 8 by 8 and the target 12 by 10, so the second column keeps 4
                    // pixels and the second row 2.
                    d.PatBlt({0, 0, 11, 9}, source, {1, 1, 8, 8});
                }),
                ElementsAre("{0, 0, 7, 7} from (1, 1)", "{8, 0, 11, 7} from (1, 1)", "{0, 8, 7, 9} from (1, 1)",
                            "{8, 8, 11, 9} from (1, 1)"));
    EXPECT_THAT(Blits([](YDrawer& d, const YBitmap& source) {
                    // Stretched across and tiled downwards: the last band has 2 rows and takes
                    // just 2 rows of the source, so its scale does not change.
                    d.StretchBltH({0, 0, 11, 9}, source, {1, 1, 8, 8});
                }),
                ElementsAre("{0, 0, 11, 7} from {1, 1, 8, 8}", "{0, 8, 11, 9} from {1, 1, 8, 2}"));
    EXPECT_THAT(Blits([](YDrawer& d, const YBitmap& source) {
                    d.StretchBltV({0, 0, 11, 9}, source, {1, 1, 8, 8});
                }),
                ElementsAre("{0, 0, 7, 9} from {1, 1, 8, 8}", "{8, 0, 11, 9} from {1, 1, 4, 8}"));
}

TEST(YDrawerTest, AlignedPicturesShrinkInProportion)
{
    using enum YImageAlignment;
    const auto aligned = [](YRect rect, YImageAlignment alignment) {
        return Blits(
            [&](YDrawer& d, const YBitmap& source) { d.BitBltAligned(rect, source, source.GetRect(), alignment); });
    };
    // 100 by 50 shrinks to 50 by 25, and (50 - 25) / 2 = 12 is the top row.
    EXPECT_THAT(aligned({0, 0, 49, 49}, Center), ElementsAre("{0, 12, 49, 36} from {0, 0, 99, 49}"));
    EXPECT_THAT(aligned({0, 0, 199, 24}, Left), ElementsAre("{0, 0, 48, 24} from {0, 0, 99, 49}"));
    // There is room to spare, but the picture is not enlarged: it is copied one to one into the
    // corner.
    EXPECT_THAT(aligned({0, 0, 199, 99}, Right | Bottom), ElementsAre("{100, 50, 199, 99} from (0, 0)"));
    EXPECT_THAT(aligned({0, 0, 199, 99}, StretchAcross | Top), ElementsAre("{0, 0, 199, 49} from {0, 0, 99, 49}"));
    // At a width of one pixel the height in proportion falls below one, so nothing is drawn.
    EXPECT_THAT(aligned({0, 0, 0, 99}, Center), ElementsAre());
}

TEST(YDrawerTest, BordersKeepTheirSize)
{
    const auto framed = [](YRect rect, YSize border, YBitmapFill fill = YBitmapFill::Stretch) {
        return Blits([&](YDrawer& d, const YBitmap& source) {
            d.DrawBitmapBorders(rect, source, {0, 0, 9, 9}, border, fill, fill, fill);
        });
    };
    // Corners are copied one to one, edges are stretched along their length, and the middle is
    // stretched both ways.
    EXPECT_THAT(framed({0, 0, 29, 19}, {2, 3}),
                ElementsAre("{2, 0, 27, 2} from {2, 0, 7, 2}", "{2, 17, 27, 19} from {2, 7, 7, 9}",
                            "{0, 0, 1, 2} from (0, 0)", "{0, 17, 1, 19} from (0, 7)", "{28, 0, 29, 2} from (8, 0)",
                            "{28, 17, 29, 19} from (8, 7)", "{0, 3, 1, 16} from {0, 3, 1, 6}",
                            "{28, 3, 29, 16} from {8, 3, 9, 6}", "{2, 3, 27, 16} from {2, 3, 7, 6}"));
    // The target is as large as the source, so one plain copy replaces the nine parts.
    EXPECT_THAT(framed({5, 5, 14, 14}, {2, 3}), ElementsAre("{5, 5, 14, 14} from (0, 0)"));
    EXPECT_THAT(framed({0, 0, 29, 19}, {}), ElementsAre("{0, 0, 29, 19} from {0, 0, 9, 9}"));
    // Borders of 5 use up all ten columns and borders of 6 more than the ten rows, so edges and
    // middle are empty.
    EXPECT_EQ(framed({0, 0, 29, 19}, {5, 6}, YBitmapFill::Pattern).size(), 4u) << "only the corners have pixels";
}
} // namespace
