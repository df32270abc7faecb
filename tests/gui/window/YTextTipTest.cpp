/*
 * Tests the tip that shows a control's cut text in full. The pointer has to rest on the control
 * for kRestMilliseconds before the tip opens; once it shows, changes that bring no event of their
 * own, such as a new text, are noticed within kWatchMilliseconds. A dismissed tip waits for the
 * pointer to move before it can return. One tip serves the windows of the screen, so the tests
 * also check that no timer outlasts the window or control it was for.
 */
#include "gui/window/system/YTextTip.h"

#include "ProbeControl.h"

namespace
{
/// A control that shows `tipText` cut, where that is not empty.
class CutControl : public ProbeControl
{
public:
    using ProbeControl::ProbeControl;

    YString GetTipText() const override { return tipText; }

    YString tipText;
};

class YTextTipTest : public WindowTest
{
protected:
    YTextTipTest()
    {
        // The controls below are members and exist before this body runs. `whole` keeps its empty
        // text and so serves as the place without a tip.
        cut.tipText = "8% Sine power 4, 92% Sine square";
        Show();
    }

    YTextTip& Tip() { return screen.GetTextTip(); }
    bool IsShown() { return Tip().GetShownWindow() != nullptr; }

    /// Moves onto the cut control and waits until the tip has shown.
    void RestOnCut()
    {
        MoveTo(cut, YPoint{20, 5});
        Wait(YTextTip::kRestMilliseconds);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(IsShown());
    }

    CutControl& cut = Place<CutControl>({10, 10, 109, 29}, "cut");
    CutControl& whole = Place<CutControl>({10, 40, 109, 59}, "whole");
};

TEST_F(YTextTipTest, ShowsTheWholeTextBelowThePointerOnceThePointerHasRestedAndLeavesTheKeyboardAlone)
{
    MoveTo(cut, YPoint{20, 5});
    Wait(YTextTip::kRestMilliseconds - 1);
    EXPECT_FALSE(IsShown());
    // Moving on starts the rest again.
    MoveBy({1, 0});
    // One short of the full rest counted from the move. Had the earlier wait counted too, the tip
    // would be showing.
    Wait(YTextTip::kRestMilliseconds - 1);
    EXPECT_FALSE(IsShown());
    Wait(1);
    ASSERT_TRUE(IsShown());
    EXPECT_EQ(Tip().GetShownText(), cut.tipText);

    const YRect tip = ScreenRectOf(*Tip().GetShownWindow());
    const YPoint pointer = screen.GetScreenMousePosition();
    EXPECT_EQ(tip.GetTopLeft(), (pointer + YPoint{0, YTextTip::kGapBelowPointer}));
    EXPECT_GT(tip.GetWidth(), cut.GetCurrentSize().width) << "wider than the box that cut the text";
    EXPECT_EQ(&ActiveWindow(), &window);

    // It stays while the pointer moves on its control, and goes when it leaves that.
    MoveBy({30, 2});
    EXPECT_TRUE(IsShown());
    MoveTo(whole);
    EXPECT_FALSE(IsShown());
    Wait(1000);
    EXPECT_FALSE(IsShown()) << "that text is whole";
}

TEST_F(YTextTipTest, ShowsAboveThePointerWhereThereIsNoRoomBelowIt)
{
    MoveTo(cut, YPoint{20, 5});
    const YPoint pointer = screen.GetScreenMousePosition();
    // Leaves 5 pixels below the usual place of the tip, too few for it.
    screen.workArea.bottom = pointer.y + YTextTip::kGapBelowPointer + 5;
    Wait(YTextTip::kRestMilliseconds);
    ASSERT_TRUE(IsShown());
    const YRect tip = ScreenRectOf(*Tip().GetShownWindow());
    EXPECT_EQ(tip.bottom, pointer.y - YTextTip::kGapBelowPointer) << "clear of the pointer, which would hide it";
    EXPECT_EQ(tip.left, pointer.x);
    // Lets the periodic check run once, which must not take the tip for misplaced or left behind.
    Wait(YTextTip::kWatchMilliseconds);
    EXPECT_TRUE(IsShown());
}

TEST_F(YTextTipTest, GoesAtAPressTheWheelOrAKeyAndComesBackOnlyAfterAMove)
{
    // The control outlives the test's body, and counts into what outlives it too.
    const auto presses = std::make_shared<int>(0);
    cut.onEvent = [presses](const YSystemEvent& event) {
        *presses += event.kind == YEventKind::LeftButtonDown ? 1 : 0;
        // False leaves the event unhandled, so the control treats the press as it would without
        // this counter.
        return false;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> dismissals = {
        {"press",
         [&] {
             Click(cut, YPoint{20, 5});
         }},
        {"wheel", [&] { screen.TurnWheel(YSystemEvent::kWheelNotch); }},
        {"key", [&] { PressKey(YKey::Space); }},
    };
    for (const auto& [name, dismiss] : dismissals)
    {
        RestOnCut();
        dismiss();
        screen.Settle();
        EXPECT_FALSE(IsShown()) << name;
        // The pointer still rests on the control, so time alone must not bring the tip back.
        Wait(1000);
        EXPECT_FALSE(IsShown()) << name;
        MoveBy({1, 0});
        Wait(YTextTip::kRestMilliseconds);
        EXPECT_TRUE(IsShown()) << name;
        // Leaves the control so that the next round starts with a fresh entry and a full rest.
        MoveTo(whole);
    }
    // Hiding the tip let the press through at once.
    EXPECT_EQ(*presses, 1);
}

TEST_F(YTextTipTest, GoesWhenItsTextIsWholeAgainOrItsControlGoes)
{
    RestOnCut();
    cut.tipText = {};
    // Nothing tells the tip that the text has changed; the periodic check has to ask for it again.
    Wait(YTextTip::kWatchMilliseconds);
    EXPECT_FALSE(IsShown());

    cut.tipText = "Sine";
    MoveBy({1, 0});
    Wait(YTextTip::kRestMilliseconds);
    ASSERT_TRUE(IsShown());
    // The parent lets go of the control here, and the fixture's reference must not be used
    // afterwards.
    delete &cut;
    Wait(YTextTip::kWatchMilliseconds);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(screen.GetTimerCount(), 0);
}

TEST_F(YTextTipTest, GoesWithAWindowThatIsHiddenOrClosedAndLeavesNoTimerBehind)
{
    // A second editor of the process, as a second instance opens, with the tip over it.
    std::unique_ptr<YWindow> editor;
    CutControl* name = nullptr;
    const auto openEditor = [&] {
        editor = std::make_unique<YWindow>("editor", nullptr, "Editor");
        name = &editor->AddChild<CutControl>("name");
        name->position = {10, 10};
        name->size = {100, 20};
        name->tipText = cut.tipText;
        Show(*editor);
        MoveTo(*name, YPoint{20, 5});
    };
    openEditor();
    Wait(YTextTip::kRestMilliseconds);
    ASSERT_TRUE(IsShown());
    EXPECT_EQ(&ActiveWindow(), editor.get());

    editor->HideWindow();
    // Checked without a wait: the tip has to go along with its window and not at the next check.
    EXPECT_FALSE(IsShown()) << "hidden with the window it belongs to";
    Show(*editor);
    Wait(1000);
    EXPECT_FALSE(IsShown()) << "not shown again by its window";
    MoveBy({1, 0});
    Wait(YTextTip::kRestMilliseconds);
    ASSERT_TRUE(IsShown());

    // The host closes the editor while the tip shows, and while the pointer rests before it shows.
    editor.reset();
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(screen.GetTimerCount(), 0);
    openEditor();
    // One millisecond before the tip would open, so closing the editor has to cancel a timer that
    // still runs.
    Wait(YTextTip::kRestMilliseconds - 1);
    editor.reset();
    Wait(1000);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(screen.GetTimerCount(), 0);

    // The one tip still serves the window that stayed.
    Show();
    RestOnCut();
    EXPECT_EQ(Tip().GetShownText(), cut.tipText);
}

TEST_F(YTextTipTest, GoesAndStaysAwayWhileTheHostHidesTheWindowThatHoldsTheEditor)
{
    int host = 0;
    window.SetParentWindow(&host);
    Show();
    RestOnCut();
    // The window itself stays shown and only its host disappears, so the tip has to look beyond
    // its own window. The move below then checks that it does not open either.
    screen.hostShown = false;
    Wait(YTextTip::kWatchMilliseconds);
    EXPECT_FALSE(IsShown());
    MoveBy({1, 0});
    Wait(1000);
    EXPECT_FALSE(IsShown()) << "over a window that the user cannot see";

    screen.hostShown = true;
    MoveBy({1, 0});
    Wait(YTextTip::kRestMilliseconds);
    EXPECT_TRUE(IsShown());
}

TEST_F(YTextTipTest, ShowsNothingWhileAButtonIsHeldOrAModalWindowBlocksTheWindow)
{
    Press(cut, YPoint{20, 5});
    // The pointer moves and then rests, which would open the tip if the button were not held.
    MoveBy({1, 0});
    Wait(1000);
    EXPECT_FALSE(IsShown());
    Release();

    YWindow dialog("dialog", &window, "Dialog");
    // These steps run inside the dialog's loop, while the window below it is blocked. The pointer
    // does reach the control, but no tip may open; EndModal then lets ShowModal return.
    WhenWaiting([&] {
        MoveTo(cut, YPoint{30, 5});
        Wait(1000);
        EXPECT_FALSE(IsShown());
        dialog.EndModal(YModalValue::Ok);
    });
    static_cast<void>(dialog.ShowModal(&window));
}
} // namespace
