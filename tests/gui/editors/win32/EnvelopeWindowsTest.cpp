/*
 * Feeds mouse messages straight into the window procedures of real windows and reads the result
 * from the edited data. The fixture embeds an envelope editor in a plain host window; the second
 * test opens a step sequencer window beside it and addresses that one by its own handle. Positions
 * are worked out from the editors' current layout, so a window has to be shown, drawn and its
 * messages run before the first position is taken.
 */
#include "core/threads/YLock.h"
#include "data/module/YModule.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/window/FixedStyle.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace
{

using Point = YEnvelope::Point;

/// The envelope editor in a real window of the real window system, embedded in a host's window, driven by the
/// messages that the system sends for the mouse.
class EnvelopeWindowsTest : public testing::Test
{
protected:
    EnvelopeWindowsTest()
    {
        // The line brings the two end points, and the insertions go between them, which makes four
        // points: index 1 at x = 0.3, index 2 at 0.6 and index 3 at the right end. The tests count
        // on these indices.
        envelope.SetLine(0.0, 0.0);
        envelope.InsertPoint(1, {.x = 0.3, .y = 1.0});
        envelope.InsertPoint(2, {.x = 0.6, .y = 0.5});

        window.autoSaveState = window.autoDetectMinimalSize = false;
        control.position = {0, 0};
        control.size = {400, 300};
        control.onChange.Connect(&window, [this] { ++changes; });
        window.SetParentWindow(host);
        window.ShowWindow();
        // The handle is fetched once the window has been shown, and has to be there before the
        // first message is sent.
        handle = static_cast<HWND>(windows.GetSystem().GetNativeHandle(window));
        // The mapping between values and pixels is needed by the first position that a test asks
        // for, so the window is drawn before the constructor ends.
        Settle();
    }

    // This body runs before the members are destroyed, so the host goes while the window object
    // still exists. The system destroys child windows together with their parent.
    ~EnvelopeWindowsTest() override { DestroyWindow(host); }

    /// Paints, maps and runs the posted events.
    void Settle()
    {
        window.Redraw();
        windows.GetSystem().ProcessMessages();
    }

    /// Where a value lies in the window's client area.
    LPARAM At(double x, double y) const
    {
        // The mapping counts pixels from the graph editor's corner, while mouse messages count
        // from the window's client area, hence the added origin. Cutting off to whole pixels moves
        // a point by up to one pixel, which the tests' tolerances have to cover.
        const YEnvelopeGraph& graph = control.GetGraph();
        const YPoint origin = control.GetGraphEditor().positionInWindow;
        return MAKELPARAM(origin.x + static_cast<int>(graph.GetMappingX().ToPixel(x)),
                          origin.y + static_cast<int>(graph.GetMappingY().ToPixel(y)));
    }

    void Send(UINT message, WPARAM keys, LPARAM point)
    {
        // Sending calls the window procedure and returns when it is done; whatever the handler
        // posted in turn is run by the next line, so a check that follows sees the finished state.
        SendMessageW(handle, message, keys, point);
        windows.GetSystem().ProcessMessages();
    }

    // The system provides the STATIC class, so no window class has to be registered. The size
    // leaves room for the 400 by 300 window inside.
    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 420,
                                      320, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    YWindows windows{module, std::make_unique<FixedStyle>()};
    YWindow window{"editor", nullptr, "Editor", YSize{400, 300}};
    YEnvelope envelope;
    YLock lock;
    // The members are initialised in the order in which they are declared, so the window, the
    // envelope and the lock have to stay above this line, which uses all three.
    YEnvelopeEditorControl& control = window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
    HWND handle = nullptr;
    int changes = 0;
};

TEST_F(EnvelopeWindowsTest, TheMouseDragsInsertsAndDrawsPoints)
{
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(0.6, 0.5));
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(0.7, 0.25));
    Send(WM_LBUTTONUP, 0, At(0.7, 0.25));
    EXPECT_NEAR(envelope.points[2].x, 0.7, 0.01);
    EXPECT_NEAR(envelope.points[2].y, 0.25, 0.01);
    // Only that changes are reported is checked, not how many, since a drag may report each of its
    // moves.
    EXPECT_GT(changes, 0);

    // The system reports a double click as press, release, double click, release, and the test
    // keeps to that order. The place is away from every point, so the fifth point is a new one,
    // and it sorts in between 0.7 and the end at 1.0.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(0.85, 0.6));
    Send(WM_LBUTTONUP, 0, At(0.85, 0.6));
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, At(0.85, 0.6));
    Send(WM_LBUTTONUP, 0, At(0.85, 0.6));
    ASSERT_EQ(envelope.points.GetCount(), 5);
    EXPECT_NEAR(envelope.points[3].x, 0.85, 0.01);

    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(0.1, 0.8));
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(0.2, 0.8));
    Send(WM_LBUTTONUP, MK_CONTROL, At(0.2, 0.8));
    // The limits are the stroke from 0.1 to 0.2 with 0.01 to spare on both sides. The point at 0.3
    // lies outside and keeps its own height.
    for (const Point& point : envelope.points)
    {
        if (point.x > 0.09 && point.x < 0.21)
        {
            EXPECT_NEAR(point.y, 0.8, 0.02) << point.x;
        }
    }

    // One move spans almost the whole width, so erasing has to take in everything between two
    // mouse positions. It also goes by x alone: the stroke runs at height 0.5, yet the points near
    // 0.8 and 1.0 disappear too.
    Send(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, At(0.05, 0.5));
    Send(WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, At(0.95, 0.5));
    Send(WM_RBUTTONUP, MK_CONTROL, At(0.95, 0.5));
    EXPECT_EQ(envelope.points.GetCount(), 2) << "erasing leaves the two fixed ends";
}

TEST_F(EnvelopeWindowsTest, TheMouseDrawsTheBarsOfAStepSequence)
{
    // Declared before the editor that works on it, and so destroyed after it.
    YStepSequence sequence;
    sequence.count = 8;
    sequence.items.fill(0.0f);
    YStepSequencerEditor steps("StepSequencerEditor", "Step sequencer", sequence.count, sequence.items, &sequence);
    steps.ShowModeless(&window);
    // The drawing area below is only meaningful after the window has been laid out and drawn.
    steps.Redraw();
    windows.GetSystem().ProcessMessages();
    const auto stepsHandle = static_cast<HWND>(windows.GetSystem().GetNativeHandle(steps));
    const YGraphEditor& bars = steps.GetGraphEditor();
    const YRect& area = bars.GetDrawingArea();
    // Gives the middle of a bar. Eight steps make sixteen half steps, so step 1 lies at 3/16 of
    // the width and step 5 at 11/16.
    const auto at = [&](int step, int fromTop) {
        return MAKELPARAM(bars.positionInWindow.x + area.left + area.GetWidth() * (2 * step + 1) / 16,
                          bars.positionInWindow.y + area.top + fromTop);
    };

    // Pressing on step 1 and moving to step 2 sets both, two pixels below the top, which is why
    // the checks ask for more than 0.95 and not for the exact maximum.
    SendMessageW(stepsHandle, WM_LBUTTONDOWN, MK_LBUTTON, at(1, 2));
    SendMessageW(stepsHandle, WM_MOUSEMOVE, MK_LBUTTON, at(2, 2));
    SendMessageW(stepsHandle, WM_LBUTTONUP, 0, at(2, 2));
    // The right click is made at the same height as the stroke, so the value of -1 cannot come
    // from the position of the mouse.
    SendMessageW(stepsHandle, WM_RBUTTONDOWN, MK_RBUTTON, at(5, 2));
    SendMessageW(stepsHandle, WM_RBUTTONUP, 0, at(5, 2));
    windows.GetSystem().ProcessMessages();
    EXPECT_GT(sequence.items[1], 0.95f);
    EXPECT_GT(sequence.items[2], 0.95f);
    EXPECT_FLOAT_EQ(sequence.items[5], -1.0f) << "the right button resets to the base";
    // Step 3 is next to the end of the stroke and keeps the value it was filled with.
    EXPECT_FLOAT_EQ(sequence.items[3], 0.0f);
}

} // namespace
