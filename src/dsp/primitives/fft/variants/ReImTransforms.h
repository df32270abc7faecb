#pragma once

#include "dsp/primitives/fft/FftBodies.h"

// Unscaled complex transforms of points whose real and imaginary parts lie in separate arrays, at any alignment.
// They run the four-lane passes, so `tables` are built with four lanes, for the schedule of any level.
// `work` is 16-byte aligned and holds 2n floats.

namespace prim::fft
{

/// From natural order to natural order, in place or not. n is 8, which needs no tables and no `work`, or more.
template <Direction D>
void TransformReIm(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const PassTables& tables,
                   float* work);

/// In place, from bit-reversed order to natural order. n is 16 or more.
template <Direction D>
void TransformReversedReIm(float* re, float* im, const PassTables& tables, float* work);

} // namespace prim::fft
