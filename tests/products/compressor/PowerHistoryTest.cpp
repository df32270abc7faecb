#include "products/compressor/PowerHistory.h"

#include "dsp/levels/TimeConstant.h"
#include "dsp/primitives/SampleRates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace
{
/// The compressor's detector run sample by sample in double precision, as a reference for what a replay of the powers
/// that it heard brings a detector to.
struct ReferenceDetector
{
    double meanSquare = 0.0;
    double level = 0.0;

    void Process(double power, const LevelDetector::Speeds& speeds)
    {
        meanSquare = (1.0 - speeds.mean) * power + speeds.mean * meanSquare;
        const double rms = std::sqrt(meanSquare);
        const double retention = rms > level ? speeds.attack : speeds.release;
        level = (1.0 - retention) * rms + retention * level;
    }
};

/// Seconds, as OnePoleRetention() takes them.
struct Times
{
    double mean;
    double attack;
    double release;

    LevelDetector::Speeds At(double rate) const
    {
        return {.mean = OnePoleRetention(mean, rate),
                .attack = OnePoleRetention(attack, rate),
                .release = OnePoleRetention(release, rate)};
    }
};

/// The powers of a 100 Hz tone at `rate` over `seconds`, whose amplitude goes from `from` to `to` at 60 % of them.
std::vector<double> TonePowers(double rate, double seconds, double from, double to)
{
    const auto length = static_cast<std::size_t>(seconds * rate);
    std::vector<double> powers(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        const double amplitude = i < length * 3 / 5 ? from : to;
        const double sample = amplitude * std::sin(2.0 * std::numbers::pi * 100.0 * static_cast<double>(i) / rate);
        powers[i] = sample * sample;
    }
    return powers;
}

// Above 48 kHz a replay hears the powers that each kept power is the mean of, and where the block leaves it fewer
// steps than powers kept, the means of several at the speeds raised to as many samples: the level that it brings a
// detector to stays near where the detector run at the new speeds on every sample stands, for a slow attack still
// rising, a slow release still falling and a long mean, at any rate that a host may ask: within a ten-thousandth in
// the steps that 32 frames leave a linked detector at 192 kHz, a thousandth in those that they leave each of eight
// heard apart, and a hundredth in those of a single frame, where a step spans more than the RMS length of 1 ms.
TEST(CompressorHistory, ReplaysThinnedNearEverySampleHeard)
{
    struct Case
    {
        double rate;
        Times times;
        double from; ///< the tone's amplitude, before and after 60 % of the stretch heard
        double to;
    };
    const Case cases[] = {{96000.0, {0.001, 0.5, 0.05}, 0.5, 0.5},
                          {192000.0, {0.001, 0.5, 0.05}, 0.5, 0.5},
                          {192000.0, {0.004, 0.001, 0.9}, 0.5, 0.05},
                          {192000.0, {0.08, 0.01, 0.05}, 0.1, 0.7},
                          {kHighestSampleRate, {0.001, 0.5, 0.05}, 0.5, 0.5}};
    constexpr double kHeardSeconds = 0.9;
    constexpr int kDetectors = 2;
    for (const Case& c : cases)
    {
        PowerHistory history;
        history.Prepare(kDetectors, c.rate);
        const std::vector<double> powers = TonePowers(c.rate, kHeardSeconds, c.from, c.to);
        // Heard in pieces as long as the compressor's, the second detector a tenth as loud.
        constexpr std::size_t kPiece = 256;
        std::vector<double> quieter(kPiece);
        for (std::size_t at = 0; at < powers.size(); at += kPiece)
        {
            const std::span piece = std::span(powers).subspan(at, std::min(kPiece, powers.size() - at));
            history.Keep(0, piece, 1.0);
            std::ranges::transform(piece, quieter.begin(), [](double power) { return power * 0.01; });
            history.Keep(1, std::span(quieter).first(piece.size()), 1.0);
        }
        const LevelDetector::Speeds speeds = c.times.At(c.rate);
        ReferenceDetector reference;
        for (const double power : powers)
            reference.Process(power, speeds);
        struct Budget
        {
            std::size_t steps;
            double within; ///< of the reference's level
        };
        for (const Budget& budget : {Budget{std::numeric_limits<std::size_t>::max(), 1e-4}, Budget{20000, 1e-4},
                                     Budget{4000, 1e-3}, Budget{600, 1e-2}})
        {
            SCOPED_TRACE(testing::Message()
                         << c.rate << " Hz, attack " << c.times.attack << " s, release " << c.times.release
                         << " s, RMS " << c.times.mean << " s, " << budget.steps << " steps at the most");
            std::array<LevelDetector, kDetectors> detectors;
            history.Replay(detectors, speeds, 1.0, false, budget.steps);
            EXPECT_NEAR(detectors[0].GetLevel(), reference.level, budget.within * reference.level);
            EXPECT_NEAR(detectors[1].GetLevel(), 0.1 * reference.level, 0.1 * budget.within * reference.level);
        }
    }
}

// Past all that is kept, a replay goes on from where the detector stands, and its mean, where asked, from where the
// powers replayed would leave it heard over and over: for a steady tone the new speeds then stand as if held
// throughout, from a detector that stood far from them, in steps of many powers kept too.
TEST(CompressorHistory, GoesOnFromWhereTheDetectorStandsPastAllThatIsKept)
{
    constexpr double kRate = 192000.0;
    const Times times{0.05, 0.02, 0.08};
    PowerHistory history;
    history.Prepare(1, kRate);
    const std::vector<double> powers = TonePowers(kRate, 1.5, 0.3, 0.3);
    history.Keep(0, powers, 1.0);
    const LevelDetector::Speeds speeds = times.At(kRate);
    ReferenceDetector reference;
    for (const double power : powers)
        reference.Process(power, speeds);
    for (const std::size_t steps : {std::numeric_limits<std::size_t>::max(), std::size_t{3000}})
    {
        SCOPED_TRACE(testing::Message() << steps << " steps at the most");
        std::array<LevelDetector, 1> detectors;
        // Far below: a mean and a level that a quieter passage left.
        detectors[0].Process(0.001, {});
        history.Replay(detectors, speeds, 1.0, true, steps);
        EXPECT_NEAR(detectors[0].GetLevel(), reference.level, 1e-3 * reference.level);
    }
}
} // namespace
