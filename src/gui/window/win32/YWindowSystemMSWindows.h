#pragma once

#include "gui/window/system/YWindowSystem.h"

#include <string>
#include <windows.h>

/// The Win32 window system. It registers a window class of its own, since every library has its own procedure.
class YWindowSystemMSWindows final : public YWindowSystem
{
public:
    YWindowSystemMSWindows();
    ~YWindowSystemMSWindows() override;

    /// Null unless the window is one of this system's.
    YWindowDescriptor* FindDescriptor(HWND handle) const noexcept;

    std::uint32_t GetTime() const override;
    YRect GetWorkArea(std::optional<YPoint> screenPoint) const override;
    std::unique_ptr<YWindowDescriptor> CreateNativeWindow(YControl& window, const YString& title,
                                                          bool applicationWindow, const YRect& rect) override;
    YControl* GetActiveFrameworkWindow() const override;
    void DrawTrackingFrame(const YRect& screenRect) override;
    YPoint GetScreenMousePosition() const override;
    YModifiers IsKeyDown() const override;

private:
    static LRESULT CALLBACK WindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    Pumped PumpMessage(bool wait) override;
    void PostQuit() override;
    void PostWakeUp(std::uint32_t threadId) override;
    void ReleaseCapture() override;
    void ShowCursor(const YCursor& cursor) override;
    void MovePointer(YPoint screenPoint) override;
    YString GetTitleOfWindowUnderMouse() const override;

    std::wstring className_;
    ATOM classAtom_;
    int exitCode_ = 0; ///< of the last request to quit that a loop of ours took
};
