/*
 * Passes both operations to the functions in prim::kScalingRow, with no check of pointers or
 * length; the first overwrites its input, the second writes to `dst`.
 */
#include "dsp/primitives/Scaling.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/scaling/ScalingBodies.h"

void ScaleShiftedF64InPlace(double* values, std::int32_t len, double shift, double scale) noexcept
{
    prim::kScalingRow->scaleShiftedF64(values, len, shift, scale);
}

void MixScaledF32(float* dst, const float* first, double firstGain, const float* second, double secondGain,
                  std::int32_t len) noexcept
{
    prim::kScalingRow->mixScaledF32(dst, first, firstGain, second, secondGain, len);
}
