/*
 * Puts windows through showing, shaping, minimizing, owning, dragging and event forwarding on the
 * fixture's simulated screen, and compares what that screen recorded with the state of the
 * windows. Most tests act on the fixture's `window`, on a Dialog, or on both. Work put off for the
 * user interface thread runs in `screen.Settle()`. Steps for a modal window go to `WhenWaiting`
 * before `ShowModal`, which blocks until they end it.
 */
#include "ProbeControl.h"
#include "core/object/YException.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"

#include <thread>

namespace
{
/// Paints every window green, and gives it a round-cornered shape.
struct ShapedStyle : FixedStyle
{
    void BuildWindowShape(const YControl& window, YAlphaMask& mask) const override
    {
        mask.SetSize(window.GetCurrentSize());
        ++shapesBuilt;
    }

    void PaintControl(YControl& control, YDrawer& drawer) const override
    {
        drawer.FillRectangle(control.GetLocalRect(), kGreen);
    }

    static constexpr YColor kGreen = YColor::FromRGB(0, 200, 0);
    mutable int shapesBuilt = 0;
};

using YWindowSystemTest = WindowTest;

/// A window of 120 x 80 that keeps its size.
struct Dialog : YWindow
{
    explicit Dialog(YControl* owner = nullptr) : YWindow("dialog", owner, "Dialog", {120, 80})
    {
        // The tests read the pixel at {60, 60}, which lies inside 120 x 80 only while that size
        // stays.
        autoDetectMinimalSize = false;
    }
};

TEST_F(YWindowSystemTest, AWindowIsShapedOnceWhateverItsStyle)
{
    ShapedStyle style;
    window.SetStyle(&style);
    Dialog dialog(&window);
    EXPECT_EQ(&dialog.GetStyle(), &style) << "a new window takes its owner's style";

    Show(dialog);
    dialog.HideWindow();
    Show(dialog);
    EXPECT_EQ(style.shapesBuilt, 1);
    EXPECT_EQ(screen.shapesGiven, 1);
    EXPECT_EQ(PixelAt(dialog, {60, 60}), ShapedStyle::kGreen);

    // Null leads to the default style, not to the owner's: `window` still has `style` at this
    // point.
    dialog.SetStyle(nullptr);
    EXPECT_EQ(&dialog.GetStyle(), &windows.GetDefaultStyle());
    EXPECT_EQ(PixelAt(dialog, {60, 60}), FixedStyle::BackgroundOf(YControlType::Window));
    // `style` is a local and `window` belongs to the fixture, so the pointer must be taken back
    // before the test ends.
    window.SetStyle(nullptr);
}

TEST_F(YWindowSystemTest, OnlyAWindowInAHostMinimizesAndItsModalWindowsGoWithIt)
{
    window.Minimize();
    EXPECT_FALSE(screen.IsMinimized(window)) << "a free window has no task bar button to come back from";

    int host = 0;
    window.SetParentWindow(&host);
    Dialog dialog;
    // Registered beforehand, because `ShowModal` returns only once `EndModal` has been called
    // here.
    WhenWaiting([&] {
        dialog.Minimize();
        EXPECT_TRUE(screen.IsMinimized(dialog));
        EXPECT_TRUE(screen.IsMinimized(window));
        screen.Restore(dialog);
        EXPECT_FALSE(screen.IsMinimized(dialog));
        EXPECT_TRUE(dialog.IsNativeWindowVisible());
        dialog.EndModal(YModalValue::Ok);
    });
    EXPECT_EQ(dialog.ShowModal(&window), YModalValue::Ok);
}

TEST_F(YWindowSystemTest, AnotherThreadsShowWaitsForTheUserInterfaceThread)
{
    window.HideWindow();
    std::thread([this] { screen.Show(window); }).join();
    // The thread has been joined, so the window is still hidden because its show was put off, not
    // because the thread had yet to run.
    EXPECT_FALSE(window.IsNativeWindowVisible());
    screen.Settle();
    EXPECT_TRUE(window.IsNativeWindowVisible());
}

TEST_F(YWindowSystemTest, ShowNowPaintsBeforeItReturnsAndKeepsTheOwner)
{
    Dialog dialog(&window);
    dialog.moveToScreenCenter = false;
    dialog.ShowNow();
    EXPECT_EQ(dialog.GetOwnerWindow(), &window);
    EXPECT_EQ(&ActiveWindow(), &dialog);
    EXPECT_EQ(screen.GetScreenPicture(dialog).GetColorAt(60, 60), FixedStyle::BackgroundOf(YControlType::Window))
        << "painted without a message loop";
}

TEST_F(YWindowSystemTest, AWindowCannotOwnItsOwnersOrItself)
{
    YWindow dialog("dialog", &window);
    YWindow inner("inner", &dialog);
    // The owners run from inner to dialog to window, so this would close a ring.
    EXPECT_THROW(window.SetOwner(&inner), YException);
    EXPECT_THROW(window.SetOwner(&window), YException);
    EXPECT_EQ(window.GetOwnerWindow(), nullptr);
}

TEST_F(YWindowSystemTest, TheHostPlacesAnEmbeddedWindow)
{
    int host = 0;
    Dialog editor;
    editor.SetParentWindow(&host);
    Show(editor);
    EXPECT_EQ(screen.GetRect(editor).GetTopLeft(), screen.hostOrigin) << "not centred";
}

TEST_F(YWindowSystemTest, LosingTheCaptureEndsAWindowDrag)
{
    const YRect before = screen.GetRect(window);
    for (const bool isLive : {true, false})
    {
        screen.capabilities.resizesLive = isLive;
        for (const YPoint grab : {YPoint{200, 15}, YPoint{398, 150}})
        {
            Press(window, grab);
            // The capture goes in mid-drag, so the move and the release that follow must find no
            // drag to continue.
            screen.SwitchToHost();
            MoveBy({30, 40});
            Release();
            EXPECT_EQ(screen.GetRect(window), before);
            EXPECT_TRUE(screen.trackingFrames.empty());
            Show();
        }
    }
}

TEST_F(YWindowSystemTest, AForwardedEventArrivesWhereThePointerIsInTheOtherWindow)
{
    Dialog other;
    auto& probe = other.AddChild<ProbeControl>();
    probe.size = {50, 40};
    Show(other);
    screen.SetPosition(other, {700, 500});

    const YPoint inOther = probe.positionInWindow + YPoint{5, 5};
    // The same screen point seen from both windows: add the origin of `other`, then subtract that
    // of `window`. With a window at {100, 100}, {15, 25} in `other` would be {615, 425} here.
    const YPoint inWindow = inOther + YPoint{700, 500} - window.position;
    window.ForwardEvent(other, {.kind = YEventKind::LeftButtonDown, .position = inWindow});
    ASSERT_EQ(probe.Count(YEventKind::LeftButtonDown), 1);
    EXPECT_EQ(probe.events.back().position, inOther);
    // No release follows the press, so the capture is ended by hand before `other` and its probe
    // go.
    probe.EndMouseCapture();
}
} // namespace
