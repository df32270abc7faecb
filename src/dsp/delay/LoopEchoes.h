#pragma once

#include <cmath>
#include <limits>

/// How the echoes of a feedback loop die away: each round of the loop scales what it circulates by the loop's gain, so
/// that after n rounds an echo stands at |gain|^n of what went in.
namespace LoopEchoes
{
/// The rounds of a loop of `gain`, of either sign, after which its echoes have fallen to `fall` (0 < fall < 1) of what
/// went in: log(fall) / log(|gain|), most often with a fraction of a round. None at a gain of 0, where nothing comes
/// round; infinitely many at a magnitude of 1 or more, or at NaN, where they never fall.
[[nodiscard]] inline double RoundsToFall(double gain, double fall) noexcept
{
    const double magnitude = std::abs(gain);
    if (!(magnitude < 1.0))
        return std::numeric_limits<double>::infinity();
    if (magnitude == 0.0)
        return 0.0;
    return std::log(fall) / std::log(magnitude);
}

/// Whether the echoes of a loop of `gain`, of either sign, have fallen to `fall` (0 < fall < 1) of what went in by the
/// time they first come round, so that none rings on beyond a round: where |gain| is `fall` at the most, as
/// RoundsToFall() is 1 at the most, compared without its rounding. Not at NaN, where they never fall.
[[nodiscard]] inline bool FallWithinARound(double gain, double fall) noexcept
{
    return std::abs(gain) <= fall;
}
} // namespace LoopEchoes
