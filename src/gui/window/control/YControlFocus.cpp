// The keyboard focus, the tab order, and which window takes input.
#include "gui/window/control/YControl.h"
#include "gui/window/system/YWindowSystem.h"

bool YControl::CanTakeFocus() const
{
    const auto lock = LockForReading();

    // While the window is being built, nothing in it has a size yet.
    return tabStop && takesMouseEvents && IsEnabledInTree() && (IsShowing() || !IsNativeWindowVisible());
}

void YControl::SetFocus()
{
    const auto lock = LockForWriting();
    // Activating the window and the focus events can run code that destroys this control, so it is
    // checked again after each.
    const YControlPointer self(this);
    if (IsWindow())
        ActivateWindow();
    // These tests follow the activation, so a window that already has the focus or cannot take it
    // is still activated.
    if (!self || IsFocusedControl() || !CanTakeFocus())
        return;

    // The new focus is recorded before either event is sent, so both handlers already see it.
    YControl* const previous = std::exchange(window_->focusedControl_, this);
    focusedChild_ = nullptr;
    // Marks the path down to the focus. For an edit in a panel in a window, the panel points to
    // the edit and the window to the panel.
    for (YControl* control = this; control->parent_ != nullptr; control = control->parent_)
        control->parent_->focusedChild_ = control;

    if (previous != nullptr)
        previous->DispatchEvent({.kind = YEventKind::FocusLost});
    if (self)
        DispatchEvent({.kind = YEventKind::FocusGained});
}

// Climbs from the focused control, so a container has the focus while any control inside it does.
bool YControl::HasFocus() const
{
    const auto lock = LockForReading();
    for (const YControl* control = window_->focusedControl_; control != nullptr; control = control->parent_)
    {
        if (control == this)
            return true;
    }
    return false;
}

YControl* YControl::GetFocusedControl() const
{
    const auto lock = LockForReading();
    return window_->focusedControl_;
}

void YControl::FocusNextControl()
{
    if (YControl* const candidate = GetNextFocusCandidate())
        candidate->SetFocus();
}

void YControl::FocusPreviousControl()
{
    if (YControl* const candidate = GetPreviousFocusCandidate())
        candidate->SetFocus();
}

// `step` is the link to follow, so one walk serves both directions. If no other control qualifies,
// it returns to this one without testing it, which SetFocus() does itself. Outside a ring the
// result is null.
YControl* YControl::FindFocusCandidate(YControl* YControl::*step)
{
    const auto lock = LockForReading();
    YControl* candidate = this->*step;
    while (candidate != nullptr && candidate != this && !candidate->CanTakeFocus())
        candidate = candidate->*step;
    return candidate;
}

// Links the tree into a ring, parents before their children. A root R with children A and B, where
// A holds A1, gives R, A, A1, B and then R again.
void YControl::BuildTabOrder()
{
    const auto lock = LockForWriting();
    LeaveTabOrder();
    // A ring of one points to itself, so LinkTabOrder() needs no case for an empty ring.
    nextInTabOrder_ = previousInTabOrder_ = this;
    for (YControl* child : children_)
        child->LinkTabOrder(*this);
}

void YControl::LinkTabOrder(YControl& ring)
{
    LeaveTabOrder();
    nextInTabOrder_ = &ring;
    // The control goes in just before the ring's start, which is its end.
    previousInTabOrder_ = std::exchange(ring.previousInTabOrder_, this);
    previousInTabOrder_->nextInTabOrder_ = this;
    for (YControl* child : children_)
        child->LinkTabOrder(ring);
}

void YControl::LeaveTabOrder() noexcept
{
    if (nextInTabOrder_ == nullptr)
        return;
    nextInTabOrder_->previousInTabOrder_ = previousInTabOrder_;
    previousInTabOrder_->nextInTabOrder_ = nextInTabOrder_;
    // Cleared last, because in a ring of one both neighbours are this control.
    nextInTabOrder_ = previousInTabOrder_ = nullptr;
}

// Searches depth first and stops at the first match, without looking below it.
YControl* YControl::GetShownModalSubWindow() const
{
    const auto lock = LockForReading();
    for (YControl* subWindow : window_->subWindows_)
    {
        if (subWindow->inModalUse && subWindow->IsShowing())
            return subWindow;
        if (YControl* const deeper = subWindow->GetShownModalSubWindow())
            return deeper;
    }
    return nullptr;
}

YControl* YControl::GetBlockingModalWindow() const
{
    const auto lock = LockForReading();
    const YControl* start = window_;
    // The climb ends at the nearest window in modal use. If M owns modal D and D owns modal E,
    // both shown, then M and D yield E, while E yields null.
    while (!start->inModalUse && start->ownerWindow_ != nullptr)
        start = start->ownerWindow_;

    YControl* deepest = nullptr;
    for (YControl* modal = start->GetShownModalSubWindow(); modal != nullptr; modal = modal->GetShownModalSubWindow())
        deepest = modal;
    return deepest;
}

void YControl::ActivateWindow()
{
    YControl* const blocking = GetBlockingModalWindow();
    // A blocked window is never activated itself; the deepest modal window takes its place.
    YWindowSystem::Get().Activate(blocking != nullptr ? *blocking : *window_);
}
