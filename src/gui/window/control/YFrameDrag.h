#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "gui/window/control/ControlTypes.h"

class YControl;

/// Moves or resizes a window with the mouse; windows draw their own frames, so the system cannot.
/// Points are in the window's coordinates.
class YFrameDrag
{
public:
    explicit YFrameDrag(YControl& window) noexcept : window_(window) {}

    bool IsActive() const noexcept { return isMoving_ || edges_ != YEdges::None; }

    void BeginMove(YPoint grabPoint);
    void BeginResize(YPoint point, YEdges edges);

    /// Both return false if no drag is under way.
    bool Track(YPoint point);
    bool End(YPoint point);

    /// Leaves the window as it is now.
    void Cancel();

private:
    /// The screen rectangle that dragging the edges to the point gives, within the window's limits.
    YRect ComputeDragResize(YPoint point) const;

    void Apply(const YRect& rect);

    /// Stands in for the window where the system cannot resize it live. The empty rectangle removes it.
    void ShowOutline(const YRect& rect);

    YControl& window_;
    bool isMoving_ = false;
    YPoint grabPoint_;
    YEdges edges_ = YEdges::None;
    YRect outline_;
};
