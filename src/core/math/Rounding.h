#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// The nearest whole number; halves go up, also below zero (-2.5 gives -2).
[[nodiscard]] inline double RoundHalfUp(double value) noexcept
{
    const double whole = std::floor(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

/// Truncates toward zero like a cast, but saturates at the ends of the type and gives 0 for NaN.
template <std::integral Integer = std::int32_t>
[[nodiscard]] constexpr Integer TruncateToInt(double value) noexcept
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
    {
        return Limits::max();
    }
    if (value > static_cast<double>(Limits::min()))
    {
        return static_cast<Integer>(value);
    }
    return value < 0 ? Limits::min() : 0;
}

/// RoundHalfUp() as an integer, saturating like TruncateToInt().
template <std::integral Integer = std::int32_t>
[[nodiscard]] Integer RoundHalfUpToInt(double value) noexcept
{
    return TruncateToInt<Integer>(RoundHalfUp(value));
}
