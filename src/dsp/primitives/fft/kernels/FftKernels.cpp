#include "dsp/primitives/fft/FftBodies.h"
#include "dsp/primitives/fft/kernels/Passes.h"
#include "dsp/primitives/fft/kernels/WindowKernels.h"
#include "dsp/primitives/fft/setup/LevelTraits.h"
#include "dsp/primitives/fft/stages/Codelets.h"
#include "dsp/primitives/fft/stages/ScalarTransform.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{

/// Converts bins 1 to n - 1 of `src` into the sink, as RecombinePair() and RecombineMiddle() do. The sink may write
/// where `src` lies.
template <Direction D, class P, class Sink>
PRIM_INLINE void RecombineInto(const float* src, Sink sink, size_t n, const float* table)
{
    const InterleavedView<const float> source{src};
    const BlockedView<const float> factors{table};

    // The last step takes in the middle bin from both sides; what it makes of it is then overwritten.
    const fft::Point middle = fft::RecombineMiddle<D>(fft::LoadPoint(src, n / 2));
    for (size_t k = 1; k < n / 2; k += kLanes<P>)
    {
        Complex<P> low = source.Read<P>(k);
        Complex<P> high = source.ReadBackwards<P>(n - k);
        RecombinePair<D>(low, high, factors.Read<P>(k - 1));
        sink.Write(k, low);
        sink.WriteBackwards(n - k, high);
    }
    sink.WritePoint(n / 2, middle);
}

template <Direction D, class P>
void Recombine(const float* src, float* dst, size_t n, const float* table)
{
    RecombineInto<D, P>(src, InterleavedView<float>{dst}, n, table);
}

/// The inverse of a whole transform from the packed spectrum. The merged bins go to `work` with their real and
/// imaginary parts apart, where the first pass reads them without a shuffle, and the passes run in `dst`. The source
/// is read to its end before `dst` is written.
template <class P>
void MergeWhole(const float* src, float* dst, const PassTables& tables, const float* table, float* work)
{
    const size_t n = tables.n;
    const ReImView<float> merged{work, work + n};
    RecombineInto<Direction::Inverse, P>(src, merged, n, table);
    merged.WritePoint(0, fft::RecombineEnds(fft::LoadPoint(src, 0)));
    TransformWhole<Direction::Inverse, P>(ReImView<const float>{work, work + n}, InterleavedView<float>{dst}, tables,
                                          dst);
}

template <Direction D, class P>
void Whole(const float* src, float* dst, const PassTables& tables, float* work)
{
    TransformWhole<D, P>(InterleavedView<const float>{src}, InterleavedView<float>{dst}, tables,
                         ChooseArea<P>(src, dst, work));
}

template <Direction D, class P>
void Passes(float* data, const PassTables& tables, fft::Layout result, float* work)
{
    float* const area = IsAligned(data, sizeof(P)) ? data : work;
    FirstPassOnReversed<D, P>(InterleavedView<const float>{data}, area, tables.n);
    if (result == fft::Layout::Interleaved)
        LaterPasses<D, P>(area, InterleavedView<float>{data}, tables);
    else
        LaterPasses<D, P>(area, BlockedView<float>{data}, tables);
}

template <Direction D>
const float* ColumnPass(float* tile, size_t n, int radix, size_t span, const float* records)
{
    return RunPass<D, F32x4, OddTerms::AddFirst>(tile, PackedView<float>{tile}, n, radix, span, records);
}

template <class P>
void Interleave(const float* blocked, float* interleaved, size_t n)
{
    for (size_t position = 0; position < n; position += kLanes<P>)
        InterleavedView<float>{interleaved}.Write(position, BlockedView<const float>{blocked}.Read<P>(position));
}

template <Direction D, class P>
consteval fft::DirectionKernels MakeKernels()
{
    constexpr bool kForward = D == Direction::Forward;
    if constexpr (Scalar<P>)
    {
        return {.codelets = kForward ? &fft::kForwardScalarCodelets : &fft::kInverseScalarCodelets,
                .recombine = fft::RecombineScalar<D>};
    }
    else
    {
        return {.codelets = kForward ? &fft::kForwardPackedCodelets : &fft::kInversePackedCodelets,
                .recombine = Recombine<D, P>,
                .whole = Whole<D, P>,
                .passes = Passes<D, P>,
                .columnPass = ColumnPass<D>,
                .mergeWhole = kForward ? nullptr : MergeWhole<P>};
    }
}

using LevelPack = std::conditional_t<kIsReference, float, Wide<float>>;
using LevelWindows = std::conditional_t<kIsReference, ScalarWindows, PackedWindows>;

} // namespace

constinit const FftBodies kFftBodies{
    .traits = &fft::kLevelTraits[kLevel],
    .forward = MakeKernels<Direction::Forward, LevelPack>(),
    .inverse = MakeKernels<Direction::Inverse, LevelPack>(),
    .interleave = kIsReference ? nullptr : Interleave<F32x4>,
    .bartlett = LevelWindows::Bartlett,
    .blackman = LevelWindows::Blackman,
    .hann = LevelWindows::Hann,
};

} // namespace prim::PRIM_LEVEL_NAMESPACE
