#pragma once

#include "dsp/primitives/Vector.h"

#include <span>

/// An offset of -300 dB that keeps decaying signals away from the slow denormal numbers.
/// Because of it, filtered silence is never exactly 0.
inline constexpr float kDenormalGuard = 1e-15f;

inline void AddDenormalGuard(std::span<float> values) noexcept
{
    VecAddConstF32InPlace(kDenormalGuard, values.data(), static_cast<int>(values.size()));
}

/// -200 dB: far below any recorded sound, and far above what the offset becomes once filters and resampling have added
/// it again a few times over.
inline constexpr float kSilentPeak = 1e-10f;

/// The peak that a meter is to show for the largest magnitude of guarded samples: what guarded silence carries shows as
/// silence rather than as -300 dB.
[[nodiscard]] constexpr float ShownPeak(float guardedPeak) noexcept
{
    return guardedPeak > kSilentPeak ? guardedPeak : 0.0f;
}

/// The loudest sample that outside input may carry: +100 dBFS. One louder, infinite or NaN sample would leave filter,
/// delay and detector states non-finite for good.
inline constexpr float kLoudestInput = 1e5f;

/// Copies `source` into `guarded` with the offset added, in one pass, each sample brought within kLoudestInput and a
/// NaN taken as 0. `source` holds `guarded.size()` samples.
inline void CopyWithGuards(const float* source, std::span<float> guarded) noexcept
{
    VecBoundAddConstF32(source, kLoudestInput, kDenormalGuard, guarded.data(), static_cast<int>(guarded.size()));
}
