#pragma once

#include "dsp/primitives/simd/Pack.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// A second-order section in transposed direct form II, normalised by a0, whose lanes each filter a signal of their
/// own: y = b0 x + s1, then s1 = (b1 x + s2) - a1 y and s2 = b2 x - a2 y.
template <class P>
struct Section
{
    P b0, b1, b2, a1, a2;
    P s1, s2;

    PRIM_INLINE P Run(P x) noexcept
    {
        const P y = b0 * x + s1;
        s1 = (b1 * x + s2) - a1 * y;
        s2 = b2 * x - a2 * y;
        return y;
    }
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
