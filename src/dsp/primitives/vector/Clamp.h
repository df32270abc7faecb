#pragma once

#include "dsp/primitives/simd/Walk.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Raises the elements below `level` to it or, with `above`, lowers those above it. An element that is NaN or equal
/// to the level becomes the level.
template <class T>
void ClampKernel(const T* src, T* dst, Index len, T level, bool above) noexcept
{
    if (above)
    {
        Transform(
            dst, len, [level]<class P>(P x) { return Min(x, Broadcast<P>(level)); }, src);
    }
    else
    {
        Transform(
            dst, len, [level]<class P>(P x) { return Max(x, Broadcast<P>(level)); }, src);
    }
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
