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
#pragma GCC unroll 4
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

/// Doubles filter one signal in a pack of two lanes, or, where a pack holds four, two signals side by side: the
/// first two lanes belong to the first signal. Each signal's lanes see exactly the operations that they would see
/// alone, so two signals cost one pass and still give the bits of two.
template <class P>
inline constexpr int kSignals = kLanes<P> / 2;

/// Each signal's lane `Which` (0 or 1) in both of its lanes.
template <int Which, class P>
PRIM_INLINE P Spread(P pack) noexcept
{
    return [pack]<int... Lane>(std::integer_sequence<int, Lane...>)
    {
        return Shuffle<(Lane / 2 * 2 + Which)...>(pack);
    }
    (std::make_integer_sequence<int, kLanes<P>>{});
}

/// Each signal's second lane after -0: adding -0 changes nothing, not even a zero.
template <class P>
PRIM_INLINE P SecondAfterMinusZero(P pack) noexcept
{
    return [pack]<int... Lane>(std::integer_sequence<int, Lane...>)
    {
        return Shuffle<(Lane % 2 == 0 ? Lane : kLanes<P> + Lane)...>(Broadcast<P>(-0.0), pack);
    }
    (std::make_integer_sequence<int, kLanes<P>>{});
}

/// Two doubles of each signal, from `at[signal] + offset`.
template <class P>
PRIM_INLINE P LoadPairs(const double* const* at, Index offset) noexcept
{
    if constexpr (kSignals<P> == 1)
    {
        return Load<P>(at[0] + offset);
    }
    else
    {
        using Pair = Pack<Element<P>, 2>;
        return Join(Load<Pair>(at[0] + offset), Load<Pair>(at[1] + offset));
    }
}

/// What the last section of a cascade does to each output that it writes as a float: adds `offset`, such as the
/// denormal guard, and then, where `Holds`, holds the sum within -`bound`..`bound`, a NaN at -`bound` (Max() passes on
/// its second operand then), as a pass over the outputs would, though in no time.
template <bool Holds>
struct OutputGuard
{
    float offset = -0.0f; ///< -0 leaves every output as it is, even a -0
    float bound = 0.0f;   ///< positive and finite, where it holds

    template <class P>
    PRIM_INLINE P operator()(P rounded) const noexcept
    {
        const P moved = rounded + Broadcast<P>(offset);
        if constexpr (Holds)
        {
            const P highest = Broadcast<P>(bound);
            return Min(Max(moved, -highest), highest);
        }
        else
        {
            return moved;
        }
    }
};

/// Leaves every output as it is.
inline constexpr OutputGuard<false> kNoGuard{};

/// A value rounded to the type of the array that it goes to, and then, if that holds floats, guarded by `guard`.
template <class Sample, class Value, class Guard>
PRIM_INLINE auto Rounded(Value value, Guard guard) noexcept
{
    if constexpr (std::is_same_v<Sample, float>)
    {
        if constexpr (std::is_floating_point_v<Value>)
        {
            return guard(static_cast<float>(value));
        }
        else
        {
            return guard(Convert<float>(value));
        }
    }
    else
    {
        return value;
    }
}

/// Writes a step's four outputs of each signal, the near pair and then the far pair, to `at[signal] + offset`, as
/// Rounded() gives them.
template <class P, class Sample, class Guard>
PRIM_INLINE void StoreStep(Sample* const* at, Index offset, P nearPair, P farPair, Guard guard) noexcept
{
    const auto nearRounded = Rounded<Sample>(nearPair, guard);
    const auto farRounded = Rounded<Sample>(farPair, guard);
    if constexpr (kSignals<P> == 1)
    {
        Store(at[0] + offset, nearRounded);
        Store(at[0] + offset + 2, farRounded);
    }
    else
    {
        Store(at[0] + offset, Shuffle<0, 1, 4, 5>(nearRounded, farRounded));
        Store(at[1] + offset, Shuffle<2, 3, 6, 7>(nearRounded, farRounded));
    }
}

/// The look-ahead matrices of the signals of a pack; a step makes a near pair of outputs and a far one.
template <class P>
struct PackedLookAhead
{
    P lastNear, lastFar;
    P beforeLastNear, beforeLastFar;
    P input0Near, input0Far, input1Far; ///< w[k+2] enters the far pair as w[k] enters the near one
};

template <class P>
PRIM_INLINE PackedLookAhead<P> PackLookAhead(const LookAheadMatrix<double>* const* matrices) noexcept
{
    using Matrix = LookAheadMatrix<double>;
    const auto rows = [matrices](auto row, Index offset) {
        const double* at[kSignals<P>];
        for (int signal = 0; signal < kSignals<P>; ++signal)
        {
            at[signal] = row(*matrices[signal]);
        }
        return LoadPairs<P>(at, offset);
    };
    const auto last = [](const Matrix& m) { return m.last; };
    const auto beforeLast = [](const Matrix& m) { return m.beforeLast; };
    const auto input = [](int i) { return [i](const Matrix& m) { return m.input[i]; }; };
    return {
        .lastNear = rows(last, 0),
        .lastFar = rows(last, 2),
        .beforeLastNear = rows(beforeLast, 0),
        .beforeLastFar = rows(beforeLast, 2),
        .input0Near = rows(input(0), 0),
        .input0Far = rows(input(0), 2),
        .input1Far = rows(input(1), 2),
    };
}

/// The latest two outputs of each signal of a pack, as the recursion of doubles carries them.
template <class P>
PRIM_INLINE P PackHistories(const History<double>* histories) noexcept
{
    // Built whole from its lanes: a pack written lane by lane starts out undefined.
    return LaneValues<P>(0, [histories](int lane) {
        const History<double>& history = histories[lane / 2];
        return lane % 2 == 0 ? history.beforeLast : history.last;
    });
}

template <class P>
PRIM_INLINE History<double> HistoryOf(P pack, int signal) noexcept
{
    return {pack[2 * signal], pack[2 * signal + 1]};
}

/// The same for doubles, for each signal of the pack: continues from the latest two outputs in `farPair`, writes
/// `len` more to the signal's `y` and returns the latest two. The last section of a cascade rounds its outputs to
/// floats, and guards them by `guard`, as it writes them.
template <class P, class Sample, class Guard>
PRIM_INLINE P IIRBlockRecursion(const double* const* w, Sample* const* y, Index len, const PackedLookAhead<P>& matrix,
                                P farPair, Guard guard) noexcept
{
    // Only the far pair feeds the next step.
    const Index steps = len / 4 * 4;
    Index k = 0;
#pragma GCC unroll 4
    for (; k < steps; k += 4)
    {
        const P now = LoadPairs<P>(w, k);
        const P next = LoadPairs<P>(w, k + 2);
        const P nearInputs = Spread<0>(now) * matrix.input0Near + SecondAfterMinusZero(now);
        const P farInputs = (Spread<1>(now) * matrix.input1Far + Spread<0>(now) * matrix.input0Far) +
                            (Spread<0>(next) * matrix.input0Near + SecondAfterMinusZero(next));
        const P beforeLast = Spread<0>(farPair);
        const P last = Spread<1>(farPair);
        const P nearPair = (matrix.lastNear * last + matrix.beforeLastNear * beforeLast) + nearInputs;
        farPair = (matrix.beforeLastFar * beforeLast + matrix.lastFar * last) + farInputs;
        StoreStep(y, k, nearPair, farPair, guard);
    }
    if (k == len)
    {
        return farPair;
    }

    History<double> histories[kSignals<P>];
    for (int signal = 0; signal < kSignals<P>; ++signal)
    {
        const double c1 = matrix.lastNear[2 * signal];
        const double d1 = matrix.beforeLastNear[2 * signal];
        History<double> history = HistoryOf(farPair, signal);
        for (Index i = k; i < len; ++i)
        {
            history = {history.last, (c1 * history.last + w[signal][i]) + d1 * history.beforeLast};
            Store(y[signal] + i, Rounded<Sample>(history.last, guard));
        }
        histories[signal] = history;
    }
    return PackHistories<P>(histories);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
