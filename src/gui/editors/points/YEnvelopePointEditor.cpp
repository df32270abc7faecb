/*
 * Edits an envelope's points from pixel positions: it hit-tests points, handles and the curve,
 * inserts and erases points along a pointer stroke, and runs commands on lists of point addresses.
 * Pixels become envelope values through the view's axis mappings and then snap to the grid if the
 * envelope asks for it. A drag is held as addresses, not indices, because points move within the
 * list; after a removal or validation the code therefore checks that the drag's points still
 * exist, unless it ended the drag beforehand. Methods call one another while holding the lock, so
 * it has to be re-entrant.
 */
#include "gui/editors/points/YEnvelopePointEditor.h"

#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Points closer than this in both axes are one point.
constexpr double kSamePoint = 1e-50;

/// Segments narrower than this put their on-curve handle halfway between the two values.
constexpr double kNarrowSegment = 1e-5;

/// A neighbour this close to the straight pixel line through the pointer is dropped while drawing.
constexpr double kThinningDistance = 0.5;

/// Drawing treats this many columns beyond the pointer, so that a fast stroke leaves no gaps.
constexpr int kDrawReach = 3;

// Hit tests and drawing both turn point positions into whole pixels here, so they agree on the
// column a point is in.
int Truncate(double pixel) noexcept
{
    return TruncateToInt(pixel);
}

/// `value` of the range `minimum`..`maximum`, snapped by `snap`, which takes and gives a share of that range.
template <typename Snap>
double SnapWithin(double value, double minimum, double maximum, Snap snap)
{
    const double span = maximum - minimum;
    return minimum + span * snap((value - minimum) * (1.0 / span));
}

} // namespace

void YEnvelopePointEditor::SetEnvelope(YEnvelope& envelope)
{
    // The drag's addresses belong to the old envelope, so they are dropped before the switch.
    EndDrag();
    envelope_ = &envelope;
}

void YEnvelopePointEditor::NotifyChange(bool pending)
{
    if (liveNotification)
    {
        if (onChange)
            onChange();
    }
    else
    {
        // Only this branch touches the flag; a live announcement leaves it as it was.
        changePending_ = pending;
    }
}

int YEnvelopePointEditor::GetDragIndex() const
{
    return dragPoint_ != nullptr ? envelope_->points.IndexOf(dragPoint_) : -1;
}

void YEnvelopePointEditor::EndDrag() noexcept
{
    dragging_ = false;
    dragPoint_ = nullptr;
    segmentStart_ = nullptr;
    segmentEnd_ = nullptr;
}

void YEnvelopePointEditor::FollowChange()
{
    if (!dragging_)
        return;
    // An address alone does not prove that a point is the same one, since a replaced point can
    // reuse it. The point count and all three indices are compared with the remembered place, and
    // any difference ends the drag.
    const YLockGuard guard(lock_);
    if (FindDragPlace() != dragPlace_)
        EndDrag();
}

YEnvelopePointEditor::DragPlace YEnvelopePointEditor::FindDragPlace() const
{
    const auto& points = envelope_->points;
    return {.pointCount = points.GetCount(),
            .indices = {points.IndexOf(dragPoint_), points.IndexOf(segmentStart_), points.IndexOf(segmentEnd_)}};
}

// Mapping

double YEnvelopePointEditor::ValueOfColumn(const YPointEditView& view, double x) const
{
    return view.GetMappingX().ToValue(x);
}

double YEnvelopePointEditor::ValueOfRow(const YPointEditView& view, double y) const
{
    return view.GetMappingY().ToValue(y);
}

double YEnvelopePointEditor::SnapX(YPointEditView& view, double value) const
{
    const YEnvelope& envelope = *envelope_;
    if (!envelope.snapToGridX)
        return value;
    return SnapWithin(value, envelope.minX, envelope.maxX, [&view](double share) { return view.SnapToGridX(share); });
}

double YEnvelopePointEditor::SnapY(YPointEditView& view, double value) const
{
    const YEnvelope& envelope = *envelope_;
    if (!envelope.snapToGridY)
        return value;
    return SnapWithin(value, envelope.minY, envelope.maxY, [&view](double share) { return view.SnapToGridY(share); });
}

int YEnvelopePointEditor::ColumnOf(const YPointEditView& view, const Point& point) const
{
    return Truncate(view.GetMappingX().ToPixel(point.x));
}

int YEnvelopePointEditor::RowOf(const YPointEditView& view, const Point& point) const
{
    return Truncate(view.GetMappingY().ToPixel(point.y));
}

// Geometry of the handles

bool YEnvelopePointEditor::HasCurvatureHandle(const Point& point) noexcept
{
    const YEnvelopePointTraits traits = GetPointTraits(point.type);
    return traits.usesCx || traits.usesC;
}

// Needs a point after `index`, as the segment runs from there to the next point. For a curve-bound
// handle the computer must already hold this envelope's curve.
YEnvelopePointEditor::Position YEnvelopePointEditor::GetCurvatureHandle(const YEnvelope& envelope, int index,
                                                                        YEnvelopeComputer& computer)
{
    const Point& start = envelope.points[index];
    const Point& end = envelope.points[index + 1];
    if (!GetPointTraits(start.type).handleOnCurve)
    {
        // A curvature of -1 puts the handle on the start, 0 in the middle and 1 on the end. With x
        // from 2 to 6 and cx 0.5 it lies at (0.5 * 2 + 1.5 * 6) / 2 = 5.
        return {((1.0 - start.cx) * start.x + (1.0 + start.cx) * end.x) / 2.0,
                ((1.0 - start.c) * start.y + (1.0 + start.c) * end.y) / 2.0};
    }
    // On a nearly vertical segment the curve has no useful value at the middle, so the handle
    // takes the mean of the two y values instead.
    if (std::abs(start.x - end.x) < kNarrowSegment)
        return {start.x, (start.y + end.y) / 2.0};
    const double middle = (start.x + end.x) / 2.0;
    return {middle, computer.GetValue(middle)};
}

YEnvelope::Interval YEnvelopePointEditor::GetSmoothingHandles(const YEnvelope& envelope, int index)
{
    const Point& point = envelope.points[index];
    const YEnvelope::Interval window = envelope.GetSmoothingWindow(index);
    const double right = point.GetRightSmoothing();
    // Each smoothing amount blends from the point (0) to the edge of its window (1). A point at 10
    // with a left edge at 6 and smoothX1 0.25 has its left handle at 0.75 * 10 + 0.25 * 6 = 9.
    return {(1.0 - point.smoothX1) * point.x + point.smoothX1 * window.left,
            (1.0 - right) * point.x + right * window.right};
}

// Hit tests

int YEnvelopePointEditor::HitTestPoint(const YPointEditView& view, int x, int y) const
{
    const YLockGuard guard(lock_);
    const auto& points = envelope_->points;
    // The comparison is strict, so a reach of 6 accepts up to 5 pixels on each axis. Where points
    // overlap, the first in the list wins.
    return points.IndexOfIf([&](const Point& point) {
        return std::abs(ColumnOf(view, point) - x) < kPointReach && std::abs(RowOf(view, point) - y) < kPointReach;
    });
}

int YEnvelopePointEditor::HitTestCurvature(const YPointEditView& view, int x, int y)
{
    const YLockGuard guard(lock_);
    const auto& points = envelope_->points;
    for (int index = 0; index + 1 < points.GetCount(); ++index)
    {
        if (!HasCurvatureHandle(points[index]))
            continue;
        const Position handle = GetCurvatureHandle(*envelope_, index, computer_);
        const int column = Truncate(view.GetMappingX().ToPixel(handle.x));
        const int row = Truncate(view.GetMappingY().ToPixel(handle.y));
        if (std::abs(column - x) < kCurvatureReach && std::abs(row - y) < kCurvatureReach)
            return index;
    }
    return -1;
}

// Returns the index of the point whose smoothing bar is hit, or -1. `leftSide` is written only on
// a hit, so the caller must not read it after -1.
int YEnvelopePointEditor::HitTestSmoothing(const YPointEditView& view, int x, int y, bool& leftSide) const
{
    const YLockGuard guard(lock_);
    const auto& points = envelope_->points;
    if (points.GetCount() < 2)
        return -1;
    for (int index = 0; index < points.GetCount(); ++index)
    {
        const Point& point = points[index];
        if (std::abs(RowOf(view, point) - y) >= kPointReach)
            continue;
        const YEnvelope::Interval handles = GetSmoothingHandles(*envelope_, index);
        const int column = ColumnOf(view, point);
        const int left = Truncate(view.GetMappingX().ToPixel(handles.left));
        const int right = Truncate(view.GetMappingX().ToPixel(handles.right));
        // The reach around the point keeps a bar of zero length grabbable; beyond it the whole bar
        // counts.
        if (std::abs(column - x) < kSmoothingReachX || (left <= x && x <= right))
        {
            leftSide = x < column;
            return index;
        }
    }
    return -1;
}

int YEnvelopePointEditor::HitTestLine(const YPointEditView& view, int x, int y)
{
    const YLockGuard guard(lock_);
    const auto& points = envelope_->points;
    const double value = ValueOfColumn(view, x);
    const double row = view.GetMappingY().ToPixel(computer_.GetValue(value));
    // The negated test also rejects a NaN row.
    if (!(std::abs(row - y) < kLineReach))
        return -1;
    int last = -1;
    // Relies on the points being in x order. With points at 0, 4 and 8, a value of 5 gives segment
    // 1. Values before the first point or from the last one on have no segment and give -1.
    for (int index = 0; index < points.GetCount() && points[index].x <= value; ++index)
        last = index;
    return last >= 0 && last + 1 < points.GetCount() ? last : -1;
}

// Removal and validation

void YEnvelopePointEditor::RemovePoint(int index)
{
    // The address is taken before the removal and afterwards only compared, never followed.
    const Point* removed = &envelope_->points[index];
    envelope_->points.RemoveAt(index);
    if (removed == dragPoint_ || removed == segmentStart_ || removed == segmentEnd_)
        EndDrag();
}

void YEnvelopePointEditor::RefreshDrag()
{
    // Only called right after points were removed and before any is made, so an address that is still in the list
    // is the same point.
    const auto& points = envelope_->points;
    for (const Point* point : {dragPoint_, segmentStart_, segmentEnd_})
    {
        if (point != nullptr && points.IndexOf(point) < 0)
        {
            EndDrag();
            return;
        }
    }
}

void YEnvelopePointEditor::PrunePoints(PointList& points) const
{
    // Removed points are found by looking up their addresses, without reading them. Sorting by
    // index then restores envelope order, which DistributePoints() relies on when it takes the
    // first and last entries as the ends.
    points.RemoveIf([this](const Point* point) { return envelope_->points.IndexOf(point) < 0; });
    std::ranges::sort(points, {}, [this](const Point* point) { return envelope_->points.IndexOf(point); });
}

void YEnvelopePointEditor::Validate()
{
    const YLockGuard guard(lock_);
    envelope_->Validate();
    RefreshDrag();
}

void YEnvelopePointEditor::RemoveDuplicates()
{
    auto& points = envelope_->points;
    // The index stays put after a removal, because the next point has moved into the gap and must
    // be compared too. Of two equal points the later one goes, or the earlier one if the later is
    // protected; if both are protected, both stay.
    for (int index = 1; index < points.GetCount();)
    {
        const Point& previous = points[index - 1];
        const Point& point = points[index];
        const bool same = std::abs(point.x - previous.x) < kSamePoint && std::abs(point.y - previous.y) < kSamePoint;
        if (same && !IsProtected(point))
            RemovePoint(index);
        else if (same && !IsProtected(previous))
            RemovePoint(index - 1);
        else
            ++index;
    }
}

// Editing at the pointer

void YEnvelopePointEditor::InsertPoint(YPointEditView& view, int x, int y, int direction)
{
    auto& points = envelope_->points;
    if (points.GetCount() >= maximumPoints)
    {
        dragging_ = false;
        return;
    }

    const YLockGuard guard(lock_);
    const double valueX = SnapX(view, ValueOfColumn(view, x));
    // Takes the first point strictly to the right, so a new point goes after those with the same
    // x: at 2 among 0, 2, 2, 5 it gets index 3.
    int index = points.IndexOfIf([valueX](const Point& point) { return point.x > valueX; });
    if (index < 0)
        index = points.GetCount();

    Point point{.x = valueX, .y = SnapY(view, ValueOfRow(view, y))};
    point.type = YEnvelopePointType::Mode2;
    // The new point copies the type of its left neighbour, or of the first point when it goes in
    // front; an empty envelope has no model and leaves Mode2. Only two flags are copied, so the
    // new point does not inherit selection or protection.
    if (const Point* model = points.TryGet(index > 0 ? index - 1 : 0); model != nullptr)
    {
        point.type = model->type;
        point.smoothingType = model->smoothingType;
        point.flags = model->flags & (Point::LockSides | Point::Proportional);
    }

    dragPoint_ = &envelope_->InsertPoint(index, point);
    segmentStart_ = nullptr;
    segmentEnd_ = nullptr;
    envelope_->Validate();
    RefreshDrag();
    // Validation may have moved or removed the new point, so its index is looked up again rather
    // than reusing `index`.
    if (const int inserted = GetDragIndex(); inserted >= 0)
        Thin(view, inserted, x, y, direction);

    view.Repaint();
    NotifyChange(true);
}

// Looks behind the stroke for a point that the line from its outer neighbour to the pointer makes
// needless. `direction` is previous x minus current x, so a negative value means a stroke to the
// right and a look at the two points on the left. Both must exist, which keeps the outermost point
// from being dropped.
void YEnvelopePointEditor::Thin(const YPointEditView& view, int index, int x, int y, int direction)
{
    const auto& points = envelope_->points;
    const YGraphAxisMapping& mapX = view.GetMappingX();
    const YGraphAxisMapping& mapY = view.GetMappingY();
    const auto pixel = [&](int at) -> Position { return {mapX.ToPixel(points[at].x), mapY.ToPixel(points[at].y)}; };

    int candidate = -1;
    if (direction < 0 && index > 1)
    {
        const Position a = pixel(index - 2);
        const Position b = pixel(index - 1);
        // Compares the line's height at b with b itself: from a (10, 20) to the pointer (30, 40)
        // the line is at 30 where x is 20, so a b at 30.3 is dropped. If a is in the pointer's
        // column, the division gives no finite number, the test fails and b stays.
        if (std::abs((b.x - a.x) / (x - a.x) * (y - a.y) + a.y - b.y) < kThinningDistance)
            candidate = index - 1;
    }
    else if (direction > 0 && index < points.GetCount() - 2)
    {
        const Position b = pixel(index + 1);
        const Position c = pixel(index + 2);
        if (std::abs((b.x - x) / (c.x - x) * (c.y - y) + y - b.y) < kThinningDistance)
            candidate = index + 1;
    }
    if (candidate >= 0 && !IsProtected(points[candidate]))
        RemovePoint(candidate);
}

void YEnvelopePointEditor::DrawAt(YPointEditView& view, int x, int y, int previousX)
{
    const YLockGuard guard(lock_);
    YEnvelope& envelope = *envelope_;
    auto& points = envelope.points;
    const YGraphAxisMapping& mapX = view.GetMappingX();

    // The previous column is left out, so the point drawn there survives. Moving from 10 to 14
    // covers 11..17, moving from 14 to 10 covers 7..13, and standing still at 10 covers 7..13.
    Span span = previousX < x    ? Span{previousX + 1, x + kDrawReach}
                : previousX == x ? Span{x - kDrawReach, x + kDrawReach}
                                 : Span{x - kDrawReach, previousX - 1};
    if (envelope.snapToGridX)
    {
        // With snapping, points sit on grid lines that may lie outside the swept columns, so both
        // ends move to the grid. The extra pixel makes up for truncation.
        span.left = Truncate(mapX.ToPixel(SnapX(view, ValueOfColumn(view, span.left)))) - 1;
        span.right = Truncate(mapX.ToPixel(SnapX(view, ValueOfColumn(view, span.right)))) + 1;
    }
    const int first = RoundHalfUpToInt(mapX.ToPixel(envelope.minX));
    const int last = RoundHalfUpToInt(mapX.ToPixel(envelope.maxX));
    // std::clamp needs its lower limit first, and min and max ensure that whichever way the axis
    // runs.
    span.left = std::clamp(span.left, std::min(first, last), std::max(first, last));
    span.right = std::clamp(span.right, std::min(first, last), std::max(first, last));

    const double valueY = SnapY(view, ValueOfRow(view, y));
    bool insert = true;
    for (int index = 0; index < points.GetCount();)
    {
        Point& point = points[index];
        const int column = ColumnOf(view, point);
        if (column < span.left || column > span.right)
        {
            ++index;
            continue;
        }
        // Without snapping, swept points are erased and a new one is inserted at the end. With
        // snapping, a point already in the span takes the new y instead. Any point that stays,
        // even one whose y is kept, cancels the insertion.
        if (!IsProtected(point) && !envelope.snapToGridX)
        {
            RemovePoint(index);
            continue;
        }
        if (!point.HasAny(Point::Undeletable))
            point.y = valueY;
        insert = false;
        ++index;
    }

    envelope.Validate();
    RefreshDrag();
    RemoveDuplicates();
    NotifyChange(true);
    view.Repaint();

    // Comes after the clean-up so that the limit is tested against the final count. InsertPoint()
    // takes the lock again.
    if (insert && points.GetCount() < maximumPoints)
        InsertPoint(view, x, y, previousX - x);
}

bool YEnvelopePointEditor::RemovePointAt(YPointEditView& view, int x, int y)
{
    if (envelope_->points.GetCount() <= minimumPoints)
        return false;

    const YLockGuard guard(lock_);
    const int index = HitTestPoint(view, x, y);
    if (index < 0 || IsProtected(envelope_->points[index]))
        return false;
    RemovePoint(index);
    NotifyChange(true);
    Validate();
    view.Repaint();
    return true;
}

void YEnvelopePointEditor::RemovePointsInSpan(YPointEditView& view, int x, int previousX)
{
    const Span span = previousX < x    ? Span{previousX + 1, x + kDrawReach}
                      : previousX == x ? Span{x, x + kDrawReach}
                                       : Span{x - kDrawReach, previousX - 1};

    const YLockGuard guard(lock_);
    auto& points = envelope_->points;
    for (int index = 0; index < points.GetCount();)
    {
        const Point& point = points[index];
        const int column = ColumnOf(view, point);
        // The index advances only when the point stays, since a removal brings the next point to
        // the same index.
        if (column >= span.left && column <= span.right && !IsProtected(point))
        {
            RemovePoint(index);
            NotifyChange(true);
        }
        else
        {
            ++index;
        }
    }
    Validate();
    view.Repaint();
}

void YEnvelopePointEditor::CollectEditPoints(PointList& points) const
{
    // With nothing selected, every point is collected. The list holds addresses into the envelope,
    // so it must be pruned after points are removed.
    const bool anySelected = envelope_->CountSelected() > 0;
    for (Point& point : envelope_->points)
    {
        if (!anySelected || point.HasAny(Point::Selected))
            points.Add(&point);
    }
}

// Commands on a list of points

void YEnvelopePointEditor::EditPoints(YPointEditView& view, const std::function<void()>& edit, bool validate)
{
    {
        const YLockGuard guard(lock_);
        // The edit and its validation share one hold of the lock, so no other holder sees the
        // points between the two. Repainting waits until it is released.
        edit();
        if (validate)
            Validate();
    }
    view.Repaint();
}

void YEnvelopePointEditor::DistributePoints(YPointEditView& view, PointList& points)
{
    const int count = points.GetCount();
    if (count < 3)
        return;

    const YLockGuard guard(lock_);
    const double first = points.First()->x;
    // The end points stay and those between are spaced evenly: five points from 0 to 8 get a step
    // of 2. At least three points are present here, so the divisor is never zero.
    const double step = (points.Last()->x - first) / (count - 1);
    for (int index = 1; index + 1 < count; ++index)
        points[index]->x = first + index * step;

    // A list that skips points moves them past their unlisted neighbours: put the envelope back in order.
    envelope_->points.Sort([](const Point& a, const Point& b) { return a.x < b.x; });
    Validate();
    PrunePoints(points);
    view.Repaint();
}

void YEnvelopePointEditor::RandomizePoints(YPointEditView& view, PointList& points)
{
    constexpr double kShare = 0.1;
    constexpr int kMiddle = 16383;
    constexpr double kScale = 1.0 / 16384.0;

    const YLockGuard guard(lock_);
    const double reach = (envelope_->maxY - envelope_->minY) * kShare;
    // For 15-bit draws of 0..32767 the factor runs from just above -1 to exactly 1, so a value
    // range of 0..1 shifts y by at most 0.1. Validation follows because a point near the edge can
    // leave the range.
    for (Point* point : points)
        point->y += (YRandomGenerator::Next15Bit() - kMiddle) * kScale * reach;
    Validate();
    PrunePoints(points);
    view.Repaint();
}

void YEnvelopePointEditor::ClearPoints(YPointEditView& view, PointList& points)
{
    const YLockGuard guard(lock_);
    for (const Point* point : points)
    {
        const int index = envelope_->points.IndexOf(point);
        // The index is tested first, so an address no longer in the envelope is not followed.
        // Locked points are not spared here, unlike in drawing and erasing.
        if (index >= 0 && !point->HasAny(Point::Fixed | Point::Undeletable))
            RemovePoint(index);
    }
    PrunePoints(points);
    view.Repaint();
}

void YEnvelopePointEditor::BuildSteps(YPointEditView& view, std::span<const float> values)
{
    const YLockGuard guard(lock_);
    // Must come before the points are cleared, or the drag would keep addresses of points that are
    // gone.
    EndDrag();
    YEnvelope& envelope = *envelope_;
    envelope.points.Clear();
    const auto count = static_cast<double>(values.size());
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        // Dividing by the count, not by one less, gives the last step its own width: four values
        // across 0..1 start at 0, 0.25, 0.5 and 0.75. With no values the loop does not run, so
        // nothing is divided by zero.
        envelope.points.Append(
            {.x = envelope.minX + static_cast<double>(index) / count * (envelope.maxX - envelope.minX),
             .y = values[index],
             .type = YEnvelopePointType::Stairs});
    }
    // Stored or preset steps may lie outside the value range, or not be numbers at all.
    envelope.Validate();
    view.Repaint();
}
