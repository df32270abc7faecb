#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/iir/IirBodies.h"
#include "dsp/primitives/iir/kernels/BlockKernels.h"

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
constexpr Index kStride = 32;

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

/// Runs one section over at least three samples; `y` may be `x`.
template <class T, class Input, class Output>
void FilterSection(const Input* x, Output* y, Index len, BiquadCascade<T>& cascade, Index index) noexcept
{
    BiquadSection<T>& section = cascade.sections[index];
    const auto [b0, b1, b2, a1, a2] = section.taps;
    const History<T> firstInputs{Load<Input>(x), Load<Input>(x + 1)};
    const History<T> inputs{Load<Input>(x + len - 2), Load<Input>(x + len - 1)};

    // On the stack, because an equalizer holds hundreds of states, and so that they all share warm memory.
    alignas(LookAheadMatrix<T>) T numerator[kIirChunkLength];
    const Index count = len - 2;
    IIRBlockNumerator(x, numerator, Min(count, kStride), section.taps);

    // The delay values stand in for the samples before the block.
    const T y0 = b0 * firstInputs.beforeLast + section.delayLine.s0;
    const T carried = section.delayLine.s1 - a1 * y0;
    const T older = b1 * firstInputs.beforeLast;
    const T newer = b0 * firstInputs.last;
    const bool addsOlderFirst = kIsFloat<T> ? kHasAvx : index > 0;
    const T y1 = addsOlderFirst ? (carried + older) + newer : (carried + newer) + older;
    Store(y, static_cast<Output>(y0));
    Store(y + 1, static_cast<Output>(y1));

    // The recursion waits for its own results most of the time, so the next stride's numerator comes almost free.
    History<T> outputs{y0, y1};
    for (Index k = 0; k < count; k += kStride)
    {
        if (const Index next = k + kStride; next < count)
        {
            IIRBlockNumerator(x + next, numerator + next, Min(count - next, kStride), section.taps);
        }
        outputs =
            IIRBlockRecursion(numerator + k, y + 2 + k, Min(count - k, kStride), section.lookAheadMatrix, outputs);
    }
    section.delayLine = {
        .s0 = (-a2 * outputs.beforeLast - a1 * outputs.last) + (b2 * inputs.beforeLast + b1 * inputs.last),
        .s1 = b2 * inputs.last - a2 * outputs.last,
    };
}

/// Runs a chunk section by section. It keeps the precision of the taps between sections.
template <class T>
void FilterSections(const float* src, float* dst, Index len, BiquadCascade<T>& cascade) noexcept
{
    const Index last = cascade.numBiquads - 1;
    if (last == 0)
    {
        FilterSection(src, dst, len, cascade, 0);
        return;
    }

    // Floats pass from section to section through the caller's array.
    alignas(LookAheadMatrix<T>) T outputs[kIsFloat<T> ? 1 : kIirChunkLength];
    T* between = outputs;
    if constexpr (kIsFloat<T>)
    {
        between = dst;
    }
    FilterSection(src, between, len, cascade, 0);
    for (Index i = 1; i < last; ++i)
    {
        FilterSection(between, between, len, cascade, i);
    }
    FilterSection(between, dst, len, cascade, last);
}

template <class T>
void IIRFilterChunk(const float* src, float* dst, Index len, BiquadCascade<T>& cascade) noexcept
{
    if (!kIsReference && len > kShortChunkSamplesPerSection * cascade.numBiquads)
    {
        FilterSections(src, dst, len, cascade);
        return;
    }
    for (Index i = 0; i < len; ++i)
    {
        Store(dst + i, IIRCascadeSample(Load<float>(src + i), cascade));
    }
}

template <class T>
void IIRFilter(const float* src, float* dst, std::int32_t len, BiquadCascade<T>& cascade) noexcept
{
    for (Index done = 0; done < len; done += kIirChunkLength)
    {
        IIRFilterChunk(src + done, dst + done, Min<Index>(len - done, kIirChunkLength), cascade);
    }
}
} // namespace

constinit const IirBodies kIirBodies{
    .computeTapsF32 = IIRComputeTaps<float>,
    .computeTapsF64 = IIRComputeTaps<double>,
    .filterF32 = IIRFilter<float>,
    .filterF64 = IIRFilter<double>,
    .filterSampleF64 = IIRCascadeSample<double>,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
