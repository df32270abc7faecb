#pragma once

#include "core/threads/YLock.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/system/YTextTip.h"
#include "gui/window/system/YWindowDescriptor.h"

class YCursor;
class YWindows;

struct YWindowSystemCapabilities
{
    bool reportsMouseLeave = true;
    bool resizesLive = true; ///< otherwise an outline follows the drag
};

/// The framework's way to the platform's windows, pointer and message loop. All policy is here and in
/// YWindowProcedure; a platform supplies the virtual operations and a YWindowDescriptor.
///
/// An operation that takes a control acts on that control's window, and does nothing if that has no system window.
/// Unless noted, operations are for the user-interface thread: the one that made the YWindows.
class YWindowSystem : public std::enable_shared_from_this<YWindowSystem>
{
public:
    /// That of the platform.
    static std::unique_ptr<YWindowSystem> Create();

    /// That of the library's YWindows. Throws YException if there is none.
    static YWindowSystem& Get();

    virtual ~YWindowSystem() = default;

    /// YWindows calls these two. A message loop that is still running ends after Shutdown().
    void Initialize(YWindows& owner);
    void Shutdown() noexcept
    {
        textTip_.Close();
        owner_ = nullptr;
    }

    virtual YWindowSystemCapabilities GetCapabilities() const { return {}; }

    /// Milliseconds that wrap around; compare only differences.
    virtual std::uint32_t GetTime() const = 0;

    /// That of the screen nearest to the point, or of the primary one.
    virtual YRect GetWorkArea(std::optional<YPoint> screenPoint = {}) const = 0;

    // Windows

    /// A hidden pop-up window, above those of the host. Without `applicationWindow` it stays out of the task bar.
    virtual std::unique_ptr<YWindowDescriptor> CreateNativeWindow(YControl& window, const YString& title,
                                                                  bool applicationWindow, const YRect& rect) = 0;
    void DestroyNativeWindow(std::unique_ptr<YWindowDescriptor> descriptor);

    void* GetNativeHandle(const YControl& window) const;
    void SetOwner(YControl& window, const YControl* owner);
    void SetParentWindow(YControl& window, void* hostWindow);
    void SetTitle(YControl& window);
    void SetWindowShape(YControl& window, const YAlphaMask& mask);

    /// These three tell the control as well.
    void SetPosition(YControl& window, YPoint position);
    void SetSize(YControl& window, YSize size);
    void SetRect(YControl& window, const YRect& rect);
    YRect GetRect(const YControl& window) const;

    void Maximize(YControl& window);
    void Minimize(YControl& window);
    void Restore(YControl& window);
    bool IsMaximized(const YControl& window) const;
    bool IsMinimized(const YControl& window) const;

    /// Any thread. A window without `activatesWhenShown` leaves the keyboard where it is.
    void Show(YControl& window);

    /// For a moment afterwards all windows ignore clicks, lest the one that closed a menu reach what lay behind it;
    /// not after a window without `activatesWhenShown`, which no click closes.
    void Hide(YControl& window);
    bool IsClickGuardActive();
    bool IsVisible(const YControl& window) const;
    void Activate(YControl& window);

    /// The foreground window, if it is one of this library's.
    virtual YControl* GetActiveFrameworkWindow() const = 0;

    // Painting

    /// A scope of the user-interface thread in which what the controls invalidate collects with their windows instead
    /// of going to the system. Where one ends at a point at which deferred events may run, each window paints what
    /// has collected and copies it to the screen at once, which spares the system's paint request and a further trip
    /// through the message loop. Where the outermost ends elsewhere, and for a window that the system cannot copy to
    /// straight, the rectangles are invalidated with the system as before.
    class [[nodiscard]] PresentScope
    {
    public:
        explicit PresentScope(YWindowSystem& system);
        ~PresentScope();

        PresentScope(const PresentScope&) = delete;
        PresentScope& operator=(const PresentScope&) = delete;

    private:
        std::shared_ptr<YWindowSystem> system_; ///< null on any other thread
    };

    /// The rectangle is in window coordinates. Any thread.
    void Invalidate(const YControl& window, const YRect& rect);

    /// Has the user-interface thread invalidate the control, if it still exists by then. Any thread.
    void PostInvalidate(const YControl& control);
    void UpdateWindow(YControl& window);

    /// An opaque picture of the window as it is now.
    YBitmap CaptureWindow(YControl& window);

    /// Inverts a dotted frame on the screen; a second call removes it.
    virtual void DrawTrackingFrame(const YRect& screenRect) = 0;

    /// An interval below 1 stops the timer. See YControl::StartTimer().
    void SetTimer(YControl& control, int milliseconds);

    // The mouse and the keyboard

    void SetInputEnabled(bool mouse, bool keyboard) noexcept;
    void SetMouseCapture(YControl& window, bool isOn);

    /// Releases the capture without telling the window, which may be half destroyed.
    void DropMouseCapture();
    void TrackMouseLeave(YControl& window);
    void SetCursor(const YCursor& cursor);

    virtual YPoint GetScreenMousePosition() const = 0;
    YPoint GetWindowMousePosition(const YControl& window) const;
    void SetMousePosition(const YControl& window, YPoint point);

    /// The buttons and modifier keys that are down as the input being handled left them.
    virtual YModifiers IsKeyDown() const = 0;

    // Message loops. Each also runs the deferred events.

    /// Handles the messages that are waiting, to keep the windows alive during long work. Returns how many.
    int ProcessMessages();

    /// Returns when the window has a result or is gone, or when the host quits.
    void RunModalLoop(YControl& window);

    /// The first result wins. Any thread that holds the window's lock.
    void EndModal(YControl& window, YModalValue result);

    /// Returns after Quit().
    void RunMessageLoop();
    void Quit() { PostQuit(); }

    /// Wakes the user-interface thread to run the deferred events. Any thread.
    void SendForceExecuteEvents() noexcept;

    /// The tip that shows a text which a control shows cut.
    YTextTip& GetTextTip() noexcept { return textTip_; }

protected:
    /// What an attempt to handle one message came to.
    enum class Pumped
    {
        Message,
        RecurringMessage, ///< a paint, a timer or a wake-up, of which there may be no end
        Nothing,          ///< none was waiting, or waiting failed
        Quit,
    };

    /// Takes the calling thread's next message, whoever it is for, and dispatches it.
    virtual Pumped PumpMessage(bool wait) = 0;

    /// After PumpMessage() has answered Quit, this repeats that request as it was.
    virtual void PostQuit() = 0;

    /// Wakes a thread that has no window. Any thread.
    virtual void PostWakeUp(std::uint32_t threadId) = 0;

    virtual void ReleaseCapture() = 0;
    virtual void ShowCursor(const YCursor& cursor) = 0;
    virtual void MovePointer(YPoint screenPoint) = 0;
    virtual YString GetTitleOfWindowUnderMouse() const = 0;

private:
    friend class YMessageLoopCounter;
    friend class YWindowProcedure;

    struct ModalLoop
    {
        std::uintptr_t number = 0;
        bool wasWoken = false;
    };

    /// Calls `operation` with the window's descriptor, if it has one, inside a counted section.
    template <typename Operation>
    void WithDescriptor(const YControl& window, Operation operation);

    /// Has the controls paint what is dirty into the back buffer, and returns that. The window has a descriptor.
    static std::shared_ptr<const YBitmap> PaintWindow(YControl& window);

    /// Adds the rectangle to those that the window has collected, as few as cover them all.
    void Collect(YWindowDescriptor& descriptor, const YRect& rect);
    /// Paints and shows what each window has collected.
    void PresentCollected();
    void PresentCollected(YWindowDescriptor& descriptor);
    /// Hands what each window has collected to the system.
    void InvalidateCollected();

    static void RunDeferredEvents();

    YWindows* owner_ = nullptr;
    std::uint32_t guiThread_ = 0;
    bool isMouseEnabled_ = true;
    bool isKeyboardEnabled_ = true;
    bool isDroppingCapture_ = false;
    std::optional<std::uint32_t> hiddenAt_;

    ModalLoop* innermostLoop_ = nullptr;
    std::uintptr_t modalLoopsStarted_ = 0;

    YLock loopLock_; ///< guards the next two
    int loopCount_ = 0;
    std::uint32_t loopOwner_ = 0;

    YLock paintLock_; ///< held while a back buffer is painted or read

    YTextTip textTip_{*this};

    // User-interface thread
    int presentScopes_ = 0;
    bool isPresenting_ = false;
    std::vector<YWindowDescriptor*> collecting_; ///< those with unshown rectangles
    std::vector<YWindowDescriptor*> presenting_; ///< the same while they are shown; kept to spare allocations
    std::vector<YRect> shownRects_;              ///< those of the window being shown; kept likewise
};
