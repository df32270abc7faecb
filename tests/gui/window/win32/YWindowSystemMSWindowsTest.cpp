/*
 * Drives real Win32 windows and checks what the window system makes of messages, paint requests,
 * size limits, dropped files and modal loops. The fixture's `Open` puts a window with one coloured
 * probe into a plain host window and keeps its native handle, and `Close` takes it down again.
 * Tests send messages straight to that handle or pump a loop like a host's, then read back pixels,
 * native state or the events that the probe recorded. What was only posted has to be processed
 * before its effect can be checked.
 */
#include "../ProbeControl.h"
#include "core/text/YStringList.h"
#include "data/files/YFile.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/window/win32/YMSWindowsWindowDescriptor.h"
#include "support/gui/window/RealWindowInput.h"

#include <cstring>
#include <thread>
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace
{
using namespace std::literals;

/// Takes the files dropped on it, or refuses them.
struct DropTarget : YControl
{
    using YControl::YControl;

    // Keeps the paths even when it refuses them, so a test can see that they arrived in both
    // cases.
    bool OnDropFiles(const YStringList& paths) override
    {
        received = paths;
        return accepts;
    }

    YStringList received;
    bool accepts = true;
};

/// What the shell hands a window when files are let go at `point` of its client area. `names` ends with two nulls.
HGLOBAL MakeDrop(std::wstring_view names, YPoint point)
{
    // GHND gives zeroed, movable memory, which has to be locked before it can be written. It is
    // not freed here: whoever handles WM_DROPFILES has to do that.
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* const drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // An offset from the start of the block, so the names must follow the header directly, as the
    // copy to `drop + 1` puts them.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = {point.x, point.y};
    // The point counts from the client area, not from the screen.
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

/// Real windows, with the real window system.
class YWindowSystemMSWindowsTest : public testing::Test
{
protected:
    // `host` is a member with an initializer, so it exists before `Open` makes it the parent.
    YWindowSystemMSWindowsTest() { Open(); }

    ~YWindowSystemMSWindowsTest() override
    {
        // The embedded window goes first, as destroying the host would destroy its native window
        // too.
        Close();
        DestroyWindow(host);
    }

    // Runs again after `Close`, so everything it needs is built here from empty optionals.
    void Open()
    {
        windows.emplace(module, std::make_unique<FixedStyle>());
        window.emplace("editor", nullptr, "Editor", YSize{200, 100});
        // The tests count on 200 x 100, so the window may neither measure itself nor keep its
        // state from one run to the next.
        window->autoSaveState = window->autoDetectMinimalSize = false;
        probe = &window->AddChild<ProbeControl>();
        probe->position = {10, 10};
        probe->size = {50, 30};
        probe->color = YColor::FromRGB(255, 0, 0);
        window->SetParentWindow(host);
        window->ShowWindow();
        handle = static_cast<HWND>(windows->GetSystem().GetNativeHandle(*window));
        // Handles what showing the window has posted, so that each test starts with an empty queue
        // behind it.
        windows->GetSystem().ProcessMessages();
    }

    // `window` goes before `windows`, the system it lives in. `probe` and `handle` keep their old
    // values, so neither may be used as a live object until the next `Open`.
    void Close()
    {
        window.reset();
        windows.reset();
    }

    /// What the window shows at a point of its own.
    COLORREF PixelAt(int x, int y) const
    {
        const HDC context = GetDC(handle);
        const COLORREF color = GetPixel(context, x, y);
        ReleaseDC(handle, context);
        return color;
    }

    /// Runs a message loop like a host's, which knows nothing of deferred events.
    static bool PumpUntil(const std::function<bool()>& isDone) { return PumpHostLoopUntil(isDone); }

    // The class STATIC is built into Windows and needs no registration. WS_CLIPCHILDREN keeps the
    // host from painting over the embedded window, which would spoil the pixels that are read
    // back.
    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 400,
                                      300, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    ProbeControl* probe = nullptr;
    // Stays the handle of `window` when a test moves that to another host or hides it.
    HWND handle = nullptr;
};

TEST_F(YWindowSystemMSWindowsTest, EmbedsAndPaints)
{
    EXPECT_EQ(GetParent(handle), host);
    // The host is a popup without a border, so its client area, where the window sits, starts at
    // its own corner {300, 200}.
    EXPECT_EQ(windows->GetSystem().GetRect(*window), YRect::FromSize({300, 200}, {200, 100}));

    window->Redraw();
    // Row 55 is in the probe although that is 30 high at {10, 10}, because the positions of
    // children count from below the window's top edge.
    EXPECT_EQ(PixelAt(30, 55), RGB(255, 0, 0));

    // The paint request must count as answered even if painting throws. Otherwise Windows would
    // send it again and again.
    probe->onPaint = [] { throw std::runtime_error("failed"); };
    window->Redraw();
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
}

TEST_F(YWindowSystemMSWindowsTest, ShowsWhatAMessageChangedAsItIsHandled)
{
    window->Redraw();
    probe->color = YColor::FromRGB(0, 0, 255);
    // Sent within one thread, a message goes straight to the window procedure. No loop runs before
    // the pixel is read, so the new colour can only come from the handling of this message.
    SendMessageW(handle, MessageOf(YWindowDescriptor::Posted::Invalidate), 0, reinterpret_cast<LPARAM>(probe));
    EXPECT_EQ(PixelAt(30, 55), RGB(0, 0, 255));
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE)) << "no paint request is left over";

    // Outside a message the system paints when the host's loop comes to it.
    probe->color = YColor::FromRGB(0, 255, 0);
    probe->Invalidate();
    EXPECT_TRUE(GetUpdateRect(handle, nullptr, FALSE));
    EXPECT_TRUE(PumpUntil([this] { return PixelAt(30, 55) == RGB(0, 255, 0); }));
}

TEST_F(YWindowSystemMSWindowsTest, ShowsItsPixelsWhereverTheHostPutsItAndWhateverSizeItTakes)
{
    // The window keeps its device context and its back buffer one of its own, and neither may go stale.
    const HWND other = CreateWindowExW(0, L"STATIC", L"Other host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 500,
                                       400, 300, nullptr, nullptr, nullptr, nullptr);
    // Blue as a message shows it at once, then red as a paint request does.
    const auto shows = [this] {
        probe->color = YColor::FromRGB(0, 0, 255);
        SendMessageW(handle, MessageOf(YWindowDescriptor::Posted::Invalidate), 0, reinterpret_cast<LPARAM>(probe));
        // Read before the probe turns red, since both colours are checked at the same point.
        const COLORREF presented = PixelAt(30, 55);
        probe->color = YColor::FromRGB(255, 0, 0);
        window->Redraw();
        return std::array{presented, PixelAt(30, 55)};
    };
    const std::array<COLORREF, 2> both{RGB(0, 0, 255), RGB(255, 0, 0)};

    EXPECT_EQ(shows(), both) << "embedded";
    window->SetParentWindow(other);
    ASSERT_EQ(GetParent(handle), other);
    EXPECT_EQ(shows(), both) << "in another host";
    window->Resize({300, 160});
    windows->GetSystem().ProcessMessages();
    EXPECT_EQ(shows(), both) << "larger";
    window->SetParentWindow(nullptr);
    EXPECT_EQ(shows(), both) << "on its own";
    window->HideWindow();
    window->ShowWindow();
    windows->GetSystem().ProcessMessages();
    EXPECT_EQ(shows(), both) << "shown again";
    // The window left this host above. Were it still a child, it would be destroyed along with the
    // host.
    DestroyWindow(other);
}

TEST_F(YWindowSystemMSWindowsTest, TakesMouseKeyAndTimerMessages)
{
    const EventCounter clicks(probe->onClick);
    const LPARAM point = MAKELPARAM(30, 55);
    // The button and the Shift key are those of the message, whatever the real mouse and keyboard
    // are doing.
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
    // A single tick would not show that the timer repeats.
    EXPECT_TRUE(PumpUntil([this] { return probe->ticks >= 2; }));
}

TEST_F(YWindowSystemMSWindowsTest, TakesADoubleClickThatNoControlTakesAsAPressWhereItWasMade)
{
    // The pointer has moved far away by the time the message is handled. The window is active, as a click that
    // activates it would only do that, and it takes clicks again after the last test's windows have hidden.
    const YPoint away = windows->GetSystem().GetRect(*window).GetTopLeft() + YPoint{150, 80};
    SetActiveWindow(host);
    window->ActivateWindow();
    // The pointer is set again in every round, because it may be moved by others until the window
    // has become active and takes clicks.
    ASSERT_TRUE(PumpUntil([&] {
        SetCursorPos(away.x, away.y);
        return windows->GetSystem().GetScreenMousePosition() == away && window->active && WindowsTakeClicks();
    }));
    // The probe takes presses only, so the double click comes back untaken and has to be offered
    // again as a plain press.
    probe->onEvent = [](const YSystemEvent& event) { return event.kind == YEventKind::LeftButtonDown; };
    const YPoint made = probe->positionInWindow + YPoint{20, 15};
    SendMessageW(handle, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, MAKELPARAM(made.x, made.y));
    SendMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(made.x, made.y));
    const auto press = std::ranges::find(probe->events, YEventKind::LeftButtonDown, &YSystemEvent::kind);
    ASSERT_NE(press, probe->events.end());
    // The position is that of the message, not that of the real pointer, which is at `away`.
    EXPECT_EQ(press->position, made);
    EXPECT_EQ(press->modifiers, YModifiers::LeftButton | YModifiers::Ctrl);
}

TEST_F(YWindowSystemMSWindowsTest, WakesTheHostsLoopForAPendingEvent)
{
    const EventCounter changes(probe->onChange);
    probe->PostChangeEvent();
    MarkDeferredEventsPending();
    // The loop only gets Windows messages and dispatches them, so the change can arrive only if
    // marking it pending leads to such a message.
    EXPECT_TRUE(PumpUntil([&changes] { return changes.count == 1; }));
}

TEST_F(YWindowSystemMSWindowsTest, AModalLoopEndsOnCloseAndHandsQuitBack)
{
    YWindow dialog("dialog", nullptr, "Dialog");
    // Posted before the loop starts, so it waits in the queue until `ShowModal` fetches it.
    PostMessageW(static_cast<HWND>(windows->GetSystem().GetNativeHandle(dialog)), WM_CLOSE, 0, 0);
    EXPECT_EQ(dialog.ShowModal(&*window), YModalValue::Cancel);

    // The nested loop takes WM_QUIT off the queue. It has to post it again with the same exit
    // code, or the host's own loop would never end.
    PostQuitMessage(7);
    EXPECT_EQ(dialog.ShowModal(&*window), YModalValue::Cancel);
    MSG message{};
    // The loop also stops when the queue is empty, so the checks after it are what proves that the
    // quit message was there.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageW(&message);
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(YWindowSystemMSWindowsTest, SurvivesTheHostDestroyingItsParent)
{
    // Windows destroys child windows with their parent, so the native window goes while `window`
    // lives on. The calls below, and `Close` after the test, then work on a window without a
    // handle.
    DestroyWindow(host);
    EXPECT_EQ(windows->GetSystem().GetNativeHandle(*window), nullptr);
    window->Redraw();
    window->HideWindow();
}

TEST_F(YWindowSystemMSWindowsTest, LeavesNothingBehind)
{
    // Wine counts no objects, so look at the handle values: those of freed objects are used again.
    const auto highestGdiIndex = [] {
        // New objects take over freed places in the handle table, so 64 brushes held at once fill
        // the gaps, and the highest index among them rises when objects are leaked.
        std::array<HBRUSH, 64> brushes;
        std::ranges::generate(brushes, [] { return CreateSolidBrush(0); });
        // The low word of a GDI handle is its index in the table. The high word changes when a
        // place is used again and would spoil the comparison.
        const auto index = [](HBRUSH brush) { return LOWORD(reinterpret_cast<std::uintptr_t>(brush)); };
        const WORD highest = index(std::ranges::max(brushes, {}, index));
        std::ranges::for_each(brushes, DeleteObject);
        return highest;
    };
    // The fixture's own window must be gone as well, or its objects would count in the first
    // figure and not in the second.
    Close();
    const WORD before = highestGdiIndex();

    wchar_t className[64];
    // Even one object lost per round would add about 20, which is beyond the margin of 10 allowed
    // at the end.
    for (int round = 0; round < 20; ++round)
    {
        Open();
        probe->StartTimer(1000);
        probe->UpdateCursor({});
        window->Redraw();
        // The name can only be asked for while the window exists, and the check after the loop
        // needs it.
        GetClassNameW(handle, className, 64);
        Close();
    }

    WNDCLASSW windowClass;
    EXPECT_FALSE(IsWindow(handle));
    // Fails only if the window class was unregistered together with its last window.
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), className, &windowClass));
    EXPECT_LT(highestGdiIndex(), before + 10);
}

TEST_F(YWindowSystemMSWindowsTest, LimitsTheSizeThatTheUserDrags)
{
    window->minimalSize = {100, 50};
    window->maximalSize = {300, 1000};
    window->resizableAcross = false;
    const struct
    {
        // A limit of 100 comes out as 101, and one of 1,000 as 1,001. A window that is not
        // resizable across always gets the minimal width, so {500, 20} becomes {101, 51}. With
        // resizing across, 500 is cut to 301, while 200 x 400 is within the limits and stays.
        bool isResizableAcross;
        YSize proposed;
        YSize expected;
    } cases[] = {
        {false, {500, 20}, {101, 51}},  {false, {50, 2000}, {101, 1001}}, {false, {100, 400}, {101, 400}},
        {true, {200, 400}, {200, 400}}, {true, {500, 400}, {301, 400}},
    };
    for (const auto& [isResizableAcross, proposed, expected] : cases)
    {
        window->resizableAcross = isResizableAcross;
        RECT rect{10, 20, 10 + proposed.width, 20 + proposed.height};
        EXPECT_EQ(SendMessageW(handle, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect)), 0);
        // The handler changes `rect` in place. The right and bottom of a RECT lie just outside it,
        // those of a YRect inside: a width of 101 from 10 gives 111 in the one and 110 in the
        // other.
        EXPECT_EQ((YRect{rect.left, rect.top, rect.right - 1, rect.bottom - 1}), YRect::FromSize({10, 20}, expected));
    }

    // Now the maximum is below the minimum of {100, 50}.
    window->maximalSize = {80, 40};
    RECT rect{0, 0, 500, 500};
    SendMessageW(handle, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.right, 101) << "the minimal size wins";
    EXPECT_EQ(rect.bottom, 51);
}

TEST_F(YWindowSystemMSWindowsTest, OpensAWindowTallerThanTheScreenWithItsCaptionOnIt)
{
    const YRect area = windows->GetSystem().GetWorkArea();
    const YSize size{300, area.GetHeight() + 150};
    YWindow tall("tall", nullptr, "Tall", size);
    tall.autoSaveState = tall.autoDetectMinimalSize = false;
    tall.ShowWindow();
    windows->GetSystem().ProcessMessages();
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(static_cast<HWND>(windows->GetSystem().GetNativeHandle(tall)), &rect));
    // Centring a window that is 150 too tall would put its top 75 above the work area, so it
    // starts at the top edge instead.
    EXPECT_EQ(rect.top, area.top);
    // Across it is still centred: in an area from 0 to 1919 it would start at 959 - 150 = 809.
    EXPECT_EQ(rect.left, (area.left + area.right) / 2 - size.width / 2);
    EXPECT_EQ(rect.bottom - rect.top, size.height) << "it keeps its size";
}

TEST_F(YWindowSystemMSWindowsTest, HandsDroppedFilesOnAsAbsolutePathsAndFreesTheDrop)
{
    auto& target = window->AddChild<DropTarget>();
    target.position = {100, 10};
    target.size = {50, 30};
    // Both the window and the control have to accept files.
    window->acceptsDroppedFiles = target.acceptsDroppedFiles = true;
    // `positionInWindow` is read next and has to reflect the new position.
    window->UpdateLayout();
    const YPoint onTarget = target.positionInWindow + YPoint{5, 5};

    for (const bool accepts : {true, false})
    {
        target.accepts = accepts;
        // The sv suffix keeps the length of the literal. As a plain pointer the list would end at
        // the null behind a.wav.
        const HGLOBAL drop = MakeDrop(L"a.wav\0W:\\b.wav\0\0"sv, onTarget);
        EXPECT_EQ(SendMessageW(handle, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0), 0);
        EXPECT_EQ(target.received,
                  (YStringList{YFile::MakeAbsolutePath("a.wav"), YFile::MakeAbsolutePath("W:\\b.wav")}));
        EXPECT_EQ(GlobalSize(drop), 0u) << "freed, whether taken or not";
        // Otherwise the second round could pass on the paths of the first.
        target.received.Clear();
    }
    SendMessageW(handle, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(L"a.wav\0\0"sv, {2, 2})), 0);
    EXPECT_EQ(target.received, YStringList{}) << "let go beside it";

    // Longer than any fixed buffer would be.
    const std::string name = "W:\\" + std::string(3000, 'x') + ".wav";
    const std::wstring wideName(name.begin(), name.end());
    target.accepts = true;
    SendMessageW(handle, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(wideName + L'\0' + L'\0', onTarget)), 0);
    EXPECT_EQ(target.received, YStringList{YFile::MakeAbsolutePath(name.c_str())});
}

TEST_F(YWindowSystemMSWindowsTest, ShowsAWindowForAnotherThreadOnItsOwn)
{
    window->HideWindow();
    ASSERT_FALSE(IsWindowVisible(handle));
    std::thread([this] { windows->GetSystem().Show(*window); }).join();
    // The other thread has finished and this one has handled no message yet, so the show must
    // still be waiting.
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_TRUE(PumpUntil([this] { return IsWindowVisible(handle) != FALSE; }));
}

TEST_F(YWindowSystemMSWindowsTest, KeepsThePixelsOfAShapeThatReachTheThreshold)
{
    YAlphaMask mask;
    mask.SetSize({200, 100});
    // The left half, columns 0 to 99, gets 100 and the right half 99, so the edge of the region
    // shows that 100 is the lowest value kept.
    for (int y = 0; y < 100; ++y)
    {
        for (int x = 0; x < 200; ++x)
            mask.SetValue(x, y, x < 100 ? 100 : 99);
    }
    windows->GetSystem().SetWindowShape(*window, mask);

    // `GetWindowRgn` copies into a region that must already exist. The copy belongs to the test,
    // which deletes it.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(handle, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 99, 50));
    EXPECT_FALSE(PtInRegion(region, 100, 50));
    DeleteObject(region);
}

TEST_F(YWindowSystemMSWindowsTest, MinimizesMaximizesAndRestoresAFreeWindow)
{
    YWindow dialog("dialog", nullptr, "Dialog", {120, 80});
    dialog.autoDetectMinimalSize = dialog.moveToScreenCenter = false;
    dialog.ShowWindow();
    YWindowSystem& system = windows->GetSystem();
    const YRect normal = system.GetRect(dialog);

    system.Minimize(dialog);
    EXPECT_TRUE(system.IsMinimized(dialog));
    system.Restore(dialog);
    EXPECT_FALSE(system.IsMinimized(dialog));
    EXPECT_TRUE(dialog.IsNativeWindowVisible());

    system.Maximize(dialog);
    EXPECT_EQ(system.GetRect(dialog), system.GetWorkArea());
    // The same call undoes minimizing and maximizing, and must bring back the exact rectangle from
    // before.
    system.Restore(dialog);
    EXPECT_EQ(system.GetRect(dialog), normal);
    EXPECT_FALSE(system.IsMaximized(dialog));
}

TEST_F(YWindowSystemMSWindowsTest, TakesClicksFromTheSystemsInputQueue)
{
    const EventCounter clicks(probe->onClick), rightClicks(probe->onRightClick);
    const YPoint target = windows->GetSystem().GetRect(*window).GetTopLeft() + probe->positionInWindow + YPoint{5, 5};

    // The press and the release carry the move to the target in the same input. Wine's desktop program turns every
    // crossing of its window by the pointer into a move of the system's pointer to where the crossing happened: when
    // the last test's windows close under the pointer, that move can come late, after a move to the target and before
    // a press or release sent as an input of its own, which then lands elsewhere. The system handles one input whole.
    const auto click = [target](DWORD buttons) {
        INPUT input = MouseInputAt(target.x, target.y, buttons);
        return SendInput(1, &input, sizeof(INPUT));
    };

    // `SendInput` returns how many inputs were queued. With 0 the click never got in, and waiting
    // for it would be pointless.
    ASSERT_EQ(click(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP), 1u);
    EXPECT_TRUE(PumpUntil([&] { return clicks.count == 1; }));
    const auto press = std::ranges::find(probe->events, YEventKind::LeftButtonDown, &YSystemEvent::kind);
    ASSERT_NE(press, probe->events.end());
    EXPECT_EQ(press->position, (probe->positionInWindow + YPoint{5, 5}));

    click(MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(PumpUntil([&] { return rightClicks.count == 1; }));
    // The press took the capture, and the release of the right button has to give it back too.
    EXPECT_EQ(GetCapture(), nullptr);
}
} // namespace
