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

/// Copies `source` into `guarded` with the offset added, in one pass. `source` holds `guarded.size()` samples.
inline void CopyWithDenormalGuard(const float* source, std::span<float> guarded) noexcept
{
    VecAddConstF32(source, kDenormalGuard, guarded.data(), static_cast<int>(guarded.size()));
}
