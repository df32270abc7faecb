#pragma once

#include "dsp/primitives/LoopCeiling.h"
#include "dsp/primitives/simd/Pack.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// LoopCeiling::Bound() of each lane. Only a loop that runs away reaches the knee, so an ordinary signal costs no more
/// than the test.
template <class P>
PRIM_INLINE P BoundLoop(P signal, double scale) noexcept
{
    if (!Any(Abs(signal) > Broadcast<P>(LoopCeiling::kKnee * scale)))
        return signal;
    return LaneValues<P>(0, [&](int lane) { return LoopCeiling::Bound(LaneOf(signal, lane), scale); });
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
