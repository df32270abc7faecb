#pragma once

#include <cmath>
#include <numbers>

/// Takes whole turns off an angle, in radians, until it lies in -pi..pi. Half turns are counted towards zero,
/// which is exact enough for phases and, unlike std::remainder, quick with every run-time library.
/// A NaN, and an angle of more than a billion half turns, come back unchanged.
[[nodiscard]] inline double WrapToHalfTurn(double angle) noexcept
{
    constexpr double kTurn = 2.0 * std::numbers::pi;
    constexpr double kLargestHalfTurns = 1e9; // within an int
    const double halfTurns = angle * std::numbers::inv_pi;
    if (!(std::abs(halfTurns) < kLargestHalfTurns))
        return angle;
    const int whole = static_cast<int>(halfTurns);
    return angle > 0.0 ? angle - kTurn * ((1 + whole) / 2) : angle + kTurn * ((1 - whole) / 2);
}
