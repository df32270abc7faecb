/*
 * Computes one power by settling special operands first and taking e^(y ln|x|) in double precision
 * for the rest, with the sign put back at the end. Ln and Exp each pair a table row with a short
 * polynomial. The order of the checks matters, since the helpers rely on operands that earlier
 * checks have ruled out.
 */
#include "dsp/primitives/math/ScalarPower.h"

#include "dsp/primitives/math/MathConstants.h"
#include "dsp/primitives/math/MathTables.h"
#include "dsp/primitives/math/PowerSteps.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace prim::math
{
namespace
{

enum class Parity
{
    NoInteger,
    Even,
    Odd
};

/// For a finite y.
Parity ParityOf(float y) noexcept
{
    // From 2^24 on, floats lie at least 2 apart and are even. Returning here also keeps the cast
    // below within range.
    if (std::abs(y) >= 0x1p24f)
        return Parity::Even;
    const auto integer = static_cast<std::int32_t>(y);
    if (static_cast<float>(integer) != y)
        return Parity::NoInteger;
    return integer % 2 == 0 ? Parity::Even : Parity::Odd;
}

/// For a positive, normal x.
double LnOfNormal(double x) noexcept
{
    constexpr std::uint64_t kWideFractionMask = (std::uint64_t{1} << kWideFractionBits) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t fraction = bits & kWideFractionMask;
    // Rounds to the nearest of 257 rows: 1.999 has the top nine fraction bits 511 and goes to row
    // 256, which stands for 2.
    const std::uint64_t row = ((fraction >> (kWideFractionBits - kWideLnStepBits - 1)) + 1) >> 1;

    const double exponent = static_cast<std::int32_t>(bits >> kWideFractionBits) - kWideExponentBias;
    const double significand = std::bit_cast<double>(fraction | std::bit_cast<std::uint64_t>(1.0));
    const double offset = significand - (1.0 + static_cast<double>(row) / (1 << kWideLnStepBits));
    return LnNearRow(exponent, offset, kWideLnTable.rows[row].logarithm, kWideLnTable.rows[row].reciprocal);
}

/// For a positive, finite x.
double Ln(float x) noexcept
{
    constexpr double kETo23 = 9.744803446248903e9;
    const double wide = x;
    return x < kSmallestNormal ? LnOfNormal(wide * kETo23) - 23.0 : LnOfNormal(wide);
}

double Exp(double x) noexcept
{
    constexpr double kSaturationBound = 708.396484375;
    constexpr double kSaturated = 1.404448428688076e306; // finite, so that narrowing it raises the overflow flag
    if (std::abs(x) >= kSaturationBound)
        return x < 0.0 ? 0.0 : kSaturated;

    const auto [rounded, r] = SplitIntoExp2Steps(x);
    const auto steps = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(rounded));
    // The shift rounds down and the mask below matches it: step -1 gives exponent -1 and row 127,
    // so 2^(-1/128). The saturation bound keeps this field from 1 to 2045, within the normal
    // doubles.
    const std::int64_t exponentField = kWideExponentBias + (steps >> kExp2StepBits);
    const double power =
        kWideExp2Table.rows[steps & (kExp2Steps - 1)] * std::bit_cast<double>(exponentField << kWideFractionBits);
    return power + (((r * (1.0 / 6) + 0.5) * r) * r + r) * power;
}

/// For an x that is no NaN.
ScalarPowerResult InfinitePower(float x, float y) noexcept
{
    const float magnitude = std::abs(x);
    if (magnitude == 1.0f)
        return {1.0f};
    const bool grows = (magnitude > 1.0f) == (y > 0.0f);
    return {grows ? kInfinity : 0.0f, x == 0.0f && y < 0.0f};
}

} // namespace

ScalarPowerResult ScalarPower(float x, float y) noexcept
{
    // Comes before the NaN checks, because these two cases give 1 even when the other operand is a
    // NaN.
    if (y == 0.0f || x == 1.0f)
        return {1.0f};
    if (std::isnan(x))
        return {x};
    if (std::isnan(y))
        return {y};
    if (std::isinf(y))
        return InfinitePower(x, y);

    const Parity parity = ParityOf(y);
    // The sign bit, unlike x < 0, also catches -0: (-0)^-3 is minus infinity.
    const float sign = std::signbit(x) && parity == Parity::Odd ? -1.0f : 1.0f;
    if (x == 0.0f)
        return {sign * (y < 0.0f ? kInfinity : 0.0f), y < 0.0f};
    if (std::isinf(x))
        return {sign * (y < 0.0f ? 0.0f : kInfinity)};
    // Must follow the infinity check, as minus infinity to the power 0.5 is plus infinity.
    if (x < 0.0f && parity == Parity::NoInteger)
        return {kDomainNan, true};
    return {sign * static_cast<float>(Exp(static_cast<double>(y) * Ln(std::abs(x))))};
}

} // namespace prim::math
