/*
 * Runs the loops of the four-lane routines in two ways. The two that boil an array down to one
 * number go through Reduce(), which keeps running values in several lanes and merges them at the
 * end. The others hand a lambda for one element or pack to TransformBy() or Walk(), so one formula
 * serves both the packs and the single elements. No state outlives a call.
 */
#include "dsp/primitives/SimdRoutines.h"

#include "dsp/primitives/simd/Walk.h"

using namespace prim::level0;

namespace
{
constexpr int kWidth = kLanes<F32x4>;

/// Combines an array in four accumulators of four lanes: a head of single elements up to a pack boundary, blocks of
/// 16, blocks of 4, then single elements again. `step(running, x)` takes packs and scalars alike, and must also serve
/// to merge two running values.
template <class Step>
float Reduce(const float* x, Index n, Step step) noexcept
{
    float singles = 0.0f;
    // Both kinds of running value start at zero, so `step` must leave a result unchanged when
    // merged with an untouched zero. An empty array thus gives 0.
    F32x4 lanes[4] = {};
    Index i = 0;
    // Min() keeps an array that ends before the boundary inside this loop. With a head of 1 and n
    // = 23, the loops take 1, 16, 4 and 2 elements.
    for (const Index head = Min(HeadLength(x, sizeof(F32x4)), n); i < head; ++i)
    {
        singles = step(singles, At(x, i));
    }
    for (; n - i >= 4 * kWidth; i += 4 * kWidth)
    {
#pragma GCC unroll 4
        // Each pack has an accumulator of its own, so no step waits for the one before it.
        for (int k = 0; k < 4; ++k)
        {
            lanes[k] = step(lanes[k], Load<F32x4>(x + i + k * kWidth));
        }
    }
    for (; n - i >= kWidth; i += kWidth)
    {
        lanes[0] = step(lanes[0], Load<F32x4>(x + i));
    }
    for (; i < n; ++i)
    {
        singles = step(singles, At(x, i));
    }

    const F32x4 merged = step(step(lanes[0], lanes[1]), step(lanes[2], lanes[3]));
    // The order of the merges settles the last bits of a sum, so regrouping them changes results.
    return step(step(step(merged[0], merged[2]), step(merged[1], merged[3])), singles);
}

template <bool Accumulate>
void StereoMatrix(float* out1, float* out2, const float* in1, const float* in2, Index frames, float a, float b, float c,
                  float d) noexcept
{
    // Only `out1` sets the head; the other arrays may be aligned differently.
    Walk<kWidth>(HeadLength(out1, sizeof(F32x4)), frames, [=](auto width, Index i) {
        // Both inputs are read before either store, so an output may be an input, even crosswise.
        // Inputs 1 and 0.5 with a = b = c = 0.5 and d = -0.5 give 0.75 and 0.25.
        const auto x1 = width.Read(in1 + i);
        const auto x2 = width.Read(in2 + i);
        const auto y1 = x1 * a + x2 * b;
        const auto y2 = x1 * c + x2 * d;
        Store(out1 + i, Accumulate ? width.Read(out1 + i) + y1 : y1);
        Store(out2 + i, Accumulate ? width.Read(out2 + i) + y2 : y2);
    });
}
} // namespace

// Merging takes Abs() of a running peak too, which changes nothing, as a peak is never negative.
void SimdMaxAbs(const float* x, std::uint32_t n, float* out) noexcept
{
    *out = Reduce(x, n, [](auto peak, auto sample) { return Max(Abs(sample), peak); });
}

void SimdSum(const float* x, std::uint32_t n, float* out) noexcept
{
    *out = Reduce(x, n, [](auto sum, auto sample) { return sum + sample; });
}

void SimdClamp(float* x, std::uint32_t n, float lo, float hi) noexcept
{
    // The upper bound comes last and so wins if the bounds are crossed: with lo = 2 and hi = 1, a
    // sample of 0 goes to 2 and then to 1.
    const auto clamp = [=]<class P>(P sample) { return Min(Max(sample, Broadcast<P>(lo)), Broadcast<P>(hi)); };
    TransformBy<kWidth>(x, n, clamp, x);
}

void SimdScale(float* x, std::uint32_t n, float k) noexcept
{
    SimdScaleCopy(x, x, n, k);
}

void SimdScaleCopy(float* dst, const float* src, std::uint32_t n, float k) noexcept
{
    TransformBy<kWidth>(
        dst, n, [k](auto x) { return x * k; }, src);
}

void SimdMulAddScaled(float* dst, const float* src, std::uint32_t n, float k) noexcept
{
    // `dst` is also the first input, which makes `sum` the value held before the store.
    TransformBy<kWidth>(
        dst, n, [k](auto sum, auto x) { return sum + x * k; }, dst, src);
}

void SimdMul(float* dst, const float* a, const float* b, std::uint32_t n) noexcept
{
    TransformBy<kWidth>(
        dst, n, [](auto x, auto y) { return x * y; }, a, b);
}

void SimdMix(float* dst, const float* a, float ga, const float* b, float gb, std::uint32_t n) noexcept
{
    TransformBy<kWidth>(
        dst, n, [ga, gb](auto x, auto y) { return x * ga + y * gb; }, a, b);
}

void SimdStereoMatrix(float* out1, float* out2, const float* in1, const float* in2, std::uint32_t frames, float a,
                      float b, float c, float d) noexcept
{
    StereoMatrix<false>(out1, out2, in1, in2, frames, a, b, c, d);
}

void SimdStereoMatrixAdd(float* out1, float* out2, const float* in1, const float* in2, std::uint32_t frames, float a,
                         float b, float c, float d) noexcept
{
    StereoMatrix<true>(out1, out2, in1, in2, frames, a, b, c, d);
}
