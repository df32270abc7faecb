#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/simd/Walk.h"
#include "dsp/primitives/wave/WaveReading.h"
#include "dsp/primitives/wave/WaveWarpBodies.h"

#include <limits>

// The reference reads one output at a time, in scalars; the other levels a pack of outputs at once, each lane
// computing what the reference computes. Places need SSE4.1, which rounds packs of doubles down; the powers, whose
// places are never negative, do not.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
constexpr int kWarpLanes = kIsReference ? 1 : kLanes<Wide<double>>;

void ReadAtPlaces(const float* samples, std::int32_t length, const double* places, double* dst,
                  std::int32_t len) noexcept
{
    const Wave wave(WaveOscillator{.wave = samples, .length = length, .phase = 0.0, .increment = 0.0});
    Walk<kWaveLanes>(0, len, [&]<int N>(Width<N> width, Index i) {
        using P = Pack<double, N>;
        const WavePosition<P> position = FindPosition(wave, width.Read(places + i));
        const auto sampleAt = [&](int offset) {
            return LaneValues<P>(0, [&](int lane) {
                return static_cast<double>(samples[(LaneOf(position.index, lane) + offset) & (length - 1)]);
            });
        };
        Store(dst + i, (1.0 - position.fraction) * sampleAt(0) + position.fraction * sampleAt(1));
    });
}

/// std::lerp(a, b, t), lane by lane, for t in [0, 1), with selects in place of its branches: ends of opposite signs (or
/// a zero) mix as t b + (1 - t) a; others step from a by t (b - a), held on the near side of b.
template <class P>
PRIM_INLINE P LerpBySelects(P a, P b, P t) noexcept
{
    const auto opposite = Or(And(a <= 0.0, b >= 0.0), And(a >= 0.0, b <= 0.0));
    const P mixed = t * b + (1.0 - t) * a;
    const P stepped = a + t * (b - a);
    const P line = Select(b > a, Select(b > stepped, stepped, b), Select(b < stepped, stepped, b));
    return Select(opposite, mixed, line);
}

void Stretch(const float* wave, std::int32_t length, float* dst, std::int32_t len) noexcept
{
    const double step = static_cast<double>(length - 1) / static_cast<double>(len - 1);
    Walk<kWarpLanes>(0, len - 1, [&]<int N>(Width<N>, Index i) {
        using P = Pack<double, N>;
        const P index = LaneValues<P>(0, [](int lane) { return static_cast<double>(lane); }) + static_cast<double>(i);
        const P position = index * step;
        // Places are never negative, so the conversion's truncation is the whole part.
        const auto left = Convert<std::int32_t>(position);
        const P fraction = position - Convert<double>(left);
        const auto sampleAt = [&](int offset) {
            return LaneValues<P>(0, [&](int lane) { return static_cast<double>(wave[LaneOf(left, lane) + offset]); });
        };
        Store(dst + i, Convert<float>(LerpBySelects(sampleAt(0), sampleAt(1), fraction)));
    });
    dst[len - 1] = wave[length - 1];
}

constexpr double kLowestPower = -700.0;

/// 1 / k! for k from 0 to kLastTerm.
constexpr int kLastTerm = 11;
struct SeriesTerms
{
    double values[kLastTerm + 1];
};
constexpr SeriesTerms kSeriesTerms = [] {
    SeriesTerms terms{};
    double factorial = 1.0;
    for (int term = 0; term <= kLastTerm; ++term)
    {
        factorial *= term > 0 ? term : 1;
        terms.values[term] = 1.0 / factorial;
    }
    return terms;
}();

/// e^y for y from kLowestPower to 0, within 2^-46 of the value: e^r times 2^k, with k the nearest whole number to
/// y / ln 2 and e^r from its series to r^11, |r| <= ln 2 / 2.
template <class P>
PRIM_INLINE P NegativeExponential(P y) noexcept
{
    // Adding and taking away 1.5 * 2^52 rounds to a whole number, which the low bits of the sum then hold.
    constexpr double kRounder = 0x1.8p52;
    constexpr double kOctavesPerUnit = 0x1.71547652b82fep+0; // 1 / ln 2
    // ln 2 in two parts; the first has 32 significant bits, so that any octave count here times it is exact.
    constexpr double kOctaveHigh = 0x1.62e42fee00000p-1;
    constexpr double kOctaveLow = 0x1.a39ef35793c76p-33;
    constexpr int kMantissaBits = 52;
    constexpr std::uint64_t kExponentBias = 1023;

    const P sum = y * kOctavesPerUnit + kRounder;
    const P octaves = sum - kRounder;
    const P r = (y - octaves * kOctaveHigh) - octaves * kOctaveLow;

    // The first term left out, r^12 / 12!, is below 2^-47. Pairs of terms, then pairs of pairs, and so on, are summed
    // apart, which shortens the chain of dependent steps fourfold.
    const auto terms = [&](int first) { return kSeriesTerms.values[first] + r * kSeriesTerms.values[first + 1]; };
    const P r2 = r * r;
    const P r4 = r2 * r2;
    const P fromTerm0 = terms(0) + r2 * terms(2);
    const P fromTerm4 = terms(4) + r2 * terms(6);
    const P fromTerm8 = terms(8) + r2 * terms(10);
    const P series = (fromTerm0 + r4 * fromTerm4) + (r4 * r4) * fromTerm8;

    const auto octave =
        BitCast<P>(static_cast<Bits<P>>((BitsOf(sum) - BitsOf(P{} + kRounder) + kExponentBias) << kMantissaBits));
    return series * octave;
}

// Bounds of errors, relative: of the power that the place is worked out from, the caller's tolerance with this
// exponential's own error; and of a few roundings in double precision.
constexpr double kPowerError = 2.0 * kWaveWarpTolerance;
constexpr double kRoundingError = 0x1p-49;

/// A warp as a loop reads it, copied out of the caller's record so that no store can change it.
struct Warp
{
    const float* wave;
    std::int32_t lastIndex;
    double lastPlace;
    double exponent;

    explicit Warp(const WaveWarp& warp) noexcept
        : wave(warp.wave), lastIndex(warp.length - 1), lastPlace(warp.length - 1), exponent(warp.exponent)
    {
    }
};

template <bool kFalling, class P>
PRIM_INLINE Pack<float, kLanes<P>> ReadAtPowers(const Warp& warp, P logarithms) noexcept
{
    using Indices = Pack<std::int32_t, kLanes<P>>;
    using F = Pack<float, kLanes<P>>;
    const double lastPlace = warp.lastPlace;

    const P y = warp.exponent * logarithms;
    auto sure = (y >= kLowestPower) & (y <= 0.0);
    const P power = NegativeExponential(Select(sure, y, P{}));

    // Where a falling map takes the power away from 1, its error no longer shrinks with the place.
    const P place = (kFalling ? 1.0 - power : power) * lastPlace;
    const P placeError = kFalling ? 2.0 * (lastPlace * power * kPowerError + place * kRoundingError)
                                  : 2.0 * place * (kPowerError + kRoundingError);

    // Above 0 a whole part is the truncation; lanes that are not sure read the first sample, and none reads outside
    // the period. The fraction is exact, so the place lies between the same two samples for sure wherever its error
    // keeps it from both. A negative place truncates to 0 and gives a negative fraction, which is not sure.
    const Indices index = Convert<std::int32_t>(Select(sure, place, P{})) & warp.lastIndex;
    const P whole = Convert<double>(index);
    const P fraction = place - whole;
    sure = sure & (fraction >= placeError) & (fraction + placeError < 1.0);
    const Indices next = (index + 1) & warp.lastIndex;
    const auto sampleAt = [&](Indices at) {
        return LaneValues<P>(0, [&](int lane) { return static_cast<double>(warp.wave[LaneOf(at, lane)]); });
    };
    const P before = sampleAt(index);
    const P after = sampleAt(next);

    // The weights of both samples stay within the place's error. Rounding 1 - f errs by at most 2^-53 times the
    // sample before, and each product and the sum by 2^-53 of itself.
    const P value = (1.0 - fraction) * before + fraction * after;
    const P valueError =
        Abs(after - before) * placeError + 2.0 * kRoundingError * (Abs(before) + Abs(fraction * after));

    // The float is sure where both ends of the value's range round to it; a lane that is not sure gives NaN, which
    // equals nothing.
    const P bound = 2.0 * valueError;
    const F lowest = Convert<float>(Select(sure, value - bound, P{} + std::numeric_limits<double>::quiet_NaN()));
    const F highest = Convert<float>(value + bound);
    return Select(lowest == highest, lowest, F{} + std::numeric_limits<float>::quiet_NaN());
}

template <bool kFalling>
void ReadWarp(const WaveWarp& request, float* dst, std::int32_t len) noexcept
{
    const Warp warp(request);
    const double* const logarithms = request.logarithms;
    Walk<kWarpLanes>(0, len, [&]<int N>(Width<N> width, Index i) {
        Store(dst + i, ReadAtPowers<kFalling>(warp, width.Read(logarithms + i)));
    });
}

void Read(const WaveWarp& warp, float* dst, std::int32_t len) noexcept
{
    if (warp.falling)
        ReadWarp<true>(warp, dst, len);
    else
        ReadWarp<false>(warp, dst, len);
}
} // namespace

constinit const WaveWarpBodies kWaveWarpBodies{
    .readAtPlaces = ReadAtPlaces,
    .read = Read,
    .stretch = Stretch,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
