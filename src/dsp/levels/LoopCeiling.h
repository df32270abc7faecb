#pragma once

#include <cmath>

/// The bound of every feedback loop whose gain can reach 1 or more: a feedback delay, a comb at full feedback, an
/// all-pass chain fed back on itself. Such a loop passes what it circulates through LoopCeiling::Bound(), so that it
/// rings on at most at the ceiling instead of running away to infinity and NaN, and whatever else it feeds stays
/// within a known level.
///
/// Up to the knee, twelve decibels above full scale, a sample passes unchanged to the bit, so that no ordinary setting
/// sounds any different. Above it the curve bends smoothly, with a slope that falls from 1, towards the ceiling, which
/// it never passes.
namespace LoopCeiling
{
inline constexpr double kKnee = 4.0;    ///< linear, +12 dBFS
inline constexpr double kCeiling = 8.0; ///< linear, +18 dBFS

/// NaN stays NaN: a loop with a state that is not finite must clear it.
[[nodiscard]] inline double Bound(double sample) noexcept
{
    const double magnitude = std::abs(sample);
    if (!(magnitude > kKnee))
        return sample;
    constexpr double kRoom = kCeiling - kKnee;
    const double over = (magnitude - kKnee) / kRoom;
    return std::copysign(kKnee + kRoom * over / (1.0 + over), sample);
}
} // namespace LoopCeiling
