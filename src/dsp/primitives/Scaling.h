#pragma once

#include <cstdint>

// Gains and offsets applied element by element in double precision, for signals whose arithmetic must not depend on
// the processor level: every level computes each element as written here, rounding after each operation.

/// values[i] = (values[i] + shift) x scale.
void ScaleShiftedF64InPlace(double* values, std::int32_t len, double shift, double scale) noexcept;

/// dst[i] = first[i] x firstGain + second[i] x secondGain, from floats widened to double, rounded to float once at the
/// end. `dst` may be either source.
void MixScaledF32(float* dst, const float* first, double firstGain, const float* second, double secondGain,
                  std::int32_t len) noexcept;
