#pragma once

#include "dsp/primitives/iir/IIRState.h"
#include "dsp/primitives/simd/Walk.h"

/// The two passes that run one section over a block in direct form I:
///
///     numerator   w[k]   = b2 x[k] + b1 x[k+1] + b0 x[k+2]
///     recursion   y[k+2] = w[k] - a1 y[k+1] - a2 y[k]        for k = 0 to len - 1
///
/// The grouping of every sum is deliberate: it fixes the bits of the output, whatever the width of the packs.
namespace prim::PRIM_LEVEL_NAMESPACE
{
/// The latest two values of a signal.
template <class T>
struct History
{
    T beforeLast;
    T last;
};

template <class T, int Lanes, class Sample>
PRIM_INLINE Pack<T, Lanes> ReadAs(Width<Lanes> width, const Sample* samples) noexcept
{
    return Convert<T>(width.Read(samples));
}

template <class T, class Sample>
PRIM_INLINE void IIRBlockNumerator(const Sample* x, T* w, Index len, BiquadTaps<T> taps) noexcept
{
    // Doubles add the newer two products first, in all whole groups of eight outputs.
    const Index regrouped = std::is_same_v<T, double> ? len / 8 * 8 : 0;
    for (Index k = 0; k < regrouped; k += kLanes<Wide<T>>)
    {
        const Width<kLanes<Wide<T>>> width;
        const auto newer = taps.b0 * ReadAs<T>(width, x + k + 2) + taps.b1 * ReadAs<T>(width, x + k + 1);
        Store(w + k, taps.b2 * ReadAs<T>(width, x + k) + newer);
    }

    x += regrouped;
    w += regrouped;
    Walk<kLanes<Wide<T>>>(0, len - regrouped, [=](auto width, Index k) {
        const auto older = taps.b2 * ReadAs<T>(width, x + k) + taps.b1 * ReadAs<T>(width, x + k + 1);
        Store(w + k, older + taps.b0 * ReadAs<T>(width, x + k + 2));
    });
}

/// Continues from the outputs in `history`, writes `len` more to `y` and returns the last two.
PRIM_INLINE History<float> IIRBlockRecursion(const float* w, float* y, Index len, const LookAheadMatrix<float>& matrix,
                                             History<float> history) noexcept
{
    const auto last = Load<F32x4>(matrix.last);
    const auto beforeLast = Load<F32x4>(matrix.beforeLast);
    const auto input0 = Load<F32x4>(matrix.input[0]);
    const auto input1 = Load<F32x4>(matrix.input[1]);
    const auto input2 = Load<F32x4>(matrix.input[2]);

    Index k = 0;
    F32x4 outputs{0.0f, 0.0f, history.beforeLast, history.last};
    for (; k + 4 <= len; k += 4)
    {
        const F32x4 newest = And(Load<F32x4>(w + k), S32x4{0, 0, 0, -1});
        const F32x4 inputs = (w[k] * input0 + w[k + 1] * input1) + (w[k + 2] * input2 + newest);
        outputs = (Shuffle<2, 2, 2, 2>(outputs) * beforeLast + Shuffle<3, 3, 3, 3>(outputs) * last) + inputs;
        Store(y + k, outputs);
    }

    history = {outputs[2], outputs[3]};
    for (; k < len; ++k)
    {
        history = {history.last, (w[k] + beforeLast[0] * history.beforeLast) + last[0] * history.last};
        Store(y + k, history.last);
    }
    return history;
}

/// The same for doubles. The last section of a cascade rounds its outputs to floats as it writes them.
template <class Sample>
PRIM_INLINE History<double> IIRBlockRecursion(const double* w, Sample* y, Index len,
                                              const LookAheadMatrix<double>& matrix, History<double> history) noexcept
{
    // A step makes a near pair of outputs and a far one; only the far pair feeds the next step.
    const auto lastNear = Load<F64x2>(matrix.last);
    const auto lastFar = Load<F64x2>(matrix.last + 2);
    const auto beforeLastNear = Load<F64x2>(matrix.beforeLast);
    const auto beforeLastFar = Load<F64x2>(matrix.beforeLast + 2);
    const auto input0Near = Load<F64x2>(matrix.input[0]);
    const auto input0Far = Load<F64x2>(matrix.input[0] + 2);
    const auto input1Far = Load<F64x2>(matrix.input[1] + 2);
    const auto input2Far = Load<F64x2>(matrix.input[2] + 2);

    Index k = 0;
    F64x2 farPair{history.beforeLast, history.last};
    for (; k + 4 <= len; k += 4)
    {
        // Adding -0 changes nothing, not even a zero.
        const F64x2 nearInputs = w[k] * input0Near + F64x2{-0.0, w[k + 1]};
        const F64x2 farInputs =
            (w[k + 1] * input1Far + w[k] * input0Far) + (w[k + 2] * input2Far + F64x2{-0.0, w[k + 3]});
        const F64x2 beforeLast = Shuffle<0, 0>(farPair);
        const F64x2 last = Shuffle<1, 1>(farPair);
        const F64x2 nearPair = (lastNear * last + beforeLastNear * beforeLast) + nearInputs;
        farPair = (beforeLastFar * beforeLast + lastFar * last) + farInputs;
        Store(y + k, Convert<Sample>(nearPair));
        Store(y + k + 2, Convert<Sample>(farPair));
    }

    history = {farPair[0], farPair[1]};
    for (; k < len; ++k)
    {
        history = {history.last, (lastNear[0] * history.last + w[k]) + beforeLastNear[0] * history.beforeLast};
        Store(y + k, static_cast<Sample>(history.last));
    }
    return history;
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
