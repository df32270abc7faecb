/*
 * Raises floats to a power, with an exponent for each element or one for all. PowerJob multiplies
 * the exponent by the logarithm of the base while reading, judges by that product whether the
 * result is a normal number, and then turns it into the power. If a lane fails, ScalarPower starts
 * again from the operands in memory. The entries for one exponent send small whole powers to
 * ProductPower instead.
 */
#pragma once

#include "dsp/primitives/VecMath.h"
#include "dsp/primitives/math/PowerSteps.h"
#include "dsp/primitives/math/ScalarPower.h"
#include "dsp/primitives/math/kernels/Exponential.h"

namespace prim::PRIM_LEVEL_NAMESPACE::math
{
/// For positive normal numbers; harmless for all others.
PRIM_INLINE F64x4 WideLn(F32x4 x) noexcept
{
    const U32x4 bits = BitsOf(x);
    const U32x4 row = NearestStep<kWideLnStepBits>(bits);
    // The top row carries into the exponent and gives 2.0, as it should. Row and significand are
    // so close that their difference is exact in single precision.
    const auto rowSignificand = BitCast<F32x4>(kOneBits + (row << (kFractionBits - kWideLnStepBits)));
    return LnNearRow(Convert<double>(ExponentOf(bits)), Convert<double>(SignificandOf(bits) - rowSignificand),
                     Gather(kWideLnTable, row, &WideLogarithmRow::logarithm),
                     Gather(kWideLnTable, row, &WideLogarithmRow::reciprocal));
}

/// x^y as e^(y ln x): the logarithm in double precision, the exponential in single precision.
/// `Exponents` is `const float*` for an array of exponents, or `float` for one.
template <class Exponents>
struct PowerJob
{
    static constexpr bool kHasOneExponent = std::is_same_v<Exponents, float>;

    struct Operands
    {
        F64x4 logarithm; ///< of the result
        F32x4 base;
    };

    const float* bases;
    Exponents exponents;
    float* dst;

    PRIM_INLINE F32x4 ReadExponents(auto at) const noexcept
    {
        if constexpr (kHasOneExponent)
        {
            return Spread(exponents);
        }
        else
        {
            return at.Read(exponents);
        }
    }

    // Runs before IsOrdinary, so the logarithm is computed for unfit bases as well; the row comes
    // from fraction bits and stays within the table.
    PRIM_INLINE Operands Read(auto at) const noexcept
    {
        const F32x4 base = at.Read(bases);
        return {Convert<double>(ReadExponents(at)) * WideLn(base), base};
    }

    PRIM_INLINE S32x4 IsOrdinary(const Operands& operands) const noexcept
    {
        // MagnitudeBits sees the high 32 bits of each double. The low 32 bits of this bound are
        // zero, so the comparison is as sharp as one of whole doubles.
        constexpr double kNormalResultBound = 87.33380126953125;
        return IsPositiveNormal(operands.base) &
               (MagnitudeBits(operands.logarithm) < MagnitudeBitsOf(kNormalResultBound));
    }

    PRIM_INLINE void Write(auto at, const Operands& operands) const noexcept
    {
        const Exp2Split<F64x4> split = SplitIntoExp2Steps(operands.logarithm);
        // The low words hold the count of steps, of which ExpFromTable uses 16 bits.
        at.Write(dst, ExpFromTable(WordsOf<0>(split.rounded), Convert<float>(split.remainder)));
    }

    PrimStatus Careful(std::int32_t index) const noexcept
    {
        // Both operands are read before the store, so `dst` may be one of the source arrays.
        const ScalarPowerResult result = ScalarPower(Load<float>(bases + index), ReadExponents(OneElement{index})[0]);
        Store(dst + index, result.value);
        if (!result.undefined)
        {
            return kPrimOk;
        }
        // A single exponent has no array, so the hook gets the bases twice.
        const float* secondArray = bases;
        if constexpr (!kHasOneExponent)
        {
            secondArray = exponents;
        }
        VecMathErrorHook(kPrimDomainError, index, bases, secondArray, dst, dst, "");
        return kPrimDomainError;
    }
};

/// A small whole power by plain multiplication, for which no argument is special.
template <int Exponent>
struct ProductPower
{
    static_assert(Exponent >= 2 && Exponent <= 4);

    // All lanes pass, so UnaryJob stays on the fast path and the status is kPrimOk even if a
    // product overflows.
    PRIM_INLINE static S32x4 IsOrdinary(F32x4) noexcept { return Broadcast<S32x4>(-1); }
    static CarefulResult Careful(float x) noexcept { return {Evaluate(Spread(x))[0]}; }

    PRIM_INLINE static F32x4 Evaluate(F32x4 x) noexcept
    {
        const F32x4 square = x * x;
        return Exponent == 2 ? square : square * (Exponent == 3 ? x : square);
    }
};

/// Even the groups of four at the reference level stop at a multiple of eight.
inline constexpr int kPowerStride = 8;

inline PrimStatus RunPow(const float* x, const float* y, float* dst, std::int32_t len) noexcept
{
    // With 15 elements, groups cover the first 8 and the other 7 go singly, at the reference level
    // too.
    return RunJob<kGroupSize, kPowerStride>(PowerJob<const float*>{x, y, dst}, len, x, y, dst);
}

inline PrimStatus RunPowConst(const float* src, float exponent, float* dst, std::int32_t len) noexcept
{
    // Compares bits, so that exactly 2 takes the product. Negative bases are then ordinary, while
    // PowerJob would send them down the careful path.
    if (BitsOf(exponent) == BitsOf(2.0f))
    {
        return RunUnary<ProductPower<2>>(src, dst, len);
    }
    return RunJob<kGroupSize, kPowerStride>(PowerJob<float>{src, exponent, dst}, len, src, dst);
}

inline PrimStatus RunPowConstEx(const float* src, float exponent, float* dst, std::int32_t len) noexcept
{
    if (BitsOf(exponent) == BitsOf(3.0f))
    {
        return RunUnary<ProductPower<3>>(src, dst, len);
    }
    if (BitsOf(exponent) == BitsOf(4.0f))
    {
        return RunUnary<ProductPower<4>>(src, dst, len);
    }
    // An exponent of 2 is still caught there.
    return RunPowConst(src, exponent, dst, len);
}
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
