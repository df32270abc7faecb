#pragma once

#include "dsp/primitives/Scaling.h"

namespace prim
{
/// The work of the scaling entries at one processor level.
struct ScalingBodies
{
    void (*scaleShiftedF64)(double* values, std::int32_t len, double shift, double scale) noexcept;
    void (*mixScaledF32)(float* dst, const float* first, double firstGain, const float* second, double secondGain,
                         std::int32_t len) noexcept;
};
} // namespace prim
