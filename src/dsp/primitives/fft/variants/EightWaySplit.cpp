/*
 * Transforms eight interleaved columns into panels and joins them with one radix-8 pass, in four
 * lanes. Only the views know whether points are interleaved or in separate arrays, so each step
 * has one body for both layouts. Combine() needs all eight panels, so both column calls come
 * first.
 */
#include "dsp/primitives/fft/variants/EightWaySplit.h"

#include "dsp/primitives/fft/kernels/Passes.h"

namespace prim::fft
{
namespace
{

// The four-lane passes need nothing beyond SSE2.
using namespace level0;

constexpr size_t kColumns = 8;

/// Four columns travel through the first pass in the four lanes, and then go on one by one.
template <Direction D, class Source>
void TransformFourColumns(Source source, float* panels, const PassTables& tables, float* area)
{
    const size_t n = tables.n;
    for (size_t block = 0; block < n / 4; ++block)
    {
        // Half an index is a row, which starts at 8 times its number in the source: index 6 is row
        // 3, at point 24. The step of n / 4 rows is 2n points.
        const size_t row = static_cast<size_t>(tables.indices[block]) / 2;
        Complex<F32x4> blocks[kQuad];
        FirstButterflies<D>(source, kColumns * row, kColumns * n / 4, blocks);
        for (size_t column = 0; column < kQuad; ++column)
            PackedView<float>{area}.Write(column * n + kQuad * block, blocks[column]);
    }

    // The first pass is complete, so this call no longer reads the source and the panels may
    // overwrite it.
    for (size_t column = 0; column < kQuad; ++column)
    {
        const size_t offset = kFloatsPerPoint * column * n;
        LaterPasses<D, F32x4>(area + offset, BlockedView<float>{panels + offset}, tables);
    }
}

/// Unlike the transforms of a pass, the panels lie in the order of their residues.
template <Direction D, class Sink>
void CombinePanels(const float* panels, Sink sink, size_t n, size_t count, const float* records)
{
    for (size_t k = 0; k < count; k += kQuad)
    {
        Complex<F32x4> x[kColumns];
#pragma GCC unroll 8
        for (size_t column = 0; column < kColumns; ++column)
            x[column] = PackedView<const float>{panels}.Read<F32x4>(column * n + k);

        // Residue 0 has no twiddle, so each k takes 7 points of the records: k = 8 starts at float
        // 2 * 7 * 8 = 112.
        TwiddledButterfly<D, OddTerms::MultiplyFirst>(x, records + kFloatsPerPoint * (kColumns - 1) * k);

#pragma GCC unroll 8
        // All eight residues of these k are already read, so `sink` may write over the panels.
        for (size_t place = 0; place < kColumns; ++place)
            sink.Write(place * n + k, x[place]);
    }
}

} // namespace

template <Direction D>
void EightWaySplit<D>::TransformColumns(const float* src, float* panels, const PassTables& tables, float* work)
{
    TransformFourColumns<D>(InterleavedView<const float>{src}, panels, tables, ChooseArea<F32x4>(src, panels, work));
}

template <Direction D>
void EightWaySplit<D>::TransformColumnsReIm(const float* srcRe, const float* srcIm, float* panels,
                                            const PassTables& tables)
{
    // The panels are aligned and apart from the sources, so the first pass can write straight into
    // them.
    TransformFourColumns<D>(ReImView<const float>{srcRe, srcIm}, panels, tables, panels);
}

template <Direction D>
void EightWaySplit<D>::Combine(const float* panels, float* dst, size_t n, size_t count, const float* records)
{
    CombinePanels<D>(panels, InterleavedView<float>{dst}, n, count, records);
}

template <Direction D>
void EightWaySplit<D>::CombineReIm(const float* panels, float* dstRe, float* dstIm, size_t n, size_t count,
                                   const float* records)
{
    CombinePanels<D>(panels, ReImView<float>{dstRe, dstIm}, n, count, records);
}

template struct EightWaySplit<Direction::Forward>;
template struct EightWaySplit<Direction::Inverse>;

} // namespace prim::fft
