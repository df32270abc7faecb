/*
 * Checks axis renderers in two stages: a renderer first builds marks with labels and positions
 * from 0 to 1, then Layout turns those into pixels and label rectangles for a given rectangle,
 * orientation and visible window. The first tests look only at the built marks and need no
 * drawing. The later ones lay out with a style's drawer, because the size of the font decides
 * which labels fit. Layout reports its choice in a placement that points to marks, and also leaves
 * pixels and rectangles in the renderer's own marks, which the last two tests read back.
 */
#include "GraphTest.h"
#include "core/math/Rounding.h"
#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/graphs/axes/YStaticAxis.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "support/gui/styles/StyledTest.h"

#include <cmath>

namespace
{
// Frequency axes take their limits as base 10 logarithms of hertz, so 20 Hz is passed as about
// 1.301.
const double kLog20 = std::log10(20.0);
const double kLog20k = std::log10(20000.0);

// Lists the labels as built, including those that a layout would hide for lack of room.
std::vector<std::string> LabelsOf(const YAxisRendererList& renderer)
{
    std::vector<std::string> labels;
    for (const YAxisMark& mark : renderer.GetMarks())
        labels.push_back(mark.label.GetText().ToUtf8());
    return labels;
}

// Lists only the labels that a layout chose to show. The marks are held by pointer, so the
// renderer must outlive the placement.
std::vector<std::string> LabelsOf(const YAxisRenderer::MarkPlacement& placement)
{
    std::vector<std::string> labels;
    for (const YAxisMark* mark : placement.marks)
        labels.push_back(mark->label.GetText().ToUtf8());
    return labels;
}

class AxisRendererTest : public WindowTest
{
protected:
    // Lays out into a fresh placement, so that results of several calls can be compared. The range
    // `from` to `to` is the visible part of the axis as fractions, by default the whole of it.
    YAxisRenderer::MarkPlacement Lay(YAxisRenderer& renderer, const YRect& rect, YAxisOrientation orientation,
                                     double from = 0.0, double to = 1.0)
    {
        YAxisRenderer::MarkPlacement placement;
        renderer.Layout(drawer, rect, orientation, placement, {}, from, to);
        return placement;
    }

    YDrawerUsingStyle drawer{windows.GetDefaultStyle()};
};

TEST_F(AxisRendererTest, BuildsDecibelMarksThroughZero)
{
    YAxisRendererVolumedBValues renderer;
    renderer.SetDecibelMarks(-24, 24, 6, true);
    // From -24 to 24 in steps of 6 makes 48 / 6 + 1 = 9 marks, with 0 dB as the fifth, at 24 / 48
    // = 0.5.
    ASSERT_EQ(renderer.GetMarks().size(), 9u);
    EXPECT_EQ(LabelsOf(renderer).front(), "-24 dB");
    EXPECT_EQ(renderer.GetMarks().back().position, 1.0);
    EXPECT_DOUBLE_EQ(renderer.GetMarks()[4].position, 0.5);

    // The first mark is the nearest multiple of the step toward zero, so that 0 dB is among them.
    renderer.SetDecibelMarks(-25, 24, 6, false);
    EXPECT_EQ(LabelsOf(renderer).front(), "-24");
    // Positions still count from the limit of -25, not from the first mark: -24 lies 1 dB up a
    // range of 49 dB.
    EXPECT_DOUBLE_EQ(renderer.GetMarks().front().position, 1.0 / 49.0);
    EXPECT_EQ(renderer.GetMarks().back().position, 1.0);
}

TEST_F(AxisRendererTest, BuildsVolumeMarksOnEitherAmplitudeScale)
{
    const YAxisRendererVolumedB squareRoot(0);
    ASSERT_EQ(squareRoot.GetMarks().size(), 22u);
    EXPECT_EQ(LabelsOf(squareRoot).front(), "silence");
    EXPECT_EQ(squareRoot.GetMarks().front().position, 0.0);
    // The mark below 0 dB is -6 dB. Its amplitude is 10^(-6/20), about 0.501, and the square root
    // of that is 0.708; the linear scale below shows the 0.501 itself.
    EXPECT_DOUBLE_EQ(squareRoot.GetMarks()[20].position, 0.7079457843841379);
    EXPECT_EQ(LabelsOf(squareRoot).back(), "0 dB");
    EXPECT_DOUBLE_EQ(squareRoot.GetMarks().back().position, 1.0);
    EXPECT_TRUE(squareRoot.tickHiddenMarks);

    const YAxisRendererVolumedBLinear linear(0);
    ASSERT_EQ(linear.GetMarks().size(), 22u);
    EXPECT_DOUBLE_EQ(linear.GetMarks()[20].position, std::pow(10.0, -6.0 / 20.0));
    EXPECT_DOUBLE_EQ(linear.GetMarks().back().position, 1.0);
}

TEST_F(AxisRendererTest, BuildsTheFrequencyMarksOfItsRange)
{
    const YAxisRendererFrequencyLog audible(kLog20, kLog20k);
    EXPECT_THAT(LabelsOf(audible),
                testing::ElementsAre("20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"));
    EXPECT_EQ(audible.GetMarks().front().position, 0.0);
    EXPECT_EQ(audible.GetMarks().back().position, 1.0);
    // 30 and 40 Hz between 20 and 50, none between 100 and 200.
    ASSERT_EQ(audible.GetMarks()[0].minorTicks.size(), 2u);
    // Minor ticks belong to the mark below them and use the same logarithmic positions: 40 Hz lies
    // at (1.602 - 1.301) / 3, about 0.1.
    EXPECT_NEAR(audible.GetMarks()[0].minorTicks[1], (std::log10(40.0) - kLog20) / (kLog20k - kLog20), 1e-12);
    // 60, 70, 80 and 90 Hz, between 50 and 100.
    EXPECT_EQ(audible.GetMarks()[1].minorTicks.size(), 4u);
    EXPECT_TRUE(audible.GetMarks()[2].minorTicks.empty());
    // The last mark has no interval after it to divide.
    EXPECT_TRUE(audible.GetMarks()[9].minorTicks.empty());

    const YAxisRendererFrequencyLog middle(2.0, 4.0);
    EXPECT_THAT(LabelsOf(middle), testing::ElementsAre("100", "200", "500", "1k", "2k", "5k", "10k"));
}

TEST_F(AxisRendererTest, BuildsPercentAndIntegerMarks)
{
    YAxisRendererPercents percents;
    percents.SetPercentMarks(-100, 100, 50);
    EXPECT_THAT(LabelsOf(percents), testing::ElementsAre("-100%", "-50%", "0%", "50%", "100%"));
    YAxisRendererIntegers integers;
    integers.SetIntegerMarks(1, 9, 4);
    EXPECT_THAT(LabelsOf(integers), testing::ElementsAre("1", "5", "9"));
    EXPECT_DOUBLE_EQ(integers.GetMarks()[1].position, 0.5);
    integers.ClearMarks();
    EXPECT_TRUE(integers.GetMarks().empty());
}

/// The standard style at 100 % and 150 %, whose small font grows with the scale.
class AxisRendererAtScale : public StyledTest, public testing::WithParamInterface<int>
{
protected:
    // The parameter is the scale in percent, so 150 gives the style a factor of 1.5.
    AxisRendererAtScale() : StyledTest(GetParam() / 100.0) {}

    // Lengths grow with the font, so that both scales test about the same crowding: 60 pixels
    // become 90 at 150 %.
    int Scaled(int length) const { return length * GetParam() / 100; }
};

INSTANTIATE_TEST_SUITE_P(Scales, AxisRendererAtScale, testing::Values(100, 150), testing::PrintToStringParamName());

TEST_P(AxisRendererAtScale, NeverLetsAudibleFrequencyLabelsOverlapInEitherDirection)
{
    YAxisRendererFrequencyLog renderer(kLog20, kLog20k);
    const YDrawerUsingStyle drawer(style);
    const int gap = YAxisSettings{}.gap;
    for (const auto orientation : {YAxisOrientation::Horizontal, YAxisOrientation::Vertical})
    {
        const bool across = orientation == YAxisOrientation::Horizontal;
        for (const int length : {60, 90, 150, 240, 420, 640, 1000})
        {
            const int extent = Scaled(length);
            // Right and bottom edges are inclusive, hence the - 1 for a length of exactly `extent`
            // pixels.
            const YRect rect =
                across ? YRect{10, 0, 10 + extent - 1, Scaled(16)} : YRect{0, 10, Scaled(40), 10 + extent - 1};
            YAxisRenderer::MarkPlacement placement;
            renderer.Layout(drawer, rect, orientation, placement, {});
            // Must stop the test here, since the checks below take the first and last mark and
            // need at least one pair to compare.
            ASSERT_GE(placement.marks.size(), 2u) << length;
            EXPECT_EQ(placement.marks.front()->label.GetText(), "20") << length;
            EXPECT_EQ(placement.marks.back()->label.GetText(), "20k") << length;
            for (std::size_t index = 1; index < placement.marks.size(); ++index)
            {
                const YRect& lower = placement.marks[index - 1]->rect;
                const YRect& higher = placement.marks[index]->rect;
                // Upwards on a vertical axis: the higher label lies above the lower one.
                if (across)
                    EXPECT_LT(lower.right + gap, higher.left) << length << " " << index;
                else
                    EXPECT_LT(higher.bottom + gap, lower.top) << length << " " << index;
            }
            // The end labels are pushed inside so that they finish flush with the rectangle, even
            // though their marks lie right on its edges.
            const YRect& first = placement.marks.front()->rect;
            const YRect& last = placement.marks.back()->rect;
            EXPECT_EQ(across ? first.left : first.bottom, across ? rect.left : rect.bottom) << length;
            EXPECT_EQ(across ? last.right : last.top, across ? rect.right : rect.top) << length;
        }
    }
}

TEST_F(AxisRendererTest, TicksTheHiddenMarksOrElseTheMinorTicks)
{
    YAxisRendererFrequencyLog renderer(kLog20, kLog20k);
    const auto wide = Lay(renderer, {0, 0, 1999, 15}, YAxisOrientation::Horizontal);
    ASSERT_EQ(wide.marks.size(), 10u);
    EXPECT_TRUE(wide.ticks);
    // 2 + 4 per decade, three decades less the part above 20k.
    EXPECT_EQ(wide.points.size(), 18u);

    const auto narrow = Lay(renderer, {0, 0, 99, 15}, YAxisOrientation::Horizontal);
    EXPECT_LT(narrow.marks.size(), 10u);
    // Marks without room for a label become ticks instead, so labels and ticks together still make
    // up the ten marks.
    EXPECT_EQ(narrow.points.size(), 10u - narrow.marks.size());
    for (const YAxisRenderer::Tick& tick : narrow.points)
        EXPECT_NEAR(tick.pixel, 99.0 * tick.position, 1e-9);

    // Without ticks for hidden marks the axis has none here: the minor ticks don't step in while
    // labels are missing.
    renderer.tickHiddenMarks = false;
    EXPECT_TRUE(Lay(renderer, {0, 0, 99, 15}, YAxisOrientation::Horizontal).points.empty());
}

TEST_F(AxisRendererTest, CountsAVerticalAxisUpFromTheBottom)
{
    YAxisRendererVolumedBValues renderer;
    renderer.SetDecibelMarks(-24, 24, 12, true);
    const auto placement = Lay(renderer, {0, 20, 40, 219}, YAxisOrientation::Vertical);
    EXPECT_THAT(LabelsOf(placement), testing::ElementsAre("-24 dB", "-12 dB", "0 dB", "12 dB", "24 dB"));
    // The rectangle covers rows 20 to 219, so a position p lies at 219 - 199 * p. That puts 0 dB,
    // at 0.5, on 119.5; pixels stay fractional until something is drawn.
    EXPECT_EQ(placement.marks.front()->pixel, 219.0);
    EXPECT_EQ(placement.marks.back()->pixel, 20.0);
    EXPECT_EQ(placement.marks.front()->rect.bottom, 219);
    EXPECT_EQ(placement.marks.back()->rect.top, 20);
    EXPECT_EQ(placement.marks[2]->rect.left, 0);
    EXPECT_EQ(placement.marks[2]->rect.right, 40);
    EXPECT_DOUBLE_EQ(placement.marks[2]->pixel, 119.5);
}

TEST_F(AxisRendererTest, LaysOutOnlyTheVisibleWindowOfAZoomedAxis)
{
    YAxisRendererIntegers renderer;
    renderer.tickHiddenMarks = true;
    renderer.SetIntegerMarks(0, 10, 1);
    // A mark at position p lands on 999 * (p - 0.2) / 0.4: 2 gives 0, 4 gives 499.5 and 6 gives
    // 999.
    const auto placement = Lay(renderer, {0, 0, 999, 15}, YAxisOrientation::Horizontal, 0.2, 0.6);
    // 2 lies at the left edge and 6 at the right.
    const auto two =
        std::ranges::find(placement.marks, YString("2"), [](const YAxisMark* mark) { return mark->label.GetText(); });
    ASSERT_NE(two, placement.marks.end());
    EXPECT_NEAR((*two)->pixel, 0.0, 1e-9);
    // Read from the renderer rather than the placement, so this holds whether or not the label of
    // 6 is shown.
    EXPECT_NEAR(renderer.GetMarks()[6].pixel, 999.0, 1e-9);
}

TEST_F(AxisRendererTest, StaticAxisDrawsTicksAtTheLabels)
{
    YAxisRendererIntegers renderer;
    renderer.SetIntegerMarks(0, 2, 1);
    // Both axes share one renderer, whose marks keep the pixels and rectangles of the latest
    // layout. Both are 200 pixels long, so the middle mark has the same pixel in either; its
    // rectangle, checked at the end, has to come from the vertical axis.
    auto& across = Place<YStaticAxis>({10, 10, 209, 29}, "Across", &renderer);
    auto& down = Place<YStaticAxis>({10, 40, 49, 239}, "Down", &renderer);
    Show();
    // A horizontal axis has its two-pixel ticks along its bottom edge, at each label's pixel.
    const int middle = TruncateToInt(renderer.GetMarks()[1].pixel);
    // Three pixels to the side is clear of the tick, so the bottom row differs there, while the
    // third row from the bottom, above the tick, doesn't.
    EXPECT_NE(PixelAt(across, {middle, across.size.height - 1}), PixelAt(across, {middle + 3, across.size.height - 1}));
    EXPECT_EQ(PixelAt(across, {middle, across.size.height - 3}), PixelAt(across, {middle + 3, across.size.height - 3}));

    // A vertical one has them along its right edge, and its labels end there.
    const int row = TruncateToInt(renderer.GetMarks()[1].pixel);
    EXPECT_NE(PixelAt(down, {down.size.width - 1, row}), PixelAt(down, {down.size.width - 3, row}));
    EXPECT_EQ(renderer.GetMarks()[1].rect.right, down.contentRect.right);
}
} // namespace
