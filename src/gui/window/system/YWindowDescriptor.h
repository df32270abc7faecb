#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"

#include <optional>
#include <span>
#include <vector>

class YControl;
class YWindowSystem;

/// The system's side of one window: the bare operations that each platform supplies, and what YWindowSystem keeps
/// with the window. Destroying it destroys the system window. Nothing but the window system uses it.
///
/// An operation may deliver messages before it returns, and their handlers may destroy the descriptor.
class YWindowDescriptor
{
public:
    /// Requests that any thread may post. They come back through YWindowProcedure::OnPosted().
    enum class Posted
    {
        EndModal, ///< with the number of the loop
        ExecuteEvents,
        Invalidate, ///< with the address of a control
        Show,
    };

    YWindowDescriptor(YWindowSystem& system, YControl& window) noexcept : system_(system), window_(window) {}
    virtual ~YWindowDescriptor() = default;

    YWindowDescriptor(const YWindowDescriptor&) = delete;
    YWindowDescriptor& operator=(const YWindowDescriptor&) = delete;

    /// That of the control's window, or null.
    static YWindowDescriptor* Of(const YControl& control) noexcept;

    YWindowSystem& GetSystem() const noexcept { return system_; }
    YControl& GetWindow() const noexcept { return window_; }

    /// Null once the system has destroyed the window, as it does when the host destroys its parent.
    virtual void* GetHandle() const = 0;

    /// Null makes it a pop-up window again.
    virtual void Embed(void* hostWindow) = 0;
    virtual void SetOwner(void* ownerWindow) = 0;
    virtual void SetTitle(const YString& title) = 0;

    /// The window keeps the pixels whose value in the mask reaches the threshold.
    virtual void SetShape(const YAlphaMask& mask, std::uint8_t threshold) = 0;

    /// On the screen; empty if the system cannot tell.
    virtual YRect GetRect() const = 0;

    /// The position of an embedded window counts from the corner of the host's.
    virtual void SetBounds(std::optional<YPoint> position, std::optional<YSize> size) = 0;

    /// Showing also ends the minimised state.
    virtual void SetVisible(bool isVisible) = 0;

    /// Shows the window and leaves the keyboard and the front where they are.
    virtual void ShowWithoutActivating() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Minimize() = 0;
    virtual bool IsMinimized() const = 0;

    /// Brings the window, or the host's window around it, to the front and gives it the keyboard.
    virtual void Activate() = 0;
    virtual void CaptureMouse() = 0;

    /// Asks for one YWindowProcedure::OnMouseLeft().
    virtual void TrackMouseLeave() = 0;

    /// Any thread.
    virtual void Invalidate(const YRect& rect) = 0;

    /// Paints now, if anything is invalid.
    virtual void Update() = 0;

    /// Copies the rectangles of the back buffer to the screen at once, without a paint request. False where the
    /// system cannot, and then what it copied is undefined. The window shows and is not minimised.
    virtual bool Present(const YBitmap& /*backBuffer*/, std::span<const YRect> /*rects*/) { return false; }

    /// An interval below 1 stops the timer.
    virtual void SetTimer(std::uintptr_t id, int milliseconds) = 0;

    /// Any thread. False if the system window is gone.
    virtual bool Post(Posted request, std::uintptr_t argument) = 0;

    const std::shared_ptr<YBitmap> backBuffer = std::make_shared<YBitmap>(); ///< outlives a paint that destroys us
    bool isMaximized = false;
    YRect restoredRect;           ///< where it was before it was maximised
    std::uintptr_t modalLoop = 0; ///< the number of its latest modal loop; under the window's lock
    std::vector<YRect> unshown;   ///< invalidated while YWindowSystem collects; user-interface thread

private:
    YWindowSystem& system_;
    YControl& window_;
};
