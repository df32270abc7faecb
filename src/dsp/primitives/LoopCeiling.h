#pragma once

#include <algorithm>
#include <cmath>

/// The bound of every feedback loop whose gain can reach 1 or more: a feedback delay, a comb at full feedback, an
/// all-pass chain fed back on itself, a shifter that feeds back what it shifts. Such a loop passes what it circulates
/// through LoopCeiling::Bound() inside the loop, before that signal is mixed into anything, so that it rings on at most
/// at the ceiling instead of running away to infinity and NaN, and whatever else it feeds stays within a known level.
///
/// Up to the knee, twelve decibels above full scale, a sample passes unchanged to the bit, so that no ordinary setting
/// sounds any different. Above it the curve bends smoothly, with a slope that falls from 1, towards the ceiling, which
/// it never passes.
///
/// The functions are always inlined, so that the kernels of every processor level can bound their loops with them and
/// share no copy of them with another level.
namespace LoopCeiling
{
inline constexpr double kKnee = 4.0;    ///< linear, +12 dBFS
inline constexpr double kCeiling = 8.0; ///< linear, +18 dBFS

/// The most that a loop of a gain below 1 may raise its knee and ceiling by: the gain of 1 / (1 - g) that it gives a
/// steady tone, up to +24 dB.
inline constexpr double kLargestScale = 16.0;

/// NaN stays NaN: a loop with a state that is not finite must clear it. A loop whose own gain makes a steady tone
/// louder by `scale` has its knee and ceiling that much higher, so that it bends nothing that its gain may reach.
[[nodiscard, gnu::always_inline]] inline double Bound(double sample, double scale = 1.0) noexcept
{
    const double magnitude = std::abs(sample);
    const double knee = kKnee * scale;
    if (!(magnitude > knee))
        return sample;
    const double room = (kCeiling - kKnee) * scale;
    const double over = (magnitude - knee) / room;
    return std::copysign(knee + room * over / (1.0 + over), sample);
}

/// The scale of a loop whose gain reaches at most `gain`: 1 / (1 - |gain|), from 1 to kLargestScale. A loop at unity or
/// above gives no steady level at all, only what it has gathered, so it rings on at the plain ceiling.
[[nodiscard, gnu::always_inline]] inline double ScaleForGain(double gain) noexcept
{
    const double below = 1.0 - std::abs(gain);
    return below > 0.0 ? 1.0 / std::max(below, 1.0 / kLargestScale) : 1.0;
}

/// The scale of a loop whose gain moves from `first` to `last` over a block, and so is largest at one of them.
[[nodiscard, gnu::always_inline]] inline double ScaleForGain(double first, double last) noexcept
{
    return ScaleForGain(std::max(std::abs(first), std::abs(last)));
}
} // namespace LoopCeiling
