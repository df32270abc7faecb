#pragma once

#include "gui/window/system/YWindowProcedure.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>

class YStringList;

enum class MouseButton
{
    Left,
    Right,
    Middle,
};

/// A window system without a screen, whose clock and user are the test. It behaves as Win32 does where that matters:
/// it sends focus, capture and size messages at once, and paints when nothing else is waiting.
/// Most tests use it through WindowTest. Points are on the screen.
class OffscreenWindowSystem : public YWindowSystem
{
public:
    OffscreenWindowSystem();
    ~OffscreenWindowSystem() override;

    // The user. Each action reaches its window at once; those with a result return whether a control took it.

    void MoveMouse(YPoint point);
    bool PressButton(MouseButton button, bool isDoubleClick = false);
    bool ReleaseButton(MouseButton button);
    bool TurnWheel(int delta);
    void SetModifierKeys(YModifiers keys);
    bool SendKey(YEventKind kind, std::uint32_t code);
    bool DropFiles(const YStringList& paths);

    /// The system's own close command.
    void CloseWindow(YControl& window);

    /// The focus and the capture go to a window of the host.
    void SwitchToHost();

    // Time and messages

    /// Handles messages and deferred events, and paints, until none are left. Where they never run out, it tells
    /// onUnsettled what kept them coming.
    void Settle();
    /// Unset, the program ends with that text.
    std::function<void(const std::string& what)> onUnsettled;

    /// Lets time pass, with the timers and the control invalidators that fall due.
    void Advance(int milliseconds);
    /// Lets time pass until each timer that runs now has ticked once and the control invalidators have run: as long as
    /// the slowest of them takes, and no longer.
    void AdvanceThroughTimers();

    /// Queues what the user does when a modal loop next waits. A loop that waits with nothing queued ends.
    void WhenWaiting(std::function<void()> action) { script_.push_back(std::move(action)); }
    bool IsScriptFinished() const { return script_.empty(); }
    /// Forgets what is queued, for a test whose steps did not all come to a loop.
    void ClearScript() { script_.clear(); }

    /// Posts a message of the host's, which runs `handler` when it is dispatched.
    void PostHostMessage(std::function<void()> handler);
    bool IsQuitPending() const { return isQuitPending_; }

    // What a user would see

    /// The window's pixels as the last paints have left them.
    const YBitmap& GetScreenPicture(const YControl& window) const;
    const YCursor* GetShownCursor() const { return cursor_; }
    YControl* GetCapturingWindow() const;
    int GetTimerCount() const;

    YRect workArea{0, 0, 1919, 1039};
    YPoint hostOrigin{100, 100}; ///< where the corner of any host window is
    bool hostShown = true;       ///< whether the host shows its windows, and so the embedded ones in them
    YString hostTitle = "Host";  ///< that of whatever lies behind the framework's windows
    YWindowSystemCapabilities capabilities;
    /// Asked at a window's first paint whether it is painted at all; one that is not drops its paint requests and
    /// never gets a back buffer, so that it is never painted. For a test that looks at no pixels and opens a window
    /// of one kind many times. Unset, every window is painted.
    std::function<bool(const YControl& window)> paintsWindow;
    std::vector<YRect> trackingFrames; ///< those on the screen now
    int shapesGiven = 0;               ///< how often a window has been given a shape
    std::vector<YRect> paintedAreas;   ///< of every paint, in its window, oldest first; tests empty it at will

    YWindowSystemCapabilities GetCapabilities() const override { return capabilities; }
    std::uint32_t GetTime() const override { return now_; }
    YRect GetWorkArea(std::optional<YPoint> /*screenPoint*/ = {}) const override { return workArea; }
    std::unique_ptr<YWindowDescriptor> CreateNativeWindow(YControl& window, const YString& title,
                                                          bool applicationWindow, const YRect& rect) override;
    YControl* GetActiveFrameworkWindow() const override;
    void DrawTrackingFrame(const YRect& screenRect) override;
    YPoint GetScreenMousePosition() const override { return pointer_; }
    YModifiers IsKeyDown() const override { return keys_; }

private:
    class Window;
    using Handler = std::function<void(YWindowProcedure&)>;

    struct Message
    {
        const Window* window = nullptr;
        std::function<void()> dispatch;
        bool recurs = false;
    };

    Pumped PumpMessage(bool wait) override;
    void PostQuit() override { isQuitPending_ = true; }
    void PostWakeUp(std::uint32_t threadId) override;
    void ReleaseCapture() override { SetCapture(nullptr); }
    void ShowCursor(const YCursor& cursor) override { cursor_ = &cursor; }
    void MovePointer(YPoint screenPoint) override { pointer_ = screenPoint; }
    YString GetTitleOfWindowUnderMouse() const override;

    void Enqueue(Message message);
    Pumped DispatchWaitingMessage();
    std::string DescribeUnsettled();
    bool TickOneTimer();
    void SetCapture(Window* window);
    void SetFocus(Window* window);
    Window* GetWindowUnderMouse() const;
    Window* GetMouseTarget() const { return capture_ != nullptr ? capture_ : GetWindowUnderMouse(); }
    bool SendMouse(YEventKind kind);
    static bool Ask(Window* window, const std::function<bool(YWindowProcedure&)>& question);

    std::vector<Window*> windows_; ///< from back to front
    Window* focus_ = nullptr;
    Window* capture_ = nullptr;
    Window* leaveTracked_ = nullptr;
    YPoint pointer_{-1, -1};
    YModifiers keys_ = YModifiers::None;
    const YCursor* cursor_ = nullptr;
    std::uint32_t now_ = 0;

    std::mutex mutex_; ///< guards the messages and the windows' invalid areas
    std::deque<Message> messages_;
    std::deque<std::function<void()>> script_;
    bool isQuitPending_ = false;
};
