/*
 * Drives buttons, check boxes, button groups and dialog button rows with simulated mouse and key
 * input. The fixture's Add places a control, watches it and logs the time of each click, so a test
 * can tell clicks apart from the value changes that the changes counter reports. Tests that send
 * input first build their controls and then call Show. Others load controls from XML or call their
 * methods directly.
 */
#include "gui/controls/buttons/CaptionSwitches.h"
#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/controls/buttons/YButtonWithInfo.h"
#include "gui/controls/buttons/YCheckBoxWithInfo.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/buttons/YRepeaterButton.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/controls/windows/YWindowMenu.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/ExpectError.h"
#include "support/gui/controls/ControlTest.h"

namespace
{
using testing::ElementsAre;

class ButtonsTest : public ControlTest
{
protected:
    /// Adds a watched control below the others.
    template <typename T = YButton, typename... Arguments>
    T& Add(Arguments... arguments)
    {
        // Tops are 25 apart: the first child gets 0, the third 50. Children that a test placed by
        // other means count as well.
        const int top = 25 * window.GetChildren().GetCount();
        T& control = Watch(Place<T>({10, top, 89, top + 19}, "", arguments...));
        control.onClick.Connect(&window, [this] { clicks.push_back(screen.GetTime()); });
        return control;
    }

    // Sends one half of a key press, so that a test can change the button between the two halves.
    void SendEnter(YEventKind kind)
    {
        screen.SendKey(kind, static_cast<std::uint32_t>(YKey::Enter));
        screen.Settle();
    }

    std::vector<std::uint32_t> clicks; ///< their times
};

TEST_F(ButtonsTest, ClicksOnceForAReleaseOverItAndForEnter)
{
    auto& button = Add("Go");
    Show();
    Press(button);
    EXPECT_TRUE(button.IsPushed());
    EXPECT_TRUE(clicks.empty());
    Release();
    // This drag ends beyond the button's right edge, so it adds nothing to the click from the
    // press and release above.
    Drag(button, {5, 5}, {200, 0});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(button.IsPushed());

    DoubleClick(button);
    PressKey(YKey::Enter);
    // One click from the first release, two from the double click and one from Enter. None is a
    // change, as the button is not switchable.
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_EQ(changes, 0);
}

TEST_F(ButtonsTest, ItsTextKeepsAWholeLineAboveAControlDockedBelowIt)
{
    auto& button = window.AddChild<YButton>("button", YContent("Multiparameter"));
    window.AddLayout<YLayoutTop>().AddLoaded(button);
    auto& field = button.AddChild<YControl>("field");
    field.minimalClientSize = {60, 20};
    button.AddLayout<YLayoutBottom>().AddLoaded(field);
    // Comes after both layouts are filled, so that the minimum can take in the docked field as
    // well as the text.
    button.CalculateMinimalSize();
    Show();

    // The text is drawn in what the layouts leave, which ends a spacing above the field.
    const YRect text = button.GetContentRect();
    EXPECT_GE(text.GetHeight(), button.GetContentSize().height);
    EXPECT_LT(text.bottom, field.GetRectInParent().top);
}

TEST_F(ButtonsTest, EnterClicksOnlyAfterItsOwnPressWhileEnabledAndShowing)
{
    // Another control for the focus, so that Enter reaches the button as the window's default.
    Place({200, 0, 219, 19}, "focused");
    auto& button = Add("Ok");
    button.MakeDefault();
    Show();

    // Four sequences that must not click: a release without a press, a press while disabled, a
    // press while hidden, and a press whose button is disabled before the release.
    SendEnter(YEventKind::KeyUp);
    button.SetEnabled(false);
    PressKey(YKey::Enter);
    button.SetEnabled(true);
    button.SetVisible(false);
    PressKey(YKey::Enter);
    button.SetVisible(true);
    SendEnter(YEventKind::KeyDown);
    button.SetEnabled(false);
    SendEnter(YEventKind::KeyUp);
    EXPECT_TRUE(clicks.empty());

    // The interrupted press must leave nothing behind: the next full press clicks once.
    button.SetEnabled(true);
    PressKey(YKey::Enter);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonsTest, SwitchEditsItsVariableAndKeepsItsState)
{
    bool isOn = false;
    auto& button = Add("Off");
    YXMLItem state;
    // Without switchable there is no state to save.
    EXPECT_FALSE(button.SaveState(state));

    button.switchable = true;
    button.BindSwitched(&isOn);
    button.SetSecondContent("On");
    // Connected after the handler from Add, which should already have logged this click. Equal
    // counts then mean that the change was reported before the click.
    button.onClick.Connect(&window, [this] { EXPECT_EQ(changes, static_cast<int>(clicks.size())); });
    Show();
    Click(button);
    EXPECT_TRUE(isOn);
    EXPECT_EQ(button.GetContentCopy().GetText(), "On");
    EXPECT_TRUE(button.SaveState(state));

    Click(button);
    EXPECT_EQ(button.GetContentCopy().GetText(), "Off");
    // The state was saved while on, so loading it undoes the second click and writes through to
    // the bound variable.
    button.LoadState(state);
    EXPECT_TRUE(isOn);
    // Without a variable the button reads as off, although isOn was true just before.
    button.BindSwitched({});
    EXPECT_FALSE(button.IsSwitched());
}

TEST_F(ButtonsTest, RadioButtonsShareAValue)
{
    int choice = 1;
    auto& first = Add();
    auto& doomed = Add();
    auto& last = Add();
    first.SetRadio(choice, 1);
    doomed.SetRadio(choice, 2, &first);
    last.SetRadio(choice, 3, &doomed);
    // The middle link of the chain goes away; first and last must still act as one group.
    delete &doomed;
    Show();

    // Taken while first is selected. The later comparison shows that a click on last also redraws
    // first.
    const YColor selected = PixelAt(first, {4, 4});
    Click(last);
    Click(last);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(changes, 2);
    EXPECT_NE(PixelAt(first, {4, 4}), selected);

    // Lets a click turn the selected button off, which stores -1. Before this, the second click on
    // last left the choice at 3.
    last.unswitchable = true;
    last.LoadState(ParseXml("<state switched=1/>"));
    EXPECT_EQ(choice, 3);
    Click(last);
    EXPECT_EQ(choice, -1);
}

TEST_F(ButtonsTest, ReadsItsAttributes)
{
    auto& button = Load<YButton>("<button text=Go switchable=1 switched=1 modalvalue=YES showbackground=0/>");
    EXPECT_TRUE(button.switchable && button.IsSwitched());
    EXPECT_EQ(button.modalValue, YModalValue::Yes);
    EXPECT_EQ(button.controlType, YControlType::NoBackground);
    // The XML does not mention alignment, so this is the default.
    EXPECT_EQ(button.GetContent()->alignment, YAlignment::Center);
}

TEST_F(ButtonsTest, RepeaterSpeedsUpUntilItIsReleased)
{
    auto& button = Add<YRepeaterButton>();
    Show();
    Press(button);
    Wait(1000);
    Release();
    Wait(1000);
    // A copy, because the loop sets the first element itself to 0.
    const std::uint32_t start = clicks.at(0);
    for (std::uint32_t& time : clicks)
        time -= start;
    // Each gap is nine tenths of the one before, rounded down: 200, 180, 162, 145, 130, 117. The
    // next, 105, would end at 1039, after the release.
    EXPECT_THAT(clicks, ElementsAre(0, 200, 380, 542, 687, 817, 934));
}

TEST_F(ButtonsTest, RepeaterLetsGoWhenTheReleaseCannotReachIt)
{
    auto& button = Add<YRepeaterButton>();
    auto& other = Add();
    Show();
    SendEnter(YEventKind::KeyDown);
    // No key release follows, so losing the focus alone has to stop the repeating.
    other.SetFocus();
    Wait(1000);
    EXPECT_EQ(clicks.size(), 1u);

    Press(button);
    screen.SwitchToHost();
    Wait(1000);
    // One click for each of the two presses, and no repeats.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(button.IsPushed());
    EXPECT_EQ(screen.GetTimerCount(), 0);
}

TEST_F(ButtonsTest, DialogButtonsEndTheDialog)
{
    Show();
    YWindow dialog("dialog", &window);
    dialog.autoSaveState = false;
    dialog.AddChild<YControl>("focused").size = {10, 10};
    const YDialogButtons row(dialog);
    // ShowModal returns only when the dialog ends, so the input is set up beforehand and sent
    // while it waits.
    WhenWaiting([&] { PressKey(YKey::Enter); });
    EXPECT_EQ(dialog.ShowModal(&window), YModalValue::Ok);
    WhenWaiting([&] { Click(*row.cancel); });
    EXPECT_EQ(dialog.ShowModal(&window), YModalValue::Cancel);

    YWindowMenu popup("popup");
    EXPECT_EQ(YDialogButtons(popup, false).cancel, nullptr);
    AddIconButtonBar(popup);
    EXPECT_EQ(Find(popup, "buttonok").ownerLayout, &popup.GetLayouts()[0]);
    WhenWaiting([&] {
        screen.SwitchToHost();
        // Checked inside the callback: switching away cancels the popup at once, before ShowModal
        // returns.
        EXPECT_EQ(popup.modalResult, YModalValue::Cancel);
    });
    EXPECT_EQ(popup.ShowModal(&window), YModalValue::Cancel);
}

TEST_F(ButtonsTest, MayBeDestroyedByItsOwnClick)
{
    Show();
    auto dialog = std::make_unique<YWindow>("dialog", &window);
    dialog->autoSaveState = false;
    auto& button = dialog->AddChild<YRepeaterButton>("close");
    button.size = {30, 20};
    button.modalValue = YModalValue::Ok;
    // Destroys the dialog and its button while the button's click is still being handled, so the
    // button must not touch its own members afterwards.
    dialog->onClose.Connect(&window, [&] { dialog.reset(); });
    dialog->ShowModeless(&window);
    Click(button);
    EXPECT_EQ(dialog, nullptr);
}

TEST_F(ButtonsTest, CaptionSwitchEnablesTheChildren)
{
    auto& button = Add();
    YCaptionButton record("enable", nullptr, true, true);
    record.onClick.Connect(&window, SetBoundStateFlag);
    // No click is sent, so the disabled button is the work of the sync itself.
    SyncCaptionButtonValue(window, button, record);
    EXPECT_FALSE(record.switched.Get());
    EXPECT_FALSE(button.IsEnabledInTree());
}

TEST_F(ButtonsTest, InfoGoesBelowTheTitle)
{
    // The height of one line, from a plain button. Title and info together need about two, less a
    // tolerance of 2.
    const int line = Add("Title").GetContentSize().height;
    EXPECT_GE(Add<YButtonWithInfo>("Title", "About {0}", YStdIcon::Help).GetContentSize().height, 2 * line - 2);
    EXPECT_GE(Add<YCheckBoxWithInfo>("Title", "About").GetContentSize().height, 2 * line - 2);
}

TEST_F(ButtonsTest, CheckBoxTogglesOnThePress)
{
    bool isOn = false;
    auto& box = Add<YCheckBox>("Label", &isOn);
    Show();
    EXPECT_EQ(box.contentRect.left, FixedStyle::kBorder + 12);
    Press(box);
    EXPECT_TRUE(isOn);
    Release();
    PressKey(YKey::Enter);
    EXPECT_FALSE(isOn);
    // One change for the press and one for Enter; the release adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(ButtonsTest, CheckBoxKeepsToItsThreeStates)
{
    using enum YCheckBoxState;
    // Starts at Grayed, so three toggles go once round and end there again.
    auto& box = Load<YCheckBox>("<checkbox threestate=1 default=1 check=2/>");
    for (const YCheckBoxState expected : {Off, On, Grayed})
    {
        box.Toggle();
        EXPECT_EQ(box.GetCheckState(), expected);
    }
    YXMLItem state;
    EXPECT_TRUE(box.SaveState(state));
    EXPECT_EQ(state.GetAttribute("check"), "2");
    // A state without the attribute falls back to the default of 1, which is On.
    box.LoadState({});
    EXPECT_EQ(box.GetCheckState(), On);
    // 7 lies past the last state and is brought down to Grayed.
    box.LoadState(ParseXml("<state check=7/>"));
    EXPECT_EQ(box.GetCheckState(), Grayed);
    EXPECT_ERROR(box.GetStateImage(YCheckBoxState{3}), "Invalid checkbox state to get image to.", General);

    // Binding alone corrects an invalid value, in the variable itself.
    YCheckBoxState variable{5};
    Add<YCheckBox>("", &variable);
    EXPECT_EQ(variable, Grayed);
}

TEST_F(ButtonsTest, GroupKeepsExactlyOneBoxOn)
{
    auto& first = Add<YCheckBox>("", true);
    auto& second = Add<YCheckBox>("", true);
    YButtonGroup group;
    group.Add(first);
    group.Add(second);
    // Both boxes came in checked; the one added first stays on.
    EXPECT_FALSE(second.IsChecked());

    Show();
    Click(second);
    // A second click on the selected box must not leave the group with none on.
    Click(second);
    EXPECT_TRUE(second.IsChecked() && !first.IsChecked());
    EXPECT_EQ(group.GetSelectedIndex(), 1);
    delete &second;
    // The group forgets a deleted box and does not select another in its place.
    EXPECT_EQ(group.GetSelected(), nullptr);
}

TEST_F(ButtonsTest, ColorFollowsTheChoiceAndReturnsWhenThatIsCancelled)
{
    constexpr YColor kOld = YColor::FromRGB(0x30, 0x20, 0x10);
    auto& button = Watch(Load<YColorSelectButton>("<colorselectbutton color=302010 sizex=40 sizey=30/>"));
    // Empty stands for a cancelled choice.
    std::optional<YColor> answer;
    windows.popups.chooseColor = [&](YControl&, YColor initial, const auto& preview) {
        EXPECT_EQ(initial, kOld);
        // The button must have let go of the mouse before the chooser opens.
        EXPECT_EQ(screen.GetCapturingWindow(), nullptr);
        preview(kOpaqueBlack);
        EXPECT_EQ(button.GetBoundColor(), kOpaqueBlack);
        return answer;
    };
    Show();
    Click(button);
    EXPECT_EQ(button.GetBoundColor(), kOld);
    // The preview is one change, and the return to the old color is the other.
    EXPECT_EQ(changes, 2);

    YXMLItem state;
    EXPECT_TRUE(button.SaveState(state));
    answer = kOpaqueWhite;
    Click(button);
    // The middle of the 40 by 30 button. The old color has a blue of only 0x10, so a high value
    // shows the new one.
    EXPECT_GT(PixelAt(button, {20, 15}).blue, 250);
    button.LoadState(state);
    EXPECT_EQ(button.GetBoundColor(), kOld);
}
} // namespace
