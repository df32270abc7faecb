#pragma once

#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/vector/Interleaved.h"

/// Arithmetic on packs of interleaved complex values.
namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Lane k of the result is lane `SourceOf(k)` of `pack`.
template <auto SourceOf, class P>
PRIM_INLINE P Permute(P pack) noexcept
{
    return [pack]<int... Lane>(std::integer_sequence<int, Lane...>)
    {
        return Shuffle<SourceOf(Lane)...>(pack);
    }
    (std::make_integer_sequence<int, kLanes<P>>{});
}

inline constexpr auto kRealPart = [](int lane) { return lane & ~1; };
inline constexpr auto kImaginaryPart = [](int lane) { return lane | 1; };
inline constexpr auto kOtherPart = [](int lane) { return lane ^ 1; };

/// How many complex values the element-wise kernels take at a time.
template <class T>
inline constexpr int kComplexLanes = kIsReference ? 1 : kLanes<Wide<T>> / 2;

/// The products of the `Count` values at `left` and at `right`.
template <int Count, class T>
PRIM_INLINE auto ComplexProducts(const Interleaved<T>* left, const Interleaved<T>* right) noexcept
{
    if constexpr (Count == 1)
    {
        const Interleaved<T> a = At(left, 0);
        const Interleaved<T> b = At(right, 0);
        return Interleaved<T>{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    }
    else
    {
        const auto a = Load<Pack<T, 2 * Count>>(left);
        const auto b = Load<Pack<T, 2 * Count>>(right);
        return SubAdd(a * Permute<kRealPart>(b), Permute<kOtherPart>(a) * Permute<kImaginaryPart>(b));
    }
}

template <class T>
void ComplexProductKernel(const Interleaved<T>* src1, const Interleaved<T>* src2, Interleaved<T>* dst,
                          Index len) noexcept
{
    Walk<kComplexLanes<T>>(HeadLength(dst, sizeof(Wide<T>)), len,
                           [=]<int N>(Width<N>, Index i) { Store(dst + i, ComplexProducts<N>(src1 + i, src2 + i)); });
}

/// The real and the imaginary parts of as many values as `P` has lanes.
template <class P>
struct Parts
{
    P re;
    P im;

    PRIM_INLINE P SquaredMagnitude() const noexcept { return re * re + im * im; }
};

template <class P>
PRIM_INLINE Parts<P> LoadParts(const Interleaved<Element<P>>* src) noexcept
{
    if constexpr (Scalar<P>)
    {
        const Interleaved<P> value = At(src, 0);
        return {value.re, value.im};
    }
    else if constexpr (sizeof(P) == 32)
    {
        // Shuffles across the halves of an AVX register are slow; the loads do that part.
        using Half = Narrow<Element<P>>;
        constexpr int kHalf = kLanes<Half> / 2;
        const auto join = [src]<int... Lane>(int first, std::integer_sequence<int, Lane...>)
        {
            return Shuffle<Lane...>(Load<Half>(src + first), Load<Half>(src + first + 2 * kHalf));
        };
        const P a = join(0, std::make_integer_sequence<int, kLanes<P>>{});
        const P b = join(kHalf, std::make_integer_sequence<int, kLanes<P>>{});
        if constexpr (kLanes<P> == 8)
            return {Shuffle<0, 2, 8, 10, 4, 6, 12, 14>(a, b), Shuffle<1, 3, 9, 11, 5, 7, 13, 15>(a, b)};
        else
            return {Shuffle<0, 4, 2, 6>(a, b), Shuffle<1, 5, 3, 7>(a, b)};
    }
    else
    {
        const P a = Load<P>(src);
        const P b = Load<P>(src + kLanes<P> / 2);
        if constexpr (kLanes<P> == 4)
            return {Shuffle<0, 2, 4, 6>(a, b), Shuffle<1, 3, 5, 7>(a, b)};
        else
            return {Shuffle<0, 2>(a, b), Shuffle<1, 3>(a, b)};
    }
}

/// The square root of normal, finite floats to within 5 ulp: an estimate and one Newton step.
template <class P>
PRIM_INLINE P RefinedRoot(P square) noexcept
{
    const P estimate = ReciprocalSqrtEstimate(square);
    const P root = square * estimate;
    return (root * -0.5f) * (estimate * root - 3.0f);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
