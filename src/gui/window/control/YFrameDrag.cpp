/*
 * Turns mouse movement into a new position or size for a window. BeginMove and BeginResize bring
 * the window's stored position up to date, note what is dragged and take the mouse capture. Track
 * then moves the window at once, while a resize is either applied live or only drawn as an outline
 * until End applies the last rectangle. ShowOutline remembers the frame it drew so that it can
 * remove it, and Cancel resets the whole state.
 */
#include "gui/window/control/YFrameDrag.h"

#include "gui/window/control/YControl.h"
#include "gui/window/system/YWindowSystem.h"

namespace
{
/// One axis of a window.
struct Extent
{
    int start;
    int length;
};

Extent DragExtent(Extent window, int pointer, bool dragsStart, bool dragsEnd, int least, int most)
{
    Extent dragged = window;
    if (dragsStart)
    {
        dragged.length = std::max(window.length - pointer, least);
        dragged.start = window.start + window.length - dragged.length;
    }
    else if (dragsEnd)
    {
        // The pointer is measured from the window's start, so it is the new length itself.
        dragged.length = pointer;
    }
    dragged.length = std::max(std::min(dragged.length, most), least);
    return dragged;
}
} // namespace

void YFrameDrag::BeginMove(YPoint grabPoint)
{
    window_.SyncFromNativeWindow(false);
    grabPoint_ = grabPoint;
    isMoving_ = true;
    window_.SetMouseCapture();
}

void YFrameDrag::BeginResize(YPoint point, YEdges edges)
{
    window_.SyncFromNativeWindow(false);
    edges_ = edges;
    if (!YWindowSystem::Get().GetCapabilities().resizesLive)
        ShowOutline(ComputeDragResize(point));
    window_.SetMouseCapture();
}

bool YFrameDrag::Track(YPoint point)
{
    if (!IsActive())
        return false;

    YWindowSystem& system = YWindowSystem::Get();
    // A move keeps the grabbed point under the pointer: at position 100, grabbed at 10, a pointer
    // at 15 gives 105, where it is again 10 from the edge.
    if (isMoving_)
        system.SetPosition(window_, window_.position + point - grabPoint_);
    else if (!HasFlags(system.IsKeyDown(), YModifiers::LeftButton))
        End(point);
    else if (system.GetCapabilities().resizesLive)
        Apply(ComputeDragResize(point));
    else
        ShowOutline(ComputeDragResize(point));
    return true;
}

bool YFrameDrag::End(YPoint point)
{
    if (!IsActive())
        return false;

    // The drag belongs to the window and dies with it. Apply may lead to the window's destruction,
    // so afterwards only locals are used.
    const YControlPointer window(&window_);
    const bool wasResizing = !isMoving_;
    // Computed before Cancel, which clears the edges it depends on.
    const YRect rect = ComputeDragResize(point);
    Cancel();
    if (wasResizing)
        Apply(rect);
    if (wasResizing && window)
        window->YControl::Redraw();
    if (window)
        window->EndMouseCapture();
    return true;
}

void YFrameDrag::Cancel()
{
    ShowOutline({});
    isMoving_ = false;
    edges_ = YEdges::None;
}

YRect YFrameDrag::ComputeDragResize(YPoint point) const
{
    const YSize least = window_.minimalSize;
    const Extent across = DragExtent({window_.position.x, window_.size.width}, point.x, HasFlags(edges_, YEdges::Left),
                                     HasFlags(edges_, YEdges::Right), least.width,
                                     window_.resizableAcross ? window_.maximalSize.width : least.width);
    const Extent down = DragExtent({window_.position.y, window_.size.height}, point.y, HasFlags(edges_, YEdges::Top),
                                   HasFlags(edges_, YEdges::Bottom), least.height,
                                   window_.resizableDown ? window_.maximalSize.height : least.height);
    return YRect::FromSize({across.start, down.start}, {across.length, down.length});
}

void YFrameDrag::Apply(const YRect& rect)
{
    if (window_.embeddedInHost)
        window_.Resize(rect.GetSize());
    else
        YWindowSystem::Get().SetRect(window_, rect);
}

void YFrameDrag::ShowOutline(const YRect& rect)
{
    // The list first yields the old frame while storing the new one; drawing the old frame a
    // second time removes it.
    for (const YRect& frame : {std::exchange(outline_, rect), rect})
    {
        if (!frame.IsEmpty())
            YWindowSystem::Get().DrawTrackingFrame(frame);
    }
}
