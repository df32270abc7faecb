#pragma once

#include "core/cpu/FloatingPointControl.h"
#include "dsp/primitives/vector/ComplexPacks.h"

/// The phase of complex floats, four at a time. One lane can change how its whole group is divided, so the groups
/// stay four wide at every level.
namespace prim::PRIM_LEVEL_NAMESPACE
{
inline constexpr float kPhasePi = 3.14159274f;
inline constexpr float kPhaseThreeQuarterPi = 2.3561945f;

PRIM_INLINE float ReferencePhase(float re, float im) noexcept
{
    return static_cast<float>(__builtin_atan2(double{im}, double{re}));
}

/// The phase of a value that the approximation cannot handle, decided on the bits of its parts.
inline float SpecialPhase(float re, float im) noexcept
{
    constexpr std::uint32_t kInfinityBits = 0x7F800000;
    const std::uint32_t reBits = BitsOf(Abs(re));
    const std::uint32_t imBits = BitsOf(Abs(im));
    const auto withSignOfIm = [im](float angle) { return Or(angle, SignOf(im)); };

    if (reBits > kInfinityBits)
    {
        return Abs(re);
    }
    if (imBits > kInfinityBits)
    {
        return Abs(im);
    }
    if (reBits == kInfinityBits && imBits == kInfinityBits)
    {
        return withSignOfIm(re < 0.0f ? kPhaseThreeQuarterPi : kPhasePi / 4);
    }
    if (reBits == kInfinityBits)
    {
        return re < 0.0f ? withSignOfIm(kPhasePi) : 0.0f;
    }
    if (reBits == 0 || imBits == kInfinityBits)
    {
        return imBits == 0 ? 0.0f : withSignOfIm(kPhasePi / 2);
    }
    // The real part is denormal, or the quotient of the parts has overflowed.
    return ReferencePhase(re, im);
}

PRIM_INLINE F32x4 RefinedReciprocal(F32x4 x) noexcept
{
    const F32x4 estimate = ReciprocalEstimate(x);
    return (2.0f - x * estimate) * estimate;
}

/// A rational function within 2e-9 of the arc tangent on [0, 1].
PRIM_INLINE F32x4 ArcTangentUpToOne(F32x4 u) noexcept
{
    const F32x4 z = u * u;
    const F32x4 numerator = (((0.00856118929f * z + 0.280504555f) * z + 1.12023401f) * z + 1.0f) * u;
    const F32x4 denominator = ((0.0490175895f * z + 0.565030992f) * z + 1.45356715f) * z + 1.0f;
    return RefinedReciprocal(denominator) * numerator;
}

PRIM_INLINE F32x4 PhaseOfGroup(Parts<F32x4> z) noexcept
{
    // From here on the reciprocal estimate comes too close to underflowing.
    constexpr float kLargestEstimated = 1e36f;
    constexpr float kInfinity = __builtin_inff();

    const F32x4 rise = Abs(z.im);
    const auto isVertical = z.re == 0.0f;
    const F32x4 run = Select(isVertical, Broadcast<F32x4>(1.0f), Abs(z.re));
    const F32x4 slope = All(run < kLargestEstimated) ? RefinedReciprocal(run) * rise : rise / run;

    const auto isFlat = slope <= 1.0f;
    F32x4 angle;
    if (All(isFlat))
    {
        angle = ArcTangentUpToOne(slope);
    }
    else
    {
        angle = ArcTangentUpToOne(Select(isFlat, slope, RefinedReciprocal(slope)));
        angle = Select(isFlat, angle, kPhasePi / 2 - angle);
    }
    F32x4 phase = Or(Select(z.re < 0.0f, kPhasePi - angle, angle), SignOf(z.im));

    const auto isOrdinary = ~isVertical & (run < kInfinity) & (rise < kInfinity) & (angle < kInfinity);
    if (!All(isOrdinary))
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            if (isOrdinary[lane] == 0)
            {
                phase[lane] = SpecialPhase(z.re[lane], z.im[lane]);
            }
        }
    }
    return phase;
}

/// `groupAt(i)` gives the parts of four values from position `i` on, and `valueAt(i)` those of one.
template <class GroupAt, class ValueAt>
PRIM_INLINE void PhaseKernel(float* dst, Index len, GroupAt groupAt, ValueAt valueAt) noexcept
{
    Index i = 0;
    for (; len - i >= 4; i += 4)
    {
        Store(dst + i, PhaseOfGroup(groupAt(i)));
    }
    if (i < len)
    {
        Parts<F32x4> padded{Broadcast<F32x4>(1.0f), Broadcast<F32x4>(1.0f)};
        for (int lane = 0; lane < len - i; ++lane)
        {
            const Parts<float> value = valueAt(i + lane);
            padded.re[lane] = value.re;
            padded.im[lane] = value.im;
        }
        StorePartial(dst + i, PhaseOfGroup(padded), len - i);
    }

    // Lanes that were thrown away may have raised these.
    constexpr std::uint32_t kInvalidAndUnderflowFlags = 0x11;
    if ((GetSseControl() & kInvalidAndUnderflowFlags) != 0)
    {
        SetSseControl(0, kInvalidAndUnderflowFlags);
    }
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
