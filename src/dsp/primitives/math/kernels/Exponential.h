/*
 * Computes e^x for floats, either from a table of fractional powers of two or from a short
 * polynomial. Both methods split x into a count of equal parts of ln 2, whose whole octaves go
 * straight into the exponent field, and a small remainder. UnaryJob asks IsOrdinary first, then
 * calls Evaluate for the group, or Careful element by element if a lane fails. The power functions
 * reuse ExpFromTable with a remainder of their own.
 */
#pragma once

#include "dsp/primitives/math/kernels/MathFrame.h"

namespace prim::PRIM_LEVEL_NAMESPACE::math
{
/// From the first of these up e^x is infinite; from the second down it is less than the smallest normal float.
inline constexpr float kExpOverflow = 88.7228394f;
inline constexpr float kExpUnderflow = -87.3365479f;

/// 2^(steps / kExp2Steps) e^r for a tiny r and a normal result. Only the low 16 bits of `steps` count.
PRIM_INLINE F32x4 ExpFromTable(U32x4 steps, F32x4 r) noexcept
{
    const U32x4 row = steps & (kExp2Steps - 1);
    const F32x4 head = Gather(Exp2Table, row, &PowerOfTwoRow::head);
    const F32x4 tail = Gather(Exp2Table, row, &PowerOfTwoRow::relativeTail);
    // The shift puts the whole octaves into the exponent field, and the mask drops the row bits
    // and the sign. With 128 steps to the octave, 133 steps give row 5 and scale 2, and -1 gives
    // row 127 and scale 1/2.
    const auto scale = BitCast<F32x4>(((steps << (kFractionBits - kExp2StepBits)) + kOneBits) & kExponentMask);
    // `head` is added last, so that the rounding errors of the correction stay small beside it.
    return (((r * r) * 0.5f + (tail + r)) * head + head) * scale;
}

/// 2^n, given n + kWideRounder.
PRIM_INLINE double PowerOfTwo(double rounded) noexcept
{
    // The low bits of the sum hold n, and the shift pushes the rounder's own bits out at the top.
    // For n = -1 the biased exponent is 1022, which is 0.5.
    return BitCast<double>((BitsOf(rounded) + kWideExponentBias) << kWideFractionBits);
}

PRIM_INLINE PrimStatus ExpStatusOfFinite(float x) noexcept
{
    if (x >= kExpOverflow)
    {
        return kPrimOverflow;
    }
    return x <= kExpUnderflow ? kPrimUnderflow : kPrimOk;
}

struct TableExp
{
    // NaNs and infinities fail the integer comparison. So do arguments from 87.34 to 88.72, whose
    // results are finite but need the halving in OfFinite.
    PRIM_INLINE static S32x4 IsOrdinary(F32x4 x) noexcept { return MagnitudeBits(x) < MagnitudeBitsOf(-kExpUnderflow); }

    /// e^x / 2^halvings
    PRIM_INLINE static F32x4 Evaluate(F32x4 x, std::uint32_t halvings = 0) noexcept
    {
        constexpr float kStepsPerUnit = static_cast<float>(kExp2Steps * kLog2E);
        constexpr float kStepRounder = 0x1.6p23f;
        constexpr float kStepHead = 0.0054168701171875f;
        constexpr float kStepTail = -1.6577690757912933e-06f;

        // Floats of this size are 1 apart, so the sum rounds to a whole count and its low 16 bits
        // hold it. x = 1 gives 184.66, hence 185 steps and a remainder of about -0.0018.
        const F32x4 rounded = x * kStepsPerUnit + kStepRounder;
        const F32x4 steps = rounded - kStepRounder;
        // `steps * kStepHead` is exact, because kStepHead is 355 / 2^16 and the count fits in 14
        // bits. Keep the order of the subtractions: the tail makes up the difference to ln 2 /
        // 128.
        return ExpFromTable(BitsOf(rounded) - halvings * kExp2Steps, (x - steps * kStepHead) - steps * kStepTail);
    }

    /// Works in double precision, so that the result is rounded only once.
    static float SubnormalResult(float x) noexcept
    {
        const double octaves = static_cast<double>(x) * kLog2E;
        const double rounded = kWideRounder + octaves;
        // What is left after the nearest whole octave, from -0.5 to 0.5. x = -90 is -129.84
        // octaves, so n = -130 and f = 0.16.
        const double f = (kWideRounder - rounded) + octaves;
        const double f2 = f * f;
        const double odd = Polynomial(f2, 0.0013399931218481776, 0.05550328776967639, 0.69314720573726651) * f;
        const double even = Polynomial(f2, 0.00015345812020122585, 0.0096184889570477237, 0.24022646890634758) * f2;
        return static_cast<float>((even + (odd + 1.0000000005541663)) * PowerOfTwo(rounded));
    }

    /// Multiplies at run time, to raise the overflow or the underflow flag.
    static float SquareOutOfRange(float factor) noexcept
    {
        // Without `volatile` the compiler could fold the product and no flag would be raised.
        const volatile float opaque = factor;
        return opaque * opaque;
    }

    static float OfFinite(float x) noexcept
    {
        constexpr float kVanishes = -103.278938f;
        if (x >= kExpOverflow)
        {
            return SquareOutOfRange(0x1p127f);
        }
        // At x = 88.722 the count is 16384, or 128 octaves, which would make the scale infinite
        // although the result is finite.
        if (x >= -kExpUnderflow)
        {
            // The scale alone may be 2^128.
            return Evaluate(Spread(x), 1)[0] * 2.0f;
        }
        if (x > kExpUnderflow)
        {
            return Evaluate(Spread(x))[0];
        }
        return x > kVanishes ? SubnormalResult(x) : SquareOutOfRange(kSmallestNormal);
    }

    static CarefulResult Careful(float x) noexcept
    {
        if (!__builtin_isfinite(x))
        {
            // Infinity stays infinite and a signalling NaN becomes quiet. The status stays
            // kPrimOk.
            return {x == -kInfinity ? 0.0f : x + x};
        }
        return {OfFinite(x), ExpStatusOfFinite(x)};
    }
};

struct PolynomialExp
{
    // Up to 87.25 the octave count stays within -126 to 126, so the scale is a normal number.
    PRIM_INLINE static S32x4 IsOrdinary(F32x4 x) noexcept { return MagnitudeBits(x) < MagnitudeBitsOf(87.25f); }

    PRIM_INLINE static F32x4 Evaluate(F32x4 x) noexcept
    {
        const F32x4 rounded = x * static_cast<float>(kLog2E) + kRounder;
        const F32x4 r = x - (rounded - kRounder) * static_cast<float>(kLn2);
        const auto scale = BitCast<F32x4>((BitsOf(rounded) + kExponentBias) << kFractionBits);
        return Polynomial(r, 0.16666622f, 0.50375885f, 1.0000451f, 1.0f) * scale;
    }

    /// Near and beyond the ends of the range of floats.
    static float OfExtreme(double x) noexcept
    {
        constexpr double kSaturationBound = 160.0;
        // Also takes the infinities. A NaN would pass both comparisons by, so Careful removes it
        // first.
        if (x >= kSaturationBound || x < -kSaturationBound)
        {
            return x > 0.0 ? kInfinity : 0.0f;
        }
        const double rounded = x * kLog2E + kWideRounder;
        const double r = x - (rounded - kWideRounder) * kLn2;
        const double series =
            Polynomial(r, 0.0013836742051737468, 0.0083748983630576226, 0.041668231801027439, 0.16666419190347548,
                       0.49999992032320767, 1.0000000365391162, 1.0000000005585943);
        return static_cast<float>(series * PowerOfTwo(rounded));
    }

    static CarefulResult Careful(float x) noexcept
    {
        // An ordinary neighbour of a special element lands here too and gets the same evaluation
        // as on the fast path.
        if (All(IsOrdinary(Spread(x))))
        {
            return {Evaluate(Spread(x))[0]};
        }
        if (__builtin_isnan(x))
        {
            return {x};
        }
        return {OfExtreme(x), __builtin_isinf(x) ? kPrimOk : ExpStatusOfFinite(x)};
    }
};
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
