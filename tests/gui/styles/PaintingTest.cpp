/*
 * Checks how a style paints and measures controls, against exact pixels. A test defines elements
 * in XML with plain, distinct colours, places a control, paints it into a black bitmap and asks
 * where each colour ended up. The same definition also drives the hit tests and content
 * rectangles, so these are compared with the painted result. Changes made to the XML tree
 * afterwards count only once ApplyDefinition has run. Tests that use the mouse call Show first.
 */
#include "DefinitionTest.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YTracker.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "values/numbers/YValuePercents.h"

namespace
{
class Painting : public DefinitionTest
{
protected:
    /// What `paint` draws for the control on black.
    static YBitmap Drawn(const YControl& control, const std::function<void(YDrawer&)>& paint)
    {
        // The bitmap has the size of the control, so pixel coordinates are those of the control,
        // and whatever stays unpainted remains opaque black.
        YBitmap picture = SolidPicture(control.size, kOpaqueBlack);
        YDrawerUsingStyle drawer(control);
        // The drawer needs its target before the painter runs.
        drawer.SetBitmap(&picture);
        paint(drawer);
        return picture;
    }

    YBitmap Background(YControl& control)
    {
        return Drawn(control, [&](YDrawer& drawer) { style.PaintControl(control, drawer); });
    }

    /// Around all the pixels of that colour.
    static YRect BoundsOf(const YBitmap& picture, YColor color)
    {
        // Starts empty and stays so when no pixel matches, which the check box test uses to prove
        // a colour absent. The comparison is exact, so blended edge pixels do not count. Both
        // corners are inclusive: a single pixel gives {x, y, x, y}.
        YRect bounds;
        for (int y = 0; y < picture.GetHeight(); ++y)
        {
            for (int x = 0; x < picture.GetWidth(); ++x)
                bounds = picture.GetColorAt(x, y) == color ? bounds.United({x, y, x, y}) : bounds;
        }
        return bounds;
    }

    static std::unique_ptr<YValue> Percents(double value) { return std::make_unique<YValuePercents>(value); }
};

TEST_F(Painting, ATrackerFillsBetweenItsValuesBesideItsValueButton)
{
    Define(R"(<tracker bordersize="2" enablevaluebutton="1">
                <image><normal color="FF0000" Gradient="0"/></image>
                <selector><normal color="00FF00" Gradient="0" rectanglebordery="1"/></selector>
                <valuebutton><normal width="120" color="0000FF" Gradient="0"/></valuebutton></tracker>)");
    auto& tracker = Place<YTracker>({0, 0, 225, 9}, "range", Percents(0.25), Percents(0.75));

    const YBitmap picture = Background(tracker);
    // The track takes pixels 0 to 104. Less the border of 2 at both ends, 101 pixels stand for the
    // values, so 0.25 falls at 2 + 25.25 and 0.75 at 2 + 75.75, which gives the green part from 27
    // to 77.
    EXPECT_EQ(BoundsOf(picture, kRed), (YRect{0, 0, 104, 9}));
    EXPECT_EQ(BoundsOf(picture, kGreen), (YRect{27, 1, 77, 8}));
    EXPECT_EQ(BoundsOf(picture, kBlue), (YRect{105, 0, 225, 9}));
    // Row 0 lies above the selected part, which is inset by one pixel. Black there shows that the
    // track is not painted behind the selection; with selectoroverlay, tested below, the same
    // pixel is red.
    EXPECT_EQ(picture.GetColorAt(50, 0), kOpaqueBlack);
    EXPECT_EQ(style.GetContentRects(tracker).outer, (YRect{106, 0, 225, 9}));
    // The inverse of the painting: (103 - 2) / 101 is exactly 1.
    EXPECT_DOUBLE_EQ(style.GetTrackerValueAt(tracker, 103), 1.0);

    // A value button narrower than the widest texts at the ends of the range grows to hold them with their margins.
    Root()
        .GetRequiredSubItem("tracker")
        .GetRequiredSubItem("valuebutton")
        .GetRequiredSubItem("normal")
        .SetAttribute("width", "40");
    style.ApplyDefinition();
    const int widest =
        YContent("100.0% .. 100.0%", YContent::kCenteredLabelFlags).Measure(YControlDrawer(tracker)).width;
    // Makes sure the texts really need more than the 40 pixels set above, or the next check would
    // prove nothing.
    EXPECT_GT(widest, 40);
    EXPECT_GE(style.GetTrackerValueButtonRect(tracker).GetWidth(), widest);

    Root().GetRequiredSubItem("tracker").SetAttribute("selectoroverlay", "1");
    style.ApplyDefinition();
    EXPECT_EQ(Background(tracker).GetColorAt(50, 0), kRed);

    // Too narrow for a value button, so the track gets the whole width: 51 - 4 leaves 47 pixels,
    // and (49 - 2) / 47 is 1.
    tracker.size.width = 51;
    EXPECT_TRUE(style.GetTrackerValueButtonRect(tracker).IsEmpty());
    EXPECT_DOUBLE_EQ(style.GetTrackerValueAt(tracker, 49), 1.0);
    // Here the two borders use up all 4 pixels and leave a span of zero, so a plain division would
    // give infinity or NaN.
    tracker.size.width = 4;
    EXPECT_TRUE(std::isfinite(style.GetTrackerValueAt(tracker, 2)));
}

TEST_F(Painting, DialsTurnClockwiseAndStayRound)
{
    // The base angle is a quarter turn. Position 0 then points left, 0.5 up and 1 right, half a
    // turn clockwise in all.
    const std::string parts = R"( baseangle="1.5707963267948966" selectorratio="0.5">
        <image><normal color="FF0000" Gradient="0"><image id="bitmapyes"/></normal></image>
        <selector><normal color="00FF00" Gradient="0"><image id="nothing"/></normal></selector>
        <valuebutton><normal height="10"/></valuebutton>)";
    Define("<rotator" + parts + "</rotator>");
    Define("<knob" + parts + "</knob>");

    double value = 0.0;
    // Both dials read the same variable through its address, so assigning to it in the loop turns
    // both. The controls are longer one way than the other to show that the dial does not stretch.
    auto& rotator = Place<YRotator>({0, 0, 63, 99}, "rotator", std::make_unique<YValuePercents>(&value));
    auto& knob = Place<YKnob>({0, 0, 99, 63}, "knob", std::make_unique<YValuePercents>(&value));
    EXPECT_EQ(BoundsOf(Background(rotator), kRed), (YRect{0, 13, 63, 77}));
    EXPECT_EQ(BoundsOf(Background(knob), kRed), (YRect{0, 16, 31, 47}));

    // The corner of the mark lies at half the radius from the centre. For the rotator, centre 32,
    // 45 and radius 32 give 32 - 16 = 16 at position 0 and 45 - 16 = 29 at 0.5. For the knob,
    // centre 16, 32 and radius 16 give a distance of 8.
    const std::tuple<double, YPoint, YPoint> cases[] = {
        {0.0, {16, 45}, {8, 32}}, {0.5, {32, 29}, {16, 24}}, {1.0, {48, 45}, {24, 32}}};
    for (const auto& [position, onRotator, onKnob] : cases)
    {
        value = position;
        EXPECT_EQ(BoundsOf(Background(rotator), kGreen).GetTopLeft(), onRotator);
        EXPECT_EQ(BoundsOf(Background(knob), kGreen).GetTopLeft(), onKnob);
    }
}

TEST_F(Painting, ACheckBoxShowsTheMarkOfItsStateOrItsOwnPicture)
{
    Define(R"(<checkbox><image><normal/></image><on><normal color="00FF00"/></on><off><normal color="FF0000"/></off>
                <grayed><normal color="0000FF"/></grayed></checkbox>)");
    auto& box = Place<YCheckBox>({0, 0, 59, 19}, "box");
    for (const auto& [state, color] :
         {std::pair(YCheckBoxState::Off, kRed), {YCheckBoxState::On, kGreen}, {YCheckBoxState::Grayed, kBlue}})
    {
        box.BindState(state);
        // The mark is a square as high as the control, 20 pixels, at its left end.
        EXPECT_EQ(BoundsOf(Background(box), color), (YRect{0, 0, 19, 19}));
    }

    const YBitmap own = SolidPicture({4, 4}, kRed);
    box.SetStateImage(YCheckBoxState::Grayed, {&own});
    // Even at its own size, centred in the square of 20, the picture covers pixels 8 to 11, so 9,
    // 9 is inside it.
    EXPECT_NEAR(Background(box).GetColorAt(9, 9).red, 255, 1);
    EXPECT_TRUE(BoundsOf(Background(box), kBlue).IsEmpty());
}

TEST_F(Painting, APressedButtonMovesItsContent)
{
    Define(R"(<button contentmovex="-2" contentmovey="1"><image><normal/></image></button>)");
    auto& button = Place<YButton>({0, 0, 59, 29}, "button");
    Show();
    EXPECT_EQ(button.GetContentRect(), (YRect{0, 0, 59, 29}));
    Press(button);
    // The whole rectangle shifts by -2, 1 and keeps its size, even where it leaves the control.
    EXPECT_EQ(button.GetContentRect(), (YRect{-2, 1, 57, 30}));
}

TEST_F(Painting, AScrollBarStepsOncePerClickAndDragsFromItsMinimum)
{
    // Values run from 100 to 199 with a page of 20, starting at the minimum. A minimum other than
    // zero reveals a drag that forgets to add it.
    auto& bar = Place<YScrollBar>({0, 0, 125, 12}, "bar", YDirection::Across, 100, 199, 100, 20);
    Show();
    // The end of the bar steps by one, from 100 to 101; the free track beyond the thumb then moves
    // by a page, to 121.
    Click(bar, YPoint{120, 6});
    EXPECT_EQ(bar.GetPosition(), 101);
    Click(bar, YPoint{100, 6});
    EXPECT_EQ(bar.GetPosition(), 121);
    EXPECT_EQ(style.GetScrollBarCursor(bar, {40, 6}), YStdCursor::Move);
    // The expected numbers amount to one pixel per value: 30 pixels to the right turn 121 into
    // 151.
    Drag(bar, {40, 6}, {30, 0});
    EXPECT_EQ(bar.GetPosition(), 151);
}

TEST_F(Painting, ItemsAndTreeMarksFollowTheirFlags)
{
    Define(R"(<listcontrol><selector><normal rectanglecolor="00FF00"/></selector>
                <selecteditem><normal color="FF0000" Gradient="0"/><disabled color="0000FF" Gradient="0"/></selecteditem></listcontrol>)");
    Define(R"(<treecontrol linecolor="FFFFFF" fillcolor="000000"/>)");
    auto& list = Place({0, 0, 15, 15});
    const YRect rect = list.GetLocalRect();
    const auto item = [&](YItemLook look, bool current) {
        return Drawn(list, [&](YDrawer& drawer) { style.PaintListItem(list, drawer, rect, look, current); });
    };
    EXPECT_EQ(item({.selected = true}, false).GetColorAt(0, 0), kRed);
    // Sampled away from the edge, because the current item also has a green frame; the next line
    // looks for that frame at the left edge.
    EXPECT_EQ(item({.enabled = false, .selected = true}, true).GetColorAt(5, 5), kBlue);
    EXPECT_GT(item({}, true).GetColorAt(0, 5).green, 250);

    for (const bool open : {true, false})
    {
        const YBitmap cross = Drawn(list, [&](YDrawer& drawer) {
            style.PaintTreeCross(list, drawer, rect, {7, 7}, open);
        });
        // The horizontal stroke is there in both cases. The vertical one, sampled above the
        // centre, is missing when open, so open shows a minus and closed a plus.
        EXPECT_GT(cross.GetColorAt(5, 7).red, 250);
        EXPECT_EQ(cross.GetColorAt(7, 5).red < 5, open);
    }
    const YBitmap line = Drawn(list, [&](YDrawer& drawer) { style.PaintTreeLines(list, drawer, {0, 0}, {9, 0}); });
    // The line is dotted: pixel 2 is at full strength and pixel 3 at half.
    EXPECT_NEAR(line.GetColorAt(2, 0).red, 255, 2);
    EXPECT_NEAR(line.GetColorAt(3, 0).red, 128, 2);
}

void SetEveryNumber(YXMLItem& element, const char* number)
{
    // Sets these attributes on every element down the tree, including those that had none, so
    // numbers turn up where a definition would not normally have them.
    for (const char* name :
         {"hcorner", "vcorner", "cornersize", "rectangleborderx", "borderx", "bordery", "contentoffsetx", "height",
          "width", "arrowsize", "bordersize", "captionheight", "captionimageheight", "contentleftborder", "baseangle",
          "selectorratio", "changecontrast", "multiplysaturation"})
        element.SetAttribute(name, number);
    for (YXMLItem& child : element.SubItems())
        SetEveryNumber(child, number);
}

TEST_F(Painting, AbsurdNumbersAndMismatchedTypesDoNoHarm)
{
    auto& tracker = Place<YTracker>({0, 0, 99, 29}, "tracker", Percents(0.5));
    auto& bar = Place<YScrollBar>({0, 40, 99, 69}, "bar");
    // With a caption, the caption heights among the changed numbers come into play too.
    tracker.captionType = YCaptionType::Normal;
    Show();
    // The two ends of the int range, a number far beyond it, and zero, which is apt to end up as a
    // divisor.
    for (const char* number : {"2147483647", "-2147483648", "1e300", "0"})
    {
        SetEveryNumber(Root(), number);
        style.ApplyDefinition();
        for (const YControlType type : EnumValues<YControlType>())
        {
            // The type no longer fits the class of the object, so painting code that goes by the
            // type alone would treat a tracker or scroll bar as something else.
            tracker.controlType = bar.controlType = type;
            window.UpdateLayout();
            screen.Settle();
        }
    }
    // No look is expected here; the test passes if layout and painting get through every
    // combination and no error was collected.
    EXPECT_TRUE(errors.empty());
}
} // namespace
