#pragma once

#include "dsp/primitives/simd/Walk.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Interleaves the low halves of two integer packs, which doubles the size of the lanes of `low`.
template <class P>
PRIM_INLINE __m128i InterleaveLow(P low, P high) noexcept
{
    static_assert(sizeof(Element<P>) <= 2);
    const auto a = BitCast<__m128i>(low);
    const auto b = BitCast<__m128i>(high);
    return sizeof(Element<P>) == 1 ? _mm_unpacklo_epi8(a, b) : _mm_unpacklo_epi16(a, b);
}

/// Extends one or four integers of up to 32 bits to `int32_t`.
template <class P>
PRIM_INLINE Pack<std::int32_t, kLanes<P>> WidenTo32Bits(P narrow) noexcept
{
    using T = Element<P>;
    if constexpr (Scalar<P> || sizeof(T) == 4)
    {
        return Convert<std::int32_t>(narrow);
    }
    else
    {
        // Each value is repeated over its lane, and shifted down from the top of it.
        auto lanes = BitCast<Narrow<T>>(U64x2{BitCast<UnsignedOfSize<sizeof(P)>>(narrow), 0});
        for (std::size_t bytes = sizeof(T); bytes < 4; bytes *= 2)
        {
            lanes = BitCast<Narrow<T>>(InterleaveLow(lanes, lanes));
        }
        using Extended = std::conditional_t<std::is_signed_v<T>, S32x4, U32x4>;
        return BitCast<S32x4>(BitCast<Extended>(lanes) >> (32 - 8 * sizeof(T)));
    }
}

/// Converts integers to floating point in the thread's rounding mode, and stores what `then` makes of each result.
template <class Integer, class Real, class Then>
void IntegerToRealKernel(const Integer* src, Real* dst, std::int32_t len, Then then) noexcept
{
    constexpr int kStep = kIsReference ? 1 : kLanes<Narrow<Real>>;
    TransformBy<kStep>(
        dst, len, [then](auto x) { return then(Convert<Real>(WidenTo32Bits(x))); }, src);
}

template <class Integer, class Real>
void IntegerToRealKernel(const Integer* src, Real* dst, std::int32_t len) noexcept
{
    IntegerToRealKernel(src, dst, len, [](auto real) { return real; });
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
