/*
 * Keeps a curve's control points usable and moves them to and from XML. Edits may leave points
 * outside the ranges, out of order or on top of each other; Validate() then clamps them, moves or
 * drops the crowded ones and sorts where needed, and loading ends with the same pass. The point
 * list parks dropped points in a second list and takes them back when it grows, which keeps
 * repeated copying free of allocations. The smoothing window worked out here limits how far
 * YEnvelopeComputer may round a corner.
 */
#include "dsp/signal/envelope/YEnvelope.h"

#include "core/math/Negligible.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"

#include <algorithm>

namespace
{

constexpr double kSmallestValueSpan = 1e-20;

/// The lower limit wins over the upper one, and over a NaN.
double Limit(double value, double lowest, double highest) noexcept
{
    // The order of the arguments matters: std::min passes on a NaN that is its first argument, and
    // std::max then returns its own first argument, so a NaN ends up as the lowest value.
    return std::max(lowest, std::min(value, highest));
}

/// Among points at one x, the one that is pinned in both directions comes first.
bool ComesBefore(const YEnvelopePoint& first, const YEnvelopePoint& second) noexcept
{
    constexpr int kPinned = YEnvelopePoint::Fixed | YEnvelopePoint::Undeletable;
    return first.x != second.x ? first.x < second.x : first.HasAll(kPinned) && !second.HasAll(kPinned);
}

} // namespace

// Values are copied into the points that are already here, so these keep their addresses. The
// source's spare points are not copied.
YEnvelope::PointList& YEnvelope::PointList::operator=(const PointList& source)
{
    SetCount(source.GetCount());
    std::copy(source.begin(), source.end(), begin());
    return *this;
}

void YEnvelope::PointList::Assign(std::span<const Point> source)
{
    SetCount(static_cast<int>(source.size()));
    std::copy(source.begin(), source.end(), begin());
}

void YEnvelope::PointList::SetCount(int count)
{
    // Points go and come at the end only, so those at lower indices stay the same objects.
    while (GetCount() > count)
        spare_.Add(TakeAt(GetCount() - 1));
    while (GetCount() < count)
        Append({});
}

void YEnvelope::PointList::Append(const Point& point)
{
    // A spare point still carries its old values, which the assignment replaces as a whole.
    if (spare_.IsEmpty())
        Emplace(point);
    else
        Add(spare_.TakeAt(spare_.GetCount() - 1)) = point;
}

void YEnvelope::PointList::Reserve(int count)
{
    // Both lists need the full room, since shrinking to nothing moves every point into spare_.
    YList::Reserve(count);
    spare_.Reserve(count);
    // Points in use and spare ones together make up the count: with 3 in use and 8 wanted, 5
    // spares are needed.
    while (GetCount() + spare_.GetCount() < count)
        spare_.Emplace();
}

void YEnvelope::SetLine(double first, double second)
{
    points.Emplace(Point{.x = minX, .y = first}).SetFlags(Point::Fixed);
    points.Emplace(Point{.x = maxX, .y = second}).SetFlags(Point::Fixed);
}

YEnvelope::Point& YEnvelope::InsertPoint(int index, const Point& point)
{
    return points[points.InsertAt(index, std::make_unique<Point>(point))];
}

void YEnvelope::Validate()
{
    // Clamping comes first, because KeepApart() compares x values and a NaN would defeat its
    // tests.
    const bool wasInOrder = ClampPoints();
    for (int index = 0; index < points.GetCount();)
    {
        // After a removal the next point stands at the same index, so the index moves on only when
        // the point stays.
        if (points[index].HasAny(Point::Fixed | Point::Locked) || KeepApart(index))
            ++index;
        else
            points.RemoveAt(index);
    }
    if (!wasInOrder)
        points.Sort(ComesBefore);
}

bool YEnvelope::ClampPoints() noexcept
{
    for (Point& point : points)
    {
        point.x = Limit(point.x, minX, maxX);
        point.y = Limit(point.y, minY, maxY);
    }
    // Equal x values count as in order.
    return std::ranges::is_sorted(points, {}, &Point::x);
}

bool YEnvelope::KeepApart(int index)
{
    double& x = points[index].x;
    // With neighbours at 0.5 and 0.8, a point at 0.3 goes to 0.5 + 1e-10, and one at 0.9 goes to
    // 0.8 - 1e-10.
    if (const Point* previous = points.TryGet(index - 1); previous != nullptr && previous->x >= x)
    {
        x = previous->x + kPointSpacing;
        if (x > maxX)
            return false;
    }
    if (const Point* next = points.TryGet(index + 1); next != nullptr && x >= next->x)
        x = next->x - kPointSpacing;
    return x >= minX;
}

void YEnvelope::NormalizeValues() noexcept
{
    if (points.IsEmpty())
        return;

    // For a range, minmax returns copies of the two points, so the writes in the loop below do not
    // change the extremes.
    const auto [lowest, highest] = std::ranges::minmax(points, {}, &Point::y);
    // Returns for equal values, which would make the scale divide by zero, and through the
    // negation also where the comparison meets a NaN.
    if (!(highest.y - kSmallestValueSpan > lowest.y))
        return;

    const double scale = (maxY - minY) / (highest.y - lowest.y);
    for (int index = 1; index < points.GetCount(); ++index)
        points[index].y = (points[index].y + minY - lowest.y) * scale;
}

YEnvelope::Interval YEnvelope::GetSmoothingWindow(int index) const
{
    const Point& point = points[index];
    const Point* previous = points.TryGet(index - 1);
    const Point* next = points.TryGet(index + 1);

    // For points at 0, 0.4 and 1, the middle one gets 0.2 to 0.7, or 0.2 to 0.6 if it is
    // proportional. The first one mirrors its only side and gets -0.2 to 0.2.
    Interval window{point.x, point.x};
    if (previous != nullptr)
        window.left = (previous->x + point.x) / 2.0;
    if (next != nullptr)
        window.right = (point.x + next->x) / 2.0;

    // A proportional window is as wide as its narrower side, and a lone point has no side that limits it.
    constexpr double kUnlimitedReach = 1.7e308;
    double reach = 0.0;
    if (previous == nullptr && next == nullptr)
        reach = point.HasAny(Point::Proportional) ? kUnlimitedReach : 0.0;
    else if (previous == nullptr)
        reach = window.right - point.x;
    else if (next == nullptr)
        reach = point.x - window.left;
    else if (point.HasAny(Point::Proportional))
        reach = std::min(point.x - window.left, window.right - point.x);
    else
        return window;
    return {point.x - reach, point.x + reach};
}

double YEnvelope::GetValueAt(double x) const
{
    return YEnvelopeComputer(*this).Compute(x);
}

bool YEnvelope::AllPointsAtValue(double value) const noexcept
{
    // Differences that IsNegligible() accepts count as equal, and an envelope without points gives
    // true.
    return std::ranges::all_of(points, [value](const Point& point) { return IsNegligible(point.y - value); });
}

int YEnvelope::CountSelected() const noexcept
{
    return static_cast<int>(
        std::ranges::count_if(points, [](const Point& point) { return point.HasAny(Point::Selected); }));
}

void YEnvelope::SelectAll() noexcept
{
    for (Point& point : points)
        point.SetFlags(Point::Selected);
}

void YEnvelope::DeselectAll() noexcept
{
    for (Point& point : points)
        point.SetFlags(Point::Selected, false);
}

void YEnvelope::DeleteSelected()
{
    points.RemoveIf([](const Point& point) {
        return point.HasAny(Point::Selected) && !point.HasAny(Point::Fixed | Point::Undeletable);
    });
}

void YEnvelope::Serialize(YXMLArchive archive)
{
    archive.Attribute("DrawingMode", drawingMode, 0);
    archive.Attribute("SnapToGridX", snapToGridX, false);
    archive.Attribute("SnapToGridY", snapToGridY, false);
    archive.Attribute("OverrideUnitsX", overrideUnitsX, 0);
    archive.Attribute("OverrideUnitsY", overrideUnitsY, 0);
    // The flag itself is not stored, so it must be set the same way for loading as for storing.
    // The ranges are read before the points because Validate() clamps the points into them.
    if (storesRanges)
    {
        archive.Attribute("MinX", minX, 0.0);
        archive.Attribute("MinY", minY, 0.0);
        archive.Attribute("MaxX", maxX, 1.0);
        archive.Attribute("MaxY", maxY, 1.0);
    }

    const YString pointName = "Point";
    // Storing only adds elements, so without this the points of an earlier store would remain
    // beside the new ones.
    if (archive.IsStoring())
        archive.GetItem().RemoveNamedSubItems(pointName);
    SerializePoints(archive, points, pointName, true);
    if (archive.IsLoading())
        Validate();
}

void YEnvelope::SerializePoints(YXMLArchive archive, PointList& list, const YString& elementName, bool clear)
{
    if (archive.IsStoring())
    {
        for (Point& point : list)
            point.Serialize(archive.For(archive.GetItem().AddSubItem(elementName)));
        return;
    }

    if (clear)
        list.Clear();
    for (YXMLItem& element : archive.GetItem().SubItems(elementName))
        list.Emplace().Serialize(archive.For(element));
}
