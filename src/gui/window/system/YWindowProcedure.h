#pragma once

#include "gui/window/control/YControlPointer.h"
#include "gui/window/system/YWindowSystem.h"

#include <functional>

class YStringList;

/// What a window does with the system's messages, on every platform. The platform decodes a message and calls one of
/// the operations from inside Run(). Those with a result return whether a control took the message.
class YWindowProcedure
{
public:
    /// Runs `handler` and then the deferred events, and lets no exception out. While another thread drives the
    /// windows it runs nothing and returns false.
    static bool Run(YWindowDescriptor& descriptor, const std::function<void(YWindowProcedure&)>& handler) noexcept;

    /// A press, a release, a double click or a move, at a point of the window.
    bool OnMouse(YEventKind kind, YPoint point, YModifiers modifiers);
    /// A turn of the wheel with the pointer at `point` of the window when it turned.
    bool OnWheel(int delta, YPoint point);
    void OnMouseLeft();
    void OnCaptureLost();

    /// `code` is the key, or for YEventKind::Character the character.
    bool OnKey(YEventKind kind, std::uint32_t code);
    void OnFocusGained();

    /// `successor` is null unless the focus goes to a window of this library.
    void OnFocusLost(const YWindowDescriptor* successor);
    /// `point`: where the files were let go, in the window's coordinates.
    bool OnDropFiles(const YStringList& paths, YPoint point);
    void OnClose();
    void OnTimer(std::uintptr_t id);
    void OnPosted(YWindowDescriptor::Posted request, std::uintptr_t argument);

    void OnResized(YSize size);

    /// The system has maximised the window, which would hide the task bar; it gets the work area instead.
    void OnMaximizedBySystem();

    /// The size nearest to one that the system proposes.
    YSize LimitSize(YSize proposed) const;

    /// Brings the back buffer up to date and lets `present` copy it to the screen.
    void OnPaint(const std::function<void(const YBitmap& backBuffer)>& present);
    bool AcceptsDroppedFiles() const;

private:
    explicit YWindowProcedure(YWindowDescriptor& descriptor);

    /// An event of that kind with the pointer and the modifiers as they are now.
    YSystemEvent EventAtPointer(YEventKind kind) const;
    bool DeliverMouseEvent(const YSystemEvent& event);

    /// Activates the window if the event calls for it. False if the event must not reach the controls.
    bool AdmitMouseEvent(const YSystemEvent& event);

    /// The control of this window whose address a message carries, or null if it has been destroyed since.
    YControl* FindLiveControl(std::uintptr_t address) const;

    std::shared_ptr<YWindowSystem> system_;
    YControlPointer window_;
};
