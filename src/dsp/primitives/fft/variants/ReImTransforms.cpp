/*
 * Fits separate real and imaginary arrays to the shared four-lane passes by wrapping them in
 * views.
 */
#include "dsp/primitives/fft/variants/ReImTransforms.h"

#include "dsp/primitives/fft/kernels/Passes.h"

namespace prim::fft
{

// The four-lane passes need nothing beyond SSE2.
using namespace level0;

template <Direction D>
void TransformReIm(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, const PassTables& tables,
                   float* work)
{
    TransformWhole<D, F32x4>(ReImView<const float>{srcRe, srcIm}, ReImView<float>{dstRe, dstIm}, tables, work);
}

template <Direction D>
void TransformReversedReIm(float* re, float* im, const PassTables& tables, float* work)
{
    // Takes all n points into `work` before anything is written back, which is what lets the
    // transform run in place. It is given n but no tables, since the points already lie in
    // bit-reversed order.
    FirstPassOnReversed<D, F32x4>(ReImView<const float>{re, im}, work, tables.n);
    // Reads from `work` and leaves the result in the caller's two arrays.
    LaterPasses<D, F32x4>(work, ReImView<float>{re, im}, tables);
}

template void TransformReIm<Direction::Forward>(const float*, const float*, float*, float*, const PassTables&, float*);
template void TransformReIm<Direction::Inverse>(const float*, const float*, float*, float*, const PassTables&, float*);
template void TransformReversedReIm<Direction::Forward>(float*, float*, const PassTables&, float*);
template void TransformReversedReIm<Direction::Inverse>(float*, float*, const PassTables&, float*);

} // namespace prim::fft
