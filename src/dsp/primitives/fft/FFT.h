#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

// The real Fourier transform of N = 2^order floats, in place.
//
// The forward transform is X[k] = sum of x[n] exp(-2 pi i kn / N). It leaves the packed spectrum
//
//     X[0], X[N/2], Re X[1], Im X[1], ... Re X[N/2 - 1], Im X[N/2 - 1]
//
// which is also what the inverse takes. Unscaled, the inverse of a forward transform gives N times the samples.
// Data needs no alignment beyond that of a float. The processor levels agree up to rounding.

/// The tables of one order and scaling. Transforms only read them, so any number of threads may share a record, each
/// with a work buffer of its own.
struct FFTSpecRealF32;

inline constexpr std::int32_t kFFTMaxOrder = 27;

/// Which results are scaled. With any but the last, the inverse of a forward transform gives the samples back.
enum FFTScaling : std::int32_t
{
    FFTScaleForward = 1, ///< the forward result by 1 / N
    FFTScaleInverse = 2, ///< the inverse result by 1 / N
    FFTScaleSqrt = 4,    ///< both by 1 / sqrt(N)
    FFTScaleNone = 8,
};

/// Allocates and fills a record for an order of 0 to kFFTMaxOrder. `flag` is an FFTScaling; `hint` has no effect.
/// Fails with kPrimNullPointer, kPrimBadFftOrder, kPrimBadFftFlag or kPrimNoMemory and then leaves `*spec` as it was.
PrimStatus FFTInitRealF32(FFTSpecRealF32** spec, std::int32_t order, std::int32_t flag, std::int32_t hint) noexcept;

/// Releases a record. This entry and those below give kPrimTagMismatch for anything that is not one.
PrimStatus FFTFreeRealF32(FFTSpecRealF32* spec) noexcept;

/// Stores how many bytes of work buffer, at any alignment, the record's transforms need. It may be 0.
PrimStatus FFTGetBufferSizeRealF32(const FFTSpecRealF32* spec, std::int32_t* size) noexcept;

/// Turns N samples into their packed spectrum. Given a `buffer`, nothing is allocated; given null, a temporary one is,
/// which can fail with kPrimNoMemory.
PrimStatus FFTForwardRealF32(float* srcDst, const FFTSpecRealF32* spec, void* buffer) noexcept;

/// Turns a packed spectrum into N samples. `buffer` is as for the forward transform.
PrimStatus FFTInverseRealF32(float* srcDst, const FFTSpecRealF32* spec, void* buffer) noexcept;

/// The same transforms from one array into another, which is the same array or does not overlap it.
PrimStatus FFTForwardRealF32(const float* src, float* dst, const FFTSpecRealF32* spec, void* buffer) noexcept;
PrimStatus FFTInverseRealF32(const float* src, float* dst, const FFTSpecRealF32* spec, void* buffer) noexcept;
