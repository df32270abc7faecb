/*
 * Drives the captions of a window and a panel through a style and checks the button controls it
 * builds from their descriptions. Descriptions belong to the panel, while the controls sit in a
 * child named CaptionPanel and exist only once the style has laid out the caption. The tests
 * therefore change a description or a setting, update the layout and then look at the controls
 * again.
 */
#include "DefinitionTest.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"

#include <map>
#include <ranges>

namespace
{
using testing::ElementsAre;

class Caption : public DefinitionTest
{
protected:
    Caption() { panel.SetCaption("Filter", YCaptionType::Normal); }

    // Returns null while no bar has been built. Callers that go on to its children need one.
    static YControl* BarOf(const YControl& control)
    {
        const auto& children = control.GetChildren();
        const auto found = std::ranges::find(children, YString("CaptionPanel"), &YControl::name);
        return found != children.end() ? *found : nullptr;
    }

    /// From left to right.
    static std::vector<std::string> ShownButtons(const YControl& control)
    {
        // The map sorts the buttons by their left edge, whatever their order as children. Two at
        // the same x would count as one.
        std::map<int, std::string> byPosition;
        for (const YControl* button : BarOf(control)->GetChildren())
        {
            if (button->IsShowing())
                byPosition[button->position.x] = button->name.ToUtf8();
        }
        const auto names = std::views::values(byPosition);
        return {names.begin(), names.end()};
    }

    YCaptionButton& AddButton(const char* name, bool switchable = false, const YBinding<bool>& state = {})
    {
        return panel.AddCaptionButton(std::make_unique<YCaptionButton>(name, name, switchable, state));
    }

    // Needs a control that has already been built, since the pointer is dereferenced at once. The
    // cast to a reference throws if the control is not a YButton.
    YButton& ButtonFor(const YCaptionButton& description)
    {
        return dynamic_cast<YButton&>(*style.GetCaptionButtonControl(description));
    }

    YPanel& panel = Place<YPanel>({10, 10, 309, 109}, "panel");
};

TEST_F(Caption, ShowsTheStandardButtonsThatApply)
{
    window.help = panel.help = "Help.";
    window.standardCaptionButtons = YStandardButtons::Close | YStandardButtons::Help;
    panel.collapsable = true;
    Show();
    EXPECT_THAT(ShownButtons(window), ElementsAre("Help", "Close"));
    EXPECT_THAT(ShownButtons(panel), ElementsAre("Help", "Collapse"));

    window.SetStandardCaptionButtons(YStandardButtons::Close | YStandardButtons::Maximize);
    window.UpdateLayout();
    EXPECT_THAT(ShownButtons(window), ElementsAre("Maximize", "Close"));

    auto& maximize = Find<YButton>(window, "Maximize");
    Click(maximize);
    EXPECT_TRUE(window.IsMaximized());
    EXPECT_TRUE(maximize.IsSwitched());
    // Closing hides the window but does not destroy it, so its state can still be read.
    Click(Find(window, "Close"));
    EXPECT_FALSE(window.shown);
}

TEST_F(Caption, AClickCollapsesAPanelButOnlyADoubleClickMaximizesAWindow)
{
    panel.collapsable = true;
    Show();
    Click(panel, YPoint{100, 10});
    EXPECT_TRUE(panel.collapsed);
    Click(Find(panel, "Collapse"));
    EXPECT_FALSE(panel.collapsed);

    const YPoint origin = window.GetScreenOrigin();
    // A press that moves the mouse drags the window by the distance moved, and does not count
    // towards a double click.
    Drag(window, {100, 12}, {20, 5});
    EXPECT_EQ(window.GetScreenOrigin(), (origin + YPoint{20, 5}));
    EXPECT_FALSE(window.IsMaximized());
    DoubleClick(window, YPoint{100, 12});
    EXPECT_TRUE(window.IsMaximized());
}

TEST_F(Caption, OwnButtonsFollowTheirDescriptions)
{
    YCaptionButton& first = AddButton("A rather long text");
    YCaptionButton& second = AddButton("Second");
    first.separated = true;
    second.minimalSize = {80, 0};
    EXPECT_EQ(style.GetCaptionButtonControl(first), nullptr);
    Show();

    // The controls are named by the index of their description, not by its name or text.
    EXPECT_THAT(ShownButtons(panel), ElementsAre("Button0", "Button1"));
    EXPECT_GE(ButtonFor(first).size.width, ButtonFor(first).GetContentSize().width);
    // The minimal size applies to the client area, not to the whole button.
    EXPECT_EQ(ButtonFor(second).clientRect.GetWidth(), 80);
    // The right edge is inclusive, hence the - 1: an edge at 99 and a neighbour at 112 leave 12
    // pixels between them.
    EXPECT_EQ(ButtonFor(second).position.x - ButtonFor(first).GetRectInParent().right - 1, 4 + 8);

    first.visible = false;
    second.enabled = false;
    panel.UpdateLayout();
    // The hidden button keeps its index, so the second one is still Button1.
    EXPECT_THAT(ShownButtons(panel), ElementsAre("Button1"));
    EXPECT_FALSE(ButtonFor(second).enabled);

    panel.SetCaptionType(YCaptionType::None);
    panel.UpdateLayout();
    // Without a caption the bar stays among the children and is only hidden.
    EXPECT_FALSE(BarOf(panel)->visible);
}

TEST_F(Caption, ASwitchIsSetBeforeItsHandlerRunsWhichMayDeleteIt)
{
    bool isOn = false;
    // This switch works on isOn itself, so its handler can see the new value there. The other one
    // starts from a plain true, and its first click turns it off.
    YCaptionButton& bound = AddButton("Bound", true, &isOn);
    YCaptionButton& own = AddButton("Own", true, true);
    std::vector<bool> seen;
    bound.onClick.Connect(&panel, [&] { seen.push_back(isOn); });
    own.onClick.Connect(&panel, [&] {
        // Has to be read first: the next statement deletes the description that own refers to,
        // while its click is still being handled.
        seen.push_back(own.switched.Get());
        panel.DeleteCaptionButtons();
        panel.UpdateLayout();
    });
    // Caption buttons have to respond even when the panel's children are disabled.
    panel.childrenEnabled = false;
    Show();

    Click(ButtonFor(bound));
    panel.UpdateLayout();
    EXPECT_TRUE(ButtonFor(bound).IsSwitched());
    Click(ButtonFor(own));
    EXPECT_THAT(seen, ElementsAre(true, false));
    EXPECT_THAT(ShownButtons(panel), ElementsAre());
}

TEST_F(Caption, IsBuiltAgainAfterTheStyleHasReleasedTheControl)
{
    YCaptionButton& button = AddButton("Copy");
    // Releasing a control before anything was built for it must not keep the caption from being
    // built later.
    style.ReleaseControl(panel);
    Show();
    style.ReleaseControl(panel);
    EXPECT_EQ(BarOf(panel), nullptr);
    EXPECT_EQ(style.GetCaptionButtonControl(button), nullptr);

    panel.DeleteChildren();
    panel.UpdateLayout();
    // The descriptions survive both the release and DeleteChildren, so the next layout builds the
    // button anew.
    EXPECT_THAT(ShownButtons(panel), ElementsAre("Button0"));
}

TEST_F(Caption, CenteredTextGivesWayToTheButtons)
{
    YXMLItem& caption = Root().GetRequiredSubItem("panel").GetRequiredSubItem("normalcaption");
    caption.SetAttribute("centertext", "1");
    caption.SetAttribute("captiontextcolor", "FF0000");
    style.ApplyDefinition();
    // Finds the text by its red colour along one line of pixels and returns the middle between the
    // leftmost and rightmost hit.
    const auto middleOfText = [&] {
        YRect bounds;
        for (int x = 0; x < panel.size.width; ++x)
        {
            if (const YColor pixel = PixelAt(panel, {x, 12}); pixel.red > pixel.blue + 60)
                bounds = bounds.United({x, 0, x, 0});
        }
        return (bounds.left + bounds.right) / 2;
    };

    YCaptionButton& button = AddButton("Copy");
    Show();
    EXPECT_NEAR(middleOfText(), 152, 3);
    button.minimalSize = {180, 0};
    panel.UpdateLayout();
    // The button takes 180 of the panel's 300 pixels, and the text is centred in the 120 left
    // over, around 60.
    EXPECT_NEAR(middleOfText(), 60, 3);

    panel.SetCaptionLayout("Other");
    panel.UpdateLayout();
    EXPECT_NEAR(middleOfText(), 60, 3);
}
} // namespace
