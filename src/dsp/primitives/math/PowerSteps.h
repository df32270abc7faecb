#pragma once

#include "dsp/primitives/math/MathConstants.h"
#include "dsp/primitives/math/MathTables.h"

/// The steps of x^y = e^(y ln x) that the vector path and the scalar path share, for doubles or packs of them.
/// Always inlined, because code of every processor level uses them.
namespace prim::math
{

/// The rows of kWideLnTable lie 2^-kWideLnStepBits apart.
inline constexpr std::int32_t kWideLnStepBits = 8;

/// ln(2^exponent x (c + offset)), given the logarithm and the reciprocal of c from kWideLnTable.
template <typename T>
[[gnu::always_inline]] inline T LnNearRow(T exponent, T offset, T rowLogarithm, T rowReciprocal) noexcept
{
    constexpr double kSquareTerm = -0.4999999999992423;
    constexpr double kCubeTerm = 0.33333333333238757;
    const T r = offset * rowReciprocal;
    return (((kCubeTerm * r + kSquareTerm) * r) * r + r) + (exponent * kLn2 + rowLogarithm);
}

/// A number as so many steps of ln(2) / kExp2Steps and a remainder.
template <typename T>
struct Exp2Split
{
    T rounded; ///< its low 32 bits hold the number of steps
    T remainder;
};

template <typename T>
[[gnu::always_inline]] inline Exp2Split<T> SplitIntoExp2Steps(T x) noexcept
{
    const T rounded = x * (kExp2Steps * kLog2E) + kWideRounder;
    return {rounded, x - (rounded - kWideRounder) * (kLn2 / kExp2Steps)};
}

} // namespace prim::math
