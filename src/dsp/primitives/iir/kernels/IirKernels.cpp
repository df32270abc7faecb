#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/iir/IirBodies.h"
#include "dsp/primitives/iir/kernels/BlockKernels.h"

#include <limits>

// As in the block kernels, the grouping of every sum is deliberate. Floats round differently at the AVX level than at
// the levels below it; doubles give the same bits at all levels above the reference.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
template <class T>
constexpr bool kIsFloat = std::is_same_v<T, float>;

/// A chunk with no more samples than this for each section is not worth the block kernels.
constexpr Index kShortChunkSamplesPerSection = 4;

/// The two passes take turns after this many samples. A multiple of 8 leaves the grouping of their sums as it is.
/// Each turn costs bookkeeping, which long strides of doubles spread thin; their numerators then take 4 KB of stack
/// a signal. Floats are quick enough for the turns to cost more at longer strides.
template <class T>
constexpr Index kStride = kIsFloat<T> ? 32 : 256;

/// For y[k] = w[k] + c1 y[k-1] + d1 y[k-2].
template <class T>
LookAheadMatrix<T> UnrollRecursion(T c1, T d1) noexcept
{
    const T c2 = c1 * c1 + d1;
    const T c3 = kIsFloat<T> && kHasAvx ? c1 * c2 + d1 * c1 : (c2 + d1) * c1;
    const T c4 = c2 * d1 + c1 * c3;
    const T d2 = c1 * d1;
    const T d3 = d1 * d1 + c1 * d2;
    const T d4 = d1 * d2 + d3 * c1;
    return {
        .last = {c1, c2, c3, c4},
        .beforeLast = {d1, d2, d3, d4},
        .input = {{1, c1, c2, c3}, {0, 1, c1, c2}, {0, 0, 1, c1}},
    };
}

template <class T>
void IIRComputeTaps(const T* taps, BiquadCascade<T>& cascade) noexcept
{
    for (Index i = 0; i < cascade.numBiquads; ++i, taps += kIIRTapsPerSection)
    {
        const T scale = 1 / taps[3];
        const BiquadTaps<T> scaled{taps[0] * scale, taps[1] * scale, taps[2] * scale, taps[4] * scale, taps[5] * scale};
        cascade.sections[i].taps = scaled;
        cascade.sections[i].lookAheadMatrix = UnrollRecursion(-scaled.a1, -scaled.a2);
    }
}

/// One sample through every section, in transposed direct form II.
template <class T>
float IIRCascadeSample(float sample, BiquadCascade<T>& cascade) noexcept
{
    T x = sample;
    for (Index i = 0; i < cascade.numBiquads; ++i)
    {
        const auto [b0, b1, b2, a1, a2] = cascade.sections[i].taps;
        auto& [s0, s1] = cascade.sections[i].delayLine;
        const T y = b0 * x + s0;
        s0 = kIsFloat<T> || kIsReference ? (b1 * x + s1) - a1 * y : b1 * x + (s1 - a1 * y);
        s1 = b2 * x - a2 * y;
        x = y;
    }
    return static_cast<float>(x);
}

/// The look-ahead matrices of a section for the signals that run through it side by side.
template <int Signals, class T>
auto PackLookAheadOf(BiquadSection<T>* const* sections) noexcept
{
    if constexpr (kIsFloat<T>)
    {
        static_assert(Signals == 1);
        return sections[0]->lookAheadMatrix;
    }
    else
    {
        const LookAheadMatrix<double>* matrices[Signals];
        for (int signal = 0; signal < Signals; ++signal)
        {
            matrices[signal] = &sections[signal]->lookAheadMatrix;
        }
        return PackLookAhead<Pack<double, 2 * Signals>>(matrices);
    }
}

/// The latest two outputs of each signal, as the recursion carries them from stride to stride.
template <int Signals, class T>
auto PackOutputs(const History<T>* outputs) noexcept
{
    if constexpr (kIsFloat<T>)
    {
        return outputs[0];
    }
    else
    {
        return PackHistories<Pack<double, 2 * Signals>>(outputs);
    }
}

template <int Signals, class T, class Carried>
void UnpackOutputs(Carried latest, History<T>* outputs) noexcept
{
    if constexpr (kIsFloat<T>)
    {
        outputs[0] = latest;
    }
    else
    {
        for (int signal = 0; signal < Signals; ++signal)
        {
            outputs[signal] = HistoryOf(latest, signal);
        }
    }
}

/// Writes the first two outputs of a block, for which the delay values stand in for the samples before it, as
/// Rounded() gives them, and returns them.
template <class T, class Input, class Output, class Guard>
History<T> StartSection(const Input* x, Output* y, const BiquadSection<T>& section, Index index, Guard guard) noexcept
{
    const auto [b0, b1, b2, a1, a2] = section.taps;
    const History<T> firstInputs{Load<Input>(x), Load<Input>(x + 1)};
    const T y0 = b0 * firstInputs.beforeLast + section.delayLine.s0;
    const T carried = section.delayLine.s1 - a1 * y0;
    const T older = b1 * firstInputs.beforeLast;
    const T newer = b0 * firstInputs.last;
    const bool addsOlderFirst = kIsFloat<T> ? kHasAvx : index > 0;
    const T y1 = addsOlderFirst ? (carried + older) + newer : (carried + newer) + older;
    Store(y, Rounded<Output>(y0, guard));
    Store(y + 1, Rounded<Output>(y1, guard));
    return {y0, y1};
}

/// Runs section `index` of each signal's cascade over at least three samples of it; a `y` may be its `x`. Doubles
/// guard what they write to floats by `guard`, floats take kNoGuard.
template <int Signals, class T, class Input, class Output, class Guard>
void FilterSection(const Input* const* x, Output* const* y, Index len, BiquadCascade<T>* const* cascades, Index index,
                   Guard guard) noexcept
{
    BiquadSection<T>* sections[Signals];
    History<T> lastInputs[Signals];
    History<T> outputs[Signals];

    // The numerators of two strides at a time: the one that the recursion reads and the next. On the stack, because
    // an equalizer holds hundreds of states, and so that they all share warm memory.
    alignas(LookAheadMatrix<T>) T numerators[Signals][2][kStride<T>];
    const Index count = len - 2;
    for (int signal = 0; signal < Signals; ++signal)
    {
        sections[signal] = &cascades[signal]->sections[index];
        lastInputs[signal] = {Load<Input>(x[signal] + len - 2), Load<Input>(x[signal] + len - 1)};
        IIRBlockNumerator(x[signal], numerators[signal][0], Min(count, kStride<T>), sections[signal]->taps);
        outputs[signal] = StartSection(x[signal], y[signal], *sections[signal], index, guard);
    }

    // The next stride's numerator takes its inputs before this stride's recursion can write over them.
    const auto matrix = PackLookAheadOf<Signals>(sections);
    auto latest = PackOutputs<Signals>(outputs);
    for (Index k = 0; k < count; k += kStride<T>)
    {
        const Index slot = k / kStride<T> % 2;
        const T* w[Signals];
        Output* stride[Signals];
        for (int signal = 0; signal < Signals; ++signal)
        {
            if (const Index next = k + kStride<T>; next < count)
            {
                IIRBlockNumerator(x[signal] + next, numerators[signal][1 - slot], Min(count - next, kStride<T>),
                                  sections[signal]->taps);
            }
            w[signal] = numerators[signal][slot];
            stride[signal] = y[signal] + 2 + k;
        }
        if constexpr (kIsFloat<T>)
        {
            latest = IIRBlockRecursion(w[0], stride[0], Min(count - k, kStride<T>), matrix, latest);
        }
        else
        {
            latest = IIRBlockRecursion(w, stride, Min(count - k, kStride<T>), matrix, latest, guard);
        }
    }
    UnpackOutputs<Signals>(latest, outputs);

    for (int signal = 0; signal < Signals; ++signal)
    {
        const auto [b0, b1, b2, a1, a2] = sections[signal]->taps;
        const History<T> inputs = lastInputs[signal];
        sections[signal]->delayLine = {
            .s0 = (-a2 * outputs[signal].beforeLast - a1 * outputs[signal].last) +
                  (b2 * inputs.beforeLast + b1 * inputs.last),
            .s1 = b2 * inputs.last - a2 * outputs[signal].last,
        };
    }
}

/// Runs a chunk of each signal section by section and guards the last one's outputs by `guard`. It keeps the
/// precision of the taps between sections.
template <int Signals, class T, class Guard>
void FilterSections(const float* const* src, float* const* dst, Index len, BiquadCascade<T>* const* cascades,
                    Guard guard) noexcept
{
    const Index last = cascades[0]->numBiquads - 1;
    if (last == 0)
    {
        FilterSection<Signals>(src, dst, len, cascades, 0, guard);
        return;
    }

    // Floats pass from section to section through the caller's array.
    alignas(LookAheadMatrix<T>) T outputs[Signals][kIsFloat<T> ? 1 : kIirChunkLength];
    T* between[Signals];
    for (int signal = 0; signal < Signals; ++signal)
    {
        if constexpr (kIsFloat<T>)
        {
            between[signal] = dst[signal];
        }
        else
        {
            between[signal] = outputs[signal];
        }
    }
    FilterSection<Signals>(src, between, len, cascades, 0, kNoGuard);
    for (Index i = 1; i < last; ++i)
    {
        FilterSection<Signals>(between, between, len, cascades, i, kNoGuard);
    }
    FilterSection<Signals>(between, dst, len, cascades, last, guard);
}

/// Runs a chunk of each signal through its cascade and guards the outputs by `guard`; the cascades have one number of
/// sections.
template <int Signals, class T, class Guard>
void IIRFilterChunk(const float* const* src, float* const* dst, Index len, BiquadCascade<T>* const* cascades,
                    Guard guard) noexcept
{
    if (!kIsReference && len > kShortChunkSamplesPerSection * cascades[0]->numBiquads)
    {
        FilterSections<Signals>(src, dst, len, cascades, guard);
        return;
    }
    for (int signal = 0; signal < Signals; ++signal)
    {
        for (Index i = 0; i < len; ++i)
        {
            Store(dst[signal] + i, guard(IIRCascadeSample(Load<float>(src[signal] + i), *cascades[signal])));
        }
    }
}

template <int Signals, class T, class Guard>
void IIRFilterSignals(const float* const* src, float* const* dst, std::int32_t len, BiquadCascade<T>* const* cascades,
                      Guard guard) noexcept
{
    for (Index done = 0; done < len; done += kIirChunkLength)
    {
        const float* chunkSrc[Signals];
        float* chunkDst[Signals];
        for (int signal = 0; signal < Signals; ++signal)
        {
            chunkSrc[signal] = src[signal] + done;
            chunkDst[signal] = dst[signal] + done;
        }
        IIRFilterChunk<Signals>(chunkSrc, chunkDst, Min<Index>(len - done, kIirChunkLength), cascades, guard);
    }
}

void IIRFilterSignalF32(const float* src, float* dst, std::int32_t len, BiquadCascade<float>& cascade) noexcept
{
    BiquadCascade<float>* const cascades[] = {&cascade};
    IIRFilterSignals<1>(&src, &dst, len, cascades, kNoGuard);
}

/// Calls `filter` with the guard that adds `offset` to each output and, where `bound` is finite, holds it within it.
template <class Filter>
void WithOutputGuard(float offset, float bound, const Filter& filter) noexcept
{
    if (bound < std::numeric_limits<float>::infinity())
    {
        filter(OutputGuard<true>{.offset = offset, .bound = bound});
    }
    else
    {
        filter(OutputGuard<false>{.offset = offset});
    }
}

void IIRFilterSignalF64(const float* src, float* dst, std::int32_t len, BiquadCascade<double>& cascade, float guard,
                        float bound) noexcept
{
    BiquadCascade<double>* const cascades[] = {&cascade};
    WithOutputGuard(guard, bound,
                    [&](auto outputGuard) { IIRFilterSignals<1>(&src, &dst, len, cascades, outputGuard); });
}

/// Two doubles of a signal fill an SSE register, so only AVX has room for a second signal beside it.
constexpr int kSignalsSideBySide = kHasAvx ? 2 : 1;

template <int SideBySide>
void IIRFilterPair(const float* const* src, float* const* dst, std::int32_t len, BiquadCascade<double>* const* cascades,
                   float guard, float bound) noexcept
{
    WithOutputGuard(guard, bound, [&](auto outputGuard) {
        if constexpr (SideBySide == 2)
        {
            IIRFilterSignals<2>(src, dst, len, cascades, outputGuard);
        }
        else
        {
            for (int signal = 0; signal < 2; ++signal)
            {
                IIRFilterSignals<1>(src + signal, dst + signal, len, cascades + signal, outputGuard);
            }
        }
    });
}
} // namespace

constinit const IirBodies kIirBodies{
    .computeTapsF32 = IIRComputeTaps<float>,
    .computeTapsF64 = IIRComputeTaps<double>,
    .filterF32 = IIRFilterSignalF32,
    .filterF64 = IIRFilterSignalF64,
    .filterPairF64 = IIRFilterPair<kSignalsSideBySide>,
    .filterSampleF64 = IIRCascadeSample<double>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
