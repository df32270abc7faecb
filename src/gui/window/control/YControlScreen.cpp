// A window's place on the screen, and the frame by which the user changes it.
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindowSystem.h"

namespace
{
/// Near a corner the resize zone is this many times wider.
constexpr int kCornerZoneFactor = 4;

YPoint CenterOf(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool IsResizable(const YControl& window)
{
    return window.resizableAcross || window.resizableDown;
}

/// The corner nearest to the one asked for at which a window of this size lies inside the work area. A window
/// larger than the area keeps its top left corner inside, so that its caption and its caption buttons stay in reach.
YPoint KeepInside(YPoint corner, YSize size, const YRect& area)
{
    // The edges are inclusive, hence the + 1: in an area from 0 to 1919 a window 400 wide starts
    // at 1520 at the latest. The max comes last so that the left and top edges win: at a width of
    // 2000 the min gives -80, which the max raises to 0.
    return {std::max(std::min(corner.x, area.right - size.width + 1), area.left),
            std::max(std::min(corner.y, area.bottom - size.height + 1), area.top)};
}

/// The window that minimises together with this one.
YControl* ModalOwnerOf(const YControl& window)
{
    return window.inModalUse ? window.GetOwnerWindow() : nullptr;
}
} // namespace

YRect YControl::GetScreenWorkArea() const
{
    const auto lock = LockForReading();
    const YWindowSystem& system = YWindowSystem::Get();

    // The host moves an embedded window without telling it.
    return system.GetWorkArea(
        CenterOf(window_->embeddedInHost ? system.GetRect(*window_) : window_->GetRectInParent()));
}

void YControl::PlaceWindowAt(YPoint screenPoint)
{
    const auto lock = LockForWriting();
    YWindowSystem& system = YWindowSystem::Get();
    system.SetPosition(*this, KeepInside(screenPoint, GetCurrentSize(), system.GetWorkArea(screenPoint)));
}

void YControl::CenterOnOwner()
{
    const auto lock = LockForWriting();
    YWindowSystem& system = YWindowSystem::Get();
    const YRect area = ownerWindow_ != nullptr ? ownerWindow_->GetScreenWorkArea() : system.GetWorkArea();
    const YSize current = GetCurrentSize();
    // Goes back half the size from the centre, in whole pixels: an area from 0 to 1919 has its
    // centre at 959, so a window 400 wide starts at 759.
    system.SetPosition(*this,
                       KeepInside(CenterOf(area) - YPoint{current.width / 2, current.height / 2}, current, area));
}

// Takes over what the system or the host has done to the native window: the position in either
// case, the size only if it was resized. An empty rectangle changes nothing.
void YControl::SyncFromNativeWindow(bool resized)
{
    const auto lock = LockForWriting();
    const YRect rect = YWindowSystem::Get().GetRect(*this);
    if (rect.IsEmpty())
        return;

    position = rect.GetTopLeft();
    if (!resized || (collapsed && rect.GetSize() == collapsedSize))
        return;
    // While the window is collapsed only collapsedSize follows, so that the full size is not lost.
    if (collapsed)
        collapsedSize = rect.GetSize();
    else
        Resize({std::max(rect.GetWidth(), minimalSize.width), std::max(rect.GetHeight(), minimalSize.height)});
    UpdateLayout();
}

bool YControl::IsMaximized() const
{
    return YWindowSystem::Get().IsMaximized(*window_);
}

// False if giving up the capture has destroyed this control; the callers then touch no member any
// more. The drag is cancelled first, so that no outline outlives the capture.
bool YControl::LetGoOfMouse()
{
    const YControlPointer self(this);
    window_->frameDrag_.Cancel();
    window_->EndMouseCapture();
    return static_cast<bool>(self);
}

void YControl::Maximize()
{
    const auto lock = LockForWriting();
    // A window of fixed size fails the first test and so keeps its drag and its capture.
    if (IsResizable(*window_) && LetGoOfMouse())
        YWindowSystem::Get().Maximize(*window_);
}

void YControl::RestoreSize()
{
    const auto lock = LockForWriting();
    if (IsResizable(*window_) && LetGoOfMouse())
        YWindowSystem::Get().Restore(*window_);
}

void YControl::ToggleMaximize()
{
    if (IsMaximized())
        RestoreSize();
    else
        Maximize();
}

bool YControl::CanMinimize() const
{
    const auto lock = LockForReading();
    for (const YControl* window = window_; window != nullptr; window = ModalOwnerOf(*window))
    {
        if (window->embeddedInHost)
            return true;
    }
    return false;
}

void YControl::Minimize()
{
    if (!CanMinimize() || !LetGoOfMouse())
        return;
    for (YControlPointer window = window_; window;)
    {
        // Read before the call, which may destroy the window and with it the way to its owner.
        const YControlPointer next = ModalOwnerOf(*window);
        YWindowSystem::Get().Minimize(*window);
        window = next;
    }
}

bool YControl::IsCaptionArea(YPoint localPoint) const
{
    return GetStyle().IsInCaptionArea(*this, localPoint);
}

YEdges YControl::HitTestResizeBorder(YPoint localPoint) const
{
    const auto lock = LockForReading();
    if (collapsed || alphaMask != nullptr || !IsResizable(*this) || IsMaximized())
        return YEdges::None;

    const auto [x, y] = localPoint;
    const int cornerZone = kCornerZoneFactor * resizeBorder;
    // With a border of 4 the corner zone is 16. In a window of 300 by 200 the point (10, 5) is
    // near a corner, so the margin is 16 and both Left and Top apply; (10, 100) is not, and at a
    // margin of 4 it hits nothing.
    const bool isNearCorner = std::min(x, size.width - x) <= cornerZone && std::min(y, size.height - y) <= cornerZone;
    const int margin = isNearCorner ? cornerZone : resizeBorder;
    const auto edgeAlong = [&](int at, int length, YEdges start, YEdges end) {
        // The end edge is tested first and so wins where both margins overlap. The host places an
        // embedded window, so its left and top edges cannot be dragged.
        if (at > length - margin)
            return end;
        return at < margin && !embeddedInHost ? start : YEdges::None;
    };

    const YEdges edges = (resizableAcross ? edgeAlong(x, size.width, YEdges::Left, YEdges::Right) : YEdges::None) |
                         (resizableDown ? edgeAlong(y, size.height, YEdges::Top, YEdges::Bottom) : YEdges::None);
    // A child that reaches into the border gets the press instead.
    return edges != YEdges::None && GetChildAt(localPoint + positionInWindow) == nullptr ? edges : YEdges::None;
}

bool YControl::OnWindowEvent(const YSystemEvent& event)
{
    if (!IsWindow() || event.kind != YEventKind::LeftButtonDown)
        return false;

    const YEdges edges = HitTestResizeBorder(event.position);
    // A window that absorbs presses can be moved by its caption area only.
    const bool moves = IsMovable() && (!absorbsMousePresses || IsCaptionArea(event.position));
    if (edges == YEdges::None && !moves)
        return false;

    const YControlPointer self(this);
    // The old capture goes before the drag takes its own. This may destroy the window, and the
    // press counts as handled even then.
    ClearMouseCapture();
    if (self && edges != YEdges::None)
        OnResizeBorderMouseDown(event.position, edges);
    else if (self)
        OnBackgroundMouseDown(event.position);
    return true;
}

void YControl::OnResizeBorderMouseDown(YPoint point, YEdges edges)
{
    if (!IsMaximized())
        frameDrag_.BeginResize(point, edges);
}

void YControl::OnBackgroundMouseDown(YPoint point)
{
    if (!IsMaximized())
        frameDrag_.BeginMove(point);
}
