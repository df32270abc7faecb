#pragma once

#include "core/cpu/FloatingPointControl.h"
#include "dsp/primitives/simd/Pack.h"

#include <limits>

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// Out of line, or the compiler could move the arithmetic across a write of the control word.
template <class Work>
[[gnu::noinline]] void RunOutOfLine(Work work) noexcept
{
    work();
}

/// Runs `work` rounding to nearest if asked to, and brings back the rounding mode and the invalid-operation flag.
template <class Work>
PRIM_INLINE void RunRounding(bool toNearest, Work work) noexcept
{
    constexpr std::uint32_t kInvalidFlag = 0x01;
    const std::uint32_t callers = SetSseControl(0, toNearest ? kSseRoundingBits : 0);
    RunOutOfLine(work);
    SetSseControl(callers, kSseRoundingBits | kInvalidFlag);
}

/// 2^-scaleFactor, or 0 or infinity beyond the range of `T`.
template <class T>
T FactorOf(std::int32_t scaleFactor) noexcept
{
    constexpr std::int32_t kBeyondAnyRange = 2048;
    const std::int32_t exponent = -Max(Min(scaleFactor, kBeyondAnyRange), -kBeyondAnyRange);
    return static_cast<T>(__builtin_ldexp(1.0, exponent));
}

/// Rounds four floats or two doubles, towards zero or in the thread's mode, and saturates them. A NaN gives 0.
template <class Integer, class P>
PRIM_INLINE Pack<Integer, kLanes<P>> RoundSaturated(P x, bool truncate) noexcept
{
    constexpr Integer kLowest = std::numeric_limits<Integer>::min();
    constexpr Integer kHighest = std::numeric_limits<Integer>::max();
    const P highest = Broadcast<P>(static_cast<Element<P>>(kHighest));
    x = Min(Max(And(x, x == x), Broadcast<P>(kLowest)), highest);
    if constexpr (kLanes<P> == 2)
    {
        const auto rounded = BitCast<S32x4>(truncate ? _mm_cvttpd_epi32(x) : _mm_cvtpd_epi32(x));
        return Convert<Integer>(Shuffle<0, 1>(rounded));
    }
    else
    {
        // As a float the highest 32-bit integer is 2^31, which does not convert.
        const auto rounded = BitCast<S32x4>(truncate ? _mm_cvttps_epi32(x) : _mm_cvtps_epi32(x));
        return Convert<Integer>(Select(x == highest, Broadcast<S32x4>(kHighest), rounded));
    }
}

/// x * 2^-scaleFactor in integer arithmetic, rounded to nearest with ties to even and limited to at most 2^16 - 1.
PRIM_INLINE U32x4 ShiftRounded(U32x4 x, std::int32_t scaleFactor, U32x4 limit) noexcept
{
    if (scaleFactor <= 0)
    {
        return Min(Min(x, limit) << -Max(scaleFactor, -16), limit);
    }
    if (scaleFactor > 32)
    {
        return U32x4{};
    }
    const U32x4 halves = x >> (scaleFactor - 1);
    const U32x4 whole = halves >> 1;
    const U32x4 isInexact = BitsOf(halves << (scaleFactor - 1) != x);
    return Min(whole + (halves & (whole | isInexact) & 1), limit);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
