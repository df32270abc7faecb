/*
 * Checks which pixels reach the test screen, and in how many paints, when controls are
 * invalidated, shown, hidden or changed. The tests place probes in a window, show it, change a
 * color and invalidate, then read pixels or the clip rectangles that the probes recorded.
 * Invalidating only requests a paint, which comes when the screen settles, when PixelAt reads a
 * pixel, or as a mouse message is handled, so the order of these calls matters. Setting a probe's
 * color requests nothing, so an old color left on the screen shows what was not repainted. The
 * last test does without the fixture and pumps the messages itself.
 */
#include "ProbeControl.h"
#include "core/threads/SystemThread.h"
#include "gui/graphics/drawers/YDrawerToYBitmap.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/painting/YControlInvalidator.h"
#include "support/Allocations.h"

#include <gtest/gtest-spi.h>

namespace
{
using Painting = WindowTest;
using testing::ElementsAre;

constexpr YColor kRed = YColor::FromRGB(255, 0, 0);
constexpr YColor kBlue = YColor::FromRGB(0, 0, 255);
constexpr YColor kGreen = YColor::FromRGB(0, 255, 0);

TEST_F(Painting, RepaintsOnlyWhatIsDirty)
{
    auto& a = Place<ProbeControl>({0, 0, 49, 49});
    auto& b = Place<ProbeControl>({100, 0, 149, 49});
    Show();
    // Drops whatever showing the window recorded, so that the lists below hold only the paints
    // that follow.
    a.painted.clear();
    b.painted.clear();

    a.color = kRed;
    // Both areas are painted as one bounding box cut to the control: the right edge 500 becomes
    // 49, which gives {0, 0, 49, 39}. So (20, 20), which lies in neither rectangle, turns red,
    // while (20, 45) below the box does not.
    a.InvalidateRect({0, 0, 9, 9});
    a.InvalidateRect({30, 30, 500, 39});
    EXPECT_EQ(PixelAt(a, {20, 20}), kRed);
    EXPECT_NE(PixelAt(a, {20, 45}), kRed);
    EXPECT_THAT(a.painted, ElementsAre(YRect{0, 0, 49, 39}));
    EXPECT_TRUE(b.painted.empty());

    // Window coordinates count the frame: the probe is placed at x 100, and its column 40 is
    // window column 142, so the contents start at column 2. In the same way window row 30 is the
    // probe's row 0. The right edge 399 is cut to 49.
    window.InvalidateRect({142, 30, 399, 34});
    screen.Settle();
    EXPECT_THAT(b.painted, ElementsAre(YRect{40, 0, 49, 4}));
}

TEST_F(Painting, ControlsStartFromTheNearestPaintedAncestor)
{
    auto& back = Place<ProbeControl>({10, 10, 109, 109});
    back.color = kBlue;
    // The container stands between the label and the blue probe and paints nothing, so the search
    // for a background has to go past it.
    auto& container = back.AddChild<YContainer>();
    container.position = {20, 20};
    container.size = {30, 30};
    auto& label = container.AddChild<ProbeControl>();
    label.controlType = YControlType::Static;
    label.size = {10, 10};
    label.color = kRed;
    Show();
    EXPECT_EQ(PixelAt(label, {5, 5}), kRed);
    SaveWindow(window, "window");

    // A default color lets the background through, so blue here means that the label started from
    // its ancestor's picture and not from its own earlier red.
    label.color = {};
    label.Invalidate();
    EXPECT_NEAR(PixelAt(label, {5, 5}).blue, 255, 1);

    label.color = kRed;
    label.Invalidate();
    // Puts the red on the screen first, since otherwise the blue below could be left over from the
    // step before.
    screen.Settle();
    label.SetVisible(false);
    EXPECT_EQ(PixelAt(label, {5, 5}), kBlue);
}

/// Sets every pixel of what it paints itself, as a display over a kept picture of its background does, and notes
/// whether it painted into a picture of its own.
struct CoveringProbe : ProbeControl
{
    using ProbeControl::ProbeControl;

    // Holds for every rectangle as long as the color is opaque, because the inherited painting
    // fills the whole control.
    bool CoversBackground(const YRect& /*localRect*/) const override { return true; }

    void PaintContent(YDrawer& drawer) override
    {
        // A bitmap drawer means that the paint goes to a picture first; with another kind of
        // drawer it goes straight into the window.
        intoOwnPicture.push_back(dynamic_cast<const YDrawerToYBitmap*>(&drawer) != nullptr);
        ProbeControl::PaintContent(drawer);
    }

    std::vector<bool> intoOwnPicture;
};

TEST_F(Painting, AControlThatCoversItsBackgroundPaintsStraightIntoTheWindowWhereNoChildLies)
{
    auto& back = Place<CoveringProbe>({10, 10, 109, 109});
    back.color = kBlue;
    // A child that shows its parent's picture; hidden at first, and then over where only the window was painted.
    auto& child = back.AddChild<ProbeControl>();
    child.controlType = YControlType::Static;
    child.size = {20, 20};
    child.visible = false;
    auto& other = back.AddChild<ProbeControl>();
    other.controlType = YControlType::Static;
    other.position = {60, 60};
    other.size = {20, 20};
    Show();
    back.intoOwnPicture.clear();

    back.color = kRed;
    // These two are painted together as {0, 0, 69, 69}. That box overlaps the other child, which
    // lies at 60 to 79 and needs its parent's picture as background, so this paint is the "true"
    // in the list.
    back.InvalidateRect({0, 0, 29, 29});
    back.InvalidateRect({50, 50, 69, 69});
    screen.Settle();
    back.color = kGreen;
    // No visible child lies in this area, as the one at the origin is still hidden, so this paint
    // is the "false" in the list.
    back.InvalidateRect({0, 0, 29, 29});
    screen.Settle();
    EXPECT_THAT(back.intoOwnPicture, ElementsAre(true, false)) << "straight only beside the other child";
    EXPECT_EQ(PixelAt(back, {5, 5}), kGreen);
    // This point was in the red bounding box but is outside the green rectangle, so it keeps the
    // earlier color.
    EXPECT_EQ(PixelAt(back, {40, 40}), kRed);
    EXPECT_NEAR(PixelAt(other, {5, 5}).red, 255, 1);

    child.SetVisible(true);
    screen.Settle();
    // Not the red that the parent's own picture still holds there.
    EXPECT_NEAR(PixelAt(child, {5, 5}).green, 255, 1) << "the child's background is brought up to date first";
}

TEST_F(Painting, AControlThatWasHiddenFromTheStartAppears)
{
    auto& late = Place<ProbeControl>({10, 10, 29, 29});
    late.color = kRed;
    late.visible = false;
    Show();
    // No Invalidate follows, so becoming visible has to request the paint by itself.
    late.SetVisible(true);
    EXPECT_EQ(PixelAt(late, {5, 5}), kRed);
}

TEST_F(Painting, AControlWithoutAPaintedAncestorStartsFromBlack)
{
    // An Empty window does not paint, which leaves the label without any ancestor to take a
    // background from.
    window.controlType = YControlType::Empty;
    auto& label = Place({10, 10, 29, 29});
    label.controlType = YControlType::Static;
    Show();
    EXPECT_EQ(PixelAt(label, {5, 5}), kOpaqueBlack);
}

TEST_F(Painting, AFailingControlDoesNotStopTheWindow)
{
    auto& good = Place<ProbeControl>({0, 0, 19, 19});
    good.color = kRed;
    // The exception leaves PaintContent and must be contained by the painting code, so that the
    // neighbor still appears and later invalidations still work.
    Place<ProbeControl>({30, 0, 49, 19}).onPaint = [] { throw std::runtime_error("failed"); };
    Show();
    EXPECT_EQ(PixelAt(good, {5, 5}), kRed);
    good.color = kBlue;
    good.Invalidate();
    EXPECT_EQ(PixelAt(good, {5, 5}), kBlue);
}

TEST_F(Painting, WhatAMessageChangesShowsAsItIsHandledWithoutAPaintRequest)
{
    auto& a = Place<ProbeControl>({0, 0, 49, 49});
    auto& b = Place<ProbeControl>({100, 0, 149, 49});
    auto& c = Place<ProbeControl>({0, 100, 399, 100});
    Show();
    a.onEvent = [&](const YSystemEvent& event) {
        if (event.kind != YEventKind::LeftButtonDown)
            return false;
        a.color = kRed;
        // The second request contains the first, so the full rectangle of this control must turn
        // up exactly once among the painted areas.
        a.InvalidateRect({0, 0, 9, 9});
        a.Invalidate();
        b.color = kBlue;
        b.Invalidate();
        // More rectangles than are worth copying one by one.
        c.color = kGreen;
        // Forty areas of one pixel each, ten pixels apart. The limit of 16 painted areas below
        // holds only if they are merged.
        for (int x = 0; x < 400; x += 10)
            c.InvalidateRect({x, 0, x, 0});
        return true;
    };
    screen.paintedAreas.clear();
    screen.MoveMouse(window.position + a.positionInWindow + YPoint{5, 5});
    screen.PressButton(MouseButton::Left);

    // Shown before the system has had a chance to paint, and each area once.
    const YBitmap& shown = screen.GetScreenPicture(window);
    const auto inWindow = [](const YControl& control, YPoint point) { return control.positionInWindow + point; };
    EXPECT_EQ(shown.GetColorAt(inWindow(a, {20, 20}).x, inWindow(a, {20, 20}).y), kRed);
    EXPECT_EQ(shown.GetColorAt(inWindow(b, {20, 20}).x, inWindow(b, {20, 20}).y), kBlue);
    for (int x = 0; x < 400; x += 10)
        EXPECT_EQ(shown.GetColorAt(inWindow(c, {x, 0}).x, inWindow(c, {x, 0}).y), kGreen) << x;
    // A copy, so that the comparison after settling reveals any area that is painted a second
    // time.
    const auto areas = screen.paintedAreas;
    EXPECT_EQ(std::ranges::count(areas, YRect::FromSize(a.positionInWindow, a.size)), 1);
    EXPECT_EQ(std::ranges::count(areas, YRect::FromSize(b.positionInWindow, b.size)), 1);
    EXPECT_LE(areas.size(), 16u);
    screen.Settle();
    EXPECT_EQ(screen.paintedAreas, areas);

    // Outside a message the system paints when it comes to it, as before.
    b.color = kRed;
    b.Invalidate();
    EXPECT_EQ(screen.paintedAreas, areas);
    EXPECT_EQ(PixelAt(b, {5, 5}), kRed);
}

TEST_F(Painting, MessagesThatNeverRunOutFailTheTestWithWhatKeepsThemComing)
{
    auto& probe = Place<ProbeControl>({0, 0, 19, 19});
    window.name = "restless";
    Show();
    bool isRestless = true;
    // Settles the screen and returns the texts of the failures reported meanwhile, instead of
    // letting them fail this test. The inner block ends the interception before the texts are
    // read, so that later failures count as usual again.
    const auto failures = [&] {
        testing::TestPartResultArray reported;
        {
            const testing::ScopedFakeTestPartResultReporter intercept(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
            screen.Settle();
        }
        std::vector<std::string> messages;
        for (int index = 0; index < reported.size(); ++index)
            messages.emplace_back(reported.GetTestPartResult(index).message());
        return messages;
    };

    // Each paint requests the next one, so the screen cannot settle until the flag is cleared.
    probe.onPaint = [&] {
        if (isRestless)
            probe.Invalidate();
    };
    probe.Invalidate();
    EXPECT_THAT(failures(), ElementsAre(testing::HasSubstr("100 paints of \"restless\"")));
    isRestless = false;
    EXPECT_THAT(failures(), testing::IsEmpty());

    isRestless = true;
    // The function posts itself again and refers to itself by reference, so it has to outlive its
    // messages. The last call of failures, with the flag cleared, lets the remaining one run out
    // before the function goes.
    std::function<void()> again = [&] {
        if (isRestless)
            screen.PostHostMessage(again);
    };
    screen.PostHostMessage(again);
    EXPECT_THAT(failures(), ElementsAre(testing::HasSubstr("of the next 100, 100 were posted")));
    isRestless = false;
    EXPECT_THAT(failures(), testing::IsEmpty());
}

TEST_F(Painting, AnInvalidatorRepaintsOncePerInterval)
{
    auto& meter = Place<ProbeControl>({0, 0, 19, 19});
    YControlInvalidator invalidator(&meter);
    Show();
    meter.painted.clear();
    // A hundred requests, one per unit of time, end in only two paints, and none of the requests
    // may allocate memory.
    for (int elapsed = 0; elapsed < 100; ++elapsed)
    {
        EXPECT_TRUE(DoesNotAllocate([&] { invalidator.InvalidateAll(); }));
        Wait(1);
    }
    Wait(100);
    EXPECT_EQ(meter.painted.size(), 2u);
}

TEST(BackgroundThreads, CarryARepaintToTheUserInterfaceThread)
{
    YModule module;
    YWindows windows(module, std::make_unique<FixedStyle>());
    YWindow window("window", nullptr, "Test", {100, 100});
    YControlInvalidator invalidator(&window);
    const EventCounter repaints(invalidator.onInvalidate);
    invalidator.InvalidateAll();

    // The loop runs the deferred events whether or not it has been woken, so wait for both.
    int messages = 0;
    // The number of tries is bounded, so a repaint that never arrives fails the test instead of
    // hanging it.
    for (int tries = 0; tries < 6000 && (repaints.count == 0 || messages == 0); ++tries)
    {
        YSleep(10);
        messages += windows.GetSystem().ProcessMessages();
    }
    EXPECT_EQ(repaints.count, 1);
    EXPECT_GT(messages, 0);
}
} // namespace
