#pragma once

#include "dsp/primitives/math/MathConstants.h"
#include "dsp/primitives/math/MathTables.h"
#include "dsp/primitives/simd/Walk.h"

/// The vector maths works on four elements at a time, as F32x4 or F64x4. Below the AVX level the compiler splits an
/// F64x4 into two registers.
namespace prim::PRIM_LEVEL_NAMESPACE::math
{
using namespace prim::math;

inline constexpr int kMathLanes = 4;

/// For sending one element down a path that is written for packs.
PRIM_INLINE F32x4 Spread(float x) noexcept
{
    return Broadcast<F32x4>(x);
}

/// The low (0) or the high (1) 32 bits of each lane.
template <int Word>
PRIM_INLINE U32x4 WordsOf(F64x4 pack) noexcept
{
    const auto first = BitCast<U32x4>(Shuffle<0, 1>(pack));
    const auto second = BitCast<U32x4>(Shuffle<2, 3>(pack));
    return Shuffle<Word, Word + 2, Word + 4, Word + 6>(first, second);
}

/// Integers that are ordered like the magnitudes of the lanes, with the NaNs above infinity. Comparing them raises no
/// floating-point exception.
PRIM_INLINE S32x4 MagnitudeBits(F32x4 x) noexcept
{
    return BitCast<S32x4>(BitsOf(x) & ~kSignMask);
}

/// The same from the high 32 bits of doubles.
PRIM_INLINE S32x4 MagnitudeBits(F64x4 x) noexcept
{
    return BitCast<S32x4>(WordsOf<1>(x) & ~kSignMask);
}

consteval std::int32_t MagnitudeBitsOf(float magnitude)
{
    return __builtin_bit_cast(std::int32_t, magnitude);
}

consteval std::int32_t MagnitudeBitsOf(double magnitude)
{
    return static_cast<std::int32_t>(__builtin_bit_cast(std::int64_t, magnitude) >> 32);
}

PRIM_INLINE S32x4 IsPositiveNormal(F32x4 x) noexcept
{
    const auto bits = BitCast<S32x4>(x);
    return (bits >= MagnitudeBitsOf(kSmallestNormal)) & (bits < MagnitudeBitsOf(kInfinity));
}

/// For positive normal numbers, x = 2^exponent x significand with the significand from 1 to below 2.
PRIM_INLINE F32x4 ExponentOf(U32x4 bits) noexcept
{
    return Convert<float>(BitCast<S32x4>(bits >> kFractionBits) - kExponentBias);
}

PRIM_INLINE F32x4 SignificandOf(U32x4 bits) noexcept
{
    return BitCast<F32x4>((bits & kFractionMask) | kOneBits);
}

/// The significand less 1, in steps of 2^-StepBits, with halves rounded up: 0 to 2^StepBits.
template <int StepBits>
PRIM_INLINE U32x4 NearestStep(U32x4 bits) noexcept
{
    constexpr int kDroppedBits = kFractionBits - StepBits;
    return ((bits & kFractionMask) + (1u << (kDroppedBits - 1))) >> kDroppedBits;
}

/// Clears all but the leading bits of the fraction, so that products with the result can be exact.
template <int KeptBits>
PRIM_INLINE F32x4 HeadOf(F32x4 x) noexcept
{
    return BitCast<F32x4>(BitsOf(x) & (~0u << (kFractionBits - KeptBits)));
}

/// One field of the table rows that the lanes name.
template <class Row, std::int32_t Rows, class T>
PRIM_INLINE Pack<T, kMathLanes> Gather(const Table<Row, Rows>& table, U32x4 row, T Row::*field) noexcept
{
    return Pack<T, kMathLanes>{table.rows[row[0]].*field, table.rows[row[1]].*field, table.rows[row[2]].*field,
                               table.rows[row[3]].*field};
}

/// Horner's rule; the coefficients run from the highest power down to the constant term.
template <class P, class... Coefficients>
PRIM_INLINE P Polynomial(P x, Element<P> highest, Coefficients... others) noexcept
{
    P sum = Broadcast<P>(highest);
    ((sum = sum * x + others), ...);
    return sum;
}
} // namespace prim::PRIM_LEVEL_NAMESPACE::math
