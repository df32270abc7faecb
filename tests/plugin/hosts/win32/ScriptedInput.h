#pragma once

// Input as a person gives it, sent to a plug-in's real editor and the windows that it opens. Windows only.

#include "host/hosting/EditorWindow.h"
#include "support/gui/window/RealWindowInput.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <windows.h>

namespace scripted
{
using namespace std::chrono_literals;

using ::GetShownWindows;
using ::RunUntil;
using ::Settle;
using ::WindowsTakeClicks;

/// The one window that has appeared since `before`, or null.
inline HWND FindNewWindow(const std::set<HWND>& before)
{
    std::set<HWND> added;
    std::ranges::set_difference(GetShownWindows(), before, std::inserter(added, added.end()));
    return added.size() == 1 ? *added.begin() : nullptr;
}

/// A press and a release of one button at `point` of the window's client area; `held` names the button.
inline void ClickAt(HWND window, POINT point, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP,
                    WPARAM held = MK_LBUTTON)
{
    const LPARAM at = MAKELPARAM(point.x, point.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, down, held, at);
    SendMessageW(window, up, 0, at);
}

/// Clicks as ClickAt() does and runs the editor's thread until the one window that the click opens shows; that window,
/// or null if none came within 10 s.
inline HWND ClickToOpen(host::EditorWindow& loop, HWND window, POINT point, UINT down = WM_LBUTTONDOWN,
                        UINT up = WM_LBUTTONUP, WPARAM held = MK_LBUTTON)
{
    const std::set<HWND> before = GetShownWindows();
    ClickAt(window, point, down, up, held);
    HWND opened = nullptr;
    RunUntil(loop, [&] { return (opened = FindNewWindow(before)) != nullptr; });
    return opened;
}

/// Drags with the left button through `points`, with `keys` (MK_CONTROL, MK_SHIFT) held.
inline void DragThrough(HWND window, std::span<const POINT> points, WPARAM keys = 0)
{
    const auto at = [](POINT point) { return MAKELPARAM(point.x, point.y); };
    SendMessageW(window, WM_MOUSEMOVE, keys, at(points.front()));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, at(points.front()));
    for (const POINT point : points.subspan(1))
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | keys, at(point));
    SendMessageW(window, WM_LBUTTONUP, keys, at(points.back()));
}

/// A timer of the editor's thread, which runs also inside a modal window's loop: it hands `act` each window that
/// has appeared since it started, until `act` takes one.
class OnNewWindow
{
public:
    explicit OnNewWindow(std::function<bool(HWND)> act) : act_(std::move(act)), before_(GetShownWindows())
    {
        active_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &OnNewWindow::Tick);
    }

    ~OnNewWindow()
    {
        KillTimer(nullptr, timer_);
        active_ = nullptr;
    }

    bool HasActed() const noexcept { return acted_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        OnNewWindow* self = active_;
        if (self == nullptr || self->acted_)
            return;
        if (HWND window = FindNewWindow(self->before_))
            self->acted_ = self->act_(window);
    }

    static inline OnNewWindow* active_ = nullptr;
    std::function<bool(HWND)> act_;
    std::set<HWND> before_;
    UINT_PTR timer_ = 0;
    bool acted_ = false;
};

/// Does `open`, which shows the window of `title` with a loop of its own, and inside that loop closes the editor and
/// then the plug-in as a host does: a VST 2.4 host with effEditClose and effClose, a VST 3 host by letting go of the
/// view and then of the component. Fails if the window never showed, or stayed once its plug-in had gone.
inline testing::AssertionResult CloseThePluginWhileItWaits(const wchar_t* title,
                                                           std::unique_ptr<host::EditorWindow>& window,
                                                           std::unique_ptr<host::HostedPlugin>& plugin,
                                                           const std::function<void()>& open)
{
    HWND waiting = nullptr;
    const OnNewWindow close([&](HWND shown) {
        if (shown != FindShownWindow(title))
            return false;
        waiting = shown;
        window.reset();
        plugin.reset();
        return true;
    });
    open();
    if (!PumpHostLoopUntil([&] { return close.HasActed(); }))
        return testing::AssertionFailure() << "the window never showed";
    if (IsWindow(waiting))
        return testing::AssertionFailure() << "the window stayed after its plug-in had gone";
    // Whatever the library still had queued for its windows finds nothing of them.
    if (!PumpHostLoopUntil(IsQueueIdle))
        return testing::AssertionFailure() << "the thread's messages never settled";
    return testing::AssertionSuccess();
}
} // namespace scripted
