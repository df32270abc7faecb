#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

// Operations on whole arrays, each run by the code of the processor level in force (PrimCpuLevel.h).
//
// - A null pointer gives kPrimNullPointer, else a `len` below 1 gives kPrimBadSize; nothing is written then.
// - Arrays need no alignment. An output may be the very same array as an input, but must not overlap one at an
//   offset, unless noted.
// - Every level gives the same bits, unless noted.
// - None allocates, locks or keeps state: they may run on any thread, the audio thread included.

// Clearing, filling and copying. Bit patterns pass unchanged.

PrimStatus VecZeroF32(float* dst, std::int32_t len) noexcept;
PrimStatus VecZeroF64(double* dst, std::int32_t len) noexcept;
PrimStatus VecSetF32(float value, float* dst, std::int32_t len) noexcept;
PrimStatus VecSetF64(double value, double* dst, std::int32_t len) noexcept;
PrimStatus VecCopyF32(const float* src, float* dst, std::int32_t len) noexcept;
PrimStatus VecCopyF64(const double* src, double* dst, std::int32_t len) noexcept;

/// Copies between ranges that may overlap in any way.
PrimStatus VecMoveF32(const float* src, float* dst, std::int32_t len) noexcept;

/// Copies in reverse order. The arrays must be distinct.
PrimStatus VecFlipF32(const float* src, float* dst, std::int32_t len) noexcept;
PrimStatus VecFlipF32InPlace(float* srcDst, std::int32_t len) noexcept;

// Arithmetic. Every operation is rounded on its own; none is fused.

/// dst = src + value. Adding a zero of either sign copies the bits.
PrimStatus VecAddConstF32(const float* src, float value, float* dst, std::int32_t len) noexcept;
PrimStatus VecAddConstF32InPlace(float value, float* srcDst, std::int32_t len) noexcept;

/// dst = src brought within -bound..bound, + value; a NaN or an infinity counts as 0. `bound` is positive and finite.
PrimStatus VecBoundAddConstF32(const float* src, float bound, float value, float* dst, std::int32_t len) noexcept;

PrimStatus VecAddF32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept;
PrimStatus VecAddF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept;

/// dst = src2 - src1: the second array minus the first.
PrimStatus VecSubF32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept;

/// srcDst -= src.
PrimStatus VecSubF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept;

/// srcDst *= value. A value of 1 touches nothing; a zero of either sign writes +0, even over NaN and infinity.
PrimStatus VecMulConstF32InPlace(float value, float* srcDst, std::int32_t len) noexcept;

/// srcDst = (srcDst + add) * scale, with the results of VecAddConstF32InPlace() and then VecMulConstF32InPlace() in
/// one pass, shortcuts included.
PrimStatus VecAddMulConstF32InPlace(float add, float scale, float* srcDst, std::int32_t len) noexcept;

/// srcDst += src1 * src2, element by element from index 0 upwards, however the arrays overlap.
PrimStatus VecAddProductF32(const float* src1, const float* src2, float* srcDst, std::int32_t len) noexcept;

PrimStatus VecSqrF32(const float* src, float* dst, std::int32_t len) noexcept;
PrimStatus VecSqrF32InPlace(float* srcDst, std::int32_t len) noexcept;

/// Clears the sign bits.
PrimStatus VecAbsF32(const float* src, float* dst, std::int32_t len) noexcept;
PrimStatus VecAbsF32InPlace(float* srcDst, std::int32_t len) noexcept;

/// Splits `len` frames of interleaved stereo 16-bit integers into `dst0` and `dst1`, each value times `scale` in single
/// precision. With `swapBytes`, the two bytes of each integer come the other way round, as in a big-endian file.
PrimStatus VecDeinterleaveStereoS16ToF32(const std::int16_t* src, float* dst0, float* dst1, std::int32_t len,
                                         float scale, bool swapBytes) noexcept;

/// Converts without scaling.
PrimStatus VecConvertS16ToF32(const std::int16_t* src, float* dst, std::int32_t len) noexcept;
PrimStatus VecConvertS32ToF32(const std::int32_t* src, float* dst, std::int32_t len) noexcept;

/// dst = src * scale, with the results of VecConvertS32ToF32() and then VecMulConstF32InPlace() in one pass, shortcuts
/// included.
PrimStatus VecConvertScaleS32ToF32(const std::int32_t* src, float scale, float* dst, std::int32_t len) noexcept;

// Extremes. What NaN elements do to the result, and which of +0 and -0 wins, depends on level and alignment.

PrimStatus VecMinMaxF32(const float* src, std::int32_t len, float* pMin, float* pMax) noexcept;
PrimStatus VecMaxF32(const float* src, std::int32_t len, float* pMax) noexcept;
PrimStatus VecMinF32(const float* src, std::int32_t len, float* pMin) noexcept;

/// Also finds the first position of the extreme, unless `pIndex` is null.
PrimStatus VecMaxIndexF32(const float* src, std::int32_t len, float* pMax, std::int32_t* pIndex) noexcept;
PrimStatus VecMinIndexF32(const float* src, std::int32_t len, float* pMin, std::int32_t* pIndex) noexcept;

/// The sum of src1 * src2 in single precision. Its last bits depend on level and alignment.
PrimStatus VecDotProductF32(const float* src1, const float* src2, std::int32_t len, float* pResult) noexcept;

// Limits

/// Replaces the elements of `srcDst` that are less than those of `src`. A NaN on either side changes nothing.
PrimStatus VecMaxEveryF32InPlace(const float* src, float* srcDst, std::int32_t len) noexcept;

/// Raises the elements below `level` to it. A NaN stays at processor level 0 and becomes `level` at the others.
PrimStatus VecClampBelowF32InPlace(float* srcDst, std::int32_t len, float level) noexcept;
PrimStatus VecClampBelowF64InPlace(double* srcDst, std::int32_t len, double level) noexcept;

/// Lowers the elements above `level` to it; NaNs fare as in VecClampBelowF64InPlace().
PrimStatus VecClampAboveF64InPlace(double* srcDst, std::int32_t len, double level) noexcept;

/// Clamps from below to `low`, then from above to `high`.
void VecClampRangeF64InPlace(double* samples, std::int32_t len, double low, double high) noexcept;

/// Where a delay line is read between its samples: each `(src[i] + first) + second`, held between 0 and `end`, which
/// also a NaN gives, split into its whole part and its fraction. The same at every level. `end` must be below 2^31.
PrimStatus VecSplitPositionsF64(const double* src, std::int32_t len, double first, double second, double end,
                                std::int32_t* wholes, double* fractions) noexcept;

// Complex values, stored as (real, imaginary) pairs of floats. `len` counts pairs.

PrimStatus VecMulC32(const float* src1, const float* src2, float* dst, std::int32_t len) noexcept;

/// Level 0 computes in double precision. The others are within 5 ulp, and square in single precision, so that
/// magnitudes from 2^64 give infinity and those below 2^-63 lose precision.
PrimStatus VecMagnitudeC32(const float* src, float* dst, std::int32_t len) noexcept;

/// Radians in [-pi, pi]. Level 0 is atan2. The others are within 1e-6 of it, give +0 for a zero of any signs, and
/// clear the thread's invalid-operation and underflow flags. They work on groups of four values from the first one
/// on, and a value's phase may depend on the others of its group: a part of an array that starts at a multiple of
/// four, and ends at one or at the array's end, gets the bits that the whole array would.
PrimStatus VecPhaseC32(const float* src, float* dst, std::int32_t len) noexcept;
