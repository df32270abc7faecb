#pragma once

#include "dsp/primitives/fft/FftBodies.h"

namespace prim::fft
{

/// The pieces of an unscaled complex transform of 8n points, seen as n rows of 8 columns.
///
/// Each column is transformed into a panel of n blocked points: one call does columns 0 to 3, and a second, with the
/// source 4 points and the destination 4 panels further on, does columns 4 to 7. A radix-8 pass across the eight
/// panels then gives the whole transform. `tables` are built for n points, 16 or more, with four lanes.
template <Direction D>
struct EightWaySplit
{
    /// `panels` may be `src`, and neither needs alignment. `work` is 16-byte aligned and holds four panels; it is
    /// touched only if `panels` is `src` or not 16-byte aligned.
    static void TransformColumns(const float* src, float* panels, const PassTables& tables, float* work);

    /// `panels` is 16-byte aligned and overlaps neither source.
    static void TransformColumnsReIm(const float* srcRe, const float* srcIm, float* panels, const PassTables& tables);

    /// Writes the bins k + qn for q = 0 to 7 and k below `count`, which is rounded up to a multiple of 4. `records` is
    /// BuildPassRecords() for radix 8, 8n points and four lanes. `panels` is 16-byte aligned; it is only read, unless
    /// it is also `dst`.
    static void Combine(const float* panels, float* dst, size_t n, size_t count, const float* records);

    static void CombineReIm(const float* panels, float* dstRe, float* dstIm, size_t n, size_t count,
                            const float* records);
};

} // namespace prim::fft
