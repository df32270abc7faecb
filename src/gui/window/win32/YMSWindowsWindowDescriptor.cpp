#include "gui/window/win32/YMSWindowsWindowDescriptor.h"

#include "core/object/YException.h"
#include "core/win32/WideText.h"
#include "gui/graphics/win32/YGDIObject.h"
#include "gui/graphics/win32/YSysBitmap.h"
#include "gui/graphics/win32/YWin32DC.h"

namespace
{
constexpr DWORD kCommonStyle = WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
}

void CopyToWindow(YWin32DC& window, const YBitmap& backBuffer, std::span<const YRect> rects)
{
    if (backBuffer.GetSystemBitmap() == nullptr)
        return;
    // A back buffer is shown many times a second, and a device context made and selected for each showing would cost
    // more than the copy.
    const YWin32DC& memory = YSysBitmap::From(*backBuffer.GetSystemBitmap()).GetKeptContext();
    for (const YRect& rect : rects)
    {
        if (!rect.IsEmpty())
            window.BitBlt(rect, memory, rect.GetTopLeft());
    }
}

YMSWindowsWindowDescriptor::YMSWindowsWindowDescriptor(YWindowSystem& system, YControl& window,
                                                       const wchar_t* className, const YString& title,
                                                       bool applicationWindow, const YRect& rect)
    : YWindowDescriptor(system, window)
{
    const DWORD extendedStyle = WS_EX_TOPMOST | (applicationWindow ? 0 : WS_EX_TOOLWINDOW);
    handle_ = CreateWindowExW(extendedStyle, className, ToSystemText(title).c_str(), WS_POPUP | kCommonStyle, rect.left,
                              rect.top, rect.GetWidth(), rect.GetHeight(), nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

YMSWindowsWindowDescriptor::~YMSWindowsWindowDescriptor()
{
    const HWND handle = handle_;
    ForgetHandle();
    if (handle == nullptr || DestroyWindow(handle))
        return;

    // Only its own thread may destroy a window, and by the time that does, this library may have been unloaded.
    SetWindowLongPtrW(handle, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(GetProcAddress(GetModuleHandleW(L"user32"), "DefWindowProcW")));
    PostMessageW(handle, WM_CLOSE, 0, 0);
}

YMSWindowsWindowDescriptor* YMSWindowsWindowDescriptor::FromHandle(HWND handle) noexcept
{
    return reinterpret_cast<YMSWindowsWindowDescriptor*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

void YMSWindowsWindowDescriptor::ForgetHandle() noexcept
{
    SetWindowLongPtrW(handle_.exchange(nullptr), GWLP_USERDATA, 0);
}

void YMSWindowsWindowDescriptor::Embed(void* hostWindow)
{
    const HWND handle = handle_;
    const HWND host = host_ = static_cast<HWND>(hostWindow);
    const LONG_PTR style = kCommonStyle | (GetWindowLongPtrW(handle, GWL_STYLE) & WS_VISIBLE);

    // The system wants a window to be a child for as long as it has a parent.
    if (host != nullptr)
        SetWindowLongPtrW(handle, GWL_STYLE, style | WS_CHILD);
    SetParent(handle, host);
    if (host == nullptr)
        SetWindowLongPtrW(handle, GWL_STYLE, style | WS_POPUP);
}

void YMSWindowsWindowDescriptor::SetOwner(void* ownerWindow)
{
    // The system keeps an owned window above its owner, which must be a top-level window; an editor inside a host's
    // frame lends that frame. A window of another thread would tie that thread's input to this one's, so a frame of a
    // host's own thread alone becomes an owner.
    HWND owner = ownerWindow != nullptr ? GetAncestor(static_cast<HWND>(ownerWindow), GA_ROOT) : nullptr;
    if (owner != nullptr && GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId())
        owner = nullptr;
    SetWindowLongPtrW(handle_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void YMSWindowsWindowDescriptor::SetTitle(const YString& title)
{
    SetWindowTextW(handle_, ToSystemText(title).c_str());
}

void YMSWindowsWindowDescriptor::SetShape(const YAlphaMask& mask, std::uint8_t threshold)
{
    YWin32Region region = CreateRegionFromMask(mask, threshold);
    if (SetWindowRgn(handle_, region.GetRegion(), FALSE) != 0)
        region.Release();
}

YRect YMSWindowsWindowDescriptor::GetRect() const
{
    RECT rect;
    return GetWindowRect(handle_, &rect) ? FromSystemRect(rect) : YRect{};
}

void YMSWindowsWindowDescriptor::SetBounds(std::optional<YPoint> position, std::optional<YSize> size)
{
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (position ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
    const auto [x, y] = position.value_or(YPoint{});
    const auto [width, height] = size.value_or(YSize{});
    SetWindowPos(handle_, nullptr, x, y, width, height, flags);
}

void YMSWindowsWindowDescriptor::SetVisible(bool isVisible)
{
    ShowWindow(handle_, isVisible ? SW_SHOWNORMAL : SW_HIDE);
}

void YMSWindowsWindowDescriptor::ShowWithoutActivating()
{
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

bool YMSWindowsWindowDescriptor::IsVisible() const
{
    return IsWindowVisible(handle_);
}

void YMSWindowsWindowDescriptor::Minimize()
{
    ShowWindow(handle_, SW_MINIMIZE);
}

bool YMSWindowsWindowDescriptor::IsMinimized() const
{
    return IsIconic(handle_);
}

void YMSWindowsWindowDescriptor::Activate()
{
    const HWND handle = handle_;
    if (handle == nullptr)
        return;
    SetForegroundWindow(host_ != nullptr ? host_ : handle);
    SetFocus(handle);
}

void YMSWindowsWindowDescriptor::CaptureMouse()
{
    if (GetCapture() != handle_)
        SetCapture(handle_);
}

void YMSWindowsWindowDescriptor::TrackMouseLeave()
{
    TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, handle_, 0};
    TrackMouseEvent(&request);
}

void YMSWindowsWindowDescriptor::Invalidate(const YRect& rect)
{
    // To the system, the null handle means every window on the screen.
    const RECT area{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    if (const HWND handle = handle_)
        InvalidateRect(handle, &area, FALSE);
}

void YMSWindowsWindowDescriptor::Update()
{
    if (const HWND handle = handle_)
        UpdateWindow(handle);
}

bool YMSWindowsWindowDescriptor::Present(const YBitmap& backBuffer, std::span<const YRect> rects)
{
    const HWND handle = handle_;
    if (handle == nullptr || backBuffer.GetSystemBitmap() == nullptr)
        return false;
    try
    {
        // Clipped by the system to what shows of the window, as a paint request would be.
        YWin32DC window = YWin32DC::CreateForWindow(handle);
        CopyToWindow(window, backBuffer, rects);
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

void YMSWindowsWindowDescriptor::SetTimer(std::uintptr_t id, int milliseconds)
{
    const HWND handle = handle_;
    if (handle != nullptr && milliseconds > 0)
        ::SetTimer(handle, id, static_cast<UINT>(milliseconds), nullptr);
    else if (handle != nullptr)
        KillTimer(handle, id);
}

bool YMSWindowsWindowDescriptor::Post(Posted request, std::uintptr_t argument)
{
    const HWND handle = handle_;
    return handle != nullptr && PostMessageW(handle, MessageOf(request), 0, static_cast<LPARAM>(argument));
}
