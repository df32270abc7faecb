/*
 * Exercises a tree of controls below one window: names, deletion, links between siblings,
 * placement, clipping, measuring, help text and captions, and finally the value binding, which
 * needs no window. A test adds its children, in many cases calls Show() to have them laid out, and
 * then compares rectangles, sizes or flags. Rectangles include their last pixel, so {0, 0, 99, 99}
 * is 100 wide. Much of the arithmetic rests on frames that take 2 pixels on a side and on a window
 * whose content starts at y = 30.
 */
#include "ProbeControl.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YBinding.h"
#include "gui/window/control/YPanel.h"
#include "support/ExpectError.h"

namespace
{
using YControlTree = WindowTest;

/// Text of a fixed area.
class FlowingControl : public YControl
{
public:
    explicit FlowingControl(YControl* parent) : YControl(parent) { controlType = YControlType::Static; }
    YSize GetContentSize() const override { return {6000, 10}; }
    // Gives the length needed in the other direction, rounded up so that the area of 6000 x 10 =
    // 60000 still fits: 60000 / 846 is 70.9 and gives 71. A length of zero gives the whole area
    // instead of a division by zero.
    int ComputePlasticSize(YDirection, int length) const override
    {
        return length > 0 ? (60000 + length - 1) / length : 60000;
    }
};

TEST_F(YControlTree, NamesControls)
{
    auto& panel = window.AddChild<YPanel>("settings");
    const auto& first = panel.AddChild<YControl>();
    const auto& named = panel.AddChild<YControl>("gain");
    const auto& second = panel.AddChild<YControl>();
    // The named sibling in between uses up no number, so the two automatic names are consecutive.
    EXPECT_EQ(YString::ParseInt(second.name), YString::ParseInt(first.name) + 1);
    EXPECT_EQ(named.GetQualifiedName(), "window_settings_gain");
    // The argument cuts each part of the path to its last four characters, so "settings" becomes
    // "ings" while "gain" fits as it is.
    EXPECT_EQ(named.GetQualifiedName(4), "ndow_ings_gain");
}

TEST_F(YControlTree, DeletesChildrenFromAnIndex)
{
    Place({0, 0, 9, 9}, "first");
    auto& focused = Place({10, 0, 19, 9});
    Place({20, 0, 29, 9}, "kept").keepOnDeleteChildren = true;
    Show();
    focused.SetFocus();

    // Three children have the indexes 0 to 2, so an index of 3 finds nothing to delete.
    EXPECT_FALSE(window.DeleteChildren(3));
    focused.SetFocus();
    // The control that goes here holds the focus. "kept" lies past the index too, but its flag
    // spares it; the call without an index below removes it all the same.
    EXPECT_TRUE(window.DeleteChildren(1));
    EXPECT_EQ(window.GetChildren().GetCount(), 2);
    EXPECT_EQ(window.GetChildren().Last()->name, "kept");
    window.DeleteChildren();
    EXPECT_TRUE(window.GetChildren().IsEmpty());

    window.UpdateLayout();
    Drag(window, {200, 15}, {5, 5});
    EXPECT_EQ(window.position, (YPoint{105, 55})) << "the window is still its own handler";
}

TEST_F(YControlTree, LabelsAndCollapseGroupsFollowAndSurviveLosses)
{
    auto& a = Place({0, 0, 49, 49});
    auto& b = Place({50, 0, 99, 49});
    auto& c = Place({100, 0, 149, 49});
    auto& label = Place({0, 60, 49, 69});
    a.collapseGroupNext = &b;
    b.collapseGroupNext = &c;
    c.collapseGroupNext = &a;
    a.labelControl = &label;
    Show();

    a.SetEnabled(false);
    a.SetVisible(false);
    EXPECT_FALSE(label.enabled || label.visible);

    // b links a to c, so its deletion has to join the two, or collapsing a would follow a link to
    // a deleted control. In the same way a has to forget its label before SetVisible passes the
    // change on.
    delete &b;
    delete &label;
    a.SetVisible(true);
    a.SetCollapsed(true);
    EXPECT_TRUE(c.collapsed);
    EXPECT_EQ(c.GetCurrentSize(), (YSize{50, 4}));
}

TEST_F(YControlTree, PlacesTheClientControl)
{
    auto& panel = Place<YContainer>({0, 0, 199, 99});
    auto& client = panel.AddChild<YControl>();
    panel.SetClientControl(&client);
    client.layoutBorder = {2, 3};
    Show();

    // The border of {2, 3} leaves 196 x 94 of the panel's 200 x 100. Centring 50 x 20 in that
    // gives x = 2 + (196 - 50) / 2 = 75 and y = 3 + (94 - 20) / 2 = 40. A ratio of 100 across
    // replaces the width of 50 by the full 196.
    const struct
    {
        YPoint ratio;
        const char* placement;
        YRect expected;
    } cases[] = {
        {{0, 0}, "right,bottom", YRect::FromSize({147, 76}, {50, 20})},
        {{0, 0}, "center,center", YRect::FromSize({75, 40}, {50, 20})},
        {{0, 0}, "left,top", YRect::FromSize({2, 3}, {50, 20})},
        {{100, 0}, "right,center", YRect::FromSize({2, 40}, {196, 20})},
    };
    for (const auto& [ratio, placement, expected] : cases)
    {
        client.size = {50, 20};
        client.layoutRatio = ratio;
        client.placement = AlignmentFromText(placement);
        panel.UpdateLayout();
        EXPECT_EQ(client.GetRectInParent(), expected) << placement;
        EXPECT_EQ(client.positionInWindow, expected.GetTopLeft() + (YPoint{2, 30}));
    }
}

TEST_F(YControlTree, ClipsFreeChildrenToTheClientAreaAndOverlaysToTheParent)
{
    auto& panel = Place<YPanel>({0, 0, 99, 99});
    auto& scrolled = panel.AddChild<YControl>();
    auto& over = panel.AddChild<YControl>();
    scrolled.size = over.size = {200, 200};
    scrolled.scrollOffset = {-10, -20};
    over.overlay = true;
    Show();
    // In the child's own coordinates: the panel shows 96 x 96 inside its frame, and the scroll
    // offset of {-10, -20} brings the part that starts at {10, 20} into view.
    EXPECT_EQ(scrolled.visibleClipRect, (YRect{10, 20, 105, 115}));
    EXPECT_EQ(over.visibleClipRect, (YRect{0, 0, 99, 99}));
}

TEST_F(YControlTree, AWindowKeepsItsSizeOnlyWhereItsContentStretches)
{
    auto& client = window.AddChild<ProbeControl>();
    client.contentSize = {100, 50};
    client.layoutBorder = {5, 0};
    client.stretch = YStretch::Across;
    window.SetClientControl(&client);
    window.autoDetectMinimalSize = true;
    Show();

    // The content of 100 x 50 measures 4 more each way. The window adds the border on both sides
    // and its frame, 104 + 10 + 4 = 118, and below each other its caption and frame, 54 + 32 = 86.
    EXPECT_EQ(client.minimalSize, (YSize{104, 54}));
    EXPECT_EQ(window.minimalSize, (YSize{118, 86}));
    // The client stretches across, so the width of 400 stays; nothing stretches down, so the
    // height falls to the minimum.
    EXPECT_EQ(screen.GetRect(window).GetSize(), (YSize{400, 86}));
    EXPECT_TRUE(window.resizableAcross && !window.resizableDown);

    window.SetSize({10, 10});
    EXPECT_EQ(window.size, window.minimalSize);
}

TEST_F(YControlTree, MeasuresFreeChildrenAndTheScaledClientSize)
{
    auto& panel = window.AddChild<YPanel>();
    auto& child = panel.AddChild<YControl>();
    child.position = {30, 5};
    child.size = {70, 10};
    panel.minimalClientSize = {10, 41};
    Style().scale = 1.5;
    panel.CalculateMinimalSize();
    // Across, the child's far edge decides: 30 + 70 + 4 = 104. Down, the scaled client size does:
    // 41 * 1.5 is cut to 61, and 61 + 4 = 65.
    EXPECT_EQ(panel.minimalSize, (YSize{104, 65}));
}

TEST_F(YControlTree, MeasuresPlasticControls)
{
    auto& text = window.AddChild<FlowingControl>();
    EXPECT_EQ(text.PlasticAdaptSize({}), (YSize{846, 71})) << "by way of 39 x 1539, 1429 x 42 and 68 x 883";

    auto& panel = window.AddChild<YContainer>();
    auto& client = panel.AddChild<FlowingControl>();
    client.plastic = true;
    client.autoDetectMinimalSize = false;
    panel.SetClientControl(&client);
    panel.minimalClientSize = {600, 50};
    panel.CalculateMinimalSize();
    // At 600 across the text needs 60000 / 600 = 100 down; at 50 down it would need 1200 across.
    EXPECT_EQ(panel.minimalSize, (YSize{600, 100})) << "50 more down beats 600 more across";

    EXPECT_ERROR(panel.GetPlasticLength(YDirection::Across, 10),
                 "Service \"compute plastic control size\" is not implemented.", NotImplemented);
}

TEST_F(YControlTree, MovesTheLastLayout)
{
    const YLayout& first = window.AddLayout<YLayout>();
    const YLayout& last = window.AddLayout<YLayout>();
    // An index past the end is held to the last place, so nothing moves. The -1 below is held to
    // the front, which leaves the first layout as the last.
    window.MoveLastLayout(7);
    EXPECT_EQ(window.GetLastLayout(), &last);
    window.MoveLastLayout(-1);
    EXPECT_EQ(window.GetLastLayout(), &first);
}

TEST_F(YControlTree, KeepsTheHelpButtonOnlyWhereThereIsHelp)
{
    auto& bare = Place<YPanel>({0, 0, 99, 99});
    auto& helpful = Place<YPanel>({100, 0, 199, 99});
    bare.captionType = helpful.captionType = YCaptionType::Small;
    helpful.AddChild<YControl>().help = "Gain";
    Show();
    EXPECT_FALSE(HasFlags(bare.standardCaptionButtons, YStandardButtons::Help));
    EXPECT_TRUE(HasFlags(helpful.standardCaptionButtons, YStandardButtons::Help));
}

TEST_F(YControlTree, GathersInformationInOrder)
{
    window.AddCaptionButton(MakeCaptionButton("b")).help = "B";
    // The index of -5 is held to the front, so this button comes before the one added earlier.
    window.InsertCaptionButton(-5, MakeCaptionButton("a")).help = "A";
    auto& group = window.AddChild<YPanel>();
    group.help = "unused";
    group.informationFromChildren = true;
    group.AddChild<YControl>().help = "C";
    auto& hidden = window.AddChild<YControl>();
    hidden.help = "hidden";
    hidden.visible = false;
    window.AddChild<YControl>().help = "D";

    YString text = window.GatherInformation();
    text.Replace("<justify><s/></justify>", "|");
    EXPECT_EQ(text, "|A|B|C|D");
}

TEST_F(YControlTree, ACaptionTakesAChangeOfCaseAndDropsItsLayout)
{
    const YContent rich("Rich", YStdIcon::Eye);
    window.SetCaptionLayout(rich);
    EXPECT_EQ(&window.GetCaptionContent().GetData(), &rich.GetData());
    window.SetCaption("Test", YCaptionType::Large);
    EXPECT_EQ(window.GetCaptionContent().GetText(), "Test") << "the same caption only drops the layout";
    EXPECT_EQ(window.GetCaptionContent()->textFlags, YContent::kLabelFlags);
    // Differs from the present caption in case alone, so a comparison that ignored case would keep
    // the old text.
    window.SetCaption("TEST", YCaptionType::Large);
    EXPECT_EQ(window.GetCaptionContent().GetText(), "TEST");
    window.SetCaption("test", YCaptionType::Small);
    EXPECT_EQ(window.caption, "test");
}

// Bind returns whether it changed anything. While bound, a value is written through to the
// variable, so 7 lands in `outside`; an empty argument releases the binding, and the constructor's
// 1, untouched meanwhile, shows again.
TEST(YBinding, BindsSetsAndReturnsToItsOwnValue)
{
    int outside = 5;
    YBinding<int> binding(1);
    EXPECT_TRUE(binding.Bind(&outside));
    EXPECT_FALSE(binding.Bind(&outside));
    EXPECT_TRUE(binding.Bind(7));
    EXPECT_EQ(outside, 7);
    EXPECT_TRUE(binding.Bind({}));
    EXPECT_EQ(binding.Get(), 1);
}
} // namespace
