// F64x4 is passed differently with and without AVX, but only ever between functions of one level.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/vocoder/PhaseVocoderBodies.h"

#include <numbers>

// The reference handles one bin at a time in scalars; the other levels handle as many bins as a pack of doubles holds.
// A lane computes exactly what the reference computes, so the levels differ only in speed.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kLargestHalfTurns = 1e9; ///< within a 32-bit integer

/// The bin numbers `first`, `first + 1` and so on, one to a lane.
template <class P>
PRIM_INLINE P BinsFrom(Index first) noexcept
{
    return LaneValues<P>(0, [first](int lane) { return static_cast<double>(first + lane); });
}

/// WrapToHalfTurn() of core/math/Angle.h, lane by lane. Both sides of zero lose the same number of whole turns, so the
/// sign of the angle is copied onto that number instead of choosing between two sums.
template <class P>
PRIM_INLINE P WrapToHalfTurn(P angle) noexcept
{
    const P halfTurns = angle * std::numbers::inv_pi;
    const auto inRange = Abs(halfTurns) < kLargestHalfTurns;
    const auto whole = Convert<std::int32_t>(Select(inRange, halfTurns, P{}));
    const auto wholeTurns = ((whole < 0 ? -whole : whole) + 1) / 2;
    const P wrapped = angle - Or(kTurn * Convert<double>(wholeTurns), SignOf(angle));
    return Select(inRange, wrapped, angle);
}

void Frequencies(const PhaseVocoderBins& bins, std::int32_t first, std::int32_t len, double advance,
                 double binWidth) noexcept
{
    const double binsPerRadian = 1.0 / advance;
    const float* const phases = bins.phases + first;
    double* const previousPhases = bins.previousPhases + first;
    double* const frequencies = bins.frequencies + first;
    Walk<kLanes<Block<double>>>(0, len, [=]<int N>(Width<N>, Index i) {
        using P = Pack<double, N>;
        const P bin = BinsFrom<P>(first + i);
        const P phase = Convert<double>(Load<Pack<float, N>>(phases + i));
        const P deviation = WrapToHalfTurn(phase - Load<P>(previousPhases + i) - bin * advance);
        Store(previousPhases + i, phase);
        Store(frequencies + i, (bin + deviation * binsPerRadian) * binWidth);
    });
}
} // namespace

constinit const PhaseVocoderBodies kPhaseVocoderBodies{
    .frequencies = Frequencies,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
