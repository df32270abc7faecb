#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>
#include <limits>

/// Cascades of second-order sections that filter 32-bit samples. The suffix F32 or F64 names the precision of the
/// taps, of the delay values and of all arithmetic.
///
///     const double taps[kIIRTapsPerSection] = {b0, b1, b2, a0, a1, a2};
///     IIRState* state = nullptr;
///     IIRBiquadInitF64(&state, taps, 1, nullptr);
///     IIRFilterF64(input, output, frames, state);
///     IIRFreeF64(state);
///
/// Every entry answers kPrimNullPointer for a missing pointer, then checks its count, and then answers
/// kPrimTagMismatch for a state of the other precision. Only the two init entries allocate. A state is used by one
/// thread at a time.
struct IIRState;

/// The first 32 bits of a state: the characters "QF02" and "QF18".
inline constexpr std::uint32_t IIRTagBiquadF32 = 0x51463032;
inline constexpr std::uint32_t IIRTagBiquadF64 = 0x51463138;

/// Taps come section after section as b0, b1, b2, a0, a1, a2, for
/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
inline constexpr std::int32_t kIIRTapsPerSection = 6;

/// Creates a state. `delayValues` holds the two values of the transposed direct form II for each section, or is null
/// for silence. If an a0 or a b0 is zero, the result is kPrimDivisionByZero and `*ppState` becomes null; the other
/// failures (kPrimBadSectionCount, kPrimNoMemory) leave `*ppState` alone.
PrimStatus IIRBiquadInitF32(IIRState** ppState, const float* taps, std::int32_t numBiquads,
                            const float* delayValues) noexcept;
PrimStatus IIRBiquadInitF64(IIRState** ppState, const double* taps, std::int32_t numBiquads,
                            const double* delayValues) noexcept;

/// Replaces the taps of every section and keeps the delay values, so a filter can glide; cheap enough to be called
/// for each sample. If an a0 or a b0 is zero, the result is kPrimDivisionByZero and nothing changes.
PrimStatus IIRSetTapsF32(const float* taps, IIRState* state) noexcept;
PrimStatus IIRSetTapsF64(const double* taps, IIRState* state) noexcept;

/// Sets the delay values of a state of either precision to silence, and keeps its taps.
PrimStatus IIRClearDelay(IIRState* state) noexcept;

/// Copies the delay values of a state of either precision into `delayValues`, two for each section as init takes them.
PrimStatus IIRGetDelay(const IIRState* state, double* delayValues) noexcept;

/// Replaces the delay values of a state of either precision, and keeps its taps; 32-bit states round them.
PrimStatus IIRSetDelay(const double* delayValues, IIRState* state) noexcept;

/// Filters the next `len` samples of the signal; `dst` may be `src`. Above processor level 0 the last bits of the
/// result depend on how the signal is cut into calls.
PrimStatus IIRFilterF32(const float* src, float* dst, std::int32_t len, IIRState* state) noexcept;

/// No bound on the outputs of IIRFilterF64().
inline constexpr float kIIRUnbounded = std::numeric_limits<float>::infinity();

/// The same, and then adds `guard` to each output as a float, such as kDenormalGuard (dsp/primitives/DenormalGuard.h),
/// as a pass over `dst` would, though in no time; and holds the sum within -`bound`..`bound`, one beyond it, an
/// infinity too, at the nearer end and a NaN at -`bound`. The default guard -0 leaves every output as it is, even a -0;
/// a `bound` that is not finite, as the default, holds none, and lets infinities and NaNs through. `bound` is
/// positive.
PrimStatus IIRFilterF64(const float* src, float* dst, std::int32_t len, IIRState* state, float guard = -0.0f,
                        float bound = kIIRUnbounded) noexcept;

/// Gives the same as IIRFilterF64() for `src[i]`, `dst[i]` and `states[i]` with i = 0 and 1; at the AVX level it
/// takes about two thirds of the time of two calls. This suits the channels of a stereo signal. An array of one signal
/// must not overlap an array of the other, though `dst[i]` may be `src[i]`. Two states with different numbers of
/// sections, or one state given twice, are filtered one after the other.
PrimStatus IIRFilterPairF64(const float* const src[2], float* const dst[2], std::int32_t len, IIRState* const states[2],
                            float guard = -0.0f, float bound = kIIRUnbounded) noexcept;

/// Gives the same as IIRFilterF64() for one sample.
PrimStatus IIRFilterSampleF64(float x, float* out, IIRState* state) noexcept;

PrimStatus IIRFreeF32(IIRState* state) noexcept;
PrimStatus IIRFreeF64(IIRState* state) noexcept;

/// The free entry of a third kind of state, which no entry creates: it refuses every state and frees nothing.
PrimStatus IIRFreeF64Alt(IIRState* state) noexcept;
