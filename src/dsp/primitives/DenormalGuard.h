#pragma once

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"

#include <span>

/// An offset of -300 dB that keeps decaying signals away from the slow denormal numbers.
/// Because of it, filtered silence is never exactly 0.
inline constexpr float kDenormalGuard = 1e-15f;

/// -280 dB: the most that the offset leaves of digital silence in a level. It comes in with the input, and each guarded
/// stage of an effect or of a measurement adds it again, so that silence peaks at a few times kDenormalGuard. Sound
/// above it shows as it is, however quiet.
inline constexpr float kSilentPeak = 10.0f * kDenormalGuard;

/// The peak that a meter is to show for a level (linear) measured on guarded samples: what the offset leaves of
/// silence shows as silence, 0, rather than as -300 dB.
[[nodiscard]] constexpr float ShownPeak(float guardedPeak) noexcept
{
    return guardedPeak > kSilentPeak ? guardedPeak : 0.0f;
}

/// The largest magnitude of `samples`, guarded ones, as a meter shows it: 0 for silence.
[[nodiscard]] inline float GuardedPeak(std::span<const float> samples) noexcept
{
    return samples.empty() ? 0.0f : ShownPeak(MaxAbs(samples.data(), static_cast<int>(samples.size())));
}

inline void AddDenormalGuard(std::span<float> values) noexcept
{
    VecAddConstF32InPlace(kDenormalGuard, values.data(), static_cast<int>(values.size()));
}

/// The loudest sample that outside input may carry: +100 dBFS. One louder, infinite or NaN sample would leave filter,
/// delay and detector states non-finite for good.
inline constexpr float kLoudestInput = 1e5f;

/// Copies `source` into `guarded` with the offset added, in one pass. A finite sample keeps its sign within
/// kLoudestInput; an infinite or NaN one, which no sound gives, is taken as silence. `source` holds `guarded.size()`
/// samples.
inline void CopyWithGuards(const float* source, std::span<float> guarded) noexcept
{
    VecBoundAddConstF32(source, kLoudestInput, kDenormalGuard, guarded.data(), static_cast<int>(guarded.size()));
}
