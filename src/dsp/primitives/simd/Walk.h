#pragma once

#include "dsp/primitives/simd/Pack.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// An element count or position. Byte counts formed from it cannot overflow.
using Index = std::ptrdiff_t;

/// What element-wise kernels compute with: single elements at the reference level, else the widest pack.
template <class T>
using Block = std::conditional_t<kIsReference, T, Wide<T>>;

/// The number of elements before `array` reaches a multiple of `bytes`; 0 if it never does.
template <class T>
PRIM_INLINE Index HeadLength(const T* array, std::size_t bytes) noexcept
{
    const std::size_t gap = (0 - AddressOf(array)) % bytes;
    return gap % sizeof(T) == 0 ? static_cast<Index>(gap / sizeof(T)) : 0;
}

/// `array[i]`, also where `array` is not a multiple of the element size.
template <class T>
PRIM_INLINE T At(const T* array, Index i) noexcept
{
    return Load<T>(array + i);
}

/// Tells a step of Walk() how many elements it is to handle.
template <int Lanes>
struct Width
{
    template <class T>
    PRIM_INLINE static Pack<T, Lanes> Read(const T* source) noexcept
    {
        return Load<Pack<T, Lanes>>(source);
    }
};

/// Calls `step(Width<n>{}, i)` so as to cover the positions 0 to `len` - 1 once, upwards: singly for the first
/// `head` of them, then `Lanes` at a time, then singly again.
template <int Lanes, class Step>
PRIM_INLINE void Walk(Index head, Index len, Step step) noexcept
{
    Index i = 0;
    if constexpr (Lanes > 1)
    {
        for (const Index end = Min(head, len); i < end; ++i)
        {
            step(Width<1>{}, i);
        }
#pragma GCC unroll 4
        for (; i <= len - Lanes; i += Lanes)
        {
            step(Width<Lanes>{}, i);
        }
    }
    for (; i < len; ++i)
    {
        step(Width<1>{}, i);
    }
}

/// Stores what `resultAt(Width<n>{}, i)` gives at `dst + i`, with whole registers going past the caches.
/// `dst` must be a multiple of its element size.
template <class T, class Result>
PRIM_INLINE void WalkStreaming(T* dst, Index len, Result resultAt) noexcept
{
    constexpr std::size_t kRegisterBytes = sizeof(Wide<float>);
    Walk<kRegisterBytes / sizeof(T)>(HeadLength(dst, kRegisterBytes), len, [=]<int N>(Width<N> width, Index i) {
        if constexpr (N == 1)
            Store(dst + i, resultAt(width, i));
        else
            StoreStreaming(dst + i, resultAt(width, i));
    });
    StoreFence();
}

/// Sets `dst[i]` to `operation(sources[i]...)`, with whole packs stored on their boundaries wherever possible.
/// The operation takes packs and scalars alike. A source may be `dst` itself.
template <int Lanes, class T, class Operation, class... Sources>
PRIM_INLINE void TransformBy(T* dst, Index len, Operation operation, const Sources*... sources) noexcept
{
    Walk<Lanes>(HeadLength(dst, Lanes * sizeof(T)), len, [=]<int N>(Width<N> width, Index i) {
        Store<Pack<T, N>>(dst + i, operation(width.Read(sources + i)...));
    });
}

/// TransformBy() at the natural width of the level.
template <class T, class Operation, class... Sources>
PRIM_INLINE void Transform(T* dst, Index len, Operation operation, const Sources*... sources) noexcept
{
    TransformBy<kLanes<Block<T>>>(dst, len, operation, sources...);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
