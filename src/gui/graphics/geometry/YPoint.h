#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// A position or a displacement in pixels: x grows to the right, y downwards.
template <class T>
struct YVector2DT
{
    T x = 0;
    T y = 0;

    friend constexpr bool operator==(YVector2DT, YVector2DT) = default;
};

using YPoint = YVector2DT<int>;

/// A position between pixels. Whole numbers are pixel centres.
using YPointF = YVector2DT<double>;

/// Narrows a coordinate, stopping at the ends of the range. Zoomed graphs and "unlimited" rectangles get that far.
constexpr int SaturateCoordinate(std::int64_t value) noexcept
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

constexpr YPoint operator+(YPoint a, YPoint b) noexcept
{
    return {SaturateCoordinate(std::int64_t{a.x} + b.x), SaturateCoordinate(std::int64_t{a.y} + b.y)};
}

constexpr YPoint operator-(YPoint a, YPoint b) noexcept
{
    return {SaturateCoordinate(std::int64_t{a.x} - b.x), SaturateCoordinate(std::int64_t{a.y} - b.y)};
}

constexpr YPoint operator-(YPoint point) noexcept
{
    return YPoint{} - point;
}
