// F64x4 is passed differently with and without AVX, but only ever between functions of one level.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/vocoder/PhaseVocoderBodies.h"

#include <numbers>

// The reference handles one bin at a time in scalars; the other levels handle as many bins as a pack of doubles holds,
// and read the envelope lane by lane.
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
    const P lanes = LaneValues<P>(0, [](int lane) { return static_cast<double>(lane); });
    return Broadcast<P>(static_cast<double>(first)) + lanes;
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

/// std::max(a, b), which keeps `a` unless `b` is greater.
template <class P>
PRIM_INLINE P StdMax(P a, P b) noexcept
{
    return Max(b, a);
}

void MarkPeaks(const float* magnitudes, std::int32_t first, std::int32_t len, std::uint64_t* words) noexcept
{
    constexpr int kWordBits = 64;
    for (Index word = 0; word < (Index{len} + kWordBits - 1) / kWordBits; ++word)
        words[word] = 0;

    const float* const centre = magnitudes + first;
    Walk<kLanes<Block<float>>>(0, len, [=]<int N>(Width<N> width, Index i) {
        const auto at = [&](Index offset) { return width.Read(centre + i + offset); };
        const auto neighbours = StdMax(StdMax(StdMax(at(-2), at(-1)), at(1)), at(2));
        const auto peaks = static_cast<std::uint64_t>(LaneBits(at(0) > neighbours));
        words[i / kWordBits] |= peaks << (i % kWordBits);
    });
}

/// `values[index]` for each lane of `index`, as doubles.
template <class P, class Indices>
PRIM_INLINE P Gather(const float* values, Indices index) noexcept
{
    return LaneValues<P>(0, [&](int lane) { return static_cast<double>(values[LaneOf(index, lane)]); });
}

/// As many floats from `source` as `P` has lanes, as doubles.
template <class P>
PRIM_INLINE P LoadWidened(const float* source) noexcept
{
    return Convert<double>(Load<Pack<float, kLanes<P>>>(source));
}

void MoveRegion(const PhaseVocoderShift& shift, std::int32_t first, std::int32_t end, std::int32_t distance,
                double rotation) noexcept
{
    // The place is measured from the bin itself rather than mixed from it and its target: the mix rounds below a whole
    // bin now and then, so that a bin that stays where it is would read the envelope of the bin beneath it.
    const double moved = distance * shift.keep;
    const std::int32_t lastBin = shift.binCount - 1;
    Walk<kLanes<Block<double>>>(0, end - first, [=]<int N>(Width<N>, Index i) {
        using P = Pack<double, N>;
        const Index from = first + i;
        const Index to = from + distance;
        P magnitude = LoadWidened<P>(shift.magnitudes + from) * shift.gain;
        if (shift.correctsFormants)
        {
            const P place = (BinsFrom<P>(from) + moved) * shift.factor;
            const auto truncated = Convert<std::int32_t>(place);
            const auto last = Broadcast<decltype(truncated)>(lastBin);
            const P wanted = Gather<P>(shift.envelope, truncated < last ? truncated : last);
            const P correction = Min(wanted / LoadWidened<P>(shift.envelope + from), Broadcast<P>(shift.maxCorrection));
            magnitude = magnitude * correction;
        }

        const P before = Load<P>(shift.movedMagnitudes + to);
        const auto louder = magnitude > before;
        const P phase = LoadWidened<P>(shift.phases + from) + rotation;
        Store(shift.movedMagnitudes + to, Select(louder, magnitude, before));
        Store(shift.movedPhases + to, Select(louder, phase, Load<P>(shift.movedPhases + to)));
    });
}
} // namespace

constinit const PhaseVocoderBodies kPhaseVocoderBodies{
    .frequencies = Frequencies,
    .markPeaks = MarkPeaks,
    .moveRegion = MoveRegion,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
