/*
 * Runs windows in memory: input and time come from method calls, and painting ends in bitmaps.
 * Input methods find the window concerned and reach its YWindowProcedure through Window::Send().
 * Posted messages wait in a queue; DispatchWaitingMessage() runs the oldest and looks for a window
 * to paint only when the queue is empty. Settle() repeats that until nothing is left, and
 * Advance() moves the clock one millisecond at a time, settling and firing due timers at each. The
 * order of windows_ is the stacking order, with the top window last. mutex_ guards the queue and
 * the invalid areas.
 */
#include "support/gui/window/OffscreenWindowSystem.h"

#include "core/events/YEventProcessor.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/window/control/YControl.h"
#include "gui/window/painting/YControlInvalidator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace
{
YModifiers BitOf(MouseButton button)
{
    // Indexed by the button's value, so the order here has to match that of MouseButton.
    constexpr YModifiers kBits[] = {YModifiers::LeftButton, YModifiers::RightButton, YModifiers::MiddleButton};
    return kBits[static_cast<int>(button)];
}

// Adds the button's value to the left button's kind. This relies on YEventKind listing each group
// of button events consecutively, in the order of MouseButton.
YEventKind KindFor(MouseButton button, YEventKind forLeftButton)
{
    return static_cast<YEventKind>(static_cast<int>(forLeftButton) + static_cast<int>(button));
}
} // namespace

// A window that enters itself in the system's list when constructed and takes itself out when
// destroyed. The system holds plain pointers to it and has to outlive it.
class OffscreenWindowSystem::Window final : public YWindowDescriptor
{
public:
    struct Timer
    {
        std::uint32_t interval;
        // The reading of now_ at which the timer next fires.
        std::uint32_t due;
    };

    Window(OffscreenWindowSystem& system, YControl& window, const YRect& rect)
        : YWindowDescriptor(system, window), system_(system), rect_(rect)
    {
        system_.windows_.push_back(this);
    }

    ~Window() override
    {
        // Clears the system's pointers to this window directly, without sending OnFocusLost or
        // OnCaptureLost to a window that is being destroyed.
        for (Window** link : {&system_.focus_, &system_.capture_, &system_.leaveTracked_})
        {
            if (*link == this)
                *link = nullptr;
        }
        std::erase(system_.windows_, this);
        const std::scoped_lock lock(system_.mutex_);
        // Waiting messages hold a pointer to this window and would run on a destroyed object. Host
        // messages have a null window and stay.
        std::erase_if(system_.messages_, [this](const Message& message) { return message.window == this; });
    }

    void Send(const Handler& handler) { YWindowProcedure::Run(*this, handler); }

    void* GetHandle() const override { return const_cast<Window*>(this); }
    void Embed(void* hostWindow) override { isEmbedded_ = hostWindow != nullptr; }
    void SetOwner(void* /*ownerWindow*/) override {}
    void SetTitle(const YString& /*title*/) override {}
    void SetShape(const YAlphaMask& /*mask*/, std::uint8_t /*threshold*/) override { ++system_.shapesGiven; }
    YRect GetRect() const override { return isEmbedded_ ? rect_.Translated(system_.hostOrigin) : rect_; }
    bool IsVisible() const override { return isVisible_ && (!isEmbedded_ || system_.hostShown); }
    bool IsMinimized() const override { return isMinimized_; }
    void Minimize() override { isMinimized_ = true; }
    void Activate() override { system_.SetFocus(this); }
    void CaptureMouse() override { system_.SetCapture(this); }
    void TrackMouseLeave() override { system_.leaveTracked_ = this; }
    bool IsOnScreen() const { return isVisible_ && !isMinimized_; }

    /// Whether the next search for a paint paints this window. Takes the lock.
    bool WaitsForPaint()
    {
        const std::scoped_lock lock(system_.mutex_);
        // An isPainted_ without an answer is unequal to false, so a window that paintsWindow has
        // not been asked about counts as waiting.
        return IsOnScreen() && !invalid_.IsEmpty() && isPainted_ != false;
    }

    void SetBounds(std::optional<YPoint> position, std::optional<YSize> size) override
    {
        const YSize oldSize = rect_.GetSize();
        rect_ = YRect::FromSize(position.value_or(rect_.GetTopLeft()), size.value_or(oldSize));
        // A mere move ends here, with no repaint and no OnResized(). Beyond this check size must
        // hold a value, as leaving it out keeps the old size; the dereferences below rely on that.
        if (rect_.GetSize() == oldSize)
            return;
        Invalidate(YRect::FromSize(*size));
        Send([size](YWindowProcedure& procedure) { procedure.OnResized(*size); });
    }

    void SetVisible(bool isVisible) override
    {
        isVisible_ = isVisible;
        isMinimized_ = false;
        Invalidate(YRect::FromSize(rect_.GetSize()));
        // Showing an embedded window leaves the focus where it is, while any other window takes
        // it. Hiding the focused window leaves nothing focused.
        if (isVisible && !isEmbedded_)
            Activate();
        else if (!isVisible && system_.focus_ == this)
            system_.SetFocus(nullptr);
    }

    void ShowWithoutActivating() override
    {
        isVisible_ = true;
        isMinimized_ = false;
        Invalidate(YRect::FromSize(rect_.GetSize()));
    }

    void Invalidate(const YRect& rect) override
    {
        const std::scoped_lock lock(system_.mutex_);
        invalid_ = invalid_.United(rect);
    }

    void Update() override { PaintIfInvalid(); }

    bool PaintIfInvalid()
    {
        std::unique_lock lock(system_.mutex_);
        // The area is taken out before painting, so what gets invalidated during the paint starts
        // a new area instead of being lost. A window that is not on screen keeps its area until it
        // is.
        const YRect area = IsOnScreen() ? std::exchange(invalid_, {}) : YRect{};
        if (area.IsEmpty())
            return false;
        // paintsWindow is asked once, at the window's first paint, and with mutex_ held. If it
        // declines, the area already taken is dropped, and so are later ones.
        if (!isPainted_)
            isPainted_ = !system_.paintsWindow || system_.paintsWindow(GetWindow());
        if (!*isPainted_)
            return false;
        system_.paintedAreas.push_back(area);
        // Handlers of OnPaint() may invalidate or post, which takes mutex_, so it has to be
        // released first.
        lock.unlock();

        picture->Create(rect_.GetSize());
        // The handler holds its own share of the bitmap, which therefore outlives the window
        // should painting destroy it.
        Send([area, screen = picture](YWindowProcedure& procedure) {
            procedure.OnPaint(
                [&](const YBitmap& painted) { CopyBitmapRect(*screen, area, painted, area.GetTopLeft()); });
        });
        return true;
    }

    // Copies the given parts of the back buffer to the same places in the picture, at once and
    // without OnPaint(). It leaves invalid_ as it is.
    bool Present(const YBitmap& backBuffer, std::span<const YRect> rects) override
    {
        picture->Create(rect_.GetSize());
        const std::scoped_lock lock(system_.mutex_);
        for (const YRect& rect : rects)
        {
            system_.paintedAreas.push_back(rect);
            CopyBitmapRect(*picture, rect, backBuffer, rect.GetTopLeft());
        }
        return true;
    }

    void SetTimer(std::uintptr_t id, int milliseconds) override
    {
        const auto interval = static_cast<std::uint32_t>(milliseconds);
        // Setting an id again replaces its timer and starts the interval anew: 30 at a clock of
        // 100 falls due at 130. An interval of 0 or less removes the timer.
        if (milliseconds > 0)
            timers[id] = {interval, system_.now_ + interval};
        else
            timers.erase(id);
    }

    bool Post(Posted request, std::uintptr_t argument) override
    {
        const Handler handler = [=](YWindowProcedure& procedure) { procedure.OnPosted(request, argument); };
        // The last member marks ExecuteEvents as recurring, so DispatchWaitingMessage() reports it
        // apart from ordinary messages.
        system_.Enqueue({this, [this, handler] { Send(handler); }, request == Posted::ExecuteEvents});
        return true;
    }

    std::map<std::uintptr_t, Timer> timers;
    const std::shared_ptr<YBitmap> picture = std::make_shared<YBitmap>();

private:
    OffscreenWindowSystem& system_;
    YRect rect_;
    YRect invalid_;
    bool isVisible_ = false;
    bool isMinimized_ = false;
    bool isEmbedded_ = false;
    std::optional<bool> isPainted_; ///< what paintsWindow answered for it
};

OffscreenWindowSystem::OffscreenWindowSystem() = default;
OffscreenWindowSystem::~OffscreenWindowSystem() = default;

std::unique_ptr<YWindowDescriptor> OffscreenWindowSystem::CreateNativeWindow(YControl& window, const YString& /*title*/,
                                                                             bool /*applicationWindow*/,
                                                                             const YRect& rect)
{
    return std::make_unique<Window>(*this, window, rect);
}

bool OffscreenWindowSystem::Ask(Window* window, const std::function<bool(YWindowProcedure&)>& question)
{
    // Stays false when there is no window to ask, so input that hits nothing counts as not
    // handled.
    bool answer = false;
    if (window != nullptr)
        window->Send([&](YWindowProcedure& procedure) { answer = question(procedure); });
    return answer;
}

bool OffscreenWindowSystem::SendMouse(YEventKind kind)
{
    Window* const window = GetMouseTarget();
    return Ask(window, [&](YWindowProcedure& procedure) {
        // Positions are passed relative to the window: a pointer at (120, 80) over a window whose
        // corner is at (100, 50) arrives as (20, 30).
        return procedure.OnMouse(kind, pointer_ - window->GetRect().GetTopLeft(), keys_);
    });
}

void OffscreenWindowSystem::MoveMouse(YPoint point)
{
    pointer_ = point;
    // The old window hears of the leave before the new one hears of the move. The pointer is
    // cleared before the call, so each TrackMouseLeave() brings at most one notice and the handler
    // can ask for another.
    if (leaveTracked_ != nullptr && leaveTracked_ != GetMouseTarget())
        std::exchange(leaveTracked_, nullptr)->Send(&YWindowProcedure::OnMouseLeft);
    SendMouse(YEventKind::MouseMove);
}

bool OffscreenWindowSystem::PressButton(MouseButton button, bool isDoubleClick)
{
    // The button counts as held before any handler runs, so both the focus change and the press
    // see it.
    keys_ = keys_ | BitOf(button);
    // During a capture a press leaves the focus alone. Otherwise the window under the mouse takes
    // it, and a press outside all windows clears it.
    if (capture_ == nullptr)
        SetFocus(GetWindowUnderMouse());
    return SendMouse(KindFor(button, isDoubleClick ? YEventKind::LeftButtonDoubleClick : YEventKind::LeftButtonDown));
}

bool OffscreenWindowSystem::ReleaseButton(MouseButton button)
{
    keys_ = WithFlags(keys_, BitOf(button), false);
    return SendMouse(KindFor(button, YEventKind::LeftButtonUp));
}

bool OffscreenWindowSystem::TurnWheel(int delta)
{
    Window* const window = GetMouseTarget();
    return Ask(window, [&](YWindowProcedure& procedure) {
        return procedure.OnWheel(delta, pointer_ - window->GetRect().GetTopLeft());
    });
}

void OffscreenWindowSystem::SetModifierKeys(YModifiers keys)
{
    // Replaces the modifier keys but keeps the held buttons: with the left button and one key
    // down, passing another key leaves the button and the new key.
    keys_ = WithFlags(keys_, WithoutButtons(keys_), false) | keys;
}

bool OffscreenWindowSystem::SendKey(YEventKind kind, std::uint32_t code)
{
    return Ask(focus_, [=](YWindowProcedure& procedure) { return procedure.OnKey(kind, code); });
}

bool OffscreenWindowSystem::DropFiles(const YStringList& paths)
{
    // Files go to the window under the mouse even while another has the capture.
    Window* const window = GetWindowUnderMouse();
    return Ask(window, [&](YWindowProcedure& procedure) {
        return procedure.AcceptsDroppedFiles() &&
               procedure.OnDropFiles(paths, pointer_ - window->GetRect().GetTopLeft());
    });
}

void OffscreenWindowSystem::CloseWindow(YControl& window)
{
    YWindowProcedure::Run(*YWindowDescriptor::Of(window), &YWindowProcedure::OnClose);
}

void OffscreenWindowSystem::SwitchToHost()
{
    SetCapture(nullptr);
    SetFocus(nullptr);
}

void OffscreenWindowSystem::SetCapture(Window* window)
{
    // The new state is in place before the old window is told, so its handler sees who has the
    // capture now. Capturing again for the same window sends nothing.
    Window* const previous = std::exchange(capture_, window);
    if (previous != nullptr && previous != window)
        previous->Send(&YWindowProcedure::OnCaptureLost);
}

void OffscreenWindowSystem::SetFocus(Window* window)
{
    Window* const previous = std::exchange(focus_, window);
    if (previous == window)
        return;
    // Brings the window to the top, which is the end of the list, and keeps the others in order:
    // focusing A in A, B, C gives B, C, A.
    if (window != nullptr)
        std::ranges::stable_partition(windows_, [window](const Window* other) { return other != window; });
    if (previous != nullptr)
        previous->Send([window](YWindowProcedure& procedure) { procedure.OnFocusLost(window); });
    // The handler of OnFocusLost() may have moved the focus on or destroyed the window, whose
    // destructor clears focus_. The gain is sent only if the focus is still here.
    if (window != nullptr && focus_ == window)
        window->Send(&YWindowProcedure::OnFocusGained);
}

OffscreenWindowSystem::Window* OffscreenWindowSystem::GetWindowUnderMouse() const
{
    // Searches from the end of the list, so that where windows overlap the top one is found.
    const auto found = std::find_if(windows_.rbegin(), windows_.rend(), [this](const Window* window) {
        return window->IsOnScreen() && window->GetRect().Contains(pointer_);
    });
    return found != windows_.rend() ? *found : nullptr;
}

YString OffscreenWindowSystem::GetTitleOfWindowUnderMouse() const
{
    return GetWindowUnderMouse() == nullptr ? hostTitle : YString();
}

YControl* OffscreenWindowSystem::GetActiveFrameworkWindow() const
{
    return focus_ != nullptr ? &focus_->GetWindow() : nullptr;
}

YControl* OffscreenWindowSystem::GetCapturingWindow() const
{
    return capture_ != nullptr ? &capture_->GetWindow() : nullptr;
}

const YBitmap& OffscreenWindowSystem::GetScreenPicture(const YControl& window) const
{
    return *static_cast<const Window*>(YWindowDescriptor::Of(window))->picture;
}

int OffscreenWindowSystem::GetTimerCount() const
{
    std::size_t count = 0;
    for (const Window* window : windows_)
        count += window->timers.size();
    return static_cast<int>(count);
}

void OffscreenWindowSystem::DrawTrackingFrame(const YRect& screenRect)
{
    // Drawing the same rectangle a second time takes it away again, so a caller erases a frame by
    // repeating it.
    if (std::erase(trackingFrames, screenRect) == 0)
        trackingFrames.push_back(screenRect);
}

void OffscreenWindowSystem::Enqueue(Message message)
{
    const std::scoped_lock lock(mutex_);
    messages_.push_back(std::move(message));
}

void OffscreenWindowSystem::PostHostMessage(std::function<void()> handler)
{
    Enqueue({nullptr, std::move(handler)});
}

void OffscreenWindowSystem::PostWakeUp(std::uint32_t /*threadId*/)
{
    // The message does nothing; it only gives the pump something to return for.
    Enqueue({nullptr, [] {}, true});
}

YWindowSystem::Pumped OffscreenWindowSystem::DispatchWaitingMessage()
{
    if (std::unique_lock lock(mutex_); !messages_.empty())
    {
        const Message message = std::move(messages_.front());
        messages_.pop_front();
        // The handler may post messages itself, and Enqueue() takes the same lock.
        lock.unlock();
        message.dispatch();
        return message.recurs ? Pumped::RecurringMessage : Pumped::Message;
    }

    // The search ends with the first paint, which may have changed the list.
    const bool hasPainted = std::ranges::any_of(std::vector(windows_), &Window::PaintIfInvalid);
    return hasPainted ? Pumped::RecurringMessage : Pumped::Nothing;
}

YWindowSystem::Pumped OffscreenWindowSystem::PumpMessage(bool wait)
{
    if (const Pumped pumped = DispatchWaitingMessage(); pumped != Pumped::Nothing)
        return pumped;
    // Quitting is reported only once no message or paint is left, and once for each request.
    if (std::exchange(isQuitPending_, false))
        return Pumped::Quit;
    // Scripted actions run only where the pump would otherwise have to wait, one for each call.
    if (!wait || script_.empty())
        return Pumped::Nothing;

    const std::function<void()> action = std::move(script_.front());
    // The action leaves the script before it runs, so one that pumps messages itself goes on to
    // the next action instead of repeating its own.
    script_.pop_front();
    action();
    return Pumped::Message;
}

void OffscreenWindowSystem::Settle()
{
    // A control that invalidates itself whenever it paints, or a message whose handler posts it again, never lets the
    // messages run out: the test fails on it, rather than hang or go on as if they had settled.
    constexpr int kMaxMessages = 10000;
    for (int count = 0; count < kMaxMessages; ++count)
    {
        YEventProcessor::Global().ProcessEvents();
        if (DispatchWaitingMessage() == Pumped::Nothing)
            return;
    }
    const std::string what = "The messages did not settle within " + std::to_string(kMaxMessages) +
                             " messages and paints: " + DescribeUnsettled();
    if (onUnsettled)
        return onUnsettled(what);
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Dispatches up to 100 further messages and paints and counts them by source, so it changes the
// state it describes. A result might read: of the next 100, 40 were posted, 60 paints of "knob".
std::string OffscreenWindowSystem::DescribeUnsettled()
{
    // What keeps them coming shows in a sample of the next ones.
    constexpr int kSample = 100;
    int posted = 0;
    std::map<std::string, int> paints;
    for (int count = 0; count < kSample; ++count)
    {
        YEventProcessor::Global().ProcessEvents();
        bool isPosted = false;
        {
            const std::scoped_lock lock(mutex_);
            isPosted = !messages_.empty();
        }
        const auto painting = std::ranges::find_if(windows_, &Window::WaitsForPaint);
        // The name is copied before the dispatch, which may destroy the window. It counts only if
        // the queue was empty, since posted messages go before paints.
        const std::string painted = painting == windows_.end() ? std::string() : (*painting)->GetWindow().name.ToUtf8();
        const Pumped pumped = DispatchWaitingMessage();
        if (pumped == Pumped::Nothing)
            return "they settled after " + std::to_string(count) + " more";
        if (isPosted)
            ++posted;
        else
            ++paints[painted];
    }
    std::string text = "of the next " + std::to_string(kSample) + ", " + std::to_string(posted) + " were posted";
    for (const auto& [window, count] : paints)
        text += ", " + std::to_string(count) + " paints of \"" + window + "\"";
    return text;
}

// Fires at most one due timer and returns at once, because the handler may change the windows and
// timers being looped over. Callers repeat it until it returns false.
bool OffscreenWindowSystem::TickOneTimer()
{
    for (Window* window : windows_)
    {
        for (auto& [id, timer] : window->timers)
        {
            if (timer.due > now_)
                continue;
            // Set before the handler runs, which may remove or restart the timer. SetTimer()
            // admits only intervals above 0, so the due time moves past now_ and the loop in
            // Advance() can end.
            timer.due = now_ + timer.interval;
            window->Send([ticked = id](YWindowProcedure& procedure) { procedure.OnTimer(ticked); });
            return true;
        }
    }
    return false;
}

// Advances until every timer now set has come due, and at least to the next multiple of kInterval
// after now_. If that were 20, a clock of 45 would go to 60, and so would one of 40.
void OffscreenWindowSystem::AdvanceThroughTimers()
{
    // The control invalidators run at each multiple of their interval.
    std::uint32_t last = (now_ / YControlInvalidator::kInterval + 1) * YControlInvalidator::kInterval;
    for (const Window* window : windows_)
    {
        for (const auto& [id, timer] : window->timers)
            last = std::max(last, timer.due);
    }
    Advance(static_cast<int>(last - now_));
}

void OffscreenWindowSystem::Advance(int milliseconds)
{
    // Going in single milliseconds lets a timer fire at each of its due times: one of 10 ms fires
    // three times in 30, not once.
    for (int elapsed = 0; elapsed < milliseconds; ++elapsed)
    {
        if (++now_ % YControlInvalidator::kInterval == 0)
            YControlInvalidator::ProcessAll();
        // Settles at least once in each millisecond and again after every tick, so a timer's
        // effects are finished before the next timer fires.
        do
        {
            Settle();
        } while (TickOneTimer());
    }
}
