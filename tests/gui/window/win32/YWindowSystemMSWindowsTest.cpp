#include "../ProbeControl.h"
#include "core/threads/SystemThread.h"

#include <windows.h>

namespace
{
/// Real windows, with the real window system.
class YWindowSystemMSWindowsTest : public testing::Test
{
protected:
    YWindowSystemMSWindowsTest() { Open(); }

    ~YWindowSystemMSWindowsTest() override
    {
        Close();
        DestroyWindow(host);
    }

    void Open()
    {
        windows.emplace(module, std::make_unique<FixedStyle>());
        window.emplace("editor", nullptr, "Editor", YSize{200, 100});
        window->autoSaveState = window->autoDetectMinimalSize = false;
        probe = &window->AddChild<ProbeControl>();
        probe->position = {10, 10};
        probe->size = {50, 30};
        probe->color = YColor::FromRGB(255, 0, 0);
        window->SetParentWindow(host);
        window->ShowWindow();
        handle = static_cast<HWND>(windows->GetSystem().GetNativeHandle(*window));
        windows->GetSystem().ProcessMessages();
    }

    void Close()
    {
        window.reset();
        windows.reset();
    }

    /// Runs a message loop like a host's, which knows nothing of deferred events.
    static bool PumpUntil(const std::function<bool()>& isDone)
    {
        for (int tries = 0; tries < 6000 && !isDone(); ++tries)
        {
            YSleep(5);
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
                DispatchMessageW(&message);
        }
        return isDone();
    }

    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 400,
                                      300, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    ProbeControl* probe = nullptr;
    HWND handle = nullptr;
};

TEST_F(YWindowSystemMSWindowsTest, EmbedsAndPaints)
{
    EXPECT_EQ(GetParent(handle), host);
    EXPECT_EQ(windows->GetSystem().GetRect(*window), YRect::FromSize({300, 200}, {200, 100}));

    window->Redraw();
    const HDC context = GetDC(handle);
    EXPECT_EQ(GetPixel(context, 30, 55), RGB(255, 0, 0));
    ReleaseDC(handle, context);

    probe->onPaint = [] { throw std::runtime_error("failed"); };
    window->Redraw();
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
}

TEST_F(YWindowSystemMSWindowsTest, TakesMouseKeyAndTimerMessages)
{
    const EventCounter clicks(probe->onClick);
    const LPARAM point = MAKELPARAM(30, 55);
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, point);
    EXPECT_EQ(GetCapture(), handle);
    EXPECT_EQ(probe->events.back().modifiers, YModifiers::LeftButton | YModifiers::Shift);
    SendMessageW(handle, WM_LBUTTONUP, 0, point);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(GetCapture(), nullptr);

    SendMessageW(handle, WM_CHAR, L'x', 0);
    EXPECT_EQ(probe->events.back().character, u'x');
    EXPECT_EQ(SendMessageW(handle, WM_KEYDOWN, VK_TAB, 0), 1);

    probe->StartTimer(10);
    EXPECT_TRUE(PumpUntil([this] { return probe->ticks >= 2; }));
}

TEST_F(YWindowSystemMSWindowsTest, WakesTheHostsLoopForAPendingEvent)
{
    const EventCounter changes(probe->onChange);
    probe->PostChangeEvent();
    MarkDeferredEventsPending();
    EXPECT_TRUE(PumpUntil([&changes] { return changes.count == 1; }));
}

TEST_F(YWindowSystemMSWindowsTest, AModalLoopEndsOnCloseAndHandsQuitBack)
{
    YWindow dialog("dialog", nullptr, "Dialog");
    PostMessageW(static_cast<HWND>(windows->GetSystem().GetNativeHandle(dialog)), WM_CLOSE, 0, 0);
    EXPECT_EQ(dialog.ShowModal(&*window), YModalValue::Cancel);

    PostQuitMessage(7);
    EXPECT_EQ(dialog.ShowModal(&*window), YModalValue::Cancel);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageW(&message);
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(YWindowSystemMSWindowsTest, SurvivesTheHostDestroyingItsParent)
{
    DestroyWindow(host);
    EXPECT_EQ(windows->GetSystem().GetNativeHandle(*window), nullptr);
    window->Redraw();
    window->HideWindow();
}

TEST_F(YWindowSystemMSWindowsTest, LeavesNothingBehind)
{
    // Wine counts no objects, so look at the handle values: those of freed objects are used again.
    const auto highestGdiIndex = [] {
        std::array<HBRUSH, 64> brushes;
        std::ranges::generate(brushes, [] { return CreateSolidBrush(0); });
        const auto index = [](HBRUSH brush) { return LOWORD(reinterpret_cast<std::uintptr_t>(brush)); };
        const WORD highest = index(std::ranges::max(brushes, {}, index));
        std::ranges::for_each(brushes, DeleteObject);
        return highest;
    };
    Close();
    const WORD before = highestGdiIndex();

    wchar_t className[64];
    for (int round = 0; round < 20; ++round)
    {
        Open();
        probe->StartTimer(1000);
        probe->UpdateCursor({});
        window->Redraw();
        GetClassNameW(handle, className, 64);
        Close();
    }

    WNDCLASSW windowClass;
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), className, &windowClass));
    EXPECT_LT(highestGdiIndex(), before + 10);
}
} // namespace
