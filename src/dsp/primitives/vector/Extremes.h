#pragma once

#include "dsp/primitives/simd/Walk.h"

/// The searches for the largest and the smallest element. Pick(a, b) gives `b` when the two are equal or either is
/// NaN, so the order of the operands, and which elements share a lane, decide what NaNs and signed zeros do to a
/// result. Both are fixed: these walks must not be rearranged or widened.
namespace prim::PRIM_LEVEL_NAMESPACE
{
struct Largest
{
    template <class P>
    PRIM_INLINE static P Pick(P a, P b) noexcept
    {
        return Max(a, b);
    }

    template <class P>
    PRIM_INLINE static auto Beats(P a, P b) noexcept
    {
        return a > b;
    }
};

struct Smallest
{
    template <class P>
    PRIM_INLINE static P Pick(P a, P b) noexcept
    {
        return Min(a, b);
    }

    template <class P>
    PRIM_INLINE static auto Beats(P a, P b) noexcept
    {
        return a < b;
    }
};

/// Picks between the halves of a pack until one lane is left; of four lanes, between (0 or 2) and (1 or 3).
template <class Extreme, class P>
PRIM_INLINE Element<P> Fold(P lanes) noexcept
{
    Element<P> values[kLanes<P>];
    Store(values, lanes);
#pragma GCC unroll 4
    for (int half = kLanes<P> / 2; half > 0; half /= 2)
    {
        for (int lane = 0; lane < half; ++lane)
        {
            values[lane] = Extreme::Pick(values[lane], values[lane + half]);
        }
    }
    return values[0];
}

/// Lets the elements from `first` up to `end` replace `running` unless it beats them.
template <class Extreme, class T>
PRIM_INLINE T TakeEach(T running, const T* src, Index first, Index end) noexcept
{
    for (Index i = first; i < end; ++i)
    {
        running = Extreme::Pick(running, At(src, i));
    }
    return running;
}

template <class T>
void MinMaxKernel(const T* src, std::int32_t len, T* pMin, T* pMax) noexcept
{
    using P = Narrow<T>;
    const Index blockEnd = len - len % (2 * kLanes<P>);
    P low = Broadcast<P>(At(src, 0));
    P high = low;
#pragma GCC unroll 2
    for (Index i = 0; i < blockEnd; i += kLanes<P>)
    {
        const P x = Load<P>(src + i);
        low = Min(low, x);
        high = Max(high, x);
    }
    low[0] = TakeEach<Smallest, T>(low[0], src, blockEnd, len);
    high[0] = TakeEach<Largest, T>(high[0], src, blockEnd, len);
    Store(pMin, Fold<Smallest>(Reverse(low)));
    Store(pMax, Fold<Largest>(Reverse(high)));
}

/// The extreme of `count` elements, which fill a positive, even number of packs.
template <class Extreme, class T>
T BlockExtremeKernel(const T* src, Index count) noexcept
{
    using P = Narrow<T>;
    P first = Load<P>(src);
    P second = Load<P>(src + kLanes<P>);
    for (Index i = 2 * kLanes<P>; i < count; i += 2 * kLanes<P>)
    {
        first = Extreme::Pick(first, Load<P>(src + i));
        second = Extreme::Pick(second, Load<P>(src + i + kLanes<P>));
    }
    return Fold<Extreme>(Extreme::Pick(first, second));
}

/// The first position that holds the bits of `value`, else the first that compares equal to it, else `count`.
/// The second search is for denormals-are-zero mode, where an extreme can be a zero that stands for a denormal.
template <class T>
Index FindKernel(const T* src, Index count, T value) noexcept
{
    // 64-bit lanes cannot be compared below SSE4.1, so packs are only used to skip those in which no part matches.
    using Parts = Narrow<std::conditional_t<sizeof(T) == 8, std::uint32_t, Bits<T>>>;
    constexpr int kStep = kLanes<Narrow<T>>;
    const auto wanted = BitCast<Parts>(Broadcast<Narrow<T>>(value));
    Index i = 0;
    while (i + kStep <= count && _mm_movemask_epi8(BitCast<__m128i>(Load<Parts>(src + i) == wanted)) == 0)
    {
        i += kStep;
    }
    for (; i < count; ++i)
    {
        if (Load<Bits<T>>(src + i) == BitsOf(value))
        {
            return i;
        }
    }
    i = 0;
    while (i < count && At(src, i) != value)
    {
        ++i;
    }
    return i;
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
