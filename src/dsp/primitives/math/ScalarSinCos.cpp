#include "dsp/primitives/math/ScalarSinCos.h"

#include "dsp/primitives/math/AngleSum.h"
#include "dsp/primitives/math/MathConstants.h"
#include "dsp/primitives/math/MathTables.h"

#include <array>
#include <bit>
#include <cmath>

namespace prim::math
{
namespace
{

/// An angle as a number of quarter turns and a remainder.
struct Reduction
{
    std::int64_t quarterTurns = 0;
    DoubleDouble remainder;
};

/// Adds a double and carries the rounding error in the tail.
DoubleDouble Add(DoubleDouble sum, double term) noexcept
{
    const double head = sum.head + term;
    const double termShare = head - sum.head;
    const double error = (sum.head - (head - termShare)) + (term - termShare);
    return {head, sum.tail + error};
}

DoubleDouble Normalise(DoubleDouble value) noexcept
{
    return Add({value.head, 0.0}, value.tail);
}

/// pi/4 in parts short enough for exact products with the number of eighth turns.
constexpr std::array kEighthTurnBelow2To23{0.7853981629014015, 4.960467904491228e-10, -6.088525906594782e-19,
                                           1.7607799325916e-27};
constexpr std::array kEighthTurnBelow2To30{0.7853975296020508, 6.337954800983425e-07, -8.256991011063031e-14,
                                           -6.675151087907452e-20, 8.223128468162129e-27};

template <std::size_t kParts>
Reduction ReduceBySubtraction(double magnitude, const std::array<double, kParts>& eighthTurn) noexcept
{
    constexpr double kFourOverPi = 1.2732395447351628;
    const std::int64_t quarterTurns = (static_cast<std::int64_t>(magnitude * kFourOverPi) + 1) / 2;
    const double eighthTurns = static_cast<double>(2 * quarterTurns);

    DoubleDouble remainder{magnitude, 0.0};
    for (std::size_t part = 0; part + 1 < kParts; ++part)
        remainder = Add(remainder, -eighthTurns * eighthTurn[part]);
    remainder.tail -= eighthTurns * eighthTurn.back();
    return {quarterTurns, remainder};
}

DoubleDouble EighthTurnsToRadians(DoubleDouble eighthTurns) noexcept
{
    constexpr double kEighthTurnHead = 0.7853981256484985;
    constexpr double kEighthTurnTail = 3.774894977445941e-08;
    constexpr double kSplitter = 0x1.8p26;

    const double shifted = eighthTurns.head * kSplitter;
    const double head = (eighthTurns.head + shifted) - shifted;
    const double tail = (eighthTurns.head - head) + eighthTurns.tail;
    return {head * kEighthTurnHead, (tail * kEighthTurnTail + tail * kEighthTurnHead) + head * kEighthTurnTail};
}

/// Multiplies by just those bits of 4/pi that decide the position within a turn. For magnitudes from 2^30 on.
Reduction ReduceByTable(double magnitude) noexcept
{
    constexpr std::int32_t kSmallestExponent = 30;
    constexpr std::int32_t kRunsUsed = 8;
    constexpr std::int32_t kTailBits = 27;

    // Both halves give exact products with a run. The runs before the first one used add only whole turns.
    const double scaled = std::ldexp(magnitude, -kFourOverPiScale);
    const double head = std::bit_cast<double>(std::bit_cast<std::uint64_t>(scaled) >> kTailBits << kTailBits);
    const double tail = scaled - head;
    const double* runs = kFourOverPiTable.rows + (std::ilogb(magnitude) - kSmallestExponent) / kFourOverPiRunBits;

    Reduction reduction;
    DoubleDouble eighthTurns;
    for (std::int32_t run = 0; run < kRunsUsed; ++run)
    {
        // Taking the quarter turns out at once keeps the sum small, so a result near an axis loses no bits.
        eighthTurns = Normalise(Add(Add(eighthTurns, head * runs[run + 1]), tail * runs[run]));
        const double quarterTurns = std::round(eighthTurns.head / 2);
        reduction.quarterTurns += static_cast<std::int64_t>(quarterTurns);
        eighthTurns = Normalise({eighthTurns.head - 2 * quarterTurns, eighthTurns.tail});
    }
    reduction.remainder = EighthTurnsToRadians(eighthTurns);
    return reduction;
}

Reduction Reduce(double magnitude) noexcept
{
    if (magnitude < 0x1p23)
        return ReduceBySubtraction(magnitude, kEighthTurnBelow2To23);
    if (magnitude < 0x1p30)
        return ReduceBySubtraction(magnitude, kEighthTurnBelow2To30);
    return ReduceByTable(magnitude);
}

/// The argument less so many steps of pi/32.
AngleOffset<double> OffsetFromStep(DoubleDouble argument, double step) noexcept
{
    constexpr double kStepHead = 0.09817477042088285;
    constexpr double kStepMiddle = 3.798187816439979e-12;
    constexpr double kStepTail = 1.2639164054974691e-22;

    const double rough = argument.head - step * kStepHead;
    const double r = rough - step * kStepMiddle;
    const double r2 = r * r;
    return {
        .head = r,
        .tail = ((rough - r) - step * kStepMiddle) - step * kStepTail + argument.tail,
        .sineExcess = (((1.0 / 362880 * r2 - 1.0 / 5040) * r2 + 1.0 / 120) * r2 - 1.0 / 6) * r2 * r,
        .cosineExcess = (((1.0 / 40320 * r2 - 1.0 / 720) * r2 + 1.0 / 24) * r2 - 0.5) * r2,
    };
}

} // namespace

std::int32_t ReduceTrigArgument(double x, DoubleDouble* reduced) noexcept
{
    const Reduction reduction = Reduce(std::abs(x));
    const double sign = std::copysign(1.0, x);
    *reduced = Normalise({sign * reduction.remainder.head, sign * reduction.remainder.tail});
    return static_cast<std::int32_t>((x < 0 ? -reduction.quarterTurns : reduction.quarterTurns) & 3);
}

void SinCosF64(double x, double* sine, double* cosine) noexcept
{
    const double magnitude = std::abs(x);
    if (!std::isfinite(x))
    {
        *sine = *cosine = x - x;
        return;
    }
    if (magnitude < 0x1p-252)
    {
        // The powers of such an argument would underflow in the polynomials.
        *sine = x == 0.0 ? x : (x * 0x1p55 - x) * 0x1p-55;
        *cosine = 1.0 - magnitude;
        return;
    }

    DoubleDouble argument{x, 0.0};
    const std::int32_t quadrant = magnitude >= 0x1p17 ? ReduceTrigArgument(x, &argument) : 0;

    const double rounded = argument.head * kStepsPerRadian + kWideRounder;
    const AngleOffset<double> offset = OffsetFromStep(argument, rounded - kWideRounder);
    const std::int32_t row = kRowsPerStep * static_cast<std::int16_t>(std::bit_cast<std::uint64_t>(rounded));
    *sine = SineOfSum(kAngleTable.rows[(row + quadrant * kQuarterTurnRows) & (kAngleCount - 1)], offset);
    *cosine = SineOfSum(kAngleTable.rows[(row + (quadrant + 1) * kQuarterTurnRows) & (kAngleCount - 1)], offset);
}

} // namespace prim::math
