/*
 * Turns decoded system messages into events for one window's controls, and into calls on the
 * window system that owns the tip, the click guard and the modal loops. Run() is the way in: it
 * builds a short-lived object, calls the platform's handler with it and then lets deferred events
 * run. Mouse input passes through the tip, the admission check and the click guard before it is
 * dispatched. Since a handler may destroy the window, window_ is tested again after calls that can
 * do so.
 */
#include "gui/window/system/YWindowProcedure.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "gui/window/control/YControl.h"
#include "gui/window/system/YMessageLoopCounter.h"

namespace
{
// Call it for double clicks only: whatever is neither left nor right comes back as a middle press.
YEventKind PressOf(YEventKind doubleClick)
{
    if (doubleClick == YEventKind::LeftButtonDoubleClick)
        return YEventKind::LeftButtonDown;
    return doubleClick == YEventKind::RightButtonDoubleClick ? YEventKind::RightButtonDown
                                                             : YEventKind::MiddleButtonDown;
}

const char* KeyOperationName(YEventKind kind)
{
    if (kind == YEventKind::KeyDown)
        return "Processing keyboard event YSystemEvent::KeyDown";
    return kind == YEventKind::KeyUp ? "Processing keyboard event YSystemEvent::KeyUp"
                                     : "Processing keyboard event YSystemEvent::Character";
}

int LimitLength(int proposed, int least, int most)
{
    // The sums are made in 64 bits because a limit of INT_MAX plus one would overflow an int. With
    // limits 100 and 300, a proposed 500 gives 301 and a proposed 50 gives 101. The lower limit is
    // applied last, so it wins if the two cross.
    return SaturateCoordinate(
        std::max(std::min<std::int64_t>(proposed, std::int64_t{most} + 1), std::int64_t{least} + 1));
}
} // namespace

YWindowProcedure::YWindowProcedure(YWindowDescriptor& descriptor)
    : system_(descriptor.GetSystem().shared_from_this()), window_(&descriptor.GetWindow())
{
}

bool YWindowProcedure::Run(YWindowDescriptor& descriptor,
                           const std::function<void(YWindowProcedure&)>& handler) noexcept
{
    // This object shares ownership of the system and watches the window, so both can still be
    // asked about after the handler has destroyed the descriptor. Do not use the descriptor once
    // the handler has run.
    YWindowProcedure procedure(descriptor);
    if (YMessageLoopCounter::IsHeldByAnotherThread(*procedure.system_))
        return false;

    // What the message and the deferred events change shows once they are done.
    const YWindowSystem::PresentScope presenting(*procedure.system_);
    // A window that is being destroyed is deaf.
    if (procedure.window_)
        GuardEntry("YWindowProc (messages)", [&] { handler(procedure); });
    // Reached even if the window was already gone. Inside a counted section the events stay queued
    // until a message arrives with the count back at zero.
    if (!YMessageLoopCounter::IsAnyRunning(*procedure.system_))
        YWindowSystem::RunDeferredEvents();
    return true;
}

YSystemEvent YWindowProcedure::EventAtPointer(YEventKind kind) const
{
    return {.kind = kind, .position = system_->GetWindowMousePosition(*window_), .modifiers = system_->IsKeyDown()};
}

bool YWindowProcedure::OnMouse(YEventKind kind, YPoint point, YModifiers modifiers)
{
    const YSystemEvent event{.kind = kind, .position = point, .modifiers = modifiers};
    if (DeliverMouseEvent(event))
        return true;
    // A double click that no control takes is a press, where the message says and with its keys: the pointer may have
    // moved on since.
    return event.IsDoubleClick() && window_ &&
           DeliverMouseEvent({.kind = PressOf(kind), .position = point, .modifiers = modifiers});
}

bool YWindowProcedure::OnWheel(int delta, YPoint point)
{
    // Only the modifiers are kept from this; the position is replaced because the pointer may have
    // moved since the wheel turned.
    YSystemEvent event = EventAtPointer(YEventKind::MouseWheel);
    event.position = point;
    event.wheelDelta = delta;
    return DeliverMouseEvent(event);
}

bool YWindowProcedure::DeliverMouseEvent(const YSystemEvent& event)
{
    return GuardEntry("WndProcMouse", false, [&] {
        if (!system_->isMouseEnabled_)
            return false;
        // Also where the window does not take the event: a tip shows over a window that is not active.
        system_->textTip_.OnMouseEvent(*window_, event);
        // The window is tested twice because the tip's work comes before the first test and
        // admission, which may activate the window, before the second.
        if (!window_ || !AdmitMouseEvent(event) || !window_)
            return false;
        // Comes after admission, so a press that the guard swallows has still activated its
        // window. Moves pass, so hovering goes on working.
        if (event.kind != YEventKind::MouseMove && system_->IsClickGuardActive())
            return false;
        return window_->DispatchEvent(event);
    });
}

// An active window, or a control that takes input while inactive, gets the event as it is; a press
// activates the window first. Other events on an inactive window pass only if it is a menu. A
// refused event still refreshes the cursor.
bool YWindowProcedure::AdmitMouseEvent(const YSystemEvent& event)
{
    if (window_->IsInputFree())
    {
        if (window_->active || window_->FindControlAt(event.position).inputWhileInactive)
            return true;
        if (event.IsButtonDown() || event.IsDoubleClick())
        {
            window_->ActivateWindow();
            return true;
        }

        // The pointer may pass over a menu without taking the keyboard from its open sub-menu.
        if (window_->menuWindow)
            return true;
    }
    window_->RefreshMouseCursor();
    return false;
}

void YWindowProcedure::OnMouseLeft()
{
    system_->textTip_.Dismiss();
    if (system_->isMouseEnabled_)
        window_->OnMouseLeave();
}

void YWindowProcedure::OnCaptureLost()
{
    if (!system_->isDroppingCapture_)
        window_->ReleaseMouseCapture();
}

bool YWindowProcedure::OnKey(YEventKind kind, std::uint32_t code)
{
    return system_->isKeyboardEnabled_ && GuardEntry(KeyOperationName(kind), false, [&] {
               if (kind == YEventKind::KeyDown)
                   system_->textTip_.Dismiss();
               YSystemEvent event = EventAtPointer(kind);
               if (kind == YEventKind::Character)
                   event.character = static_cast<char16_t>(code);
               else
                   event.key = YKey{code};
               return window_->DispatchEvent(event);
           });
}

void YWindowProcedure::OnFocusGained()
{
    window_->ActivateWindow();
    // Activation may destroy the window, and one whose input is blocked is not told that it became
    // active.
    if (window_ && window_->IsInputFree())
        window_->DispatchEvent({.kind = YEventKind::Activation, .isActive = true});
}

void YWindowProcedure::OnFocusLost(const YWindowDescriptor* successor)
{
    system_->textTip_.Dismiss();
    // The mixers of some hosts take the focus whenever the pointer passes over them, which would close every menu.
    const bool wouldCancel = window_->inModalUse && window_->cancelOnDeactivate;
    // FindNoCase() gives an index, so 0, a title that starts with the word, is a match too.
    if (wouldCancel && system_->GetTitleOfWindowUnderMouse().FindNoCase("mixer") >= 0)
        window_->ActivateWindow();
    else
        window_->DispatchEvent(
            {.kind = YEventKind::Activation, .otherWindow = successor != nullptr ? &successor->GetWindow() : nullptr});
}

bool YWindowProcedure::OnDropFiles(const YStringList& paths, YPoint point)
{
    return window_->DeliverDroppedFiles(paths, point);
}

void YWindowProcedure::OnClose()
{
    window_->RequestClose();
}

YControl* YWindowProcedure::FindLiveControl(std::uintptr_t address) const
{
    // The address is only compared until Contains() has found it among the window's controls;
    // reading through it earlier could touch freed memory.
    auto* const control = reinterpret_cast<YControl*>(address);
    return window_->Contains(control) ? control : nullptr;
}

void YWindowProcedure::OnTimer(std::uintptr_t id)
{
    // Timer ids are addresses, either the tip's or a control's, so the tip's must be sorted out
    // before the search among controls.
    if (system_->textTip_.IsTimer(id))
    {
        system_->textTip_.OnTimer();
        return;
    }
    // A tick that was already waiting still arrives after its timer has been stopped.
    YControl* const control = FindLiveControl(id);
    if (control != nullptr && control->timerRunning)
        control->Redraw();
}

void YWindowProcedure::OnPosted(YWindowDescriptor::Posted request, std::uintptr_t argument)
{
    switch (request)
    {
    case YWindowDescriptor::Posted::EndModal:
        // The number keeps a late request from ending the wrong loop: if loop 3 is innermost, a
        // request for loop 2 does nothing.
        if (system_->innermostLoop_ != nullptr && system_->innermostLoop_->number == argument)
            system_->innermostLoop_->wasWoken = true;
        break;
    case YWindowDescriptor::Posted::Invalidate:
        if (YControl* const control = FindLiveControl(argument))
            control->Invalidate();
        break;
    case YWindowDescriptor::Posted::Show:
        system_->Show(*window_);
        break;
    case YWindowDescriptor::Posted::ExecuteEvents:
        break; // Run() does that after every message.
    }
}

void YWindowProcedure::OnResized(YSize size)
{
    window_->SetSize(size);
}

void YWindowProcedure::OnMaximizedBySystem()
{
    const YRect area = window_->GetScreenWorkArea();
    system_->Show(*window_);
    // Showing can deliver messages whose handlers destroy the window, hence the test before it is
    // resized.
    if (window_)
        system_->SetRect(*window_, area);
}

YSize YWindowProcedure::LimitSize(YSize proposed) const
{
    // In a direction that cannot be resized the least length serves as both limits, so with 200
    // the answer is 201 whatever was proposed.
    const YSize least = window_->minimalSize;
    return {
        LimitLength(proposed.width, least.width, window_->resizableAcross ? window_->maximalSize.width : least.width),
        LimitLength(proposed.height, least.height,
                    window_->resizableDown ? window_->maximalSize.height : least.height)};
}

void YWindowProcedure::OnPaint(const std::function<void(const YBitmap&)>& present)
{
    // Beginning a paint delivers messages of its own.
    if (!window_ || !window_->HasNativeWindow())
        return;
    // Held across both painting and copying, so that no other holder of the lock gets in between
    // the two.
    const YLockGuard guard(system_->paintLock_);
    present(*YWindowSystem::PaintWindow(*window_));
}

bool YWindowProcedure::AcceptsDroppedFiles() const
{
    return window_ && window_->acceptsDroppedFiles;
}
