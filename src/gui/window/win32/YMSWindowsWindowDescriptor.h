#pragma once

#include "gui/window/system/YWindowDescriptor.h"

#include <atomic>
#include <windows.h>

/// The message that carries a posted request.
constexpr UINT MessageOf(YWindowDescriptor::Posted request) noexcept
{
    return WM_USER + static_cast<UINT>(request);
}

constexpr YRect FromSystemRect(const RECT& rect) noexcept
{
    return {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
}

class YWin32DC;

/// Copies the rectangles of the back buffer, where it has a system bitmap, to the same place of a window's device
/// context, through the bitmap's kept memory device context. Throws YException if the system fails.
void CopyToWindow(YWin32DC& window, const YBitmap& backBuffer, std::span<const YRect> rects);

/// One Win32 window, which holds the descriptor as its user data.
class YMSWindowsWindowDescriptor final : public YWindowDescriptor
{
public:
    /// If the system refuses, the handle stays null.
    YMSWindowsWindowDescriptor(YWindowSystem& system, YControl& window, const wchar_t* className, const YString& title,
                               bool applicationWindow, const YRect& rect);
    ~YMSWindowsWindowDescriptor() override;

    /// For a window of the framework's class only. Null while it is being created or destroyed.
    static YMSWindowsWindowDescriptor* FromHandle(HWND handle) noexcept;

    /// The system has destroyed the window, and may give its handle to another.
    void ForgetHandle() noexcept;

    void* GetHandle() const override { return handle_; }
    void Embed(void* hostWindow) override;
    void SetOwner(void* ownerWindow) override;
    void SetTitle(const YString& title) override;
    void SetShape(const YAlphaMask& mask, std::uint8_t threshold) override;
    YRect GetRect() const override;
    void SetBounds(std::optional<YPoint> position, std::optional<YSize> size) override;
    void SetVisible(bool isVisible) override;
    void ShowWithoutActivating() override;
    bool IsVisible() const override;
    void Minimize() override;
    bool IsMinimized() const override;
    void Activate() override;
    void CaptureMouse() override;
    void TrackMouseLeave() override;
    void Invalidate(const YRect& rect) override;
    void Update() override;
    bool Present(const YBitmap& backBuffer, std::span<const YRect> rects) override;
    void SetTimer(std::uintptr_t id, int milliseconds) override;
    bool Post(Posted request, std::uintptr_t argument) override;

private:
    std::atomic<HWND> handle_ = nullptr;
    HWND host_ = nullptr;
};
