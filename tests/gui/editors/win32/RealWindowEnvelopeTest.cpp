#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/envelope/YEnvelopeGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/window/FixedStyle.h"
#include "support/gui/window/RealWindowInput.h"

#include <gtest/gtest.h>
#include <optional>
#include <windows.h>

namespace
{
using Point = YEnvelope::Point;

/// An envelope graph in a graph editor in a real window, fed by the system's own input queue: what a user's mouse
/// and keyboard do to the points of an owner's envelope.
class RealWindowEnvelopeTest : public testing::Test
{
protected:
    RealWindowEnvelopeTest()
    {
        envelope.points.Append({.x = 0.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});
        envelope.points.Append({.x = 0.3, .y = 0.8});
        envelope.points.Append({.x = 0.6, .y = 0.4});
        envelope.points.Append({.x = 1.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});

        windows.emplace(module, std::make_unique<FixedStyle>());
        window.emplace("editor", nullptr, "Editor", YSize{420, 300});
        window->autoSaveState = window->autoDetectMinimalSize = false;
        editor = &window->AddChild<YGraphEditor>("Envelope");
        editor->position = {10, 10};
        editor->size = {400, 280};
        graph.SetEnvelope(&envelope, &lock);
        graph.onChange.Connect(&owner, [this] { ++changes; });
        editor->AddGraph(graph, true);

        window->SetParentWindow(host);
        window->ShowWindow();
        handle = static_cast<HWND>(windows->GetSystem().GetNativeHandle(*window));
        SetForegroundWindow(host);
        windows->GetSystem().ProcessMessages();
    }

    ~RealWindowEnvelopeTest() override
    {
        window.reset();
        windows.reset();
        DestroyWindow(host);
    }

    /// Where a value of the envelope lies in the editor.
    YPoint At(double x, double y) const
    {
        return {static_cast<int>(graph.GetMappingX().ToPixel(x)), static_cast<int>(graph.GetMappingY().ToPixel(y))};
    }

    int Count() const
    {
        const YLockGuard guard(lock);
        return envelope.points.GetCount();
    }

    void SendMouse(YPoint inEditor, DWORD buttons) const
    {
        const YPoint target = windows->GetSystem().GetRect(*window).GetTopLeft() + editor->positionInWindow + inEditor;
        INPUT input = MouseInputAt(target.x, target.y, buttons);
        ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
    }

    /// Each step is handled before the next, as the system would merge moves that wait in its queue.
    void SendDrag(YPoint from, YPoint to) const
    {
        constexpr int kSteps = 6;
        SendMouse(from, 0);
        PumpHostLoop();
        SendMouse(from, MOUSEEVENTF_LEFTDOWN);
        PumpHostLoop();
        for (int step = 1; step <= kSteps; ++step)
        {
            SendMouse({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps}, 0);
            PumpHostLoop();
        }
        SendMouse(to, MOUSEEVENTF_LEFTUP);
    }

    void SendDoubleClick(YPoint at) const
    {
        SendMouse(at, 0);
        for (const DWORD buttons : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
            SendMouse(at, buttons);
    }

    /// Whether the window shows anything but the editor's background at a point of the editor.
    bool ShowsSomethingAt(YPoint inEditor) const
    {
        const YColor background = FixedStyle::BackgroundOf(YControlType::Control);
        const HDC context = GetDC(handle);
        const YPoint point = editor->positionInWindow + inEditor;
        const COLORREF color = GetPixel(context, point.x, point.y);
        ReleaseDC(handle, context);
        return color != RGB(background.red, background.green, background.blue);
    }

    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 440,
                                      320, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    YEnvelope envelope;
    mutable YLock lock;
    YEnvelopeGraph graph;
    YEventTarget owner;
    int changes = 0;

    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    YGraphEditor* editor = nullptr;
    HWND handle = nullptr;
};

TEST_F(RealWindowEnvelopeTest, AddsDragsSnapsSelectsAndDeletesPoints)
{
    // A double click adds a point, and the owner hears of it.
    SendDoubleClick(At(0.45, 0.1));
    ASSERT_TRUE(PumpHostLoopUntil([&] { return Count() == 5 && changes > 0; }));
    EXPECT_NEAR(envelope.points[2].x, 0.45, 0.01);

    // A drag with snapping on puts the point on a line of the grid that the editor drew.
    envelope.snapToGridX = envelope.snapToGridY = true;
    const int before = changes;
    SendDrag(At(envelope.points[2].x, envelope.points[2].y), At(0.52, 0.33));
    ASSERT_TRUE(PumpHostLoopUntil([&] { return !graph.GetEditing().IsDragging() && changes > before; }));
    {
        const YLockGuard guard(lock);
        const double x = envelope.points[2].x;
        const double y = envelope.points[2].y;
        EXPECT_NE(x, 0.45);
        EXPECT_EQ(editor->SnapToGridX(x), x);
        EXPECT_EQ(editor->SnapToGridY(y), y);
    }
    envelope.snapToGridX = envelope.snapToGridY = false;

    // A rubber band around the two middle points of the right half selects them, and Delete removes them.
    SendDrag(At(0.5, 0.98), At(0.9, 0.02));
    ASSERT_TRUE(PumpHostLoopUntil([&] { return envelope.CountSelected() == 2; }));
    SendKeyPress(VK_DELETE);
    ASSERT_TRUE(PumpHostLoopUntil([&] { return Count() == 3; }));
    EXPECT_EQ(envelope.points[1].x, 0.3);

    // The owner moves a point; the window shows it at its new place.
    // Between the lines of the grid, above the curve.
    const YPoint newPlace = At(0.7625, 0.8875);
    EXPECT_FALSE(ShowsSomethingAt(newPlace));
    {
        const YLockGuard guard(lock);
        envelope.points[1].x = 0.7625;
        envelope.points[1].y = 0.8875;
        envelope.Validate();
    }
    graph.EndDrag();
    editor->InvalidateAll();
    EXPECT_TRUE(PumpHostLoopUntil([&] { return ShowsSomethingAt(newPlace); }));
}
} // namespace
