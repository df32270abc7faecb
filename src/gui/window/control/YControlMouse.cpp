// Hit testing, the capture, hovering, the cursor and the pointer.
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

namespace
{
YStdCursor ResizeCursor(YEdges edges)
{
    // One edge gives the arrow along its axis, two that meet in a corner give the general size
    // cursor, and none gives the plain arrow.
    const bool across = HasFlags(edges, YEdges::Left) || HasFlags(edges, YEdges::Right);
    const bool down = HasFlags(edges, YEdges::Top) || HasFlags(edges, YEdges::Bottom);
    if (across)
        return down ? YStdCursor::Size : YStdCursor::ArrowLR;
    return down ? YStdCursor::ArrowUD : YStdCursor::Arrow;
}
} // namespace

bool YControl::HitTest(YPoint point) const
{
    const auto lock = LockForReading();
    return GetStyle().HitTest(*this, ToLocal(point));
}

YControl* YControl::GetChildAt(YPoint point) const
{
    const auto lock = LockForReading();
    // Where siblings overlap, the first hit in `children_` wins. Disabled children are found as
    // well; RouteMouseEvent judges that separately.
    const auto found = std::ranges::find_if(
        children_, [point](const YControl* child) { return child->visible && child->HitTest(point); });
    return found != children_.end() ? *found : nullptr;
}

YControl& YControl::FindControlAt(YPoint point)
{
    YControl* const child = GetChildAt(point);
    // Never without a result: if no child is hit the control returns itself, even for a point
    // outside it.
    return child != nullptr ? child->FindControlAt(point) : *this;
}

void YControl::SetMouseCapture()
{
    // No captured child means that the capture path ends at this control.
    CaptureChild(nullptr);
}

// Walks up to the root, so that each ancestor knows which child leads to the holder, and only the
// root asks the window system for the capture.
void YControl::CaptureChild(YControl* child)
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    captureChild_ = child;
    if (child != nullptr && hoveredChild_ != nullptr && hoveredChild_ != child)
    {
        // A hovered sibling off the capture path has to be left now, because UpdateHover changes
        // nothing while the capture lasts.
        hoveredChild_->OnMouseLeave();
        if (!self)
            return;
        // The leave handlers may have changed the capture, so the member is read again instead of
        // `child`.
        hoveredChild_ = captureChild_;
    }

    if (parent_ != nullptr)
        parent_->CaptureChild(this);
    else
        YWindowSystem::Get().SetMouseCapture(*this, true);
}

void YControl::EndMouseCapture()
{
    // The parent forgets its captured child and goes on to its own parent, which clears the path
    // up to the root.
    if (parent_ != nullptr)
        parent_->ClearMouseCapture();
    else
        YWindowSystem::Get().SetMouseCapture(*this, false);
}

void YControl::ClearMouseCapture()
{
    const auto lock = LockForWriting();
    captureChild_ = nullptr;
    EndMouseCapture();
}

bool YControl::HoldsMouseCapture() const
{
    const auto lock = LockForReading();
    // True for the last control of the path only. One without a parent always gets false.
    return parent_ != nullptr && parent_->captureChild_ == this && captureChild_ == nullptr;
}

void YControl::ReleaseMouseCapture()
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    frameDrag_.Cancel();
    // The inner end of the path is released before this control.
    if (captureChild_ != nullptr)
        captureChild_->ReleaseMouseCapture();
    if (!self)
        return;

    captureChild_ = nullptr;
    // Follows the hovered children downwards and cuts each link on the way, so no control below
    // stays highlighted.
    for (YControl* control = this; control != nullptr; control = std::exchange(control->hoveredChild_, nullptr))
    {
        if (std::exchange(control->hovered, false))
            control->RepaintForState();
    }
    SendPointerEvent(YEventKind::MouseLeave);
    // The pointer may still be over the control, so the hover is worked out afresh from where it
    // is now.
    if (self)
        UpdateHover(GetMousePosition(), nullptr);
}

void YControl::UpdateHover(YPoint point, YControl* child)
{
    const auto lock = LockForWriting();
    // While a capture or a frame drag lasts, the hover stays as it was, whatever the pointer
    // crosses.
    if (captureChild_ != nullptr || frameDrag_.IsActive() || HoldsMouseCapture())
        return;

    const YControlPointer self(this);
    const YControlPointer entered = child != nullptr ? child : GetChildAt(point);
    if (hoveredChild_ != nullptr && hoveredChild_ != entered.Get())
        hoveredChild_->OnMouseLeave();
    if (!self)
        return;

    hoveredChild_ = entered.Get();
    // Where the system reports the pointer leaving, any other event means that it is inside.
    // Elsewhere a hit test has to notice the departure.
    const bool isOver = YWindowSystem::Get().GetCapabilities().reportsMouseLeave || HitTest(point);
    if (isOver && !hovered)
        OnMouseEnter();
    else if (!isOver && hovered)
        OnMouseLeave();
}

void YControl::OnMouseEnter()
{
    const auto lock = LockForWriting();
    // Set before the event is sent, so that the repaint it causes already sees the control as
    // hovered.
    hovered = true;
    if (parent_ != nullptr)
        parent_->hoveredChild_ = this;
    else
        YWindowSystem::Get().TrackMouseLeave(*this);
    SendPointerEvent(YEventKind::MouseEnter);
}

void YControl::OnMouseLeave()
{
    const auto lock = LockForWriting();
    const YControlPointer self(this);
    // Children are left first, so the leave events run from the innermost control outwards.
    if (hoveredChild_ != nullptr)
        hoveredChild_->OnMouseLeave();
    if (!self)
        return;

    // State is cleared before the event goes out, so its handlers find the control already left.
    hovered = false;
    hoveredChild_ = captureChild_ = nullptr;
    if (parent_ != nullptr)
        parent_->hoveredChild_ = nullptr;
    SendPointerEvent(YEventKind::MouseLeave);
}

void YControl::SendPointerEvent(YEventKind kind)
{
    DispatchEvent({.kind = kind, .position = GetMousePosition(), .modifiers = GetMouseKeyState()});
}

YStdCursor YControl::GetCursor(YPoint localPoint, const YCursor*& ownCursor) const
{
    if (IsWindow())
        return ResizeCursor(HitTestResizeBorder(localPoint));
    if (clickable)
        return YStdCursor::Link;
    if (passive)
        return parent_->GetCursor(parent_->ToLocal(localPoint + positionInWindow), ownCursor);
    return YStdCursor::Arrow;
}

// An override wins over the control's wish, and an inactive window shows the arrow. GetCursor is
// not called in either case, so `ownCursor` stays null and cannot displace the result.
void YControl::UpdateCursor(YPoint localPoint)
{
    const auto lock = LockForReading();
    const std::optional<YStdCursor> forced = YWindows::Get().GetCursorOverride();
    const YCursor* ownCursor = nullptr;
    const YStdCursor cursor =
        !forced && window_->active ? GetCursor(localPoint, ownCursor) : forced.value_or(YStdCursor::Arrow);
    YWindowSystem::Get().SetCursor(ownCursor != nullptr ? *ownCursor : GetStyle().GetCursor(cursor));
}

void YControl::RefreshMouseCursor()
{
    const YPoint point = GetMousePosition();
    // FindControlAt would return this control even for a point outside it, so the pointer's
    // position is tested first.
    if (!HitTest(point))
        return;
    YControl& control = FindControlAt(point);
    control.UpdateCursor(control.ToLocal(point));
}

YPoint YControl::GetMousePosition() const
{
    return YWindowSystem::Get().GetWindowMousePosition(*window_);
}

YPoint YControl::GetScreenMousePosition() const
{
    return YWindowSystem::Get().GetScreenMousePosition();
}

YPoint YControl::GetScreenOrigin() const
{
    return YWindowSystem::Get().GetRect(*window_).GetTopLeft() + positionInWindow;
}

YModifiers YControl::GetMouseKeyState() const
{
    return YWindowSystem::Get().IsKeyDown();
}

bool YControl::SetMousePosition(YPoint localPoint)
{
    // In tablet mode the pointer stays where it is, and the caller learns so from the result.
    if (YWindows::Get().tabletMode)
        return false;
    YWindowSystem::Get().SetMousePosition(*window_, localPoint + positionInWindow);
    return true;
}
