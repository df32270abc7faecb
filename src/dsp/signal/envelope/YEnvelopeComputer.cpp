/*
 * Turns the points of an envelope into a row of curve items, each valid up to its end in x, and
 * evaluates them. Build() works in three passes whose order counts: one item for each segment,
 * then the smooth segments, which take slopes from finished neighbours, then the rounded corners,
 * which insert items and so end the match between item and point indices. Evaluation shares
 * current_, the item of the last x: Advance() moves it forwards, Rewind() moves it back, and
 * rendering fills one run of values per item.
 */
#include "dsp/signal/envelope/YEnvelopeComputer.h"

#include "core/math/Negligible.h"
#include "core/object/YException.h"
#include "dsp/signal/envelope/YEnvelope.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using namespace envelope;

namespace
{

using Point = YEnvelope::Point;
using Type = YEnvelope::PointType;

constexpr double kJumpWidth = 1e-8; ///< points no further apart than this form a jump
constexpr double kFlatHeight = 1e-20;
constexpr double kNoSmoothing = 1e-5;
// Least distance in x that the control point of a rounding keeps from both of its ends.
constexpr double kControlPointMargin = 1e-10;

Vertex ToVertex(const Point& point)
{
    return {point.x, point.y};
}

bool IsJump(const Point& start, const Point& end)
{
    return std::abs(end.x - start.x) <= kJumpWidth;
}

bool TouchesJump(const YEnvelope::PointList& points, int index)
{
    return (index > 0 && IsJump(points[index - 1], points[index])) ||
           (index + 1 < points.GetCount() && IsJump(points[index], points[index + 1]));
}

void CheckPointTypes(const YEnvelope::PointList& points)
{
    // A type shapes the segment that starts at its point, so that of the last point is never used
    // and not checked.
    for (int index = 0; index + 1 < points.GetCount(); ++index)
    {
        if (points[index].type < Type::Mode1 || points[index].type > Type::Sines)
            throw YException("Invalid control point type.");
    }
}

Curve MakePeriodicCurve(const Point& point, Vertex start, Vertex end)
{
    const int count = point.GetPeriodicCount();
    // A single stair is just the start level held to the end. A c of 0.1 gives 0.64, which rounds
    // to 1 and so comes out flat.
    if (point.type == Type::Stairs)
        return count > 1 ? Curve(ItemStairs(start, end, count)) : ItemConstant(start.y);

    // The count comes from the square of c, which leaves its sign free to choose the direction:
    // for a saw, 0.25 and -0.25 both give 4 teeth, the latter reversed. Pulses use the opposite
    // sign. Only the levels are swapped, so x still increases.
    const bool isReversed = point.type == Type::Pulses ? point.c > kFlatHeight : point.c < -kNegligible;
    if (isReversed)
        std::swap(start.y, end.y);

    switch (point.type)
    {
    case Type::Pulses:
        return ItemPulses(start, end, count);
    case Type::Saw:
        return ItemSaw(start, end, count);
    case Type::Triangles:
        return ItemTriangles(start, end, count);
    // Stairs have returned above and CheckPointTypes() lets nothing past Sines through, so only
    // Sines gets here.
    default:
        return ItemSines(start, end, count);
    }
}

Curve MakeBentCurve(const Point& point, Vertex start, Vertex end)
{
    switch (point.type)
    {
    case Type::Mode1:
        return ItemQuadratic(start, end, point.c);
    case Type::Mode2:
        return ItemFourthOrder(start, end, point.c);
    case Type::Mode3:
        return ItemExponencial(start, end, point.c);
    case Type::Double1:
        return ItemDouble(start, end, point.c);
    // This is Free1. Its cx and c place the control point between the ends, with 0 for the middle:
    // from (0, 0) to (1, 2), a cx of 0.5 and a c of -0.5 give (0.75, 0.5).
    default:
        const Vertex control{std::lerp(start.x, end.x, (point.cx + 1.0) / 2.0),
                             std::lerp(start.y, end.y, (point.c + 1.0) / 2.0)};
        return ItemBezier(start, control, end);
    }
}

bool IsSmooth(const Point& point)
{
    return point.type == Type::Smooth1 || point.type == Type::Smooth2;
}

/// A smooth segment comes out flat: it can be shaped only when its neighbours exist.
Curve MakeCurve(const Point& start, const Point& end)
{
    // Jumps are tested first, because the other curves are given two ends that must lie apart in
    // x.
    if (IsJump(start, end) || IsSmooth(start))
        return ItemConstant(start.y);
    // Periodic types come before the tests for equal levels and for no curvature, since for them c
    // is a count and a c of 0 does not mean a straight line.
    if (start.type >= Type::Stairs)
        return MakePeriodicCurve(start, ToVertex(start), ToVertex(end));
    if (std::abs(start.y - end.y) < kFlatHeight)
        return ItemConstant(start.y);
    if (start.HasNoCurvature())
        return ItemLinear(ToVertex(start), ToVertex(end));
    return MakeBentCurve(start, ToVertex(start), ToVertex(end));
}

/// The mean of the slopes on both sides of a point. It is flat at the envelope's ends and in a valley.
double GetSlopeThrough(const YEnvelope::PointList& points, int index)
{
    // At either end of the envelope the clamped index picks the point itself, and the zero
    // distance then leads to the flat result.
    const Point& before = points[std::max(index - 1, 0)];
    const Point& point = points[index];
    const Point& after = points[std::min(index + 1, points.GetCount() - 1)];
    if (IsNegligible(before.x - point.x) || IsNegligible(point.x - after.x) ||
        point.y - kFlatHeight <= std::min(before.y, after.y))
        return 0.0;
    // With points at (0, 0), (1, 1) and (3, 2), the slopes 1 and 0.5 give 0.75 at the middle one.
    return ((point.y - before.y) / (point.x - before.x) + (after.y - point.y) / (after.x - point.x)) / 2.0;
}

Curve MakeTransition(YEnvelope::SmoothingType type, Vertex left, double leftSlope, Vertex right, double rightSlope)
{
    // Parallel tangents never cross and would make the division below one by zero, so they take
    // the cubic.
    if (type == YEnvelope::SmoothingType::Mode1 && !IsNegligible(leftSlope - rightSlope))
    {
        const double width = right.x - left.x;
        // Where the two tangents meet, measured from the left end. A Bezier curve with its control
        // point there leaves both ends along their tangents. From (0, 0) with slope 1 to (2, 0)
        // with slope -1, the crossing is 1 and the control point (1, 1).
        const double crossing = (left.y - right.y + width * rightSlope) / (rightSlope - leftSlope);
        if (crossing >= kControlPointMargin && crossing <= width - kControlPointMargin)
            return ItemBezier(left, {left.x + crossing, left.y + crossing * leftSlope}, right);
    }
    return ItemCubic(left, leftSlope, right, rightSlope);
}

} // namespace

YEnvelopeComputer::YEnvelopeComputer() : items_{{ItemConstant(0.0), kEndless}}
{
}

YEnvelopeComputer::YEnvelopeComputer(const YEnvelope& source)
{
    Build(source);
}

void YEnvelopeComputer::Reserve(int pointCount)
{
    // Each point has a segment before it and may have a rounded corner; one item follows the last.
    items_.reserve(2 * static_cast<std::size_t>(pointCount) + 1);
}

void YEnvelopeComputer::Build(const YEnvelope& source)
{
    const YEnvelope::PointList& points = source.points;
    // Must stay ahead of every change to the members, so that a throw leaves the former curve
    // whole.
    CheckPointTypes(points);
    Reserve(points.GetCount());

    items_.clear();
    // The old index may lie beyond the new items.
    current_ = 0;
    minX_ = source.minX;
    maxX_ = source.maxX;
    zeroFrom_ = kEndless;
    if (points.GetCount() < 2)
    {
        const double value = points.IsEmpty() ? (source.minY + source.maxY) / 2.0 : points.First().y;
        items_.push_back({ItemConstant(value), kEndless});
        return;
    }

    AddSegments(source);
    ShapeSmoothSegments(source);
    RoundCorners(source);
}

// From here until the corners are rounded, item i is the one that ends at point i.
void YEnvelopeComputer::AddSegments(const YEnvelope& source)
{
    const YEnvelope::PointList& points = source.points;
    // This flat item before the first point and the endless one after the last give every segment
    // a neighbour on both sides, which the next two passes rely on.
    items_.push_back({ItemConstant(points.First().y), points.First().x});
    for (int index = 1; index < points.GetCount(); ++index)
        items_.push_back({MakeCurve(points[index - 1], points[index]), points[index].x});
    items_.push_back({ItemConstant(points.Last().y), kEndless});
}

void YEnvelopeComputer::ShapeSmoothSegments(const YEnvelope& source)
{
    const YEnvelope::PointList& points = source.points;
    for (int index = 1; index < points.GetCount(); ++index)
    {
        const Point& start = points[index - 1];
        const Point& end = points[index];
        if (!IsSmooth(start) || IsJump(start, end))
            continue;

        const auto item = items_.begin() + index;
        // Smooth1 continues the slopes of the adjoining curves, Smooth2 those estimated from the
        // points alone. As this pass runs from left to right, Smooth1 finds a smooth segment
        // before it already shaped, but one after it still flat.
        const bool followsItems = start.type == Type::Smooth1;
        const double startSlope = followsItems ? item[-1].GetSlopeBefore(start.x) : GetSlopeThrough(points, index - 1);
        const double endSlope = followsItems ? item[1].GetSlopeAfter(end.x) : GetSlopeThrough(points, index);
        item->curve = ItemCubic(ToVertex(start), startSlope, ToVertex(end), endSlope);
    }
}

void YEnvelopeComputer::RoundCorners(const YEnvelope& source)
{
    bool isInZeroTail = true;
    const auto extendZeroTail = [&](double x, double y) {
        isInZeroTail = isInZeroTail && IsNegligible(y);
        if (isInZeroTail)
            zeroFrom_ = x;
    };

    // Going backwards, an inserted item never shifts those still to be visited.
    for (int index = source.points.GetCount() - 1; index >= 0; --index)
    {
        if (TouchesJump(source.points, index))
            continue;

        extendZeroTail(source.points[index].x, source.points[index].y);
        if (RoundCorner(source, index))
        {
            // Looked up afresh, because the insertion invalidates earlier iterators.
            const auto transition = items_.begin() + index + 1;
            // The rounding reaches beyond its point: if a last point at x = 1 and level 0 is
            // rounded up to 1.2, the zero tail starts at 1.2.
            extendZeroTail(transition->end, transition[1].Compute(transition->end));
        }
    }
}

bool YEnvelopeComputer::RoundCorner(const YEnvelope& source, int index)
{
    const Point& point = source.points[index];
    if (std::abs(point.smoothX1) < kNoSmoothing && std::abs(point.smoothX2) < kNoSmoothing)
        return false;

    const YEnvelope::Interval window = source.GetSmoothingWindow(index);
    // Factors are clamped to 1 and windows end halfway to the neighbours, so the roundings of two
    // adjacent points can touch but not overlap.
    const double leftX = std::lerp(point.x, window.left, std::clamp(point.smoothX1, 0.0, 1.0));
    const double rightX = std::lerp(point.x, window.right, std::clamp(point.GetRightSmoothing(), 0.0, 1.0));

    const auto before = items_.begin() + index;
    const auto after = before + 1;
    const Vertex left{leftX, before->Compute(leftX)};
    const Vertex right{rightX, after->Compute(rightX)};
    // Skips a rounding without width, and one whose ends and point share a level. A symmetrical
    // peak has equal ends too, but its point differs, so it is rounded.
    if (!(leftX < rightX) || (IsNegligible(left.y - right.y) && IsNegligible(left.y - point.y)))
        return false;

    const Curve transition =
        MakeTransition(point.smoothingType, left, before->GetSlopeBefore(leftX), right, after->GetSlopeAfter(rightX));
    // An item stores only its end, so cutting the one before and inserting the transition is
    // enough: the one after now begins at rightX by itself.
    before->end = leftX;
    items_.insert(after, {transition, rightX});
    return true;
}

void YEnvelopeComputer::Render(std::span<float> output, double x, double step) noexcept
{
    RenderRuns(output, x, step);
}

void YEnvelopeComputer::Render(std::span<double> output, double x, double step) noexcept
{
    RenderRuns(output, x, step);
}

template <typename Sample>
void YEnvelopeComputer::RenderRuns(std::span<Sample> output, double x, double step) noexcept
{
    Rewind(x);
    Advance(x);
    const double valuesPerUnit = 1.0 / step;
    for (;; ++current_)
    {
        const Item& item = items_[current_];
        const bool isLast = current_ + 1 == items_.size();
        // Rounding up counts the values that lie before the item's end. From 0 to an end of 1, a
        // step of 0.3 gives 4 values, the last at 0.9; a step of 0.25 also gives 4, and x = 1
        // belongs to the next item, just as in Advance().
        const std::size_t run =
            isLast ? output.size() : LimitRun(std::ceil((item.end - x) * valuesPerUnit), output.size());
        item.Render(output.first(run), x, step);
        output = output.subspan(run);
        // Returning before current_ moves on leaves it at the item of the last value, where the
        // next block can continue.
        if (output.empty())
            return;

        x += static_cast<double>(run) * step;
        // Rounding errors can leave x slightly short of the end of the finished item; the next
        // item then starts at that end.
        if constexpr (std::is_same_v<Sample, float>)
            x = std::max(x, item.end);
    }
}
