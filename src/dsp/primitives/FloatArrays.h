#pragma once

#include <cstdint>

// Gain, mixing and peak helpers for blocks of samples. A count of 0 or less does nothing. An output may be the very
// same array as an input.

/// The largest |x[i]|, or 0 for an empty array. NaNs are ignored.
float MaxAbs(const float* x, std::int32_t n) noexcept;

/// dst = src * k
void ScaleCopy(float* dst, const float* src, std::int32_t n, float k) noexcept;

/// dst += src * k
void AddScaled(float* dst, const float* src, std::int32_t n, float k) noexcept;

/// destination = a * b
void MultiplyVectorsF32(float* destination, const float* a, const float* b, std::int32_t count) noexcept;

/// dst = float(src) * k
void IntToFloatScaled(float* dst, const std::int32_t* src, std::int32_t n, float k) noexcept;

/// destination = a * first + b * second
void MixTwoScaled(float* destination, const float* first, float a, const float* second, float b,
                  std::int32_t count) noexcept;

/// Brings every value into [low, high]; `low` wins if it exceeds `high`. A NaN becomes `low`.
void ClampFloats(float* values, std::int32_t count, float low, float high) noexcept;

/// The matrix of a stereo pair's pan: out1 = in1 * a + in2 * b and out2 = in1 * c + in2 * d.
template <typename T>
struct PanMatrix
{
    T a;
    T b;
    T c;
    T d;
};

/// What StereoMatrixPan() multiplies a pair by.
template <typename T>
constexpr PanMatrix<T> PanMatrixOf(T gain, T pan) noexcept
{
    if (pan >= T(0))
        return {(T(1) - pan) * gain, T(0), pan * gain, gain};
    return {gain, -pan * gain, T(0), (T(1) + pan) * gain};
}

/// `outer` after `inner`.
template <typename T>
constexpr PanMatrix<T> Product(const PanMatrix<T>& outer, const PanMatrix<T>& inner) noexcept
{
    return {outer.a * inner.a + outer.b * inner.c, outer.a * inner.b + outer.b * inner.d,
            outer.c * inner.a + outer.d * inner.c, outer.c * inner.b + outer.d * inner.d};
}

/// What undoes `matrix`, whose determinant is not 0.
template <typename T>
constexpr PanMatrix<T> Inverse(const PanMatrix<T>& matrix) noexcept
{
    const T determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    return {matrix.d / determinant, -matrix.b / determinant, -matrix.c / determinant, matrix.a / determinant};
}

/// `share` (0..1) of the way from `from` to `to`.
template <typename T>
constexpr PanMatrix<T> Between(const PanMatrix<T>& from, const PanMatrix<T>& to, T share) noexcept
{
    return {from.a + (to.a - from.a) * share, from.b + (to.b - from.b) * share, from.c + (to.c - from.c) * share,
            from.d + (to.d - from.d) * share};
}

/// Pans a stereo pair. A `pan` towards +1 moves that share of the first channel into the second, one towards -1 of
/// the second into the first, so that the outputs always sum to `gain` times the sum of the inputs.
void StereoMatrixPan(float* out1, float* out2, const float* in1, const float* in2, std::int32_t frames, float gain,
                     float pan) noexcept;

/// StereoMatrixPan(), added to what the outputs hold.
void StereoMatrixPanAdd(float* out1, float* out2, const float* in1, const float* in2, std::int32_t frames, float gain,
                        float pan) noexcept;
