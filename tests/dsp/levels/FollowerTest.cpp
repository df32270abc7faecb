/*
 * Drives an attack and release level follower with short signals and compares each result with
 * values worked out by hand. Each test builds a Follower, which wires two linear curves into the
 * processor, sets it up and resets its state. Follow squares amplitudes into powers, and Process
 * replaces them with levels in place. The state lives outside the processor, so tests write a
 * level or release time into it to choose where a step starts. The last test sends the settings
 * through XML.
 */
#include "data/xml/YXMLArchive.h"
#include "dsp/levels/follower/YAttackReleaseProcessor.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

using namespace sound;
using Mode = YAttackReleaseMode;

namespace
{
/// At a rate of 1, this time gives a coefficient of 0.5.
const double kHalving = 1.0 / std::log(2.0);

// Distance times slope, but only as of the last Build: a slope changed afterwards has no effect,
// and an unbuilt curve has speed 0.
struct SlopeCurve final : YFollowerCurve
{
    void Build() override { builtSlope = slope; }
    double GetSpeed(double distance) noexcept override { return builtSlope * distance; }

    double slope = 1.0;
    double builtSlope = 0.0;
};

struct Follower
{
    explicit Follower(const YAttackReleaseSettings& settings)
    {
        // Twice the attack's slope, so that swapped curves would show in the results. It is set
        // before Setup because GetSpeed sees only a built slope.
        releaseCurve.slope = 2.0;
        // The curves are passed by address; as members declared before the processor, they are
        // destroyed after it.
        processor.SetCustomCurves(&attackCurve, &releaseCurve);
        processor.Setup(settings);
        processor.Reset(state);
    }

    Signal Follow(Signal amplitudes)
    {
        for (float& sample : amplitudes)
            sample *= sample;
        // The processing itself happens inside this check, so removing the check would return the
        // bare squares.
        EXPECT_TRUE(DoesNotAllocate([&] { processor.Process(state, amplitudes); }));
        return amplitudes;
    }

    SlopeCurve attackCurve;
    SlopeCurve releaseCurve;
    YAttackReleaseProcessor processor;
    YFollowerState state;
};

/// A share of the way between two levels on a logarithmic scale.
double Blend(double from, double to, double share)
{
    // Halfway from 0.25 to 0.75 gives 0.25 * sqrt(3), about 0.433, which is their geometric mean.
    return from * std::pow(to / from, share);
}
} // namespace

TEST(Follower, StepsInTheShapeOfEachMode)
{
    const double geometric = std::sqrt(0.25 * 0.75);
    const double root = std::pow((std::sqrt(0.25) + std::sqrt(0.75)) / 2.0, 2);
    const double square = std::sqrt((0.25 * 0.25 + 0.75 * 0.75) / 2.0);
    // The level after one sample from 0.25 towards 0.75, and from 0.75 towards 0.25. Custom rises
    // an eighth of the way, 0.25 + 0.125 * 0.5 = 0.3125, and falls half of it, to 0.5; its
    // logarithmic form goes the same shares on a logarithmic scale.
    const std::tuple<Mode, double, double> risenAndFallen[] = {
        {Mode::Slowest, geometric, square},
        {Mode::Slow, root, 0.5},
        {Mode::Medium, Blend(0.25, 0.75, 0.7), root},
        {Mode::Fast, 0.5, geometric},
        {Mode::Fastest, square, Blend(0.75, 0.25, 0.7)},
        {Mode::Extreme, 0.75, 0.25},
        {Mode::Custom, 0.3125, 0.5},
        {Mode::CustomLogarithmic, Blend(0.25, 0.75, 0.125), geometric}};
    for (const auto& [mode, risen, fallen] : risenAndFallen)
    {
        Follower follower(
            {.sampleRate = 1.0, .attack = kHalving, .release = kHalving, .attackMode = mode, .releaseMode = mode});
        follower.state.level = 0.25;
        EXPECT_NEAR(follower.Follow({0.75f})[0], risen, 1e-6) << static_cast<int>(mode);
        follower.state.level = 0.75;
        EXPECT_NEAR(follower.Follow({0.25f})[0], fallen, 1e-6) << static_cast<int>(mode);

        // Extreme reached its target in one sample above, where the levels differ by a factor of
        // 3. For factors of 1.5 and 2 it covers only about 0.7 and 0.75 of the logarithmic way.
        if (mode == Mode::Extreme)
        {
            EXPECT_NEAR(follower.Follow({0.375f})[0], Blend(0.25, 0.375, 0.7), 1e-6);
            follower.state.level = 0.5;
            EXPECT_NEAR(follower.Follow({0.25f})[0], Blend(0.5, 0.25, 1.225 * 1.225 / 2.0), 1e-6);
        }
    }
}

TEST(Follower, AveragesAndHoldsThePower)
{
    // With no attack or release time, only the hold or averaging under test shapes the levels.
    const YAttackReleaseSettings instant{.sampleRate = 1.0, .attack = 0.0, .release = 0.0};
    const auto powers = [](const YAttackReleaseSettings& settings) {
        Follower follower(settings);
        Signal levels = follower.Follow({1, 0, 0});
        // Has to come before the squaring below, as the state holds the maximum as a level, not as
        // a power.
        EXPECT_EQ(follower.state.blockMaximum, Peak(levels));
        for (float& level : levels)
            level *= level;
        return levels;
    };

    YAttackReleaseSettings settings = instant;
    settings.peakHold = kHalving;
    EXPECT_TRUE(SignalsMatch(powers(settings), Signal{1, 0.5f, 0.25f}, 1e-6));

    settings = instant;
    // At a rate of 1 this is a window of two samples: the single 1 counts as a half twice, then
    // drops out.
    settings.rmsLength = 2.0;
    EXPECT_TRUE(SignalsMatch(powers(settings), Signal{0.5f, 0.5f, 0}, 1e-6));

    settings.rmsLength = kHalving;
    // Now a decaying average with a coefficient of 0.5: the 1 enters as 0.5 and halves with each
    // sample.
    settings.trueRMS = false;
    EXPECT_TRUE(SignalsMatch(powers(settings), Signal{0.5f, 0.25f, 0.125f}, 1e-6));
}

TEST(Follower, AdaptsItsReleaseTimeEverySixteenSamples)
{
    using enum YReleaseTimeMode;
    struct Case
    {
        YReleaseTimeMode mode;
        double threshold;
        float level;
        double samples;
    };
    // From 100 samples, between 10 and 410.
    const Case cases[] = {
        {Automatic, 0.2, 0.7f, 108.0},     {Automatic, 0.75, 0.5f, 96.0}, {AutomaticFast, 0.2, 0.7f, 116.0},
        {AutomaticFast, 0.75, 0.5f, 84.0}, {Linear1, 0.2, 0.4f, 210.0},   {Linear1, 0.2, 0.1f, 10.0},
        {Linear2, 0.2, 0.4f, 110.0},       {Linear2, 0.0, 2.0f, 410.0},   {Opto, 0.2, 0.4f, 310.0},
        {Opto, 0.2, 0.1f, 410.0},          {Opto, 0.2, 2.0f, 0.1},        {Linear1, 1.0, 2.0f, 410.0},
        {Linear2, 1.0, 2.0f, 410.0}};
    // For a level of 0.4 over a threshold of 0.2, the times lie 0.5 (Linear1), 0.25 (Linear2) and
    // 0.75 (Opto) of the way from 10 to 410 samples. The automatic modes instead move 100 up or
    // down by a few samples, the fast one by twice as many.
    for (const Case& test : cases)
    {
        Follower follower({.sampleRate = 1000.0,
                           .attack = 0.01,
                           .release = 0.41,
                           .autoReleaseSpeed = 1.0,
                           .threshold = test.threshold,
                           .releaseTimeMode = test.mode});
        follower.state.level = test.level;
        follower.state.releaseTime = 100.0;
        // Fifteen samples leave the coefficient untouched; the single one in the next call
        // completes the sixteen, so the count has to carry over between calls.
        follower.Follow(Constant(15, test.level));
        EXPECT_EQ(follower.state.releaseCoefficient, 0.0);
        follower.Follow({test.level});
        // Inverts coefficient = exp(-1 / samples): a time of 100 samples gives about 0.99005, and
        // back.
        EXPECT_NEAR(-1.0 / std::log(follower.state.releaseCoefficient), test.samples, 1e-3)
            << static_cast<int>(test.mode) << " at " << test.level;
    }
}

TEST(Follower, NeitherFreezesNorBreaksWithExtremeSettings)
{
    const Signal burst = Concatenate({Silence(100), Constant(500, 4.0f), Silence(3000)});
    for (int mode = 0; mode < 6; ++mode)
    {
        for (int timing = 0; timing < 6; ++timing)
        {
            // At 1.0 no range is left between the threshold and full scale.
            for (const double threshold : {0.3, 1.0})
            {
                Follower follower({.attack = 0.0,
                                   .release = 0.0005,
                                   .threshold = threshold,
                                   .releaseTimeMode = static_cast<YReleaseTimeMode>(timing),
                                   .attackMode = static_cast<Mode>(mode),
                                   .releaseMode = static_cast<Mode>(mode)});
                const Signal levels = follower.Follow(burst);
                EXPECT_NEAR(Peak(levels), 4.0, 1e-3) << mode << " " << timing << " " << threshold;
                // Fails on a level that got stuck after the burst, and on NaN, which is not less
                // than anything.
                EXPECT_LT(levels.back(), 1e-3) << mode << " " << timing << " " << threshold;
            }
        }
    }
}

TEST(YAttackReleaseSettings, StoresEverythingAndLoadsWhatIsThere)
{
    // Filled by position, so the values have to follow the order in which the members are
    // declared.
    YAttackReleaseSettings stored{
        44100.0,      0.002, 0.3, 0.4, 0.5, 0.6, 0.7, false, YReleaseTimeMode::AutomaticFast, Mode::CustomLogarithmic,
        Mode::Slowest};
    YXMLItem item("Advanced");
    stored.Serialize(YXMLArchive::Storing(item));
    EXPECT_EQ(item.GetAttribute("Attack"), "0.002");
    EXPECT_EQ(item.GetAttribute("TrueRMS"), "0");
    EXPECT_EQ(item.GetAttribute("ReleaseTimeMode"), "Automatic fast");
    EXPECT_EQ(item.GetAttribute("AttackMode"), "Custom (logarithmic)");

    YAttackReleaseSettings loaded;
    loaded.Serialize(YXMLArchive::Loading(item));
    EXPECT_EQ(loaded, stored);

    YXMLItem sparse("Advanced");
    sparse.SetAttribute("ReleaseTimeMode", "opto");
    sparse.SetAttribute("AttackMode", "");
    // Loads over the settings from before, not over fresh ones: what the item lacks has to keep
    // its value, such as the attack of 0.002.
    loaded.Serialize(YXMLArchive::Loading(sparse));
    stored.releaseTimeMode = YReleaseTimeMode::Opto;
    stored.attackMode = Mode::Fast;
    EXPECT_EQ(loaded, stored);
}
