// Decodes Win32 messages for YWindowProcedure.
#include "core/text/YStringList.h"
#include "core/win32/WideText.h"
#include "data/files/YFile.h"
#include "gui/graphics/win32/YWin32DC.h"
#include "gui/window/system/YWindowProcedure.h"
#include "gui/window/win32/YMSWindowsWindowDescriptor.h"
#include "gui/window/win32/YWindowSystemMSWindows.h"

#include <shellapi.h>

#include <array>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace
{
using Posted = YWindowDescriptor::Posted;

struct Message
{
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

/// Nothing leaves the message to the system.
using Answer = std::optional<LRESULT>;

/// The rectangles of a window's update region, or none when it has more than are worth copying one by one. The
/// paint's own rectangle only bounds them, and the area between two controls that repaint need not be copied.
std::vector<YRect> GetUpdateRects(HWND window)
{
    constexpr DWORD kMostRects = 16;

    const std::unique_ptr<std::remove_pointer_t<HRGN>, decltype(&DeleteObject)> region(CreateRectRgn(0, 0, 0, 0),
                                                                                       &DeleteObject);
    if (region == nullptr || GetUpdateRgn(window, region.get(), FALSE) != COMPLEXREGION)
        return {};
    const DWORD size = GetRegionData(region.get(), 0, nullptr);
    std::vector<DWORD> data((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* const header = reinterpret_cast<RGNDATA*>(data.data());
    if (size < sizeof(RGNDATAHEADER) || GetRegionData(region.get(), size, header) != size ||
        header->rdh.nCount > kMostRects)
        return {};
    const std::span rects(reinterpret_cast<const RECT*>(header->Buffer), header->rdh.nCount);
    std::vector<YRect> result;
    for (const RECT& rect : rects)
        result.push_back(FromSystemRect(rect));
    return result;
}

/// Without memory the paint copies its whole rectangle.
std::vector<YRect> TryGetUpdateRects(HWND window) noexcept
{
    try
    {
        return GetUpdateRects(window);
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

/// Ends the paint whatever happens; until then the system would ask for it again and again.
class PaintScope
{
public:
    explicit PaintScope(HWND window) noexcept : window_(window), parts_(TryGetUpdateRects(window))
    {
        BeginPaint(window_, &paint_);
    }
    ~PaintScope() { EndPaint(window_, &paint_); }

    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    YRect GetArea() const noexcept { return FromSystemRect(paint_.rcPaint); }

    void Present(const YBitmap& backBuffer) const
    {
        YWin32DC screen(paint_.hdc);
        if (parts_.empty())
        {
            CopyToWindow(screen, backBuffer, std::array{GetArea()});
            return;
        }
        std::vector<YRect> rects;
        for (const YRect& part : parts_)
            rects.push_back(part.Intersected(GetArea()));
        CopyToWindow(screen, backBuffer, rects);
    }

private:
    HWND window_;
    std::vector<YRect> parts_; ///< of the update region, when it has several
    PAINTSTRUCT paint_{};
};

void Paint(YWindowProcedure& procedure, HWND window)
{
    if (const PaintScope paint(window); !paint.GetArea().IsEmpty())
        procedure.OnPaint([&paint](const YBitmap& backBuffer) { paint.Present(backBuffer); });
    DragAcceptFiles(window, procedure.AcceptsDroppedFiles());
}

/// Where the pointer was released, in the window's client coordinates (outside it for its frame).
YPoint DropPointOf(HWND window, HDROP drop)
{
    POINT point{};
    if (!DragQueryPoint(drop, &point))
        ScreenToClient(window, &point);
    return {point.x, point.y};
}

YStringList TakeDroppedFiles(HDROP drop)
{
    constexpr UINT kAskForCount = 0xFFFFFFFF;

    const std::unique_ptr<HDROP__, decltype(&DragFinish)> finish(drop, DragFinish);
    const UINT count = DragQueryFileW(drop, kAskForCount, nullptr, 0);
    YStringList paths;
    std::vector<wchar_t> path;
    for (UINT index = 0; index < count; ++index)
    {
        // Sized from the name itself: a name cut to a fixed length would name another file.
        const UINT length = DragQueryFileW(drop, index, nullptr, 0);
        if (length == 0)
            break;
        path.assign(length + 1, L'\0');
        if (DragQueryFileW(drop, index, path.data(), length + 1) != length)
            break;
        paths.Add(YFile::MakeAbsolutePath(FromSystemText(path.data())));
    }
    return paths;
}

std::optional<YEventKind> MouseKindOf(UINT message)
{
    constexpr std::pair<UINT, YEventKind> kKinds[] = {
        {WM_MOUSEMOVE, YEventKind::MouseMove},
        {WM_LBUTTONDOWN, YEventKind::LeftButtonDown},
        {WM_RBUTTONDOWN, YEventKind::RightButtonDown},
        {WM_MBUTTONDOWN, YEventKind::MiddleButtonDown},
        {WM_LBUTTONUP, YEventKind::LeftButtonUp},
        {WM_RBUTTONUP, YEventKind::RightButtonUp},
        {WM_MBUTTONUP, YEventKind::MiddleButtonUp},
        {WM_LBUTTONDBLCLK, YEventKind::LeftButtonDoubleClick},
        {WM_RBUTTONDBLCLK, YEventKind::RightButtonDoubleClick},
        {WM_MBUTTONDBLCLK, YEventKind::MiddleButtonDoubleClick},
    };
    const auto* const found = std::ranges::find(kKinds, message, &std::pair<UINT, YEventKind>::first);
    return found != std::end(kKinds) ? std::optional(found->second) : std::nullopt;
}

YModifiers ModifiersOf(WPARAM buttons)
{
    // The message names no Alt: the key as the thread's input stands at this message.
    YModifiers modifiers = WithFlags(YModifiers::None, YModifiers::Alt, GetKeyState(VK_MENU) < 0);
    modifiers = WithFlags(modifiers, YModifiers::LeftButton, (buttons & MK_LBUTTON) != 0);
    modifiers = WithFlags(modifiers, YModifiers::MiddleButton, (buttons & MK_MBUTTON) != 0);
    modifiers = WithFlags(modifiers, YModifiers::RightButton, (buttons & MK_RBUTTON) != 0);
    modifiers = WithFlags(modifiers, YModifiers::Ctrl, (buttons & MK_CONTROL) != 0);
    return WithFlags(modifiers, YModifiers::Shift, (buttons & MK_SHIFT) != 0);
}

Answer HandleInput(YWindowProcedure& procedure, const Message& message)
{
    if (const std::optional<YEventKind> kind = MouseKindOf(message.id))
    {
        const POINTS point = MAKEPOINTS(message.lParam);
        return procedure.OnMouse(*kind, {point.x, point.y}, ModifiersOf(message.wParam));
    }

    const auto key = [&](YEventKind kind) {
        return procedure.OnKey(kind, static_cast<std::uint32_t>(message.wParam)) ? Answer(1) : std::nullopt;
    };
    switch (message.id)
    {
    case WM_MOUSEWHEEL:
    {
        // The turn's own point, on the screen: the pointer may have moved on since, or its move not be seen yet.
        const POINTS screen = MAKEPOINTS(message.lParam);
        POINT point{screen.x, screen.y};
        ScreenToClient(message.window, &point);
        return procedure.OnWheel(GET_WHEEL_DELTA_WPARAM(message.wParam), {point.x, point.y});
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return key(YEventKind::KeyDown);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return key(YEventKind::KeyUp);
    case WM_CHAR:
        return key(YEventKind::Character);
    case WM_DROPFILES:
    {
        // The drop's own point, not the pointer's: a move that arrives late must not send it elsewhere.
        const auto drop = reinterpret_cast<HDROP>(message.wParam);
        const YPoint point = DropPointOf(message.window, drop);
        // Taken or not, the drop has been freed and must not reach the system.
        procedure.OnDropFiles(TakeDroppedFiles(drop), point);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return std::nullopt;
    }
}

void HandleSizing(YWindowProcedure& procedure, const Message& message)
{
    if (message.id == WM_SIZING)
    {
        RECT& rect = *reinterpret_cast<RECT*>(message.lParam);
        const YSize size = procedure.LimitSize(FromSystemRect(rect).GetSize());
        rect.right = rect.left + size.width;
        rect.bottom = rect.top + size.height;
    }
    else if (message.wParam == SIZE_RESTORED)
    {
        procedure.OnResized({LOWORD(message.lParam), HIWORD(message.lParam)});
    }
    else if (message.wParam == SIZE_MAXIMIZED)
    {
        procedure.OnMaximizedBySystem();
    }
}

Answer Handle(YWindowProcedure& procedure, const YWindowSystemMSWindows& system, const Message& message)
{
    switch (message.id)
    {
    case WM_HELP:
        break;
    case WM_DESTROY:
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(procedure, message.window);
        break;
    case WM_SIZE:
    case WM_SIZING:
        HandleSizing(procedure, message);
        break;
    case WM_SETFOCUS:
        procedure.OnFocusGained();
        break;
    case WM_KILLFOCUS:
        procedure.OnFocusLost(system.FindDescriptor(reinterpret_cast<HWND>(message.wParam)));
        break;
    case WM_CLOSE:
        procedure.OnClose();
        break;
    case WM_TIMER:
        procedure.OnTimer(message.wParam);
        break;
    case WM_CAPTURECHANGED:
        procedure.OnCaptureLost();
        break;
    case WM_MOUSELEAVE:
        procedure.OnMouseLeft();
        break;
    case MessageOf(Posted::EndModal):
    case MessageOf(Posted::ExecuteEvents):
    case MessageOf(Posted::Invalidate):
    case MessageOf(Posted::Show):
        procedure.OnPosted(static_cast<Posted>(message.id - WM_USER), static_cast<std::uintptr_t>(message.lParam));
        break;
    default:
        return HandleInput(procedure, message);
    }
    return 0;
}
} // namespace

LRESULT CALLBACK YWindowSystemMSWindows::WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    YMSWindowsWindowDescriptor* const descriptor = YMSWindowsWindowDescriptor::FromHandle(handle);
    if (descriptor != nullptr && message == WM_NCDESTROY)
        descriptor->ForgetHandle();
    if (descriptor == nullptr || message == WM_NCDESTROY)
        return DefWindowProcW(handle, message, wParam, lParam);

    const auto& system = static_cast<const YWindowSystemMSWindows&>(descriptor->GetSystem());
    LRESULT result = 0;
    const bool hasRun = YWindowProcedure::Run(*descriptor, [&](YWindowProcedure& procedure) {
        const Answer answer = Handle(procedure, system, {handle, message, wParam, lParam});
        result = answer ? *answer : DefWindowProcW(handle, message, wParam, lParam);
    });
    if (!hasRun && message == WM_PAINT)
        InvalidateRect(handle, nullptr, FALSE);
    return hasRun ? result : 1;
}
