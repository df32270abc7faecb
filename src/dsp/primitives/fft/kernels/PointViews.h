#pragma once

#include "dsp/primitives/fft/stages/Complex.h"
#include "dsp/primitives/simd/Pack.h"

// How packs of complex points get into and out of memory. A pack is one quad of floats or, with AVX, two. Shuffles
// stay within each quad, where they are cheap, and so the same code serves both widths.

namespace prim::PRIM_LEVEL_NAMESPACE
{

using fft::Complex;
using fft::Direction;
using fft::kFloatsPerPoint;

inline constexpr size_t kQuad = 4;

/// Floats in a block: four real parts, then four imaginary parts.
inline constexpr std::ptrdiff_t kBlockFloats = 8;

/// Reads the first quad from `first` and any second one from `stride` floats further on.
template <class P>
PRIM_INLINE P LoadQuads(const float* first, [[maybe_unused]] std::ptrdiff_t stride)
{
#if PRIM_LEVEL >= 4
    if constexpr (kLanes<P> == 8)
        return _mm256_loadu2_m128(first + stride, first);
    else
#endif
        return Load<P>(first);
}

template <class P>
PRIM_INLINE void StoreQuads(float* first, [[maybe_unused]] std::ptrdiff_t stride, P pack)
{
#if PRIM_LEVEL >= 4
    if constexpr (kLanes<P> == 8)
        _mm256_storeu2_m128(first + stride, first, pack);
    else
#endif
        Store(first, pack);
}

/// Picks four lanes in each quad; 0 to 3 are those of `a`, 4 to 7 those of `b`.
template <int... kIndex, class P>
PRIM_INLINE P ShuffleQuads(P a, P b)
{
    if constexpr (kLanes<P> == 4)
        return Shuffle<kIndex...>(a, b);
    else
        return Shuffle<(kIndex + kIndex / 4 * 4)..., (kIndex + kIndex / 4 * 4 + 4)...>(a, b);
}

template <class P>
PRIM_INLINE void TransposeQuads(P& a, P& b, P& c, P& d)
{
    const P lowAB = ShuffleQuads<0, 4, 1, 5>(a, b);
    const P lowCD = ShuffleQuads<0, 4, 1, 5>(c, d);
    const P highAB = ShuffleQuads<2, 6, 3, 7>(a, b);
    const P highCD = ShuffleQuads<2, 6, 3, 7>(c, d);
    a = ShuffleQuads<0, 1, 4, 5>(lowAB, lowCD);
    b = ShuffleQuads<2, 3, 6, 7>(lowAB, lowCD);
    c = ShuffleQuads<0, 1, 4, 5>(highAB, highCD);
    d = ShuffleQuads<2, 3, 6, 7>(highAB, highCD);
}

/// In each quad, lane j of x[i] trades places with lane i of x[j].
template <class P>
PRIM_INLINE void TransposeQuads(Complex<P> (&x)[4])
{
    TransposeQuads(x[0].re, x[1].re, x[2].re, x[3].re);
    TransposeQuads(x[0].im, x[1].im, x[2].im, x[3].im);
}

// The views read or write a pack of consecutive points from a position on. In all but the last, position p lies at
// float 2p, so a pass may change the layout in place. `Float` is `float` or `const float`.

/// The real and the imaginary part of each point in turn; any alignment and any position.
template <class Float>
struct InterleavedView
{
    Float* data;

    template <class P>
    PRIM_INLINE Complex<P> Read(size_t position) const
    {
        const P a = LoadQuads<P>(data + kFloatsPerPoint * position, kBlockFloats);
        const P b = LoadQuads<P>(data + kFloatsPerPoint * position + kQuad, kBlockFloats);
        return {ShuffleQuads<0, 2, 4, 6>(a, b), ShuffleQuads<1, 3, 5, 7>(a, b)};
    }

    template <class P>
    PRIM_INLINE void Write(size_t position, const Complex<P>& x) const
    {
        StoreQuads(data + kFloatsPerPoint * position, kBlockFloats, ShuffleQuads<0, 4, 1, 5>(x.re, x.im));
        StoreQuads(data + kFloatsPerPoint * position + kQuad, kBlockFloats, ShuffleQuads<2, 6, 3, 7>(x.re, x.im));
    }

    /// The points from `position` downwards.
    template <class P>
    PRIM_INLINE Complex<P> ReadBackwards(size_t position) const
    {
        const P a = LoadQuads<P>(data + kFloatsPerPoint * (position - 1), -kBlockFloats);
        const P b = LoadQuads<P>(data + kFloatsPerPoint * (position - 3), -kBlockFloats);
        return {ShuffleQuads<2, 0, 6, 4>(a, b), ShuffleQuads<3, 1, 7, 5>(a, b)};
    }

    template <class P>
    PRIM_INLINE void WriteBackwards(size_t position, const Complex<P>& x) const
    {
        StoreQuads(data + kFloatsPerPoint * (position - 1), -kBlockFloats, ShuffleQuads<1, 5, 0, 4>(x.re, x.im));
        StoreQuads(data + kFloatsPerPoint * (position - 3), -kBlockFloats, ShuffleQuads<3, 7, 2, 6>(x.re, x.im));
    }

    PRIM_INLINE void WritePoint(size_t position, fft::Point x) const { fft::StorePoint(data, position, x); }
};

/// Blocks of four points, whatever the width of the pack; any alignment.
template <class Float>
struct BlockedView
{
    Float* data;

    /// `stride` leads, in floats, from the block of the first quad to that of the second.
    template <class P>
    PRIM_INLINE Complex<P> Read(size_t position, std::ptrdiff_t stride = kBlockFloats) const
    {
        return {LoadQuads<P>(data + kFloatsPerPoint * position, stride),
                LoadQuads<P>(data + kFloatsPerPoint * position + kQuad, stride)};
    }

    template <class P>
    PRIM_INLINE void Write(size_t position, const Complex<P>& x, std::ptrdiff_t stride = kBlockFloats) const
    {
        StoreQuads(data + kFloatsPerPoint * position, stride, x.re);
        StoreQuads(data + kFloatsPerPoint * position + kQuad, stride, x.im);
    }
};

/// A whole pack of real parts, then one of imaginary parts; aligned to a pack. It takes no shuffle, which makes it the
/// layout of the passes and of their twiddles.
template <class Float>
struct PackedView
{
    Float* data;

    template <class P>
    PRIM_INLINE Complex<P> Read(size_t position) const
    {
        return {LoadAligned<P>(data + kFloatsPerPoint * position),
                LoadAligned<P>(data + kFloatsPerPoint * position + kLanes<P>)};
    }

    template <class P>
    PRIM_INLINE void Write(size_t position, const Complex<P>& x) const
    {
        StoreAligned(data + kFloatsPerPoint * position, x.re);
        StoreAligned(data + kFloatsPerPoint * position + kLanes<P>, x.im);
    }
};

/// The real and the imaginary parts in arrays of their own; any alignment.
template <class Float>
struct ReImView
{
    Float* re;
    Float* im;

    template <class P>
    PRIM_INLINE Complex<P> Read(size_t position) const
    {
        return {Load<P>(re + position), Load<P>(im + position)};
    }

    template <class P>
    PRIM_INLINE void Write(size_t position, const Complex<P>& x) const
    {
        Store(re + position, x.re);
        Store(im + position, x.im);
    }

    /// The points from `position` downwards.
    template <class P>
    PRIM_INLINE void WriteBackwards(size_t position, const Complex<P>& x) const
    {
        Store(re + position + 1 - kLanes<P>, Reverse(x.re));
        Store(im + position + 1 - kLanes<P>, Reverse(x.im));
    }

    PRIM_INLINE void WritePoint(size_t position, fft::Point x) const
    {
        re[position] = x.re;
        im[position] = x.im;
    }
};

} // namespace prim::PRIM_LEVEL_NAMESPACE
