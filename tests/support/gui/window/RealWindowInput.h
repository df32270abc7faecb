#pragma once

// Input for tests that drive real windows through the system's message queue, for the Windows build only. A loop is
// anything with Run(duration), which handles the thread's messages for that long as a host's loop would.

#include "core/threads/SystemThread.h"
#include "gui/window/system/ClickGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include <mmsystem.h>

/// The longest that a test waits for what it expects, in real time.
inline constexpr std::chrono::milliseconds kLongestWait{10'000};

/// Runs the loop in short rounds until `isMet`, for at most `bound` of a steady clock, however long a round takes on a
/// busy machine. A failure says how long it waited; the assertion that takes it shows what for.
template <typename Loop, typename Condition>
testing::AssertionResult RunUntil(Loop& loop, Condition isMet, std::chrono::milliseconds bound = kLongestWait)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kRound{5};
    const Clock::time_point start = Clock::now();
    int rounds = 0;
    while (!isMet())
    {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (waited >= bound)
            return testing::AssertionFailure()
                   << "not met after " << waited.count() << " ms of real time, " << rounds << " rounds of the loop";
        loop.Run(std::min(kRound, bound - waited));
        ++rounds;
    }
    return testing::AssertionSuccess();
}

/// Whether the thread's queue holds nothing that a loop would handle now: no input, no posted or sent message and no
/// paint. Timers, which may tick for ever, do not count.
inline bool IsQueueIdle()
{
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) == 0;
}

/// A message loop like a host's, which translates keys into characters and knows nothing of deferred events. `idle` is
/// what the host does between its rounds, if anything.
struct HostLoop
{
    std::function<void()> idle;

    void Run(std::chrono::milliseconds round) const
    {
        YSleep(static_cast<int>(round.count()));
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (idle)
            idle();
    }
};

/// Runs a host's loop until `isDone`, for at most kLongestWait of real time.
inline bool PumpHostLoopUntil(const std::function<bool()>& isDone, const std::function<void()>& idle = {})
{
    HostLoop loop{idle};
    return static_cast<bool>(RunUntil(loop, isDone));
}

/// When a top-level window of this thread last hid, by the system's clock (timeGetTime(), which the windows' own click
/// guard reads), or null. A plug-in's library keeps its guard to itself, so the test watches the windows' messages from
/// the start of the program, which runs its tests on this thread.
inline std::optional<DWORD>& LastHiding()
{
    static std::optional<DWORD> hidden;
    return hidden;
}

inline const HHOOK kHidingWatch = SetWindowsHookExW(
    WH_CALLWNDPROCRET,
    [](int code, WPARAM sent, LPARAM message) -> LRESULT {
        const auto& handled = *reinterpret_cast<const CWPRETSTRUCT*>(message);
        if (code == HC_ACTION && handled.message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(handled.lParam)->flags & SWP_HIDEWINDOW) != 0 &&
            (GetWindowLongW(handled.hwnd, GWL_STYLE) & WS_CHILD) == 0)
            LastHiding() = timeGetTime();
        return CallNextHookEx(nullptr, code, sent, message);
    },
    nullptr, GetCurrentThreadId());

/// Whether a click would reach its window: none does for kClickGuardMilliseconds after a window of the framework's
/// has hidden. Any top-level window of the thread counts here, which may wait a moment longer than needed, never less.
inline bool WindowsTakeClicks()
{
    return !LastHiding() || timeGetTime() - *LastHiding() > kClickGuardMilliseconds;
}

/// The system's mouse input that moves the pointer to a point of the screen, with the button changes in `buttons`
/// (MOUSEEVENTF_LEFTDOWN and the like) and the wheel's turn for MOUSEEVENTF_WHEEL, for SendInput().
inline INPUT MouseInputAt(int x, int y, DWORD buttons, int wheel = 0)
{
    constexpr int kAbsoluteRange = 65536;
    const auto normalized = [](int pixel, int screen) { return (pixel * kAbsoluteRange + screen - 1) / screen; };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi = {normalized(x, GetSystemMetrics(SM_CXSCREEN)), normalized(y, GetSystemMetrics(SM_CYSCREEN)),
                static_cast<DWORD>(wheel), MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons};
    return input;
}

/// A key going down or up through the system's input queue.
inline void SendKeyInput(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
}

/// A press and a release of a key in one batch, so that no other input comes between them.
inline void SendKeyPress(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
}

/// The visible top-level windows of this thread.
inline std::set<HWND> GetShownWindows()
{
    std::set<HWND> shown;
    const auto add = [](HWND window, LPARAM windows) -> BOOL {
        if (IsWindowVisible(window))
            reinterpret_cast<std::set<HWND>*>(windows)->insert(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), add, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

/// The shown window of that title; a closed one may still exist.
inline HWND FindShownWindow(const wchar_t* title)
{
    for (const HWND window : GetShownWindows())
    {
        std::array<wchar_t, 64> text{};
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
        if (std::wstring_view(text.data()) == title)
            return window;
    }
    return nullptr;
}

/// Runs the loop for one round at least, in which a host's loop idles its editor and runs what was deferred, and then
/// until the thread has handled its queue and the windows take clicks: the nearest that the system shows of windows
/// that have done what they were given, such as input just sent, which the system may hand over a moment after
/// SendInput() returns. Timers, which may tick for ever, are not waited for.
template <typename Loop>
testing::AssertionResult Settle(Loop& loop)
{
    bool ran = false;
    return RunUntil(loop, [&ran] { return std::exchange(ran, true) && IsQueueIdle() && WindowsTakeClicks(); });
}

/// Settles a host's loop.
inline void PumpHostLoop()
{
    HostLoop loop;
    EXPECT_TRUE(Settle(loop))
        << "the thread's queue never emptied, or a window that hid left the others taking no clicks";
}

/// Posted, so that a modal window that the click opens runs in the loop. The point is in the window's client area.
template <typename Loop>
void ClickAt(Loop& loop, HWND window, POINT point, bool twice = false)
{
    // A click on a window that a closed dialog has left inactive would only activate it, and one within the moment
    // after the dialog hid would count for nothing.
    const HWND root = GetAncestor(window, GA_ROOT);
    SetActiveWindow(root);
    EXPECT_TRUE(RunUntil(loop, [root] { return GetActiveWindow() == root && WindowsTakeClicks(); }))
        << "the window never became active and took clicks";
    const LPARAM where = MAKELPARAM(point.x, point.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, where);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
    if (!twice)
        return;
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageW(window, WM_LBUTTONUP, 0, where);
}

/// What the user does in one modal window: types the text, then presses the keys; or whatever `instead` does to it.
struct YModalReply
{
    std::wstring typed;
    std::vector<WPARAM> keys{VK_RETURN};
    std::function<void(HWND window)> instead;
};

/// Answers the modal windows that the action opens, one reply each in the order they come, from a timer, which fires
/// inside each window's own message loop.
template <typename Loop>
void AnswerInTurn(Loop& loop, const std::function<void()>& action, std::vector<YModalReply> replies)
{
    struct Pending
    {
        std::set<HWND> before;
        std::vector<YModalReply> replies;
        std::size_t next = 0;
    };
    static Pending pending;
    pending = {GetShownWindows(), std::move(replies), 0};
    const UINT_PTR answering = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        std::set<HWND> added;
        std::ranges::set_difference(GetShownWindows(), pending.before, std::inserter(added, added.end()));
        // Of several new windows, such as a menu and its hint, the one that has the keyboard.
        const HWND dialog = added.size() == 1                   ? *added.begin()
                            : added.contains(GetActiveWindow()) ? GetActiveWindow()
                                                                : nullptr;
        if (dialog == nullptr)
            return;
        // A window once answered counts as there before, while it closes.
        pending.before.insert(dialog);
        const YModalReply& reply = pending.replies[pending.next];
        if (reply.instead)
            reply.instead(dialog);
        for (const wchar_t character : reply.typed)
            PostMessageW(dialog, WM_CHAR, character, 0);
        for (const WPARAM key : reply.keys)
        {
            PostMessageW(dialog, WM_KEYDOWN, key, 0);
            PostMessageW(dialog, WM_KEYUP, key, 0);
        }
        if (++pending.next == pending.replies.size())
            KillTimer(nullptr, timer);
    });
    action();
    EXPECT_TRUE(RunUntil(loop, [] { return pending.next == pending.replies.size(); }))
        << pending.next << " of " << pending.replies.size() << " modal windows came and were answered";
    // Left running after a window that never came, the timer would answer the windows of the steps that follow.
    KillTimer(nullptr, answering);
}

/// Types into the modal window that the action opens and then presses the keys.
template <typename Loop>
void Answer(Loop& loop, const std::function<void()>& action, const std::wstring& typed = {},
            const std::vector<WPARAM>& keys = {VK_RETURN})
{
    AnswerInTurn(loop, action, {{typed, keys}});
}

/// What the user does while a modal window runs its loop: steps taken in turn from a timer of the thread, each until
/// it returns true. One script at a time.
class ModalScript
{
public:
    explicit ModalScript(std::vector<std::function<bool()>> steps)
    {
        steps_ = std::move(steps);
        next_ = 0;
        timer_ = SetTimer(nullptr, 0, kTickMilliseconds, [](HWND, UINT, UINT_PTR, DWORD) {
            if (next_ < steps_.size() && steps_[next_]())
                ++next_;
        });
    }

    ~ModalScript() { KillTimer(nullptr, timer_); }

    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool IsDone() const { return next_ == steps_.size(); }

private:
    static constexpr UINT kTickMilliseconds = 10;
    static inline std::vector<std::function<bool()>> steps_;
    static inline std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
};
