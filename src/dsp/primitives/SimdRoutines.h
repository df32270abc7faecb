#pragma once

#include <cstdint>

// Four-lane SSE routines for the per-block work of the audio thread. They are not dispatched and check nothing;
// FloatArrays.h has forms that accept any signed count. Arrays need no alignment, and an output may be the very same
// array as an input.

/// *out = the largest |x[i]|, or 0 for an empty array. NaNs are ignored.
void SimdMaxAbs(const float* x, std::uint32_t n, float* out) noexcept;

/// *out = the sum, taken in four lanes: its last bits may differ from those of a sequential sum.
void SimdSum(const float* x, std::uint32_t n, float* out) noexcept;

/// x = min(max(x, lo), hi). A NaN becomes `lo`.
void SimdClamp(float* x, std::uint32_t n, float lo, float hi) noexcept;

/// x *= k
void SimdScale(float* x, std::uint32_t n, float k) noexcept;

/// dst = src * k
void SimdScaleCopy(float* dst, const float* src, std::uint32_t n, float k) noexcept;

/// dst += src * k
void SimdMulAddScaled(float* dst, const float* src, std::uint32_t n, float k) noexcept;

/// dst = a * b
void SimdMul(float* dst, const float* a, const float* b, std::uint32_t n) noexcept;

/// dst = a * ga + b * gb
void SimdMix(float* dst, const float* a, float ga, const float* b, float gb, std::uint32_t n) noexcept;

/// out1 = in1 * a + in2 * b and out2 = in1 * c + in2 * d. Each frame is read before it is written.
void SimdStereoMatrix(float* out1, float* out2, const float* in1, const float* in2, std::uint32_t frames, float a,
                      float b, float c, float d) noexcept;

/// SimdStereoMatrix(), added to what the outputs hold.
void SimdStereoMatrixAdd(float* out1, float* out2, const float* in1, const float* in2, std::uint32_t frames, float a,
                         float b, float c, float d) noexcept;
