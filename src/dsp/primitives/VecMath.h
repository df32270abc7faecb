#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

/// Transcendental functions of whole arrays.
///
/// Arrays need no alignment, and an output may be the very array of an input. kPrimNullPointer and kPrimBadSize
/// (`len` below 1) mean that nothing was written. Otherwise every element is written, and a positive status tells of
/// the last element that was out of the ordinary. A NaN argument gives a NaN and is not reported.
///
/// The results do not depend on the caller's rounding or flush-to-zero mode, which is back in force on return. At
/// processor level 0 the entries of lower accuracy run their accurate counterparts. "ulp" is a unit in the last place.

/// Within 1 ulp for every finite argument. An infinity gives NaNs and kPrimDomainError.
PrimStatus VecSinCosF32(const float* src, float* dstSin, float* dstCos, std::int32_t len) noexcept;

/// The same with an absolute error of up to 1.4e-5.
PrimStatus VecSinCosF32Fast(const float* src, float* dstSin, float* dstCos, std::int32_t len) noexcept;

/// Within about half an ulp. An infinity gives NaNs and kPrimDomainError.
PrimStatus VecSinCosF64(const double* src, double* dstSin, double* dstCos, std::int32_t len) noexcept;

/// The same with an absolute error of up to 2e-11. Above level 0 it computes in the caller's floating-point mode and
/// checks `len` before the pointers.
PrimStatus VecSinCosF64LA(const double* src, double* dstSin, double* dstCos, std::int32_t len) noexcept;

/// The decimal logarithm within 1 ulp. Zero gives minus infinity and kPrimPole, a negative number a NaN and
/// kPrimDomainError.
PrimStatus VecLog10F32(const float* src, float* dst, std::int32_t len) noexcept;

/// The same with an absolute error below 1.4e-5.
PrimStatus VecLog10F32Fast(const float* src, float* dst, std::int32_t len) noexcept;

/// The natural logarithm within about half an ulp, with the statuses of VecLog10F32().
PrimStatus VecLnF32(const float* src, float* dst, std::int32_t len) noexcept;

/// The same with an error of about 2e-5.
PrimStatus VecLnF32Fast(const float* src, float* dst, std::int32_t len) noexcept;

/// e^x within about half an ulp. A finite argument whose result is infinite gives kPrimOverflow; one whose result is
/// subnormal or zero gives kPrimUnderflow.
PrimStatus VecExpF32(const float* src, float* dst, std::int32_t len) noexcept;

/// The same with a relative error of about 1.8e-4.
PrimStatus VecExpF32Fast(const float* src, float* dst, std::int32_t len) noexcept;

/// Within about 1 ulp, and correctly rounded from level 3 on. A negative number gives a NaN and kPrimDomainError.
PrimStatus VecSqrtF32(const float* src, float* dst, std::int32_t len) noexcept;

/// The same with about 12 correct bits.
PrimStatus VecSqrtF32Fast(const float* src, float* dst, std::int32_t len) noexcept;

/// x[i]^y[i] within 0.6 ulp, or 3.3 ulp where a base near 1 gives a huge or tiny result. Special values follow
/// IEEE 754. Zero to a negative power, and a negative base to a power that is no integer, give kPrimDomainError;
/// overflow and underflow are not reported.
PrimStatus VecPowF32(const float* x, const float* y, float* dst, std::int32_t len) noexcept;

/// Another name for VecPowF32().
PrimStatus VecPowF32Alt(const float* x, const float* y, float* dst, std::int32_t len) noexcept;

/// VecPowF32() with one exponent for all elements. The exponent 2 is a plain multiplication.
PrimStatus VecPowConstF32(const float* src, float exponent, float* dst, std::int32_t len) noexcept;

/// The same; above level 0 the exponents 3 and 4 are plain multiplications too, within 2 ulp.
PrimStatus VecPowConstF32Ex(const float* src, float exponent, float* dst, std::int32_t len) noexcept;

/// Called by the sine, cosine and power entries for each element that has no defined result. For kPrimDomainError it
/// raises the invalid-operation exception of the floating-point unit. The other arguments say where it happened, for
/// whoever stops here in a debugger.
void VecMathErrorHook(PrimStatus code, std::int32_t index, const void* src1, const void* src2, const void* dst1,
                      const void* dst2, const char* name) noexcept;
