#pragma once

#include "gui/graphics/geometry/YRect.h"

/// Cuts the segment to the rectangle and orders its ends so that p1 has the smaller x (ends with equal x keep
/// their order). Returns false when nothing is left; the points then mean nothing.
bool ClipSegment(const YRect& rect, YPoint& p1, YPoint& p2) noexcept;

/// The same without rounding. Nothing is left of a segment that is not finite, nor in a rectangle of a single row or
/// column, which has no extent between its pixel centres.
bool ClipSegmentF(const YRect& rect, YPointF& p1, YPointF& p2) noexcept;

/// value * numerator / denominator, rounded towards zero, for differences of two coordinates (below 2^32 each).
constexpr std::int64_t ScaleDistance(std::int64_t value, std::int64_t numerator, std::int64_t denominator) noexcept
{
    // The product needs all 64 bits, so the sign is carried apart.
    const auto magnitude = [](std::int64_t n) { return static_cast<std::uint64_t>(n < 0 ? -n : n); };
    const auto quotient = static_cast<std::int64_t>(magnitude(value) * magnitude(numerator) / magnitude(denominator));
    const bool isNegative = ((value < 0) != (numerator < 0)) != (denominator < 0);
    return isNegative ? -quotient : quotient;
}
