/*
 * Sends mouse, keyboard, timer and file drop input through the test screen and checks which
 * control gets it and what state it leaves behind. The fixture shows a window with a panel of
 * three probes in a row, so that a test can move between neighbors, and the probes' logs and the
 * event counters give the results. Capture, focus and the pointer's position carry over from one
 * step to the next, so the steps of a test depend on their order. The later tests delete controls
 * in the middle of this and check that nothing refers to them any more.
 */
#include "ProbeControl.h"
#include "core/text/YStringList.h"
#include "gui/window/control/YPanel.h"

namespace
{
using enum YEventKind;

class YControlInput : public WindowTest
{
protected:
    // The members below exist before this body runs. The probes are 50 wide and start 60 apart, so
    // there is a gap of 10 between them, and they get their places before the window is shown.
    YControlInput()
    {
        for (int index = 0; ProbeControl * probe : {&a, &b, &c})
        {
            probe->position = {60 * index++, 0};
            probe->size = {50, 50};
        }
        Show();
    }

    // Declared before the probes, which are added to it as they are initialized.
    YPanel& panel = Place<YPanel>({20, 20, 219, 119});
    ProbeControl& a = panel.AddChild<ProbeControl>("a");
    ProbeControl& b = panel.AddChild<ProbeControl>("b");
    ProbeControl& c = panel.AddChild<ProbeControl>("c");
};

TEST_F(YControlInput, AClickNeedsPressAndReleaseOnTheSameControl)
{
    const EventCounter clicksOnA(a.onClick), clicksOnB(b.onClick), rightClicks(a.onRightClick);
    Click(a);
    RightClick(a);
    Press(a);
    // The press captured the mouse for the first probe, so the second gets neither the move nor
    // the release, and neither of them sees a click.
    MoveTo(b);
    EXPECT_TRUE(a.HoldsMouseCapture());
    EXPECT_EQ(b.Count(MouseMove), 0);
    Release();

    EXPECT_EQ(clicksOnA.count, 1);
    EXPECT_EQ(rightClicks.count, 1);
    EXPECT_EQ(clicksOnB.count + b.Count(LeftButtonUp), 0);
    EXPECT_FALSE(a.leftPressed);
    EXPECT_EQ(screen.GetCapturingWindow(), nullptr);
}

TEST_F(YControlInput, AnUnhandledDoubleClickComesAgainAsAPress)
{
    const EventCounter doubleClicks(a.onDoubleClick);
    // Handling the double click keeps it from being sent again as a press, so this probe counts
    // one press where the other counts two.
    b.onEvent = [](const YSystemEvent& event) { return event.IsDoubleClick(); };
    DoubleClick(a);
    DoubleClick(b);
    EXPECT_EQ(doubleClicks.count, 1);
    EXPECT_EQ(a.Count(LeftButtonDown), 2);
    EXPECT_EQ(b.Count(LeftButtonDown), 1);
}

TEST_F(YControlInput, HoverAndCursorFollowThePointer)
{
    a.clickable = true;
    MoveTo(a);
    EXPECT_TRUE(a.hovered && panel.hovered);
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);
    {
        // The override lasts as long as this block; after it the control's own cursor is back
        // without a mouse move.
        const YCursorOverrideScope busy(YStdCursor::Wait);
        EXPECT_EQ(ShownCursor(), YStdCursor::Wait);
    }
    EXPECT_EQ(ShownCursor(), YStdCursor::Link);

    MoveTo(b);
    EXPECT_TRUE(b.hovered && !a.hovered);
    // A point at the window's right edge, where the sizing cursor shows.
    MoveTo(window, YPoint{398, 150});
    EXPECT_EQ(ShownCursor(), YStdCursor::ArrowLR);
    MoveTo(b);
    MoveBy({1000, 0});
    EXPECT_FALSE(b.hovered || window.hovered);
}

TEST_F(YControlInput, LosingTheCaptureEndsThePress)
{
    const EventCounter clicks(a.onClick);
    Press(a);
    // Switching to another window takes the capture away in mid-press, so the release that follows
    // must not complete a click.
    screen.SwitchToHost();
    Release();
    EXPECT_FALSE(a.leftPressed);
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(YControlInput, DisabledControlsAndInactiveWindowsGetNoMouse)
{
    panel.childrenEnabled = false;
    // An auxiliary control is exempt from its parent's childrenEnabled, so it still gets the press
    // that its neighbor is refused.
    b.auxiliary = true;
    Click(a);
    Click(b);
    EXPECT_EQ(a.Count(LeftButtonDown), 0);
    EXPECT_EQ(b.Count(LeftButtonDown), 1);

    screen.SwitchToHost();
    Wheel(b, 1);
    EXPECT_EQ(b.Count(MouseWheel), 0);
    b.inputWhileInactive = true;
    Wheel(b, -2);
    EXPECT_EQ(b.events.back().GetWheelSteps(), -2);

    b.inputWhileInactive = false;
    // An inactive menu window gets mouse moves even without inputWhileInactive, and only a press
    // activates it.
    window.menuWindow = true;
    const int moves = b.Count(MouseMove);
    MoveTo(b, YPoint{1, 1});
    EXPECT_EQ(b.Count(MouseMove), moves + 1);
    EXPECT_FALSE(window.active) << "passing over a menu does not activate it";
    Press(b);
    EXPECT_TRUE(window.active);
    Release();
}

TEST_F(YControlInput, KeysMoveTheFocusPastControlsThatCannotTakeIt)
{
    EXPECT_TRUE(a.IsFocusedControl());
    // Focus starts at the first probe, so Tab has to skip this one and reach the third.
    b.SetEnabled(false);
    PressKey(YKey::Tab);
    EXPECT_TRUE(c.IsFocusedControl() && panel.HasFocus());
    EXPECT_EQ(a.Count(FocusLost) + c.Count(FocusGained), 2);
    // The right arrow wraps from the last control to the first, and Shift+Tab below wraps the
    // other way.
    PressKey(YKey::Right);
    EXPECT_TRUE(a.IsFocusedControl());
    PressKey(YKey::Tab, YModifiers::Shift);
    EXPECT_TRUE(c.IsFocusedControl());
    // Hiding the focused control hands the focus on, so that typing still has a target.
    c.SetVisible(false);
    EXPECT_TRUE(a.IsFocusedControl());

    Type("x");
    EXPECT_EQ(a.events.back().character, u'x');
    EXPECT_FALSE(PressKey(YKey::Space)) << "the host gets the keys that nobody wants";
}

TEST_F(YControlInput, ShortcutsAreOfferedOnTheWayDownAndOnTheWayUp)
{
    std::vector<std::uint32_t> fired;
    const auto note = [&fired](const YOnKeyboardShortcutParams& params) { fired.push_back(params.id); };
    constexpr YKey kKey{'S'};
    // With modifiersAtLeast, additional modifiers are accepted, so this one also matches
    // Ctrl+Shift.
    window.onKeyboardShortcut.Connect(&window, note,
                                      {.key = kKey, .modifiers = YModifiers::Ctrl, .modifiersAtLeast = true, .id = 1});
    a.onKeyboardShortcut.Connect(&a, note, {.key = kKey, .modifiers = YModifiers::Ctrl, .id = 2});
    a.onKeyboardShortcut.Connect(&a, note, {.key = kKey, .modifiers = YModifiers::Ctrl, .id = 3});

    // Ctrl+S fires 2 and 3 on the focused control and stops there. With Shift added those two no
    // longer match, and the window's 1 fires. The bare key and the typed letter fire nothing.
    PressKey(kKey, YModifiers::Ctrl);
    PressKey(kKey, YModifiers::Ctrl | YModifiers::Shift);
    PressKey(kKey);
    Type("S");
    // A preview shortcut is offered on the way down, before the focused control gets the key, so 4
    // fires and 2 and 3 do not.
    window.onKeyboardShortcut.Connect(&window, note,
                                      {.key = kKey, .modifiers = YModifiers::Ctrl, .preview = true, .id = 4});
    Press(a);
    PressKey(kKey, YModifiers::Ctrl);
    EXPECT_THAT(fired, testing::ElementsAre(2, 3, 1, 4));
}

TEST_F(YControlInput, F1AsksForTheHelpOfTheControlUnderThePointer)
{
    const YControl* asked = nullptr;
    windows.popups.showHelp = [&asked](YHelpMode, YControl& control) {
        asked = &control;
        return YModalValue::Ok;
    };
    // The pointer is over the third probe while the first has the focus, which tells the two
    // apart.
    MoveTo(c);
    EXPECT_TRUE(PressKey(YKey::F1));
    EXPECT_EQ(asked, &c);
    EXPECT_TRUE(screen.SendKey(YEventKind::KeyUp, static_cast<std::uint32_t>(YKey::F1)));

    asked = nullptr;
    window.helpOnF1 = false;
    EXPECT_FALSE(PressKey(YKey::F1));
    EXPECT_EQ(asked, nullptr);
}

TEST_F(YControlInput, DroppedFilesGoToTheNearestControlThatAcceptsThem)
{
    struct Target : YControl
    {
        using YControl::YControl;
        bool OnDropFiles(const YStringList& paths) override { return paths.First() == "C:/a.wav"; }
    };
    auto& target = Place<Target>({250, 20, 299, 69});
    // The child lies over the target but does not accept files, so the drop has to go on to its
    // parent.
    target.AddChild<YControl>().size = {40, 40};
    window.acceptsDroppedFiles = target.acceptsDroppedFiles = true;
    window.UpdateLayout();

    MoveTo(target);
    EXPECT_TRUE(screen.DropFiles({"C:/a.wav"}));
    MoveTo(a);
    EXPECT_FALSE(screen.DropFiles({"C:/a.wav"}));
}

TEST_F(YControlInput, TimersTickUntilStoppedOrDestroyed)
{
    a.StartTimer(30);
    b.StartTimer(10);
    // An interval of 30 fits three times into 100, at 30, 60 and 90.
    Wait(100);
    EXPECT_EQ(a.ticks, 3);
    a.StopTimer();
    screen.PostInvalidate(b);
    // Taken while the control still exists. The number serves as the timer's identifier afterwards
    // and must not be used as a pointer.
    const auto address = reinterpret_cast<std::uintptr_t>(&b);
    delete &b;
    EXPECT_EQ(screen.GetTimerCount(), 0);

    // Messages that were already on their way
    YWindowProcedure::Run(*YWindowDescriptor::Of(window),
                          [address](YWindowProcedure& procedure) { procedure.OnTimer(address); });
    Wait(100);
    EXPECT_EQ(a.ticks, 3);
}

TEST_F(YControlInput, ThePointerStaysPutInTabletMode)
{
    EXPECT_TRUE(b.SetMousePosition({3, 4}));
    windows.tabletMode = true;
    EXPECT_FALSE(b.SetMousePosition({9, 9}));
    EXPECT_EQ(b.GetMousePositionInControl(), (YPoint{3, 4}));
}

TEST_F(YControlInput, ADestroyedControlLeavesNoLinks)
{
    b.MakeDefault();
    Press(b);
    b.onClick.Connect(&window, [] { ADD_FAILURE(); });
    // The event is still queued when its control goes, and its handler must then never run.
    b.onClick.Post();
    delete &b;

    EXPECT_EQ(window.GetFocusedControl(), nullptr);
    EXPECT_EQ(screen.GetCapturingWindow(), nullptr);
    Release();
    // Enter would go to the default control, which has just been deleted.
    PressKey(YKey::Enter);
    // With no focus left, the first Tab reaches the first probe and the second Tab the remaining
    // one.
    PressKey(YKey::Tab);
    PressKey(YKey::Tab);
    EXPECT_TRUE(c.IsFocusedControl());
}

/// The sanitizers do most of the checking here.
TEST_F(YControlInput, AnyHandlerMayDestroyItsControlItsParentOrItsWindow)
{
    for (int kind = 0; kind <= static_cast<int>(Hidden); ++kind)
    {
        // Zero generations deletes the probe itself, one its panel, and two the whole dialog.
        for (int generations = 0; generations <= 2; ++generations)
        {
            // These pointers turn null when their control is destroyed, which the check before
            // each step relies on.
            const YControlPointer dialog = new YWindow("dialog", &window, "Dialog", {200, 200});
            dialog->autoSaveState = false;
            auto& group = dialog->AddChild<YPanel>();
            group.AddChild<YControl>().size = {20, 20};
            const YControlPointer probe = &group.AddChild<ProbeControl>();
            probe->position = {30, 0};
            probe->size = {50, 50};
            const YControlPointer victim = generations == 0 ? probe : generations == 1 ? &group : dialog;
            Show(*dialog);
            static_cast<ProbeControl&>(*probe).onEvent = [kind, victim](const YSystemEvent& event) {
                // Deleting through a pointer that has already turned null does nothing, so a
                // second event of this kind is harmless. The false sends the caller on with its
                // work although the control is gone.
                if (static_cast<int>(event.kind) == kind)
                    delete victim.Get();
                return false;
            };

            const std::function<void()> steps[] = {
                [&] { Click(*probe); },
                [&] { RightClick(*probe); },
                [&] { Click(*probe, {}, MouseButton::Middle); },
                [&] { Type("x"); },
                [&] { Wheel(*probe, 1); },
                [&] { PressKey(YKey::Space); },
                [&] { PressKey(YKey::Tab); },
                [&] { DoubleClick(*probe); },
                [&] { MoveTo(window); },
                [&] { probe->SetCollapsed(true); },
                [&] { dialog->CloseWindow(); },
            };
            for (const auto& step : steps)
            {
                if (probe)
                    step();
            }
            // Does nothing if a step has already destroyed the dialog.
            delete dialog.Get();
        }
    }
    // No dialog may be left behind, neither as a subwindow nor in the list, where only the
    // fixture's window remains.
    EXPECT_TRUE(window.GetSubWindows().IsEmpty());
    EXPECT_EQ(windows.GetWindowList().GetCount(), 1);
}
} // namespace
