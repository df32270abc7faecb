/*
 * Clips a line segment to a rectangle, in integers or in doubles, with one shared template. Clip
 * rejects segments that lie wholly beyond one edge, then slides the ends first to the left and
 * right edges and then to the top and bottom ones. The public functions guard it: they refuse
 * unsuitable rectangles, widen the integers, and check the floating-point result.
 */
#include "gui/graphics/geometry/SegmentClipping.h"

#include <utility>

namespace
{
constexpr unsigned kLeftOf = 1;
constexpr unsigned kRightOf = 2;
constexpr unsigned kAbove = 4;
constexpr unsigned kBelow = 8;

template <class T>
unsigned RegionOf(YVector2DT<T> point, const YRect& rect)
{
    return (point.x < rect.left ? kLeftOf : 0) | (point.x > rect.right ? kRightOf : 0) |
           (point.y < rect.top ? kAbove : 0) | (point.y > rect.bottom ? kBelow : 0);
}

std::int64_t Scale(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    return ScaleDistance(value, numerator, denominator);
}

double Scale(double value, double numerator, double denominator)
{
    return value * numerator / denominator;
}

template <class T>
bool Clip(const YRect& rect, YVector2DT<T>& p1, YVector2DT<T>& p2)
{
    if (p1.x > p2.x)
        std::swap(p1, p2);

    const auto slideToColumn = [&](YVector2DT<T>& end, T x) {
        end = {x, end.y + Scale(p2.y - p1.y, x - end.x, p2.x - p1.x)};
    };
    const auto slideToRow = [&](YVector2DT<T>& end, T y) {
        end = {end.x + Scale(p2.x - p1.x, y - end.y, p2.y - p1.y), y};
    };

    // A shared bit means both ends lie beyond the same edge. Passing this test also ensures that
    // the ends differ in x whenever one is slid below, so Scale never divides by zero.
    if (RegionOf(p1, rect) & RegionOf(p2, rect))
        return false;
    if (p1.x < rect.left)
        slideToColumn(p1, rect.left);
    if (p2.x > rect.right)
        slideToColumn(p2, rect.right);

    // Sliding can reveal a miss: in {0, 0, 9, 9}, the segment (-10, 0) to (10, 20) becomes (0, 10)
    // to (9, 19), wholly below.
    if (RegionOf(p1, rect) & RegionOf(p2, rect))
        return false;
    if (p1.y < rect.top || p2.y < rect.top)
        slideToRow(p1.y < rect.top ? p1 : p2, rect.top);
    if (p1.y > rect.bottom || p2.y > rect.bottom)
        slideToRow(p1.y > rect.bottom ? p1 : p2, rect.bottom);
    return true;
}
} // namespace

bool ClipSegment(const YRect& rect, YPoint& p1, YPoint& p2) noexcept
{
    // Differences of two int coordinates may not fit an int, so the work is done in 64 bits.
    YVector2DT<std::int64_t> wide1{p1.x, p1.y};
    YVector2DT<std::int64_t> wide2{p2.x, p2.y};
    if (rect.IsEmpty() || !Clip(rect, wide1, wide2))
        return false;

    p1 = {static_cast<int>(wide1.x), static_cast<int>(wide1.y)};
    p2 = {static_cast<int>(wide2.x), static_cast<int>(wide2.y)};
    return true;
}

bool ClipSegmentF(const YRect& rect, YPointF& p1, YPointF& p2) noexcept
{
    // Rounding may leave an end a hair outside. Anything further out is an overflow or a NaN.
    const auto isNear = [&](YPointF point) {
        return point.x > rect.left - 1.0 && point.x < rect.right + 1.0 && point.y > rect.top - 1.0 &&
               point.y < rect.bottom + 1.0;
    };
    return rect.left < rect.right && rect.top < rect.bottom && Clip(rect, p1, p2) && isNear(p1) && isNear(p2);
}
