/*
 * Checks the passive controls: labels, a gradient panel, a colour box and a progress bar. Each
 * test loads or places a control, shows it when pixels or the mouse matter, and then compares
 * sizes, colours, cursors or the area painted. Colours drawn by gradients are compared through
 * IsAbout, because their exact values depend on rounding. The inherited change count tells which
 * actions a control reports.
 */
#include "gui/controls/labels/YColorBox.h"
#include "gui/controls/labels/YPanelGradient.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "support/gui/controls/ControlTest.h"

namespace
{
using LabelsTest = ControlTest;

// Accepts a colour when its worst channel is at most 4 away from the wanted one: 127 matches
// anything from 123 to 131.
testing::Matcher<YColor> IsAbout(int red, int green, int blue)
{
    return testing::Truly([=](YColor color) {
        return std::max({std::abs(color.red - red), std::abs(color.green - green), std::abs(color.blue - blue)}) <= 4;
    });
}

TEST_F(LabelsTest, OnlyAMultiLineLabelWraps)
{
    auto& single = Load<YStatic>("<static text=\"one two three\"/>");
    auto& multiple = Load<YStaticMultiLine>("<multilinestatic text=\"one two three\"/>");
    const YSize line = single.GetContentSize();

    // Both labels are offered the same 35 pixels. The single-line one keeps one line's height; the
    // other breaks the text and needs more than two.
    EXPECT_EQ(single.ComputePlasticSize(YDirection::Across, 35), line.height);
    EXPECT_GT(multiple.ComputePlasticSize(YDirection::Across, 35), 2 * line.height);
    EXPECT_EQ(multiple.GetContentSize(), line);
    // Until it is plastic, a multi-line label asks for the full width of its unbroken text.
    // Afterwards it admits that it can be narrower, here less than half as wide.
    multiple.plastic = true;
    EXPECT_LT(multiple.GetContentSize().width, line.width / 2);
    EXPECT_EQ(single.layoutRatio, (YPoint{0, 100}));
    EXPECT_EQ(multiple.layoutRatio, (YPoint{100, 100}));
}

TEST_F(LabelsTest, ATipGivesTheWholeOfATextThatALabelShowsCut)
{
    const YString name = "e power 4, 8% Sine";
    auto& narrow = Place<YStatic>({10, 10, 59, 29}, "narrow", YContent(name, YContent::kCenteredLabelFlags));
    auto& wide = Place<YStatic>({10, 40, 309, 59}, "wide", YContent(name, YContent::kCenteredLabelFlags));
    Show();
    const YString shown = narrow.GetContent().GetShownText(YControlDrawer(narrow), narrow.GetContentRect());
    // A text that is cut ends in an ellipsis.
    EXPECT_TRUE(shown.EndsWith(YString(u'\u2026'))) << shown.ToUtf8();
    // The tip depends on the space and not on the text: the same name gives a tip in 50 pixels and
    // none in 300.
    EXPECT_EQ(narrow.GetTipText(), name);
    EXPECT_EQ(wide.GetTipText(), YString());

    MoveTo(narrow);
    Wait(YTextTip::kRestMilliseconds);
    EXPECT_EQ(screen.GetTextTip().GetShownText(), name);
    MoveTo(wide);
    Wait(YTextTip::kRestMilliseconds);
    // Moving on to a label without a tip must also take down the tip that was showing.
    EXPECT_EQ(screen.GetTextTip().GetShownWindow(), nullptr);
}

TEST_F(LabelsTest, GradientFillsWhatItsBordersLeave)
{
    auto& panel = Place<YPanelGradientBlack>({0, 0, 49, 99}, "gradient");
    panel.borderLeft = {YStdColor::Red, 2.0f};
    panel.borderTop = {YStdColor::Light, 0.5f};
    Show();

    // The left border owns the corner, so (0, 0) is red and the top border starts at x = 1. The
    // gradient has what is left: it begins at (1, 1) with 64 and falls to 0 in the last corner.
    EXPECT_THAT(PixelAt(panel, {0, 0}), IsAbout(255, 0, 0));
    EXPECT_THAT(PixelAt(panel, {1, 0}), IsAbout(127, 127, 127));
    EXPECT_THAT(PixelAt(panel, {1, 1}), IsAbout(64, 64, 64));
    EXPECT_THAT(PixelAt(panel, {49, 99}), IsAbout(0, 0, 0));
}

TEST_F(LabelsTest, GradientReportsLeftPresses)
{
    auto& panel = Watch(Place<YPanelGradient>({20, 20, 69, 59}, "gradient"));
    Show();
    RightClick(panel);
    Click(panel);
    // The right click is not reported, so the two clicks make one change.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ShownCursor(), YStdCursor::Arrow);

    panel.passive = false;
    // The panel is no longer passive; a move of one pixel lets the cursor be chosen again for the
    // mouse that already rests on it.
    MoveBy({1, 0});
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);
}

TEST_F(LabelsTest, EmptyColorBoxIsOnlyItsField)
{
    auto& box = Place<YColorBox>({0, 0, 19, 19}, "box");
    box.color = YColor::FromRGB(10, 200, 30);
    box.inset = 3;
    Show();

    // Without content the box still asks for one pixel each way, never for nothing.
    EXPECT_EQ(box.GetContentSize(), (YSize{1, 1}));
    EXPECT_THAT(PixelAt(box, {3, 3}), IsAbout(10, 200, 30));
    // With an inset of 3 the colour starts at x = 3. The pixel before it equals one at x = 25,
    // which lies outside the 20-pixel box, so the inset shows the background.
    EXPECT_EQ(PixelAt(box, {2, 3}), PixelAt(box, {25, 3}));
    box.SetContent("12");
    EXPECT_GT(box.GetContentSize().width, 1);
}

TEST_F(LabelsTest, ProgressIsNotClamped)
{
    auto& bar = Load<YProgressBar>("<progressbar mmin=10 mmax=20 value=9/>");
    // (9 - 10) / (20 - 10) is -0.1, and it is returned as it is, outside the range 0 to 1.
    EXPECT_DOUBLE_EQ(bar.GetPosition(), -0.1);
    bar.SetValue(15);
    EXPECT_DOUBLE_EQ(bar.GetPosition(), 0.5);
    // An empty range has no length to divide by; it counts as complete.
    EXPECT_EQ(window.AddChild<YProgressBar>("empty", 3.0, 3.0).GetPosition(), 1.0);
}

TEST_F(LabelsTest, ProgressRepaintsOnlyTheStripWhileItsTextStays)
{
    struct Bar : YProgressBar
    {
        using YProgressBar::YProgressBar;
        // Draws nothing and keeps the clip rectangle, which is the area that had to be repainted.
        void PaintContent(YDrawer& drawer) override { painted = drawer.GetClipRect(); }
        YRect painted;
    };
    auto& bar = Place<Bar>({0, 0, 300, 19}, "progress", 0.0, 1.0);
    Show();
    const auto paintedFor = [&](double value) {
        // Cleared first, so that an empty rectangle afterwards means that no painting took place.
        bar.painted = {};
        bar.SetValue(value);
        screen.Settle();
        return bar.painted;
    };

    EXPECT_EQ(paintedFor(0.504), bar.GetLocalRect());
    // Both values round to 50 percent, so the text stays. The bar's end moves from pixel 151 to
    // 150 on the 301-pixel control, and just that strip is painted. Setting the same value again
    // paints nothing.
    EXPECT_EQ(paintedFor(0.501), (YRect{150, 0, 151, 19}));
    EXPECT_EQ(paintedFor(0.501), YRect{});
}
} // namespace
