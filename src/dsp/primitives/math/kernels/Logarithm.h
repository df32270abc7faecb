/*
 * Computes natural and decimal logarithms of floats, from a table or from a polynomial alone.
 * `Logarithm` sends positive normal numbers to the core's OfNormal and settles the special
 * arguments itself, with their status. A subnormal number is first scaled up into the normal
 * range, and the core then takes the logarithm of the scale off again. The table cores share
 * ReduceSignificand; the polynomial core takes its constants and its series from a base type.
 */
#pragma once

#include "dsp/primitives/math/kernels/MathFrame.h"

namespace prim::PRIM_LEVEL_NAMESPACE::math
{
/// The special arguments of a logarithm. `Core` computes OfNormal(F32x4) and OfSubnormal(float).
template <class Core>
struct Logarithm
{
    PRIM_INLINE static S32x4 IsOrdinary(F32x4 x) noexcept { return IsPositiveNormal(x); }
    PRIM_INLINE static F32x4 Evaluate(F32x4 x) noexcept { return Core::OfNormal(x); }

    static CarefulResult Careful(float x) noexcept
    {
        // NaN must go first, as it fails the comparisons below and would end up in OfNormal.
        if (__builtin_isnan(x) || x == kInfinity)
        {
            return {Core::kQuietsNan ? x + x : x};
        }
        // Holds for both zeros. It relies on ScopedIeeeMode: if subnormal numbers were read as
        // zero, they would end here as poles.
        if (x == 0.0f)
        {
            return {-kInfinity, kPrimPole};
        }
        if (x < 0.0f)
        {
            return {Core::kOfNegative, kPrimDomainError};
        }
        // Ordinary elements also come this way when another one in their group is special.
        return {x < kSmallestNormal ? Core::OfSubnormal(x) : Core::OfNormal(Spread(x))[0]};
    }
};

/// A significand times a short reciprocal from a table is, exactly, `one` + head + tail.
struct ReducedSignificand
{
    F32x4 head;
    F32x4 tail;
    F32x4 logarithmHead;
    F32x4 logarithmTail;
};

// `row` must come from NearestStep of the same bits. That can round up to 2^StepBits, so the table
// needs one row more than there are steps.
template <int HeadBits, std::int32_t Rows>
PRIM_INLINE ReducedSignificand ReduceSignificand(U32x4 bits, const Table<LogarithmRow, Rows>& table, U32x4 row,
                                                 float one) noexcept
{
    const F32x4 reciprocal = Gather(table, row, &LogarithmRow::reciprocal);
    const F32x4 significand = SignificandOf(bits);
    // The few bits kept here let the product with the short reciprocal be exact, so that
    // subtracting `one` loses nothing.
    const F32x4 head = HeadOf<HeadBits>(significand);
    return {head * reciprocal - one, (significand - head) * reciprocal, Gather(table, row, &LogarithmRow::head),
            Gather(table, row, &LogarithmRow::tail)};
}

// Both table methods sum the large terms exactly and the small ones apart from them. Near 1 the large terms cancel,
// and there the tail of the reduced argument counts as one of them.

struct TableLog10
{
    static constexpr bool kQuietsNan = false;
    static constexpr float kOfNegative = kDomainNan;

    /// log10(x) - correction
    PRIM_INLINE static F32x4 OfNormal(F32x4 x, float correction = 0.0f) noexcept
    {
        constexpr float kLog2Head = 0.3125f;
        constexpr float kLog2Tail = -0.011470004f;
        constexpr std::uint32_t kCarryFromRow64 = 0x408000; // significands from 1.49609375 on

        const U32x4 bits = BitsOf(x);
        // The carry raises the exponent by one for exactly those significands whose row is 64 or
        // more, so those rows must hold the logarithm of half the significand. For x = 0.75 the
        // significand is 1.5 and the exponent becomes 0 instead of -1; just below 1, no large
        // terms are left to cancel.
        const F32x4 exponent = ExponentOf(bits + kCarryFromRow64);
        const ReducedSignificand reduced = ReduceSignificand<8>(bits, kLog10Table, NearestStep<7>(bits), kLog10Scale);
        const F32x4 r = reduced.head + reduced.tail;
        // The series leaves out r itself, which is added through the reduced head and tail.
        // Because the argument is scaled by kLog10Scale, r is already nearly the decimal logarithm
        // and its coefficient here is a mere 0.0016.
        const F32x4 series = r * Polynomial(r, -3.07183266f, 1.77589786f, -1.15501678f, 0.00161610241f);

        const F32x4 large = reduced.head + (exponent * kLog2Head + reduced.logarithmHead);
        const F32x4 small = exponent * kLog2Tail + reduced.logarithmTail;
        // Zero when the exponent is 0 and the row's tail is 0, which the table uses to mark the
        // rows around 1.
        const S32x4 nearOne = small == 0.0f;
        return (((series + small) + AndNot(reduced.tail, nearOne)) - correction) + (large + And(reduced.tail, nearOne));
    }

    static float OfSubnormal(float x) noexcept
    {
        constexpr float kLogOfScale = 6.92368984f;
        // The product is exact: even the smallest subnormal number, 2^-149, becomes 2^-126, which
        // is normal.
        return OfNormal(Spread(x * 0x1p23f), kLogOfScale)[0];
    }
};

struct TableLn
{
    static constexpr bool kQuietsNan = false;
    static constexpr float kOfNegative = __builtin_bit_cast(float, 0x7FFC0000);

    /// ln(x / 2^scaleExponent)
    PRIM_INLINE static F32x4 OfNormal(F32x4 x, float scaleExponent = 0.0f) noexcept
    {
        constexpr float kLn2Head = 0.693115234375f;
        constexpr float kLn2Tail = 3.194618329871446e-05f;

        const U32x4 bits = BitsOf(x);
        const F32x4 exponent = ExponentOf(bits) - scaleExponent;
        const ReducedSignificand reduced = ReduceSignificand<9>(bits, LnTable, NearestStep<6>(bits), 1.0f);
        const F32x4 r = reduced.head + reduced.tail;
        // ln(1 + r) less r, since r is summed separately below.
        const F32x4 series = Polynomial(r, -0.25f, 1.0f / 3, -0.5f) * r * r;

        // kLn2Head is 2839 / 4096, short enough for its product with any exponent to be exact.
        const F32x4 large = exponent * kLn2Head + (reduced.logarithmHead + reduced.head);
        const F32x4 small = series + (exponent * kLn2Tail + reduced.logarithmTail);
        // Just below 1 the exponent is -1, and the table's logarithm nearly cancels -ln 2. The
        // tail of the reduced argument then weighs in the result and has to join the large terms.
        const S32x4 nearOne = (x > 0.9921875f) & (x < 1.015625f);
        return (small + AndNot(reduced.tail, nearOne)) + (large + And(reduced.tail, nearOne));
    }

    static float OfSubnormal(float x) noexcept { return OfNormal(Spread(x * 0x1p23f), 23.0f)[0]; }
};

/// A logarithm without a table: a polynomial of the significand, folded to between sqrt(1/2) and sqrt(2).
template <class Base>
struct PolynomialLogarithm
{
    static constexpr bool kQuietsNan = true;
    static constexpr float kOfNegative = kDomainNan;

    PRIM_INLINE static F32x4 OfNormal(F32x4 x) noexcept
    {
        constexpr std::uint32_t kCarryFromSqrt2 = 0x4AFB0D;
        // The constant carries into the exponent from the significand sqrt(2) on. x = 3 has the
        // significand 1.5, so it becomes 0.75 x 2^2 with r = -0.25.
        const U32x4 folded = BitsOf(x) + kCarryFromSqrt2;
        const F32x4 r = BitCast<F32x4>(BitsOf(x) - (folded & kExponentMask) + kOneBits) - 1.0f;
        // At x = 1 both r and the exponent are 0, so the result is exactly 0.
        return Base::Series(r) * r + ExponentOf(folded) * Base::kOfTwo;
    }

    static float OfSubnormal(float x) noexcept
    {
        // Dividing by 2^-126 is exact, and the constant added is the logarithm of 2^-126.
        return OfNormal(Spread(x / kSmallestNormal))[0] + Base::kOfSmallestNormal;
    }
};

struct DecimalBase
{
    static constexpr float kOfTwo = 0.30103001f;
    static constexpr float kOfSmallestNormal = -37.9297791f;

    PRIM_INLINE static F32x4 Series(F32x4 r) noexcept
    {
        return Polynomial(r, 0.0772482902f, -0.118385173f, 0.146158114f, -0.216872126f, 0.434277982f);
    }
};

struct NaturalBase
{
    static constexpr float kOfTwo = static_cast<float>(kLn2);
    static constexpr float kOfSmallestNormal = -87.3365479f;

    PRIM_INLINE static F32x4 Series(F32x4 r) noexcept
    {
        return Polynomial(r, 0.17787075f, -0.27259192f, 0.33654147f, -0.49936652f, 0.99996203f);
    }
};
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
