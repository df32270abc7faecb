#include "gui/window/win32/YWindowSystemMSWindows.h"

#include "core/win32/WideText.h"
#include "gui/graphics/bitmaps/YCursor.h"
#include "gui/graphics/win32/YWin32DC.h"
#include "gui/window/win32/YMSWindowsWindowDescriptor.h"
#include "gui/window/win32/YWin32Cursor.h"

#include <mmsystem.h>

namespace
{
constexpr int kTrackingFrameWidth = 4;
constexpr int kMaxTitleLength = 256;
constexpr UINT kWakeUpMessage = MessageOf(YWindowDescriptor::Posted::ExecuteEvents);
} // namespace

std::unique_ptr<YWindowSystem> YWindowSystem::Create()
{
    return std::make_unique<YWindowSystemMSWindows>();
}

YWindowSystemMSWindows::YWindowSystemMSWindows()
    : className_(ToSystemText("YWindow" + YString::FromIntHex16(reinterpret_cast<std::intptr_t>(this))))
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A window shown many times a second keeps a device context of its own, where one from the system's cache would
    // be made ready for every showing.
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = className_.c_str();
    classAtom_ = RegisterClassExW(&windowClass);
}

YWindowSystemMSWindows::~YWindowSystemMSWindows()
{
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
}

YWindowDescriptor* YWindowSystemMSWindows::FindDescriptor(HWND handle) const noexcept
{
    DWORD process = 0;
    GetWindowThreadProcessId(handle, &process);
    const bool isOurs = process == GetCurrentProcessId() && GetClassLongPtrW(handle, GCW_ATOM) == classAtom_;
    return isOurs ? YMSWindowsWindowDescriptor::FromHandle(handle) : nullptr;
}

std::uint32_t YWindowSystemMSWindows::GetTime() const
{
    return timeGetTime();
}

YRect YWindowSystemMSWindows::GetWorkArea(std::optional<YPoint> screenPoint) const
{
    // The primary screen is the one at the origin.
    const auto [x, y] = screenPoint.value_or(YPoint{});
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({x, y}, MONITOR_DEFAULTTONEAREST), &monitor);
    return FromSystemRect(monitor.rcWork);
}

std::unique_ptr<YWindowDescriptor> YWindowSystemMSWindows::CreateNativeWindow(YControl& window, const YString& title,
                                                                              bool applicationWindow, const YRect& rect)
{
    return std::make_unique<YMSWindowsWindowDescriptor>(*this, window, className_.c_str(), title, applicationWindow,
                                                        rect);
}

YControl* YWindowSystemMSWindows::GetActiveFrameworkWindow() const
{
    const YWindowDescriptor* const descriptor = FindDescriptor(GetForegroundWindow());
    return descriptor != nullptr ? &descriptor->GetWindow() : nullptr;
}

void YWindowSystemMSWindows::DrawTrackingFrame(const YRect& screenRect)
{
    YWin32DC screen = YWin32DC::CreateForWindow(nullptr);
    const YRect outermost{screenRect.left, screenRect.top, screenRect.right + 1, screenRect.bottom + 1};
    for (int inset = 0; inset < kTrackingFrameWidth; ++inset)
        screen.DrawFocusRect(outermost.Inset(inset, inset));
}

YPoint YWindowSystemMSWindows::GetScreenMousePosition() const
{
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

YModifiers YWindowSystemMSWindows::IsKeyDown() const
{
    // As the thread's input stands at the message being handled, not as the keyboard is now: a click handled after the
    // user has let go of Ctrl was still made with Ctrl. The buttons are the logical ones, as the mouse messages name
    // them, whichever hand the mouse is set up for.
    constexpr std::pair<int, YModifiers> kKeys[] = {
        {VK_LBUTTON, YModifiers::LeftButton},
        {VK_RBUTTON, YModifiers::RightButton},
        {VK_MBUTTON, YModifiers::MiddleButton},
        {VK_CONTROL, YModifiers::Ctrl},
        {VK_MENU, YModifiers::Alt},
        {VK_SHIFT, YModifiers::Shift},
    };

    YModifiers state = YModifiers::None;
    for (const auto& [key, modifier] : kKeys)
        state = WithFlags(state, modifier, GetKeyState(key) < 0);
    return state;
}

YWindowSystem::Pumped YWindowSystemMSWindows::PumpMessage(bool wait)
{
    MSG message{};
    const bool hasMessage =
        wait ? GetMessageW(&message, nullptr, 0, 0) != -1 : PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0;
    if (!hasMessage)
        return Pumped::Nothing;
    if (message.message == WM_QUIT)
    {
        exitCode_ = static_cast<int>(message.wParam);
        return Pumped::Quit;
    }

    TranslateMessage(&message);
    DispatchMessageW(&message);
    const bool recurs = message.message == WM_PAINT || message.message == WM_TIMER || message.message == kWakeUpMessage;
    return recurs ? Pumped::RecurringMessage : Pumped::Message;
}

void YWindowSystemMSWindows::PostQuit()
{
    PostQuitMessage(std::exchange(exitCode_, 0));
}

void YWindowSystemMSWindows::PostWakeUp(std::uint32_t threadId)
{
    PostThreadMessageW(threadId, kWakeUpMessage, 0, 0);
}

void YWindowSystemMSWindows::ReleaseCapture()
{
    ::ReleaseCapture();
}

void YWindowSystemMSWindows::ShowCursor(const YCursor& cursor)
{
    if (cursor.nativeCursor == nullptr)
        cursor.nativeCursor = std::make_unique<YWin32Cursor>(cursor);
    ::SetCursor(static_cast<const YWin32Cursor&>(*cursor.nativeCursor).GetHandle());
}

void YWindowSystemMSWindows::MovePointer(YPoint screenPoint)
{
    SetCursorPos(screenPoint.x, screenPoint.y);
}

YString YWindowSystemMSWindows::GetTitleOfWindowUnderMouse() const
{
    const auto [x, y] = GetScreenMousePosition();
    const HWND window = WindowFromPoint({x, y});

    // A window of ours that happens to have such a title is not the host's.
    wchar_t title[kMaxTitleLength] = {};
    if (FindDescriptor(window) == nullptr)
        GetWindowTextW(window, title, kMaxTitleLength);
    return FromSystemText(title);
}
