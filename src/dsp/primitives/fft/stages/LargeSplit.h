#pragma once

#include "dsp/primitives/fft/stages/Complex.h"

struct FFTSpecRealF32;

namespace prim::fft
{

/// Levels 1 to 4: transforms and scales the record's complex points in place, from bit-reversed order to natural order.
///
/// Points too many for the direct passes are taken as the rows of a matrix. Each row is itself in bit-reversed order
/// and is transformed on its own; then passes across the rows finish the transform, a few columns at a time in `work`.
void TransformReversed(Direction direction, const FFTSpecRealF32& spec, float* data, float* work);

} // namespace prim::fft
