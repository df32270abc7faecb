#pragma once

#include "dsp/primitives/fft/stages/Complex.h"

struct FFTSpecRealF32;

// Level 0: the transform in plain scalar code, on interleaved points throughout.

namespace prim::fft
{

/// Transforms and scales the record's complex points in place, from bit-reversed order to natural order: with radix-4
/// passes, then radix-2 passes or, for the long ones, the four-step split.
template <Direction D>
void TransformScalar(const FFTSpecRealF32& spec, float* data, float* work);

/// Converts bins 1 to n - 1 as RecombinePair() does, for n of 2 or more. `src` may be `dst`.
template <Direction D>
void RecombineScalar(const float* src, float* dst, size_t n, const float* table);

} // namespace prim::fft
