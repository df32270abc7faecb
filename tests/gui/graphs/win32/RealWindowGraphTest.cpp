#include "core/math/Rounding.h"
#include "data/module/YModule.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/graphs/ranges/YLineGraphVertical.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/window/FixedStyle.h"
#include "support/gui/window/RealWindowInput.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <windows.h>

namespace
{
/// A graph editor in a real window, fed by the system's own input queue: what a user's mouse does.
class RealWindowGraphTest : public testing::Test
{
protected:
    RealWindowGraphTest()
    {
        windows.emplace(module, std::make_unique<FixedStyle>());
        window.emplace("editor", nullptr, "Editor", YSize{420, 260});
        window->autoSaveState = window->autoDetectMinimalSize = false;
        editor = &window->AddChild<YGraphEditor>("Graph");
        editor->position = {10, 10};
        editor->size = {400, 240};
        editor->xGridSubdivisions = editor->yGridSubdivisions = 0;
        editor->axes = false;

        line.value = &lineValue;
        line.onChange.Connect(&owner, [this] { lineSeen = lineValue; });
        bars.values = values.data();
        bars.count = &count;
        bars.onChange.Connect(&owner, [this](const YOnItemParams<int>& params) { barsSeen.push_back(params.item); });
        editor->AddGraph(line, true);
        editor->AddGraph(bars);

        window->SetParentWindow(host);
        window->ShowWindow();
        handle = static_cast<HWND>(windows->GetSystem().GetNativeHandle(*window));
        SetForegroundWindow(host);
        windows->GetSystem().ProcessMessages();
    }

    ~RealWindowGraphTest() override
    {
        // The window goes before the graphs that it shows.
        window.reset();
        windows.reset();
        DestroyWindow(host);
    }

    /// A point of the editor on the screen.
    YPoint OnScreen(YPoint inEditor) const
    {
        return windows->GetSystem().GetRect(*window).GetTopLeft() + editor->positionInWindow + inEditor;
    }

    /// Where the drawing area has that fraction of its width and height, y counted upwards.
    YPoint At(double x, double y) const
    {
        const YRect& area = editor->GetDrawingArea();
        return {area.left + static_cast<int>((area.right - area.left) * x),
                area.bottom - static_cast<int>((area.bottom - area.top) * y)};
    }

    /// One batch of mouse input, so that no other program's pointer moves come between its steps.
    void SendMouse(const std::vector<std::pair<YPoint, DWORD>>& steps) const
    {
        std::vector<INPUT> inputs;
        for (const auto& [point, buttons] : steps)
        {
            const YPoint target = OnScreen(point);
            inputs.push_back(MouseInputAt(target.x, target.y, buttons));
        }
        ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    }

    /// A press at one point, moves through the others, and a release at the last. Each step is handled before the
    /// next, as the system would merge moves that wait in its queue.
    void SendDrag(std::vector<YPoint> points, DWORD press = MOUSEEVENTF_LEFTDOWN,
                  DWORD release = MOUSEEVENTF_LEFTUP) const
    {
        SendMouse({{points.front(), 0}, {points.front(), press}});
        PumpHostLoop();
        for (std::size_t index = 1; index < points.size(); ++index)
        {
            SendMouse({{points[index], 0}});
            PumpHostLoop();
        }
        SendMouse({{points.back(), release}});
    }

    /// The pixel on the window's surface, as the system shows it.
    COLORREF PixelOnScreen(YPoint inEditor) const
    {
        const HDC context = GetDC(handle);
        const YPoint point = editor->positionInWindow + inEditor;
        const COLORREF color = GetPixel(context, point.x, point.y);
        ReleaseDC(handle, context);
        return color;
    }

    /// The columns of a row of the drawing area that differ from the editor's background.
    std::vector<int> MarkedColumns(int row) const
    {
        const YColor background = FixedStyle::BackgroundOf(YControlType::Control);
        const COLORREF expected = RGB(background.red, background.green, background.blue);
        std::vector<int> columns;
        const YRect& area = editor->GetDrawingArea();
        for (int x = area.left; x <= area.right; ++x)
        {
            if (PixelOnScreen({x, row}) != expected)
                columns.push_back(x);
        }
        return columns;
    }

    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 440,
                                      280, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    YGraphEditor* editor = nullptr;
    HWND handle = nullptr;

    YEventTarget owner;
    double lineValue = 0.5;
    std::optional<double> lineSeen;
    YLineGraphVertical line;

    std::array<float, 256> values{};
    int count = 8;
    std::vector<int> barsSeen;
    YBarGraph<YBarGraphArrayWithCountBase<float, 256>> bars;
};

TEST_F(RealWindowGraphTest, DragsALineWhoseValueReachesTheOwnerAndFollowsItBack)
{
    const int row = At(0.5, 0.9).y;
    const int grip = static_cast<int>(line.GetMapping().x.ToPixel(0.5));
    SendDrag({{grip + 1, row}, {grip - 30, row}, {grip - 60, row}});
    ASSERT_TRUE(PumpHostLoopUntil([&] { return lineSeen && !line.IsDragging(); }));
    EXPECT_NEAR(lineValue, line.GetMapping().x.ToValue(grip - 60), 1e-9);
    EXPECT_EQ(*lineSeen, lineValue);

    // The owner changes the value from any thread; the line follows on the screen.
    lineValue = 0.8;
    editor->InvalidateAll();
    const int expected = static_cast<int>(RoundHalfUp(line.GetMapping().x.ToPixel(0.8)));
    EXPECT_TRUE(PumpHostLoopUntil([&] {
        const auto columns = MarkedColumns(row);
        return columns.size() == 1 && columns[0] == expected;
    }));
}

TEST_F(RealWindowGraphTest, DrawsBarsWithTheLeftButtonAndResetsThemWithTheRight)
{
    const YRect& area = editor->GetDrawingArea();
    const double width = area.GetWidth() / 8.0;
    const auto bar = [&](int index, double height) {
        return YPoint{area.left + static_cast<int>((index + 0.5) * width), At(0, height).y};
    };
    // Below the line's grip, from bar 1 to bar 3.
    SendDrag({bar(1, 0.6), bar(2, 0.6), bar(3, 0.6)});
    ASSERT_TRUE(PumpHostLoopUntil([&] { return values[3] > 0.0f; }));
    EXPECT_NEAR(values[1], 0.6, 0.02);
    EXPECT_NEAR(values[2], 0.6, 0.02);
    EXPECT_NEAR(values[3], 0.6, 0.02);
    EXPECT_GE(barsSeen.size(), 3u);

    bars.base = 0.1;
    SendDrag({bar(2, 0.9)}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(PumpHostLoopUntil([&] { return values[2] == 0.1f; }));
    EXPECT_NEAR(values[1], 0.6, 0.02);
}

TEST_F(RealWindowGraphTest, ZoomsWithTheWheelAboutTheMouse)
{
    // A middle click, which no graph takes, gives the editor's window the system's focus and with it the wheel. The
    // editor is its window's focused control from the start, before the click has been handled.
    const YPoint middle = At(0.3, 0.5);
    ASSERT_NE(GetFocus(), handle);
    SendMouse({{middle, 0}, {middle, MOUSEEVENTF_MIDDLEDOWN}, {middle, MOUSEEVENTF_MIDDLEUP}});
    ASSERT_TRUE(PumpHostLoopUntil([&] { return GetFocus() == handle && editor->IsFocusedControl(); }));
    const YGraphPoint before = editor->ToFractions(middle);
    // The pointer moves on before the turn is handled: the zoom keeps to where the wheel turned. The turn carries the
    // move to its point in the same input, as the clicks do: Wine's desktop moves the system's pointer to where the
    // last test's windows closed under it, which can come after the move to the middle click and before a turn sent
    // on its own.
    const YPoint turned = OnScreen(middle);
    const YPoint later = OnScreen(At(0.8, 0.9));
    std::array inputs{MouseInputAt(turned.x, turned.y, MOUSEEVENTF_WHEEL, WHEEL_DELTA),
                      MouseInputAt(later.x, later.y, 0)};
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    ASSERT_TRUE(PumpHostLoopUntil([&] { return editor->GetView().xTo - editor->GetView().xFrom < 0.9; }));
    EXPECT_NEAR(editor->GetView().xTo - editor->GetView().xFrom, 0.8, 1e-9);
    EXPECT_NEAR(editor->ToFractions(middle).x, before.x, 1e-9);
    EXPECT_NEAR(editor->ToFractions(middle).y, before.y, 1e-9);

    // Alt with the mouse cannot be scripted here: the display server's pointer events carry no Alt and reset the key
    // state. The off-screen tests drive the zoom rectangle.
}
} // namespace
