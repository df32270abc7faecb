/*
 * Turns the signed frame counts of the callers into the unsigned counts of the SIMD routines and
 * passes the work on. The pan functions first reduce gain and pan to four matrix factors, which
 * hold for the whole block. No state is kept between calls.
 */
#include "dsp/primitives/FloatArrays.h"

#include "dsp/primitives/SimdRoutines.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>

// SSE is part of x86-64, so the SSE routines need no scalar alternative.

namespace
{
std::uint32_t CountOf(std::int32_t n)
{
    // Without the clamp a count of -1 would convert to 4294967295 and run far past the arrays;
    // here it becomes 0.
    return static_cast<std::uint32_t>(std::max(n, 0));
}

} // namespace

float MaxAbs(const float* x, std::int32_t n) noexcept
{
    float peak = 0.0f;
    SimdMaxAbs(x, CountOf(n), &peak);
    return peak;
}

void ScaleCopy(float* dst, const float* src, std::int32_t n, float k) noexcept
{
    SimdScaleCopy(dst, src, CountOf(n), k);
}

void AddScaled(float* dst, const float* src, std::int32_t n, float k) noexcept
{
    SimdMulAddScaled(dst, src, CountOf(n), k);
}

void MultiplyVectorsF32(float* destination, const float* a, const float* b, std::int32_t count) noexcept
{
    SimdMul(destination, a, b, CountOf(count));
}

void IntToFloatScaled(float* dst, const std::int32_t* src, std::int32_t n, float k) noexcept
{
    // The conversion must come first, since the scaling then works in place on the floats it
    // wrote.
    VecConvertS32ToF32(src, dst, n);
    VecMulConstF32InPlace(k, dst, n);
}

void MixTwoScaled(float* destination, const float* first, float a, const float* second, float b,
                  std::int32_t count) noexcept
{
    SimdMix(destination, first, a, second, b, CountOf(count));
}

void ClampFloats(float* values, std::int32_t count, float low, float high) noexcept
{
    // Raising the upper limit to at least `low` is what lets `low` win: for low = 1 and high = -1
    // the range is [1, 1].
    SimdClamp(values, CountOf(count), low, std::max(low, high));
}

void StereoMatrixPan(float* out1, float* out2, const float* in1, const float* in2, std::int32_t frames, float gain,
                     float pan) noexcept
{
    // For gain 1 and pan 0.25 this gives a = 0.75, b = 0, c = 0.25, d = 1, so a quarter of in1
    // moves to out2.
    const auto [a, b, c, d] = PanMatrixOf<float>(gain, pan);
    SimdStereoMatrix(out1, out2, in1, in2, CountOf(frames), a, b, c, d);
}

void StereoMatrixPanAdd(float* out1, float* out2, const float* in1, const float* in2, std::int32_t frames, float gain,
                        float pan) noexcept
{
    const auto [a, b, c, d] = PanMatrixOf<float>(gain, pan);
    SimdStereoMatrixAdd(out1, out2, in1, in2, CountOf(frames), a, b, c, d);
}
