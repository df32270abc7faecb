#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

// Each entry multiplies `len` floats in place by a symmetric window: the weight is 0 at both ends and, for an odd
// length, exactly 1 in the middle. With t = 2 pi i / (len - 1), the weight of element i is given below.
// A null pointer gives kPrimNullPointer and a length below 3 kPrimBadSize.

/// The triangle 1 - |t / pi - 1|.
PrimStatus VecWinBartlettF32(float* srcDst, std::int32_t len) noexcept;

/// 0.42 - 0.5 cos t + 0.08 cos 2t.
PrimStatus VecWinBlackmanF32(float* srcDst, std::int32_t len) noexcept;

/// 0.5 - 0.5 cos t.
PrimStatus VecWinHannF32(float* srcDst, std::int32_t len) noexcept;
