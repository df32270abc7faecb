#pragma once

#include "dsp/primitives/vector/ComplexPacks.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// The last elements of an array, followed by zeros up to a whole group.
template <int Count, class T>
struct PaddedGroup
{
    PaddedGroup(const T* src, Index count) noexcept
    {
        __builtin_memcpy(values, src, static_cast<std::size_t>(count) * sizeof(T));
    }

    T values[Count] = {};
};

/// For operations that have no scalar form: `operation(sources + i...)` reads `Count` elements of every source and
/// gives a pack of as many results.
template <int Count, class T, class Operation, class... Sources>
PRIM_INLINE void TransformGroups(T* dst, Index len, Operation operation, const Sources*... sources) noexcept
{
    Index i = 0;
    for (; len - i >= Count; i += Count)
    {
        Store(dst + i, operation(sources + i...));
    }
    if (i < len)
    {
        const auto results = operation(PaddedGroup<Count, Sources>(sources + i, len - i).values...);
        static_assert(sizeof results == Count * sizeof(T));
        __builtin_memcpy(static_cast<void*>(dst + i), &results, static_cast<std::size_t>(len - i) * sizeof(T));
    }
}

/// Applies `operation` to packs of `Count` interleaved complex values.
template <int Count, class T, class Operation>
PRIM_INLINE void TransformPairs(const Interleaved<T>* src, Interleaved<T>* dst, Index len, Operation operation) noexcept
{
    const auto group = [=](const Interleaved<T>* values) { return operation(Load<Pack<T, 2 * Count>>(values)); };
    TransformGroups<Count>(dst, len, group, src);
}

/// The real lanes of `re` with the imaginary lanes of `im`.
template <class P>
PRIM_INLINE P JoinParts(P re, P im) noexcept
{
    return [=]<int... Lane>(std::integer_sequence<int, Lane...>)
    {
        return Shuffle<(Lane + Lane % 2 * kLanes<P>)...>(re, im);
    }
    (std::make_integer_sequence<int, kLanes<P>>{});
}

/// The in-place form of a kernel whose first arguments are its source, its destination and their length.
template <auto Kernel, class T, class... More>
void InPlace(T* srcDst, std::int32_t len, More... more) noexcept
{
    Kernel(srcDst, srcDst, len, more...);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
