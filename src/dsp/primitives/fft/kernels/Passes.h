#pragma once

#include "dsp/primitives/fft/FftBodies.h"
#include "dsp/primitives/fft/kernels/PointViews.h"
#include "dsp/primitives/fft/stages/Butterflies.h"

// The pass engine of levels 1 to 4: decimation in time, a pack of butterflies at a time. A pass of some radix and span
// combines that many transforms of `span` points, which lie in the bit-reversed order of their residues.
//
// A first pass reads the caller's points through a view and leaves 4-point transforms, blocked, in an aligned area.
// The later passes run there in place, and the last one writes through a view again.

namespace prim::PRIM_LEVEL_NAMESPACE
{

using fft::OddTerms;
using fft::PassTables;

/// Where in its group the transform of a residue lies.
template <size_t kRadix>
PRIM_INLINE constexpr size_t PlaceOfResidue(size_t residue)
{
    const size_t threeBits = (residue & 1) << 2 | (residue & 2) | residue >> 2;
    return kRadix == 8 ? threeBits : threeBits / 2;
}

/// Twiddles `x`, which is in the order of the residues, with one record and replaces it with its transform.
template <Direction D, OddTerms kForm, class P, size_t kRadix>
PRIM_INLINE void TwiddledButterfly(Complex<P> (&x)[kRadix], const float* record)
{
    const PackedView<const float> twiddles{record};
#pragma GCC unroll 8
    for (size_t residue = 1; residue < kRadix; ++residue)
        x[residue] = Twiddled<D>(x[residue], twiddles.Read<P>((residue - 1) * kLanes<P>));

    if constexpr (kRadix == 4)
        Butterfly4<D>(x);
    else
        Butterfly8<D, kForm>(x, Broadcast<P>(fft::kPassRootHalf), Broadcast<P>(-fft::kPassRootHalf));
}

template <Direction D, class P, OddTerms kForm, size_t kRadix, class Sink>
void RadixPass(const float* area, Sink sink, size_t n, size_t span, const float* records)
{
    const PackedView<const float> source{area};
    for (size_t group = 0; group < n; group += kRadix * span)
    {
        const float* record = records;
        for (size_t k = group; k < group + span; k += kLanes<P>)
        {
            Complex<P> x[kRadix];
#pragma GCC unroll 8
            for (size_t residue = 0; residue < kRadix; ++residue)
                x[residue] = source.Read<P>(k + PlaceOfResidue<kRadix>(residue) * span);

            TwiddledButterfly<D, kForm>(x, record);
            record += kFloatsPerPoint * (kRadix - 1) * kLanes<P>;

#pragma GCC unroll 8
            for (size_t place = 0; place < kRadix; ++place)
                sink.Write(k + place * span, x[place]);
        }
    }
}

/// One pass over n points, which may write where it reads. Returns the end of its records.
template <Direction D, class P, OddTerms kForm, class Sink>
const float* RunPass(const float* area, Sink sink, size_t n, int radix, size_t span, const float* records)
{
    if (radix == 4)
        RadixPass<D, P, kForm, 4>(area, sink, n, span, records);
    else
        RadixPass<D, P, kForm, 8>(area, sink, n, span, records);
    return records + kFloatsPerPoint * static_cast<size_t>(radix - 1) * span;
}

/// The butterflies of a first pass for a pack of points from `position` on and the packs one, two and three strides
/// further. Lane j of each quad yields that quad of `blocks[j]`.
template <Direction D, class P, class Source>
PRIM_INLINE void FirstButterflies(Source source, size_t position, size_t stride, Complex<P> (&blocks)[4])
{
#pragma GCC unroll 4
    for (size_t i = 0; i < 4; ++i)
        blocks[i] = source.template Read<P>(position + i * stride);
    Butterfly4<D>(blocks);
    TransposeQuads(blocks);
}

/// The first pass over points in natural order, which it reads at their bit-reversed places.
template <Direction D, class P, class Source>
void FirstPassReversing(Source source, float* area, size_t n, const int32_t* indices)
{
    const BlockedView<float> sink{area};
    const size_t quarter = n / 4;
    const auto secondQuad = static_cast<std::ptrdiff_t>(kFloatsPerPoint * n / 8);
    for (size_t block = 0; block < quarter / kLanes<P>; ++block)
    {
        Complex<P> blocks[4];
        FirstButterflies<D>(source, static_cast<size_t>(indices[block]) / 2, quarter, blocks);
#pragma GCC unroll 4
        for (size_t lane = 0; lane < 4; ++lane)
            sink.Write(kQuad * block + PlaceOfResidue<4>(lane) * quarter, blocks[lane], secondQuad);
    }
}

/// The first pass over points that are in bit-reversed order. It may write where it reads.
template <Direction D, class P, class Source>
void FirstPassOnReversed(Source source, float* area, size_t n)
{
    const BlockedView<float> sink{area};
    for (size_t position = 0; position < n; position += 4 * kLanes<P>)
    {
        Complex<P> groups[4];
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i)
            groups[i] = source.template Read<P>(position + i * kLanes<P>);
        TransposeQuads(groups);

        Complex<P> x[4] = {groups[0], groups[2], groups[1], groups[3]};
        Butterfly4<D>(x);
        TransposeQuads(x);
#pragma GCC unroll 4
        for (size_t i = 0; i < 4; ++i)
            sink.Write(position + i * kLanes<P>, x[i]);
    }
}

/// The radix-4 pass of span 4 with eight lanes: it takes two groups side by side, one in each quad, and widens the
/// blocks to packs. Returns the end of its one record.
template <Direction D, class P>
const float* WideningPass(float* area, size_t n, const float* record)
{
    constexpr size_t kGroup = 16;
    const BlockedView<const float> source{area};
    const PackedView<float> sink{area};
    const BlockedView<const float> table{record};
    const Complex<P> twiddles[] = {table.Read<P>(0, 0), table.Read<P>(kQuad, 0), table.Read<P>(2 * kQuad, 0)};
    for (size_t group = 0; group < n; group += 2 * kGroup)
    {
        Complex<P> x[4];
#pragma GCC unroll 4
        for (size_t residue = 0; residue < 4; ++residue)
        {
            x[residue] = source.Read<P>(group + PlaceOfResidue<4>(residue) * kQuad, kFloatsPerPoint * kGroup);
            if (residue > 0)
                x[residue] = Twiddled<D>(x[residue], twiddles[residue - 1]);
        }
        Butterfly4<D>(x);

#pragma GCC unroll 2
        for (size_t place = 0; place < 4; place += 2)
        {
            const Complex<P>& a = x[place];
            const Complex<P>& b = x[place + 1];
            sink.Write<P>(group + place * kQuad, {Shuffle<0, 1, 2, 3, 8, 9, 10, 11>(a.re, b.re),
                                                  Shuffle<0, 1, 2, 3, 8, 9, 10, 11>(a.im, b.im)});
            sink.Write<P>(group + kGroup + place * kQuad, {Shuffle<4, 5, 6, 7, 12, 13, 14, 15>(a.re, b.re),
                                                           Shuffle<4, 5, 6, 7, 12, 13, 14, 15>(a.im, b.im)});
        }
    }
    return record + kFloatsPerPoint * 3 * kQuad;
}

/// Runs the passes that follow the first.
template <Direction D, class P, class Sink>
void LaterPasses(float* area, Sink sink, const PassTables& tables)
{
    const fft::PassSchedule& schedule = tables.schedule;
    const float* records = tables.twiddles;
    size_t span = 4;
    int pass = 0;
    if constexpr (kLanes<P> == 8)
    {
        records = WideningPass<D, P>(area, tables.n, records);
        span *= 4;
        ++pass;
    }

    for (; pass < schedule.count - 1; ++pass)
    {
        const int radix = schedule.radices[pass];
        records = RunPass<D, P, OddTerms::MultiplyFirst>(area, PackedView<float>{area}, tables.n, radix, span, records);
        span *= static_cast<size_t>(radix);
    }
    RunPass<D, P, OddTerms::MultiplyFirst>(area, sink, tables.n, schedule.radices[pass], span, records);
}

/// Eight points are too few for the passes: two 4-point transforms and one radix-2 step, without tables.
template <Direction D, class Source, class Sink>
void TransformEightPoints(Source source, Sink sink)
{
    const Complex<F32x4> low = source.template Read<F32x4>(0);
    const Complex<F32x4> high = source.template Read<F32x4>(kQuad);

    // The even points go through lane 0 and the odd ones through lane 1.
    Complex<F32x4> x[4] = {low,
                           {Shuffle<2, 3, 2, 3>(low.re), Shuffle<2, 3, 2, 3>(low.im)},
                           high,
                           {Shuffle<2, 3, 2, 3>(high.re), Shuffle<2, 3, 2, 3>(high.im)}};
    Butterfly4<D>(x);
    TransposeQuads(x);

    constexpr float kH = fft::kPassRootHalf;
    const Complex<F32x4> odd = Twiddled<D>(x[1], Complex<F32x4>{F32x4{1, kH, 0, -kH}, F32x4{0, -kH, -1, -kH}});
    sink.Write(0, x[0] + odd);
    sink.Write(kQuad, x[0] - odd);
}

/// A whole transform from natural order to natural order. The source is read to its end before the sink is written.
template <Direction D, class P, class Source, class Sink>
void TransformWhole(Source source, Sink sink, const PassTables& tables, float* area)
{
    if constexpr (kLanes<P> == 4)
    {
        if (tables.n == 8)
            return TransformEightPoints<D>(source, sink);
    }
    FirstPassReversing<D, P>(source, area, tables.n, tables.indices);
    LaterPasses<D, P>(area, sink, tables);
}

/// Where the passes run when the first one does not write where it reads: in the destination if it can be.
template <class P>
PRIM_INLINE float* ChooseArea(const float* src, float* dst, float* work)
{
    return src != dst && IsAligned(dst, sizeof(P)) ? dst : work;
}

} // namespace prim::PRIM_LEVEL_NAMESPACE
