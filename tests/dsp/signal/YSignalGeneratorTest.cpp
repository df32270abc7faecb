/*
 * Tests how a signal generator turns its settings into one cycle of a normalised wave table, and
 * how that table is read, replaced, copied and stored. Settings are plain fields: changing one
 * leaves the table alone until RecalculateTable() runs, or until changedFlag is set and the table
 * is made whole, ahead of its block or in pieces. Most tests go through the fixture, which samples
 * a formula over the cycle and compares it with the table; its second generator serves as the
 * reference for copies, loads and tables made another way. The harmonics generator is also tested
 * by itself, with fixed seeds where exact numbers are expected.
 */
#include "dsp/signal/generator/YSignalGenerator.h"

#include "SignalTestSupport.h"
#include "core/random/YRandomGenerator.h"
#include "support/Allocations.h"
#include "support/ExpectError.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <thread>

namespace
{

// At phase 0.25 this shape reads 0.5 where the sine reads 1.0, which lets the threaded test below
// tell the two waves apart from a single value.
constexpr double kFullSaw = 13.0;

double Sine(double cycles)
{
    return std::sin(2.0 * std::numbers::pi * cycles);
}

// The rate is the one that the tests pass to the sound helpers, so a 220 Hz tone made there is
// also 220 Hz to the pitch detection.
YAudioData MakeAudio(std::span<const float> samples)
{
    YAudioData audio;
    audio.Create(1, static_cast<int>(samples.size()), 44100.0, false);
    std::ranges::copy(samples, audio.GetChannel(0).begin());
    return audio;
}

class YSignalGeneratorTest : public testing::Test
{
protected:
    /// Compares the table with a function of the phase, both normalised.
    testing::AssertionResult TableIs(const std::function<double(double)>& wave, double tolerance = 1e-5)
    {
        std::vector<float> expected;
        for (int index = 0; index < kWaveLength; ++index)
            expected.push_back(static_cast<float>(wave(static_cast<double>(index) / kWaveLength)));
        // Only the formula is scaled to a peak of 1; the generator's table is compared as it
        // stands, so it must have been normalised already. A constant factor in a formula
        // therefore does not matter. A formula that is zero throughout would divide by zero, which
        // is why silence is checked by its peak instead.
        const auto peak = static_cast<float>(sound::Peak(expected));
        for (float& value : expected)
            value /= peak;
        return sound::SignalsMatch(generator.GetTable(), expected, tolerance);
    }

    // Recalculates first, since a changed field does not reach the table by itself. Use TableIs()
    // alone where the table must already be right without that.
    testing::AssertionResult Gives(const std::function<double(double)>& wave, double tolerance = 1e-5)
    {
        generator.RecalculateTable();
        return TableIs(wave, tolerance);
    }

    // Changes fields only and sets no flag, so the old table goes on sounding; several tests rely
    // on that to tell when the new table arrives. The values are away from the defaults, so that a
    // setting lost in a copy or a save shows in the wave.
    void UseEveryNormalSetting()
    {
        generator.shape = 6.5;
        generator.envelopeDepth = generator.steps.depth = generator.customSampleDepth = generator.smoothness = 0.25;
        generator.envelope.points[1].c = 0.5;
        generator.steps.count = 5;
        generator.steps.items[2] = 0.375f;
        generator.steps.types[3] = 22;
        generator.steps.baseLowest = false;
        generator.hasCustomSample = true;
        generator.customSample[100] = 1.0f;
        operations.phase = operations.skew = operations.fullSkew = operations.halve = -0.125;
        operations.harmonic[6] = operations.harmonicPhase[6] = 0.3;
        operations.transformEnable = operations.amplitudeTransformEnable = true;
        operations.transform.points[0].c = 0.5;
        operations.amplitudeTransform.points[0].c = -0.5;
    }

    // Test fixtures live on the heap.
    YSignalGenerator generator;
    YSignalGenerator other;
    // Refers into the generator above, so a write through it is a write to the generator's own
    // settings.
    YShapeOperations& operations = generator.operations;
};

TEST_F(YSignalGeneratorTest, StartsAsASineThatCanBeReadAtAnyPhase)
{
    EXPECT_TRUE(TableIs(Sine));
    // The phases include one just short of the cycle's end, one beyond it, one below zero and one
    // a million cycles on; each must wrap into the one stored cycle. A phase that is not a number
    // has no place in the cycle and reads as silence.
    for (const double phase : {0.0, 0.123456, 8191.5 / 8192, 1.25, -0.123456, 1e6 + 0.3})
        EXPECT_NEAR(generator.GetValue(phase), Sine(phase), 1e-6) << phase;
    EXPECT_EQ(generator.GetValue(NAN), 0.0);
}

TEST_F(YSignalGeneratorTest, MixesItsPartsByTheirDepths)
{
    const auto triangle = [](double t) { return 2.0 * std::asin(Sine(t)) / std::numbers::pi; };
    const auto steps = [](double t) { return static_cast<int>(t * 8) % 2 == 0 ? 1.0 : -1.0; };

    // A fractional shape blends its two neighbours: 4.25 is three quarters of shape 4, the sine
    // times its own magnitude, and one quarter of shape 5, the sine. The custom sample's full
    // depth changes nothing here, because no sample has been set.
    generator.shape = 4.25;
    generator.customSampleDepth = 1.0;
    EXPECT_TRUE(Gives([](double t) { return Sine(t) * (0.75 * std::abs(Sine(t)) + 0.25); }));

    generator.shape = kShapeSine;
    generator.envelopeDepth = 0.25;
    generator.steps.depth = 0.5;
    // The envelope takes a quarter of the sine's place. The steps at depth 0.5 halve that mix and
    // add themselves at 0.25, and it is the sum that gets normalised, not its parts.
    const auto mixed = [&](double t) { return 0.5 * (0.75 * Sine(t) + 0.25 * triangle(t)) + 0.25 * steps(t); };
    EXPECT_TRUE(Gives(mixed));

    // The two values are scaled to a peak of 1, giving -1 and 0.5, and each is held for half the
    // cycle without a slope between them. At depth 0.2 the sample is mixed with the unnormalised
    // rest, at depth 1 it replaces it.
    generator.SetCustomSample(MakeAudio(std::array{-0.5f, 0.25f}));
    const auto sample = [](double t) { return t < 0.5 ? -1.0 : 0.5; };
    generator.customSampleDepth = 0.2;
    EXPECT_TRUE(Gives([&](double t) { return 0.8 * mixed(t) + 0.2 * sample(t); }));
    generator.customSampleDepth = 1.0;
    EXPECT_TRUE(Gives(sample));

    generator.customSampleDepth = 0.0;
    generator.envelopeDepth = 1.0;
    // With the envelope at full depth, steps at depth 0.5 weigh as much as the triangle, unlike
    // the 0.25 they had beside an envelope at 0.25.
    EXPECT_TRUE(Gives([&](double t) { return triangle(t) + steps(t); }));
    generator.steps.depth = 1.0;
    EXPECT_TRUE(Gives(steps));

    EXPECT_ERROR(generator.SetCustomSample({}), "Specified sample is empty", General);
}

TEST_F(YSignalGeneratorTest, ShapedStepsRiseFromTheirBase)
{
    generator.steps.depth = 1.0;
    generator.steps.count = 2;
    generator.steps.items[1] = 0.5f;
    generator.steps.types[1] = 1;
    // The first step is flat at 1. The shaped second step climbs to its item, 0.5, from the lowest
    // level: 3 * (t - 0.5) - 1 runs from -1 to 0.5 over its half cycle. Without baseLowest it
    // starts from zero, so t - 0.5 runs from 0 to 0.5.
    EXPECT_TRUE(Gives([](double t) { return t < 0.5 ? 1.0 : 3.0 * (t - 0.5) - 1.0; }, 2e-3));
    generator.steps.baseLowest = false;
    EXPECT_TRUE(Gives([](double t) { return t < 0.5 ? 1.0 : t - 0.5; }, 2e-3));

    // The remaining items become zero, so the peak is 0.01 and normalising fully would need a
    // factor of 100. Held to ten, it gives 0.1. TableIs() would scale the formula to 1, so the
    // value is read directly.
    generator.steps.items = {0.01f};
    generator.RecalculateTable();
    EXPECT_NEAR(generator.GetValue(0.1), 0.1, 1e-6) << "a faint wave is amplified tenfold at most";
}

// Each operation changes where in the cycle the sine is read, not its height: `source` gives the
// point that is read at time t.
TEST_F(YSignalGeneratorTest, OperationsWarpTime)
{
    struct Case
    {
        double YShapeOperations::*setting;
        double amount;
        double (*source)(double);
    };
    // A positive phase delays the wave. A full skew of log10(2) squares the time, and its negative
    // mirrors that curve. A skew of 1 is 0.5 + 4 * (t - 0.5)^3, which nearly stands still at the
    // middle. Halve at -0.5 moves the middle of the wave from 0.5 to 0.25, so its first half runs
    // at twice the speed and its second at two thirds.
    const Case cases[] = {
        {&YShapeOperations::phase, 0.25, [](double t) { return t - 0.25; }},
        {&YShapeOperations::phase, -0.125, [](double t) { return t + 0.125; }},
        {&YShapeOperations::skew, 1.0, [](double t) { return ((4.0 * t - 6.0) * t + 3.0) * t; }},
        {&YShapeOperations::fullSkew, std::log10(2.0), [](double t) { return t * t; }},
        {&YShapeOperations::fullSkew, -std::log10(2.0), [](double t) { return t * (2.0 - t); }},
        {&YShapeOperations::halve, -0.5, [](double t) { return t < 0.25 ? 2.0 * t : 0.5 + (t - 0.25) / 1.5; }},
    };
    for (const Case& test : cases)
    {
        // Without the reset, the operation of the previous case would still warp the wave of this
        // one.
        operations.Reset();
        operations.*test.setting = test.amount;
        EXPECT_TRUE(Gives([&](double t) { return Sine(test.source(t)); }, 3e-3)) << test.amount;
    }
}

TEST_F(YSignalGeneratorTest, AddsHarmonicsSmoothsAndTransforms)
{
    // The first entry belongs to the second harmonic, as the sine itself is the first; entry 1 is
    // thus the third and entry 6 the eighth. A negative amount inverts the harmonic, and its phase
    // is in cycles.
    operations.harmonic = {0.5, -0.25};
    operations.harmonicPhase[1] = 0.1;
    EXPECT_TRUE(Gives([](double t) { return Sine(t) + 0.5 * Sine(2 * t) - 0.25 * Sine(3 * t + 0.1); }));

    // The Gaussian of width 256 passes the eighth harmonic at 0.86 of the first.
    operations.Reset();
    operations.harmonic[6] = 1.0;
    generator.smoothness = 1.0;
    EXPECT_TRUE(Gives([](double t) { return Sine(t) + 0.863 * Sine(8 * t); }, 3e-3));

    generator.ResetToDefaults();
    operations.transformEnable = operations.amplitudeTransformEnable = true;
    // The time curve now ends at 0.5, so only the first half of the sine is read, stretched over
    // the cycle. The amplitude curve maps -1..1 onto 0..1, which turns a value v into (1 + v) / 2:
    // the wave starts at 0.5 and reaches 1 at the middle.
    operations.transform.points[1].y = 0.5;
    operations.amplitudeTransform.points[0].y = 0.0;
    EXPECT_TRUE(Gives([](double t) { return 1.0 + Sine(t / 2.0); }, 1e-3));
}

TEST_F(YSignalGeneratorTest, ConvertsAWaveToHarmonicsAndBack)
{
    operations.harmonic[1] = 0.25;
    operations.harmonicPhase[1] = 0.3;
    generator.RecalculateTable();
    // The table itself is the source here, and the conversion leaves a table made from the
    // harmonics it found, so the check below needs no recalculation.
    generator.ConvertToHarmonics(generator.GetTable());
    EXPECT_EQ(generator.mode, YSignalGeneratorMode::Harmonics);
    // A stored magnitude is the square root of the amplitude: 0.25 of the fundamental becomes 0.5.
    // Index 2 is the third harmonic, since this list starts with the fundamental.
    EXPECT_NEAR(generator.harmonics.magnitudes[2], 0.5, 1e-3);
    EXPECT_NEAR(generator.harmonics.phases[2], 0.3, 1e-4);
    EXPECT_TRUE(TableIs([](double t) { return Sine(t) + 0.25 * Sine(3 * t + 0.3); }, 1e-3));

    // A count of 2 cuts off the third harmonic and leaves the sine; a count of 0 leaves silence,
    // which must come out as zeros and not be divided by its peak.
    generator.harmonics.count = 2;
    EXPECT_TRUE(Gives(Sine, 1e-4));
    generator.harmonics.count = 0;
    generator.RecalculateTable();
    EXPECT_EQ(sound::Peak(generator.GetTable()), 0.0);
}

TEST_F(YSignalGeneratorTest, ASeedAlwaysGivesTheSameHarmonics)
{
    struct Case
    {
        double harmonicity;
        double slope;
        double magnitudeSum;
    };
    // The sums hold for seed 42 only as long as the random numbers are drawn in the same order and
    // number. The last phase is the same in the four cases, so harmonicity and slope must not
    // disturb the drawing of phases.
    const Case cases[] = {{0.7, -0.5, 7.35227}, {0.2, 0, 88.43645}, {-0.3, 0.1, 97.39513}, {-0.8, -0.2, 54.19186}};
    for (const Case& test : cases)
    {
        generator.harmonicsGenerator = {
            .harmonicity = test.harmonicity, .slope = test.slope, .fullness = 0.6, .seed = 42, .postProcess = {}};
        generator.GenerateHarmonics();
        const YHarmonics::Values& magnitudes = generator.harmonics.magnitudes;
        EXPECT_NEAR(std::accumulate(magnitudes.begin(), magnitudes.end(), 0.0), test.magnitudeSum, 1e-4);
        EXPECT_NEAR(generator.harmonics.phases.back(), 0.236841, 1e-6);
    }
    // With no sample loaded the harmonics are still invented from the settings, but the mode stays
    // as it was; harmonics taken from a sample switch it.
    EXPECT_EQ(generator.sample.GetAnalysisMessage(), "Sample not loaded or too short.");
    EXPECT_EQ(generator.mode, YSignalGeneratorMode::Normal);
}

TEST(YHarmonicsGenerator, PostProcessesTheMagnitudes)
{
    // The input is first scaled to 1, 0.475 and 0.2. Sharpening by 0.5 squares these. Cleaning
    // drops what lies below 0.3 and spreads the rest: (0.475 - 0.3) / 0.7 = 0.25. Compressing
    // triples values up to 0.25 and raises those above by a third of the excess: 0.75 + 0.225 / 3
    // = 0.825. Harmonizing adds half of a harmonic to the one at twice its number: 0.475 + 0.5 =
    // 0.975, then 0 + 0.4875 for the fourth.
    const std::pair<YHarmonicsGenerator::PostProcess, std::array<float, 4>> cases[] = {
        {{.sharpen = 0.5}, {1.0f, 0.225625f, 0.04f, 0.0f}},
        {{.clean = 0.5}, {1.0f, 0.25f, 0.0f, 0.0f}},
        {{.compress = 0.25 / 0.499}, {1.0f, 0.825f, 0.6f, 0.0f}},
        {{.harmonize = 0.5}, {1.0f, 0.975f, 0.2f, 0.4875f}},
    };
    for (const auto& [amounts, expected] : cases)
    {
        YHarmonics harmonics{.magnitudes = {2.0f, 0.95f, 0.4f}};
        YHarmonicsGenerator{.postProcess = amounts}.Generate(harmonics, 0.0);
        EXPECT_TRUE(sound::SignalsMatch(std::span(harmonics.magnitudes).first(4), expected, 1e-5));
    }

    YHarmonics noisy;
    YHarmonicsGenerator{.postProcess = {.noise = 0.25}}.Generate(noisy, 0.0);
    // Noise must leave the fundamental as the peak, so the other harmonics stay near or below the
    // amount asked for.
    EXPECT_EQ(noisy.magnitudes[0], 1.0f);
    EXPECT_NEAR(sound::Peak(std::span(noisy.magnitudes).subspan(1)), 0.24, 0.01);
}

TEST(YHarmonicsGenerator, KeptFactorsGiveTheHarmonicsThatAFreshInventionGives)
{
    // Each setting moves in turn, some back to where they were, with the same factors kept throughout.
    struct Step
    {
        double YHarmonicsGenerator::*setting;
        double value;
    };
    // Slope goes from -0.0 to 0.0, which compare equal though their bits differ, and both slope
    // 0.3 and harmonicity -0.8 come back after other values. Factors kept for an earlier value
    // must not be used for the wrong one.
    constexpr Step kSteps[] = {
        {&YHarmonicsGenerator::slope, 0.3},        {&YHarmonicsGenerator::harmonicity, -0.8},
        {&YHarmonicsGenerator::fullness, 0.9},     {&YHarmonicsGenerator::slope, -0.0},
        {&YHarmonicsGenerator::slope, 0.0},        {&YHarmonicsGenerator::harmonicity, 0.2},
        {&YHarmonicsGenerator::harmonicity, -0.8}, {&YHarmonicsGenerator::fundamentalMinimum, 0.1},
        {&YHarmonicsGenerator::slope, 0.3},        {&YHarmonicsGenerator::harmonicity, 1.0},
    };
    YHarmonicsGenerator settings{.seed = 12345};
    YHarmonicsGenerator::Factors kept;
    YHarmonics withKept;
    YHarmonics fresh;
    for (const Step& step : kSteps)
    {
        settings.*step.setting = step.value;
        // Moves with every step, so that post-processing kept along with the factors would show as
        // a difference.
        settings.postProcess.sharpen = step.value / 2.0;
        settings.Generate(withKept, 0.75, kept);
        settings.Generate(fresh, 0.75);
        EXPECT_EQ(withKept.magnitudes, fresh.magnitudes);
        EXPECT_EQ(withKept.phases, fresh.phases);
    }
}

TEST(YHarmonicsGenerator, VariesSlightlyOrDrawsAnew)
{
    YRandomGenerator::Seed(1);
    YHarmonicsGenerator settings;
    settings.Randomize(0.1);
    EXPECT_NE(settings.slope, -0.5);
    // A slight variation stays within its amount of the default slope, keeps the sample ratio
    // within its upper bound and leaves the seed alone. A full one draws a new seed too, which the
    // fixed state of the random generator makes repeatable.
    EXPECT_NEAR(settings.slope, -0.5, 0.1);
    EXPECT_LE(settings.sampleRatio, 1.0);
    EXPECT_EQ(settings.seed, 0u);

    YRandomGenerator::Seed64(0);
    settings.Randomize(1.0);
    EXPECT_EQ(settings.seed, 2531011u);
}

TEST_F(YSignalGeneratorTest, TakesHarmonicsFromOnePeriodOfASample)
{
    for (const int length : {44100, 9000})
    {
        generator.sample.SetAudio(MakeAudio(sound::Harmonics(220.0, 44100.0, length, {0.5, 0.125})));
        generator.GenerateHarmonics();
        // Only the first digit of the pitch is compared, because the detected value is an
        // estimate.
        EXPECT_THAT(generator.sample.GetAnalysisMessage().ToUtf8(),
                    testing::StartsWith("Sample analyzed successfully.\nDetected pitch 2"));
        EXPECT_EQ(generator.mode, YSignalGeneratorMode::Harmonics);
        EXPECT_EQ(generator.harmonics.magnitudes[0], 1.0f);
        // The second partial has a quarter of the first one's amplitude, 0.125 / 0.5, and
        // magnitudes are square roots, hence 0.5.
        EXPECT_NEAR(generator.harmonics.magnitudes[1], 0.5, 0.03);
    }

    generator.sample.SetAudio(MakeAudio(sound::Silence(20000)));
    generator.GenerateHarmonics();
    EXPECT_EQ(generator.sample.GetAnalysisMessage(), "Unable to detect sample pitch.");
}

TEST_F(YSignalGeneratorTest, IntegratesOnceAndClosesTheLoop)
{
    generator.IntegrateTable(true);
    // The second call must change nothing: integrating the sine once moves it back a quarter of a
    // cycle, while integrating twice would give its negative.
    generator.IntegrateTable(true);
    EXPECT_TRUE(TableIs([](double t) { return Sine(t - 0.25); }, 1e-3));

    generator.shape = 12.0;
    generator.RecalculateTable();
    // The copy takes the finished table along, and only the copy is integrated. Left open, its sum
    // ends at the top, 1; closing the loop brings the end down to -1, even though the table was
    // integrated already.
    other.CopyFrom(generator);
    other.IntegrateTable(false);
    EXPECT_NEAR(other.GetTable().back(), 1.0, 1e-6);
    other.IntegrateTable(true);
    EXPECT_EQ(other.GetTable().back(), -1.0f);

    // Works on the shape's own table, which this generator still holds, and spreads it over the
    // full range from 1 down to -1.
    generator.NormalizeTable();
    EXPECT_TRUE(TableIs([](double t) { return 1.0 - 2.0 * t; }, 1e-3));
}

TEST_F(YSignalGeneratorTest, AutomationTakesEffectOnceAndDoesNotAllocate)
{
    // Analysing the sample once beforehand gets its allocations done outside the measured calls.
    // The reset then restores the sine and the normal mode but keeps the sample, which the second
    // round below needs.
    generator.sample.SetAudio(MakeAudio(sound::Sine(220.0, 44100.0, 20000)));
    generator.GenerateHarmonics();
    generator.ResetToDefaults();
    UseEveryNormalSetting();
    // The settings have changed but no flag is set, so nothing is made.
    EXPECT_FALSE(generator.UpdateIfChanged());
    EXPECT_TRUE(TableIs(Sine));

    for (const bool regenerates : {false, true})
    {
        generator.changedFlag = true;
        generator.generateHarmonicsFlag = regenerates;
        EXPECT_TRUE(DoesNotAllocate([&] { EXPECT_TRUE(generator.UpdateIfChanged()); }));
        // One call takes up both flags, so that a second finds nothing to do.
        EXPECT_FALSE(generator.UpdateIfChanged() || generator.generateHarmonicsFlag);
        EXPECT_EQ(generator.mode == YSignalGeneratorMode::Harmonics, regenerates);
    }
}

// A table made off the audio thread ahead of its block is the one that the block would have made, and the block still
// takes it up as new, once; a copy taken meanwhile takes that along.
TEST_F(YSignalGeneratorTest, ATableMadeAheadIsTakenUpOnceAsTheBlockWouldHaveMadeIt)
{
    UseEveryNormalSetting();
    generator.RecalculateTable();
    // Copied, because GetTable() shows the generator's current table, which the next lines
    // replace.
    const std::vector<float> madeInBlock(generator.GetTable().begin(), generator.GetTable().end());
    // Puts a different table in between; otherwise the comparison below would pass even if nothing
    // were made ahead.
    generator.shape = kShapeSine;
    generator.RecalculateTable();
    UseEveryNormalSetting();
    generator.changedFlag = true;

    generator.MakeTableAhead();
    generator.MakeTableAhead();
    EXPECT_TRUE(sound::SignalsMatch(generator.GetTable(), madeInBlock, 0.0));
    // Copied before the block takes the table up, so the copy must report it as new on its own
    // account, whatever the original reports first.
    other.CopyFrom(generator);
    EXPECT_TRUE(generator.UpdateIfChanged());
    EXPECT_FALSE(generator.UpdateIfChanged());
    EXPECT_TRUE(other.UpdateIfChanged());
    // Nothing asked for: nothing made, and nothing new.
    generator.MakeTableAhead();
    EXPECT_FALSE(generator.UpdateIfChanged());
}

// A table made in pieces is the one that UpdateIfChanged() makes whole, bit for bit; the table in use stays until the
// last piece, each piece makes the steps that its work pays for, and none allocates.
TEST_F(YSignalGeneratorTest, ATableMadeInPiecesIsTheOneMadeWhole)
{
    constexpr double kPieceWork = 5000.0;
    const YAudioData pitched = MakeAudio(sound::Sine(220.0, 44100.0, 20000));
    for (const bool generates : {false, true})
    {
        SCOPED_TRACE(generates);
        // The sample's analysis makes its room once, as a block's would have before.
        generator.shape = kShapeSine;
        if (generates)
        {
            generator.sample.SetAudio(pitched);
            generator.GenerateHarmonics();
        }
        generator.ResetToDefaults();
        UseEveryNormalSetting();
        generator.changedFlag = true;
        generator.generateHarmonicsFlag = generates;
        // Copied with its flags still set, so that the reference makes the same table whole in one
        // call.
        other.CopyFrom(generator);
        ASSERT_TRUE(other.UpdateIfChanged());
        EXPECT_EQ(other.mode == YSignalGeneratorMode::Harmonics, generates);

        const double work = generator.GetTableWorkLeft();
        // More than two pieces' work makes sure that the loop below really sees unfinished states.
        EXPECT_GT(work, 2 * kPieceWork);
        EXPECT_LE(work, YSignalGenerator::GetLongestTableWork());
        const unsigned revision = generator.GetTableRevision();
        ASSERT_TRUE(generator.StartTableInPieces());
        // Starting takes the flags over; one set from here on means a further change.
        EXPECT_FALSE(generator.changedFlag || generator.generateHarmonicsFlag);
        int pieces = 1;
        bool made = false;
        // The bound turns a table that never gets finished into a failure instead of an endless
        // loop. The count starts at 1 and the loop is left before it is raised, so it includes the
        // last piece.
        for (; pieces < 100; ++pieces)
        {
            EXPECT_TRUE(DoesNotAllocate([&] { made = generator.MakeTablePiece(kPieceWork); }));
            if (made)
                break;
            EXPECT_EQ(generator.GetTableRevision(), revision);
            EXPECT_TRUE(TableIs(Sine));
        }
        ASSERT_TRUE(made);
        EXPECT_FALSE(generator.IsMakingTable());
        // The harmonics that a sample gives switch the mode, whose table takes less than the one it was asked as.
        if (!generates)
        {
            EXPECT_GE(pieces, static_cast<int>(work / kPieceWork));
        }
        EXPECT_TRUE(sound::SignalsMatch(generator.GetTable(), other.GetTable(), 0.0));
        // Unlike a table made ahead, one finished in pieces is not reported again by the next
        // update.
        EXPECT_FALSE(generator.UpdateIfChanged());
        EXPECT_FALSE(generator.StartTableInPieces());
    }
}

// What moves the settings or the table while one is made in pieces: a new change starts it again, a whole table made
// for the block drops it, and so does one that the editor asks for, which leaves new harmonics that were still to come
// asked for again.
TEST_F(YSignalGeneratorTest, ATableInPiecesStartsAgainOrMakesWayForAWholeOne)
{
    constexpr double kPieceWork = 5000.0;
    UseEveryNormalSetting();
    generator.changedFlag = true;
    ASSERT_TRUE(generator.StartTableInPieces());
    EXPECT_FALSE(generator.MakeTablePiece(kPieceWork));
    operations.skew = 0.25;
    generator.changedFlag = true;
    // The work left is the whole new table's.
    other.CopyFrom(generator);
    // The pieces already made for the old settings must not be subtracted, since none of them can
    // be used for the new skew.
    EXPECT_DOUBLE_EQ(generator.GetTableWorkLeft(), other.GetTableWorkLeft());
    ASSERT_TRUE(generator.StartTableInPieces());
    // A piece with the longest table's work is enough for whatever remains, so a single call must
    // finish.
    EXPECT_TRUE(generator.MakeTablePiece(YSignalGenerator::GetLongestTableWork()));
    other.RecalculateTable();
    EXPECT_TRUE(sound::SignalsMatch(generator.GetTable(), other.GetTable(), 0.0));

    operations.skew = -0.25;
    generator.changedFlag = true;
    ASSERT_TRUE(generator.StartTableInPieces());
    EXPECT_FALSE(generator.MakeTablePiece(kPieceWork));
    // The flag was taken when the pieces started, so the unfinished table alone must make this
    // call build a whole one and report it.
    EXPECT_TRUE(generator.UpdateIfChanged());
    EXPECT_FALSE(generator.IsMakingTable() || generator.changedFlag);
    other.CopyFrom(generator);
    other.RecalculateTable();
    EXPECT_TRUE(sound::SignalsMatch(generator.GetTable(), other.GetTable(), 0.0));

    generator.changedFlag = true;
    generator.generateHarmonicsFlag = true;
    ASSERT_TRUE(generator.StartTableInPieces());
    generator.RecalculateTable();
    EXPECT_FALSE(generator.IsMakingTable());
    // Starting had cleared both flags. The whole table was made without the new harmonics, so both
    // must be set again or the request would be lost.
    EXPECT_TRUE(generator.changedFlag && generator.generateHarmonicsFlag);
}

TEST_F(YSignalGeneratorTest, AReaderSeesOnlyFinishedWaves)
{
    // One thread swaps the waves while the other reads. Atomic, so that the reading loop sees the
    // end without a lock.
    std::atomic<bool> isDone = false;
    std::thread editor([&] {
        for (int round = 0; round < 100; ++round)
        {
            generator.shape = round % 2 == 0 ? kFullSaw : kShapeSine;
            generator.RecalculateTable();
        }
        isDone = true;
    });

    int strangeValues = 0;
    while (!isDone)
    {
        const double value = generator.GetValue(0.25);
        // Both waves give an exact value at this phase, so anything else comes from a table that
        // was half written.
        strangeValues += value != 1.0 && value != 0.5 ? 1 : 0;
    }
    editor.join();
    EXPECT_EQ(strangeValues, 0);
}

TEST_F(YSignalGeneratorTest, BothModesRoundTripThroughOneElement)
{
    // The same element and the same receiving generator serve each round, so a save must replace
    // what the element held, and a load must clear what is no longer in it.
    YXMLItem item;
    const auto expectRoundTrip = [&] {
        generator.RecalculateTable();
        generator.SaveToXml(item);
        other.LoadFromXml(item);
        EXPECT_TRUE(sound::SignalsMatch(other.GetTable(), generator.GetTable(), 0.0));
    };

    UseEveryNormalSetting();
    generator.currentPresetIndex = 7;
    expectRoundTrip();
    EXPECT_EQ(other.currentPresetIndex, 7);
    EXPECT_EQ(item.GetRequiredSubItem("Step").GetAttribute("Item2"), "0.375000");
    // Entry 6 is stored under the number of its harmonic, 8.
    EXPECT_EQ(item.GetRequiredSubItem("Operations").GetAttribute("HarmonicPhase8"), "0.3");

    // Nothing of the first save may come back.
    generator.hasCustomSample = false;
    operations.transform.points[0].c = operations.skew = 0.0;
    expectRoundTrip();
    EXPECT_EQ(other.operations.transform.points.GetCount(), 2);
    EXPECT_FALSE(other.hasCustomSample);

    generator.mode = YSignalGeneratorMode::Harmonics;
    // Needs all 64 bits: a signed integer could not hold it as a positive number, and a double
    // would round it.
    generator.harmonicsGenerator.seed = 0xFEDCBA9876543210;
    generator.harmonicsGenerator.postProcess.noise = 0.5;
    generator.sample.filePath = "C:/a.wav";
    generator.GenerateHarmonics();
    expectRoundTrip();
    EXPECT_EQ(other.harmonicsGenerator.seed, generator.harmonicsGenerator.seed);
    EXPECT_EQ(other.harmonicsGenerator.postProcess.noise, 0.5);
    EXPECT_EQ(other.sample.filePath, "C:/a.wav");
}

TEST_F(YSignalGeneratorTest, SavesANewGeneratorInTheStoredForm)
{
    YXMLItem item("Shape");
    generator.SaveToXml(item);
    item.GetRequiredSubItem("Harmonics").RemoveAttribute("Seed"); // each generator draws its own
    YMemoryStream stream;
    item.Save(stream, YXMLLayout::Compact);
    // Drops the first line and then the remaining line breaks, so that only elements and
    // attributes are compared.
    std::string text(stream.GetChars().substr(stream.GetChars().find('\n') + 1));
    std::erase(text, '\n');

    // A coordinate of zero is left out: the first point lies at 0, 0 and carries its flags alone.
    // Operations at zero are likewise absent below, while depths are written even when zero.
    const std::string envelope = R"(<Envelope><Point Flags="15"/><Point Flags="12" x="0.25" y="1"/>)"
                                 R"(<Point Flags="12" x="0.75" y="-1"/><Point Flags="15" x="1"/></Envelope>)";
    const std::string steps = R"(<Step Item0="1.000000" Item1="-1.000000" Item2="1.000000" Item3="-1.000000" )"
                              R"(Item4="1.000000" Item5="-1.000000" Item6="1.000000" Item7="-1.000000" )"
                              R"(StepDepth="0" StepItemCount="8"/>)";
    const std::string operations = R"(<Operations><Transform><Point Flags="13"/><Point Flags="13" x="1" y="1"/>)"
                                   R"(</Transform><AmplitudeTransform><Point Flags="13" x="-1" y="-1"/>)"
                                   R"(<Point Flags="13" x="1" y="1"/></AmplitudeTransform></Operations>)";
    // The mode that does not play is kept too.
    const std::string harmonics = R"(<Harmonics Count="32" Fullness="0.5" FundamentalMinimum="0.75" Harmonicity="0.5" )"
                                  R"(SampleFilePath="" SamplePosition="0.2" SampleRatio="1" Slope="-0.5">)"
                                  R"(<Magnitudes>78DA636068B067184000005E4300C0</Magnitudes>)"
                                  R"(<Phases>78DA63601858000000800001</Phases></Harmonics>)";
    EXPECT_EQ(text, R"(<Shape CurrentPresetIndex="0" EnvelopeDepth="0" Mode="Normal" Smoothness="0" value="5">)" +
                        envelope + steps + operations + harmonics + "</Shape>");
}

TEST_F(YSignalGeneratorTest, LoadsOlderAndPartialSettings)
{
    // The mode is accepted in lower case, and a harmonic's value may be an attribute or an element
    // of its own. Index 1 is the second harmonic; the fundamental is not named and must be silent.
    generator.LoadFromXml(
        ParseXml(R"(<g Mode="harmonics"><Harmonics Count="2" Y1="0.25"><X1 value="1"/></Harmonics></g>)"));
    EXPECT_TRUE(TableIs([](double t) { return Sine(2 * t + 0.25); }));

    UseEveryNormalSetting();
    generator.LoadFromXml(ParseXml("<g/>"));
    EXPECT_EQ(generator.mode, YSignalGeneratorMode::Normal);
    // An element without these three leaves them as they were, whereas the depths checked next go
    // back to zero when they are missing.
    EXPECT_THAT((std::array{generator.shape, generator.smoothness, generator.steps.depth}),
                testing::ElementsAre(6.5, 0.25, 0.25));
    EXPECT_THAT((std::array{generator.envelopeDepth, generator.customSampleDepth, operations.halve}),
                testing::Each(0.0));
    EXPECT_EQ(operations.transform.points.GetCount(), 2);
}

TEST_F(YSignalGeneratorTest, SurvivesHostileSettings)
{
    // The load fails on the custom sample, and the wave that was sounding must remain, despite the
    // other shape named in the same element.
    EXPECT_THROW(generator.LoadFromXml(ParseXml(R"(<g value="1"><CustomSample>00FF</CustomSample></g>)")), YException);
    EXPECT_TRUE(TableIs(Sine));

    // The texts are loaded one after another into the same generator. Whatever is out of range,
    // not a number or too large for its list, the table must stay finite and within -1..1.
    for (const char* text :
         {R"(<g value="-3" Smoothness="1e9"><Operations Halve="50" Phase="1e300"/></g>)",
          R"(<g><Step StepItemCount="999" StepDepth="1" Item0="1e300" Types0="99" Types1="-7"/></g>)",
          R"(<g><Step StepItemCount="-1" StepDepth="0.5"/><Operations Skew="1e9" FullSkew="-1e9"/></g>)",
          R"(<g value="nan"><Operations Harmonic2="1e300" HarmonicPhase2="-0.3"/></g>)",
          R"(<g Mode="Harmonics"><Harmonics Count="99999" X0="1e30"/></g>)"})
    {
        generator.LoadFromXml(ParseXml(text));
        EXPECT_TRUE(sound::IsFinite(generator.GetTable())) << text;
        EXPECT_LE(sound::Peak(generator.GetTable()), 1.0) << text;
    }

    generator.ResetToDefaults();
    // Settings can also be written directly, without passing through a load, so making the table
    // has to cope with these values itself; here they must act like the defaults.
    generator.shape = generator.smoothness = operations.halve = NAN;
    EXPECT_TRUE(Gives(Sine));
}

} // namespace
