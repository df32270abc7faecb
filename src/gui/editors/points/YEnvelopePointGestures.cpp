/*
 * Turns window events into edits of the envelope's points. HandleInput() hands an event to
 * Dispatch(), which picks a handler by its kind. A left press decides what is dragged and stores
 * it in dragMode_ and the drag pointers, later moves act on that, and the release ends it. lastX_
 * and lastY_ carry the previous pixel position between events for relative drags and strokes.
 * Handlers that edit points directly take lock_ first, and the drag handlers look up their target
 * anew on each move, ending the drag when it is gone.
 */
#include "core/threads/YLockGuard.h"
#include "gui/editors/points/YEnvelopePointEditor.h"
#include "gui/window/input/YSystemEvent.h"

#include <algorithm>
#include <cmath>

// How the mouse and the keyboard edit the points. The left button selects with a rectangle or drags what lies under
// it; Ctrl with the left button, the middle button or any left drag in drawing mode draws; Ctrl with the right button
// erases; a double click removes, zeroes or inserts; the right button asks for the menu; the wheel changes smoothing.

namespace
{

constexpr double kSamePoint = 1e-50;

/// Curvature units per pixel of a relative curvature drag.
constexpr double kCurvaturePerPixel = 0.005;

bool IsBetween(double value, double low, double high) noexcept
{
    return low <= value + kSamePoint && value <= high + kSamePoint;
}

} // namespace

YEnvelopePointEditor::InputResult YEnvelopePointEditor::HandleInput(YPointEditView& view, const YSystemEvent& event,
                                                                    int x, int y)
{
    const InputResult result = Dispatch(view, event, x, y);
    // Dispatch() has finished its edits by now, so the place is computed from the points as this
    // event left them.
    if (dragging_)
    {
        const YLockGuard guard(lock_);
        dragPlace_ = FindDragPlace();
    }
    return result;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::Dispatch(YPointEditView& view, const YSystemEvent& event, int x,
                                                                 int y)
{
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        return OnLeftPress(view, event, x, y);
    case YEventKind::RightButtonDown:
        if (!event.Has(YModifiers::Ctrl))
            return InputResult::Ignored;
        RemovePointsInSpan(view, x, x);
        lastX_ = x;
        lastY_ = y;
        return InputResult::Handled;
    case YEventKind::MiddleButtonDown:
        // A press has no previous column, so x stands in for it; lastX_ then starts the next piece
        // of the stroke in OnMove().
        DrawAt(view, x, y, x);
        lastX_ = x;
        lastY_ = y;
        return InputResult::Handled;
    case YEventKind::LeftButtonUp:
        return OnLeftRelease(event);
    case YEventKind::RightButtonUp:
        return OnRightRelease(view, event, x, y);
    case YEventKind::MiddleButtonUp:
        return PostPending();
    case YEventKind::LeftButtonDoubleClick:
        return OnDoubleClick(view, x, y);
    case YEventKind::MouseMove:
        return OnMove(view, event, x, y);
    case YEventKind::MouseWheel:
        return OnWheel(view, event, x, y);
    case YEventKind::KeyUp:
        return OnKey(view, event);
    default:
        return InputResult::Ignored;
    }
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::PostPending()
{
    // Handled means that a change was waiting, even if no onChange is set; OnLeftRelease() builds
    // its own result on this difference.
    if (!changePending_)
        return InputResult::Ignored;
    if (onChange)
        onChange();
    return InputResult::Handled;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnLeftPress(YPointEditView& view, const YSystemEvent& event,
                                                                    int x, int y)
{
    NotifyChange(false);
    EndDrag();
    // Drawing does not set dragging_, so the moves that follow reach the drawing branch of
    // OnMove(), which tests the buttons and modifiers again.
    if (event.Has(YModifiers::Ctrl) || envelope_->drawingMode != 0)
    {
        DrawAt(view, x, y, x);
        lastX_ = x;
        lastY_ = y;
        return InputResult::Handled;
    }

    const YLockGuard guard(lock_);
    auto& points = envelope_->points;
    dragging_ = true;
    lastX_ = x;
    lastY_ = y;

    // The order of the hit tests decides which target wins where several overlap: point, curvature
    // handle, smoothing handle, line, and the selection rectangle last. A target that is locked or
    // cannot move does not stop the search, so a press on it can still reach a later one.
    if (const int index = HitTestPoint(view, x, y); index >= 0 && CanMove(points[index]))
    {
        const bool inSelection = points[index].HasAny(Point::Selected) && envelope_->CountSelected() > 1;
        dragMode_ = inSelection ? DragMode::MoveSelection : DragMode::MovePoint;
        dragPoint_ = &points[index];
        return InputResult::Handled;
    }
    if (const int index = HitTestCurvature(view, x, y); index >= 0 && !points[index].HasAny(Point::Locked))
    {
        dragMode_ = DragMode::Curvature;
        dragPoint_ = &points[index];
        return InputResult::Handled;
    }
    bool leftSide = false;
    if (const int index = HitTestSmoothing(view, x, y, leftSide); index >= 0 && !points[index].HasAny(Point::Locked))
    {
        dragMode_ = leftSide ? DragMode::SmoothingLeft : DragMode::SmoothingRight;
        dragPoint_ = &points[index];
        return InputResult::Handled;
    }
    // The index names the left end of a segment, so index + 1 is its other end; one Locked end is
    // enough to refuse the drag.
    if (const int index = HitTestLine(view, x, y);
        index >= 0 && !points[index].HasAny(Point::Locked) && !points[index + 1].HasAny(Point::Locked))
    {
        dragMode_ = DragMode::MoveSegment;
        segmentStart_ = &points[index];
        segmentEnd_ = &points[index + 1];
        return InputResult::Handled;
    }

    dragMode_ = DragMode::SelectArea;
    const double valueX = ValueOfColumn(view, x);
    const double valueY = ValueOfRow(view, y);
    selection_ = {valueX, valueY, valueX, valueY};
    if (!event.Has(YModifiers::Shift))
        envelope_->DeselectAll();
    view.Repaint();
    return InputResult::Handled;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnMove(YPointEditView& view, const YSystemEvent& event, int x,
                                                               int y)
{
    // A running drag goes before drawing and erasing, so pressing Ctrl in the middle of a drag
    // does not start a stroke.
    if (dragging_)
    {
        switch (dragMode_)
        {
        case DragMode::SelectArea:
            selection_.x2 = ValueOfColumn(view, x);
            selection_.y2 = ValueOfRow(view, y);
            view.Repaint();
            break;
        case DragMode::MovePoint:
        case DragMode::MoveSelection:
            MovePoints(view, event, x, y);
            break;
        case DragMode::Curvature:
            MoveCurvature(view, x, y);
            NotifyChange(true);
            view.Repaint();
            break;
        case DragMode::MoveSegment:
            MoveSegment(view, event, x, y);
            break;
        case DragMode::SmoothingLeft:
        case DragMode::SmoothingRight:
            MoveSmoothing(view, x);
            NotifyChange(true);
            view.Repaint();
            break;
        }
    }
    else if (event.Has(YModifiers::MiddleButton) ||
             (event.Has(YModifiers::LeftButton) && (envelope_->drawingMode != 0 || event.Has(YModifiers::Ctrl))))
    {
        // lastX_ still holds the column of the previous event, so a fast move from column 10 to 25
        // hands over both ends of the gap.
        DrawAt(view, x, y, lastX_);
    }
    else if (event.Has(YModifiers::Ctrl | YModifiers::RightButton))
    {
        RemovePointsInSpan(view, x, lastX_);
    }
    // Updated only after the handlers have run, since they compute their relative steps from the
    // old position.
    lastX_ = x;
    lastY_ = y;
    return InputResult::Handled;
}

void YEnvelopePointEditor::MovePoints(YPointEditView& view, const YSystemEvent& event, int x, int y)
{
    const YLockGuard guard(lock_);
    YEnvelope& envelope = *envelope_;
    // A negative index means that the grabbed point can no longer be found; the drag then ends
    // instead of moving another point.
    const int index = GetDragIndex();
    if (index < 0)
    {
        EndDrag();
        return;
    }

    Point& grabbed = envelope.points[index];
    if (CanMove(grabbed))
    {
        // Fixed blocks x and Undeletable blocks y. If the grabbed point carries one of them, that
        // part of the step becomes 0 for the entire selection, not just for this point.
        const bool xFree = !grabbed.HasAny(Point::Fixed);
        const bool yFree = !grabbed.HasAny(Point::Undeletable);
        // The step is computed before the loop and passed by value, so moving the grabbed point
        // midway does not alter what the remaining points get.
        const auto moveAll = [&](double dx, double dy) {
            for (Point& point : envelope.points)
            {
                const bool moved =
                    dragMode_ == DragMode::MovePoint ? &point == &grabbed : point.HasAny(Point::Selected);
                if (!moved || point.HasAny(Point::Locked))
                    continue;
                if (!point.HasAny(Point::Fixed))
                    point.x += dx;
                if (!point.HasAny(Point::Undeletable))
                    point.y += dy;
            }
        };

        if (event.Has(YModifiers::Shift))
        {
            double dx = (x - lastX_) * kFineStep * (envelope.maxX - envelope.minX);
            double dy = (lastY_ - y) * kFineStep * (envelope.maxY - envelope.minY);
            // The step is cut so that the grabbed point stays in range, and the cut step is then
            // shared. With a range of 0..1, the point at 0.95 and a step of 0.1, dx becomes 0.05
            // for the other points too.
            dx = xFree ? std::clamp(grabbed.x + dx, envelope.minX, envelope.maxX) - grabbed.x : 0.0;
            dy = yFree ? std::clamp(grabbed.y + dy, envelope.minY, envelope.maxY) - grabbed.y : 0.0;
            moveAll(dx, dy);
        }
        else
        {
            // The grabbed point goes to the snapped cursor position; other selected points follow
            // by the same distance and are not snapped themselves.
            const double targetX = SnapX(view, ValueOfColumn(view, x));
            const double targetY = SnapY(view, ValueOfRow(view, y));
            const double dx = xFree ? std::clamp(targetX, envelope.minX, envelope.maxX) - grabbed.x : 0.0;
            const double dy = yFree ? std::clamp(targetY, envelope.minY, envelope.maxY) - grabbed.y : 0.0;
            moveAll(dx, dy);
        }
    }

    Validate();
    NotifyChange(true);
    view.Repaint();
}

void YEnvelopePointEditor::MoveCurvature(const YPointEditView& view, int x, int y)
{
    const YLockGuard guard(lock_);
    const int index = GetDragIndex();
    auto& points = envelope_->points;
    if (index < 0 || index + 1 >= points.GetCount())
    {
        EndDrag();
        return;
    }

    Point& start = points[index];
    const Point& next = points[index + 1];
    const YEnvelopePointTraits traits = GetPointTraits(start.type);
    if (traits.handleOnCurve)
    {
        // Moving left raises cx: 100 pixels add 0.5, so the full way from -1 to 1 takes 400
        // pixels.
        if (traits.usesCx)
            start.cx += (lastX_ - x) * kCurvaturePerPixel;
        // The sign depends on the slope: moving up 20 pixels changes c by -0.1 on a rising segment
        // and by 0.1 on a falling or level one.
        if (traits.usesC)
            start.c += (lastY_ - y) * kCurvaturePerPixel * (next.y > start.y ? -1.0 : 1.0);
    }
    else
    {
        // A segment without extent in an axis leaves that curvature as it is, where the quotient would be undefined.
        const double valueX = ValueOfColumn(view, x);
        const double valueY = ValueOfRow(view, y);
        // The cursor's place between the two points maps linearly to -1..1, with 0 halfway. With
        // start.x at 0.2, next.x at 0.6 and the cursor at 0.5, cx is 2 * 0.3 / 0.4 - 1 = 0.5.
        if (traits.usesCx && next.x != start.x)
            start.cx = 2.0 * (valueX - start.x) / (next.x - start.x) - 1.0;
        if (traits.usesC && next.y != start.y)
            start.c = 2.0 * (valueY - start.y) / (next.y - start.y) - 1.0;
    }
    // std::clamp() alone would let NaN through and turn an infinity into 1 or -1; both become 0
    // here.
    start.cx = std::isfinite(start.cx) ? std::clamp(start.cx, -1.0, 1.0) : 0.0;
    start.c = std::isfinite(start.c) ? std::clamp(start.c, -1.0, 1.0) : 0.0;
}

void YEnvelopePointEditor::MoveSegment(YPointEditView& view, const YSystemEvent& event, int x, int y)
{
    const YLockGuard guard(lock_);
    YEnvelope& envelope = *envelope_;
    RefreshDrag();
    if (segmentStart_ == nullptr || segmentEnd_ == nullptr)
    {
        EndDrag();
        return;
    }

    double delta = 0.0;
    // Ctrl selects the fine drag here, where MovePoints() uses Shift. It has to be pressed after
    // the drag began, since a press with Ctrl draws instead.
    if (event.Has(YModifiers::Ctrl))
    {
        delta = (envelope.maxY - envelope.minY) * (lastY_ - y) * kFineStep;
    }
    else
    {
        const double targetX = SnapX(view, ValueOfColumn(view, x));
        // Brings the line to the cursor: if the snapped row is 0.7 and the envelope has 0.5 at
        // that column, the ends rise by 0.2. The value is read before either end moves, as moving
        // one could change it.
        delta = SnapY(view, ValueOfRow(view, y)) - envelope.GetValueAt(targetX);
    }
    for (const Point* end : {segmentStart_, segmentEnd_})
    {
        // The pointers are const, but they were taken from the envelope's mutable points, so
        // writing is allowed. If a flag holds one end, the other still moves and the segment
        // tilts.
        auto& point = const_cast<Point&>(*end);
        if (!point.HasAny(Point::Undeletable | Point::Locked))
        {
            point.y += delta;
            NotifyChange(true);
        }
    }
    Validate();
    NotifyChange(true);
    view.Repaint();
}

void YEnvelopePointEditor::MoveSmoothing(const YPointEditView& view, int x)
{
    const YLockGuard guard(lock_);
    const int index = GetDragIndex();
    if (index < 0)
    {
        EndDrag();
        return;
    }

    Point& point = envelope_->points[index];
    const YEnvelope::Interval window = envelope_->GetSmoothingWindow(index);
    const double valueX = ValueOfColumn(view, x);
    const bool left = dragMode_ == DragMode::SmoothingLeft;
    const double bound = left ? window.left : window.right;
    // The share is 0 at the point and 1 at the bound of its window. On the left both differences
    // are negative and cancel: point.x 0.5, bound 0.3 and the cursor at 0.35 give 0.75. A window
    // without width divides by zero, which the next line turns into 0.
    double share = (valueX - point.x) / (bound - point.x);
    share = std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
    (left ? point.smoothX1 : point.smoothX2) = share;
    if (point.HasAny(Point::LockSides))
        (left ? point.smoothX2 : point.smoothX1) = share;
}

void YEnvelopePointEditor::ApplySelection(bool keep)
{
    const YLockGuard guard(lock_);
    if (!keep)
        envelope_->DeselectAll();
    // The rectangle can be pulled in any direction, so its corners are sorted: a drag from (0.8,
    // 0.2) to (0.3, 0.6) covers x 0.3..0.8 and y 0.2..0.6.
    const double left = std::min(selection_.x1, selection_.x2);
    const double right = std::max(selection_.x1, selection_.x2);
    const double bottom = std::min(selection_.y1, selection_.y2);
    const double top = std::max(selection_.y1, selection_.y2);
    for (Point& point : envelope_->points)
    {
        if (IsBetween(point.x, left, right) && IsBetween(point.y, bottom, top))
            point.SetFlags(Point::Selected);
    }
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnLeftRelease(const YSystemEvent& event)
{
    // Noted before EndDrag(), so that a click or rectangle that changed no point still counts as
    // handled.
    const bool wasDragging = dragging_;
    if (dragging_)
    {
        if (dragMode_ == DragMode::SelectArea)
            ApplySelection(event.Has(YModifiers::Shift));
        EndDrag();
    }
    if (PostPending() == InputResult::Handled)
        return InputResult::Handled;
    return wasDragging ? InputResult::Handled : InputResult::Ignored;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnDoubleClick(YPointEditView& view, int x, int y)
{
    // Removal is tried first. At minimumPoints or fewer it is skipped, and the double click goes
    // on to zero a handle or insert a point.
    if (envelope_->points.GetCount() > minimumPoints && RemovePointAt(view, x, y))
        return InputResult::Handled;

    {
        const YLockGuard guard(lock_);
        auto& points = envelope_->points;
        bool zeroed = false;
        bool leftSide = false;
        if (const int index = HitTestCurvature(view, x, y); index >= 0 && !points[index].HasAny(Point::Locked))
        {
            points[index].cx = 0.0;
            points[index].c = 0.0;
            zeroed = true;
        }
        else if (const int hit = HitTestSmoothing(view, x, y, leftSide); hit >= 0 && !points[hit].HasAny(Point::Locked))
        {
            points[hit].smoothX1 = 0.0;
            points[hit].smoothX2 = 0.0;
            zeroed = true;
        }
        if (zeroed)
        {
            view.Repaint();
            // The handler runs while lock_ is held, so it must not wait for another thread that
            // needs this lock.
            if (onChange)
                onChange();
            return InputResult::Handled;
        }
    }

    {
        const YLockGuard guard(lock_);
        envelope_->DeselectAll();
    }
    // Set up as a point drag before the insertion, so that moves with the button still down go to
    // MovePoints() instead of drawing.
    dragMode_ = DragMode::MovePoint;
    dragging_ = true;
    lastX_ = x;
    lastY_ = y;
    InsertPoint(view, x, y, 0);
    return InputResult::Handled;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnRightRelease(YPointEditView& view, const YSystemEvent& event,
                                                                       int x, int y)
{
    // With Ctrl this release ends an erasing stroke, so a pending change is posted and no menu
    // opens.
    if (event.Has(YModifiers::Shift) || event.Has(YModifiers::Ctrl))
        return PostPending();

    const YLockGuard guard(lock_);
    auto& points = envelope_->points;
    menu_ = MenuRequest{.x = x, .y = y};
    const auto collect = [this] {
        CollectEditPoints(menu_.points);
        return InputResult::OpenMenu;
    };
    if (envelope_->drawingMode != 0)
        return collect();

    if (const int index = HitTestPoint(view, x, y); index >= 0)
    {
        menu_.insertAllowed = false;
        if (points[index].HasAny(Point::Selected) && envelope_->CountSelected() > 1)
            return collect();
        menu_.points.Add(&points[index]);
        return InputResult::OpenMenu;
    }
    bool leftSide = false;
    int index = HitTestCurvature(view, x, y);
    if (index < 0)
        index = HitTestSmoothing(view, x, y, leftSide);
    if (index >= 0)
    {
        menu_.points.Add(&points[index]);
        return InputResult::OpenMenu;
    }
    if (index = HitTestLine(view, x, y); index >= 0)
    {
        menu_.points.Add(&points[index]);
        menu_.points.Add(&points[index + 1]);
        return InputResult::OpenMenu;
    }
    return collect();
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnWheel(YPointEditView& view, const YSystemEvent& event, int x,
                                                                int y)
{
    if (envelope_->drawingMode != 0)
        return InputResult::Ignored;

    const YLockGuard guard(lock_);
    bool leftSide = false;
    const int index = HitTestSmoothing(view, x, y, leftSide);
    if (index < 0)
        return InputResult::Ignored;

    const double step = event.GetWheelSteps() * kWheelStep;
    // The point under the cursor decides the scope: if it is selected, the selected points change,
    // otherwise only that one. The step is added to each point's own value, so differences remain
    // until a value reaches 0 or 1.
    const bool wholeSelection = envelope_->points[index].HasAny(Point::Selected);
    for (int at = 0; at < envelope_->points.GetCount(); ++at)
    {
        Point& point = envelope_->points[at];
        if (wholeSelection ? !point.HasAny(Point::Selected) : at != index)
            continue;
        point.smoothX1 = std::clamp(point.smoothX1 + step, 0.0, 1.0);
        point.smoothX2 = point.HasAny(Point::LockSides) ? point.smoothX1 : std::clamp(point.smoothX2 + step, 0.0, 1.0);
    }
    if (onChange)
        onChange();
    view.Repaint();
    return InputResult::Handled;
}

YEnvelopePointEditor::InputResult YEnvelopePointEditor::OnKey(YPointEditView& view, const YSystemEvent& event)
{
    if (event.key == YKey::Delete)
    {
        const YLockGuard guard(lock_);
        if (envelope_->CountSelected() == 0)
            return InputResult::Ignored;
        envelope_->DeleteSelected();
        // Deleting can remove or shift the dragged point, so the drag is refreshed before onChange
        // runs.
        RefreshDrag();
        if (onChange)
            onChange();
        view.Repaint();
        return InputResult::Handled;
    }
    if (event.key == YKey{'A'} && event.Has(YModifiers::Ctrl))
    {
        const YLockGuard guard(lock_);
        // Only the selection changes, so a repaint is enough and onChange is not called.
        envelope_->SelectAll();
        view.Repaint();
        return InputResult::Handled;
    }
    return InputResult::Ignored;
}
