/*
 * Reverses an array into another one or within itself: packs come from the mirrored position, and
 * Reverse() then turns the lanes inside them.
 */
#pragma once

#include "dsp/primitives/simd/Walk.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Reversing across the halves of an AVX register costs as much as it saves.
template <class T>
inline constexpr int kFlipLanes = kIsReference ? 1 : kLanes<Narrow<T>>;

template <class T>
void FlipKernel(const T* src, T* dst, std::int32_t len) noexcept
{
    Walk<kFlipLanes<T>>(HeadLength(dst, sizeof(Narrow<T>)), len, [=]<int N>(Width<N> width, Index i) {
        Store(dst + i, Reverse(width.Read(src + len - i - N)));
    });
}

template <class T>
void FlipInPlaceKernel(T* srcDst, std::int32_t len) noexcept
{
    // With len 7 this covers positions 0 to 2 and leaves element 3 in place. Both ends are read
    // before either is written.
    Walk<kFlipLanes<T>>(0, len / 2, [=]<int N>(Width<N> width, Index i) {
        T* const front = srcDst + i;
        T* const back = srcDst + len - i - N;
        const auto oldFront = width.Read(front);
        Store(front, Reverse(width.Read(back)));
        Store(back, Reverse(oldFront));
    });
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
