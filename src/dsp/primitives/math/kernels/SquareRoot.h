#pragma once

#include "dsp/primitives/math/kernels/MathFrame.h"

namespace prim::PRIM_LEVEL_NAMESPACE::math
{
/// The special arguments of a root that is computed for zeros and positive normal numbers.
template <F32x4 (*Root)(F32x4) noexcept>
struct SquareRoot
{
    PRIM_INLINE static S32x4 IsOrdinary(F32x4 x) noexcept { return IsPositiveNormal(x) | (MagnitudeBits(x) == 0); }
    PRIM_INLINE static F32x4 Evaluate(F32x4 x) noexcept { return Root(x); }

    static CarefulResult Careful(float x) noexcept
    {
        if (__builtin_isnan(x) || x == kInfinity)
        {
            return {x + x};
        }
        if (x < 0.0f)
        {
            return {kDomainNan, kPrimDomainError};
        }
        // The processor's estimate takes a subnormal number for zero.
        return {x < kSmallestNormal ? Root(Spread(x * 0x1p26f))[0] * 0x1p-13f : Root(Spread(x))[0]};
    }
};

/// Zero for a zero, so that its product with x is a zero too.
PRIM_INLINE F32x4 EstimateReciprocalRoot(F32x4 x) noexcept
{
    return And(ReciprocalSqrtEstimate(x), x != 0.0f);
}

inline F32x4 EstimatedRoot(F32x4 x) noexcept
{
    return x * EstimateReciprocalRoot(x);
}

/// Cutting the estimate to 9 bits makes the main products exact, and hides how processors differ in it.
inline F32x4 RefinedRoot(F32x4 x) noexcept
{
    const F32x4 estimate = HeadOf<8>(EstimateReciprocalRoot(x));
    const F32x4 head = HeadOf<8>(x);
    const F32x4 tail = x - head;
    const F32x4 square = estimate * estimate;
    const F32x4 error = (head * square - 1.0f) + tail * square;
    const F32x4 correction = Polynomial(error, -0.3125f, 0.375f, -0.5f) * error; // (1 + error)^(-1/2) - 1
    return Or(((correction * estimate) * x + tail * estimate) + head * estimate, SignOf(x));
}

inline F32x4 AccurateRoot(F32x4 x) noexcept
{
    return kHasSse41 ? Sqrt(x) : RefinedRoot(x);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
