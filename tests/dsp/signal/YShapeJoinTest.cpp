#include "dsp/signal/generator/YShapeJoin.h"

#include "dsp/signal/generator/YSignalGenerator.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace
{
using namespace sound;
constexpr double kIncrement = 1.0 / 4800.0; ///< cycles per sample

/// A generator, the join of its waves, and the phase at which the join is read. On the heap, as both must be.
struct Joined
{
    YSignalGenerator generator;
    YShapeJoin join{generator};
    double phase = 0.1;

    /// Prepared for joins of `length` frames, with the sine heard.
    static std::unique_ptr<Joined> Prepared(double length)
    {
        auto joined = std::make_unique<Joined>();
        joined->join.Prepare(length);
        joined->join.Follow(false);
        return joined;
    }

    /// Gives the generator the sine that starts `cycles` later.
    void Turn(double cycles)
    {
        generator.operations.phase = cycles;
        generator.RecalculateTable();
    }

    /// Turn(), and the join follows the new wave, joined into it unless none sounded since Prepare().
    void TurnAndFollow(double cycles)
    {
        Turn(cycles);
        join.Follow(true);
    }

    /// The next `frames` values, as a block; the join moves on after it.
    std::vector<float> Play(int frames)
    {
        std::vector<float> values(static_cast<std::size_t>(frames));
        join.Read(values, phase, kIncrement);
        join.Advance(frames);
        return values;
    }
};

TEST(YShapeJoin, GivesTheGeneratorsBitsOutsideAJoinInEitherPrecision)
{
    const auto joined = std::make_unique<Joined>();
    joined->generator.shape = 2.7; // between two basic shapes
    joined->generator.RecalculateTable();
    joined->join.Prepare(100.0);
    joined->join.Follow(true); // the first wave since Prepare() sounds at once
    EXPECT_FALSE(joined->join.IsJoining());

    std::vector<float> singles(1000);
    std::vector<double> doubles(1000);
    double singlePhase = -0.3;
    double doublePhase = -0.3;
    joined->join.Read(singles, singlePhase, 0.0137);
    joined->join.Read(doubles, doublePhase, 0.0137);
    const YShapeJoin::Reader read = joined->join.GetReader();
    double phase = -0.3;
    for (int i = 0; i < 1000; ++i)
    {
        const double expected = joined->generator.GetValue(phase);
        ASSERT_EQ(singles[i], expected) << i;
        ASSERT_EQ(doubles[i], expected) << i;
        ASSERT_EQ(read(phase, i), expected) << i;
        phase += 0.0137;
    }
    EXPECT_EQ(singlePhase, phase);
    EXPECT_EQ(doublePhase, phase);
}

TEST(YShapeJoin, GivesTheSwingOfTheMixItPlaysBesideTheSwingBetweenThoseOfItsWaves)
{
    // A sine and the one a quarter of a cycle later mix into a sine of sqrt((1 - t)^2 + t^2) at weight t; both swing
    // from -1 to 1. Past the join the new wave's swing is both.
    constexpr int kLength = 1000;
    const auto joined = Joined::Prepared(kLength);
    joined->TurnAndFollow(0.25);
    joined->Play(249);
    for (const int frame : {0, 500, 750})
    {
        const double weight = (250.0 + frame) / kLength;
        const double amplitude = std::hypot(1.0 - weight, weight);
        const YShapeJoin::JoinedSwing swing = joined->join.GetSwing(frame);
        EXPECT_NEAR(swing.heard.most, amplitude, 1e-3) << frame;
        EXPECT_NEAR(swing.heard.least, -amplitude, 1e-3) << frame;
        EXPECT_NEAR(swing.between.most, 1.0, 1e-6) << frame;
        EXPECT_NEAR(swing.between.least, -1.0, 1e-6) << frame;
    }
    joined->Play(751);
    const YShapeJoin::JoinedSwing after = joined->join.GetSwing(0);
    EXPECT_EQ(after.heard.most, after.between.most);
    EXPECT_NEAR(after.heard.most, 1.0, 1e-6);
}

TEST(YShapeJoin, KeepsToTheSwingBetweenItsWavesWhenAJoinStartsWhileAnotherRuns)
{
    // A quarter of the way from a sine into its inverse the mix swings 0.5 either way, though both waves swing 1. A
    // join into a third wave that starts there keeps to the swing between, 1, not to the mix's: a glide that starts a
    // join at every block would otherwise narrow its sweep block by block.
    constexpr int kLength = 1000;
    const auto joined = Joined::Prepared(kLength);
    joined->TurnAndFollow(0.5);
    joined->Play(250);
    EXPECT_NEAR(joined->join.GetSwing(0).heard.most, 0.5, 1e-2);
    joined->TurnAndFollow(0.25);
    for (const int frame : {0, 400, 998})
    {
        const YShapeJoin::JoinedSwing swing = joined->join.GetSwing(frame);
        EXPECT_NEAR(swing.between.most, 1.0, 1e-6) << frame;
        EXPECT_NEAR(swing.between.least, -1.0, 1e-6) << frame;
        EXPECT_LE(swing.heard.most, swing.between.most) << frame;
    }
}

TEST(YShapeJoin, CrossfadesSampleBySampleAcrossBlocksForItsLength)
{
    // Half a cycle later the sine is its own negative, so the join passes through silence at its middle.
    constexpr int kLength = 1000;
    const auto joined = Joined::Prepared(kLength);
    const std::vector<float> before = joined->Play(64);
    joined->TurnAndFollow(0.5);

    std::vector<float> heard;
    for (const int frames : {300, 1, 699, 200})
    {
        EXPECT_EQ(joined->join.IsJoining(), heard.size() < kLength);
        const std::vector<float> block = joined->Play(frames);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    double phase = 0.1 + 64 * kIncrement;
    for (int i = 0; i < std::ssize(heard); ++i)
    {
        const double weight = std::min(1.0, (i + 1.0) / kLength);
        const double sine = std::sin(2.0 * std::numbers::pi * phase);
        ASSERT_NEAR(heard[i], (1.0 - 2.0 * weight) * sine, 1e-5) << i;
        if (i >= kLength - 1)
        {
            ASSERT_EQ(heard[i], joined->generator.GetValue(phase)) << i;
        }
        phase += kIncrement;
    }
    EXPECT_LT(LargestStep(Concatenate({before, heard})), 2.0 * kIncrement * std::numbers::pi + 2.0 / kLength);
}

TEST(YShapeJoin, LastsACycleOfAWaveReadSlowerThanACycleOverItsLengthAndAtLeastAsLongAsAsked)
{
    // Half a cycle later the sine is its own negative: the join adds up to 2 / length a sample to the sine's sweep.
    constexpr int kShortest = 1000;
    struct Case
    {
        double increment; ///< cycles a sample
        int least;        ///< samples asked for
        int length;       ///< of the join, in samples
    };
    const Case cases[] = {
        {1.0 / 480.0, 0, kShortest},  // a cycle shorter than the prepared length
        {1.0 / 48000.0, 0, 48000},    // a cycle longer
        {0.0, 0, kShortest},          // a speed not known
        {1.0 / 480.0, 5000, 5000},    // longer than both asked for
        {1.0 / 48000.0, 5000, 48000}, // a cycle longer than that
        {0.0, 500, kShortest},        // shorter than the prepared length
    };
    for (const auto [increment, least, length] : cases)
    {
        const auto joined = Joined::Prepared(kShortest);
        joined->join.SweepsAt(increment);
        joined->join.LastsAtLeast(least);
        std::vector<float> before(64);
        joined->join.Read(before, joined->phase, increment);
        joined->join.Advance(64);
        joined->TurnAndFollow(0.5);

        std::vector<float> heard(static_cast<std::size_t>(length));
        joined->join.Read(heard, joined->phase, increment);
        joined->join.Advance(length - 1);
        EXPECT_TRUE(joined->join.IsJoining()) << increment;
        joined->join.Advance(1);
        EXPECT_FALSE(joined->join.IsJoining()) << increment;
        EXPECT_NEAR(heard.back(), joined->generator.GetValue(joined->phase - increment), 1e-6) << increment;

        const double sweep = 2.0 * std::numbers::pi * increment;
        EXPECT_LT(LargestStep(Concatenate({before, heard})), sweep + 2.0 / length + 1e-6) << increment;
    }
}

TEST(YShapeJoin, JoinsAChangeDuringAJoinToWhatWasHeardAndStaysWithinTheWaves)
{
    // A new wave on every block, as automation gives: each join starts from what the last one had reached, so that the
    // sound moves no faster than a wave and a join do, and never leaves the waves' full swing.
    const auto joined = std::make_unique<Joined>();
    joined->join.Prepare(4800.0);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> cycles(0.0, 1.0);
    std::vector<float> heard;
    for (int block = 0; block < 200; ++block)
    {
        joined->TurnAndFollow(cycles(random));
        EXPECT_EQ(joined->join.IsJoining(), block > 0);
        const std::vector<float> values = joined->Play(64);
        heard.insert(heard.end(), values.begin(), values.end());
    }
    EXPECT_LE(Peak(heard), 1.0);
    EXPECT_LT(LargestStep(heard), 2.0 * kIncrement * std::numbers::pi + 2.0 / 4800.0);
}

TEST(YShapeJoin, TakesATableMadeAgainWithTheSameValuesForNoNewWave)
{
    // Settings that went away and came back between two reads, as a twin's stepped settings kept back while they wait,
    // make the table anew with the values that it held: a join goes on as it was, and none starts.
    constexpr int kLength = 1000;
    const auto joined = Joined::Prepared(kLength);
    joined->Play(64);
    joined->TurnAndFollow(0.5);
    joined->Play(400);
    const std::uint64_t stamp = joined->join.GetWaveStamp();
    joined->Turn(0.25);
    joined->Turn(0.5);
    EXPECT_FALSE(joined->join.Follow(true));
    EXPECT_EQ(joined->join.GetWaveStamp(), stamp);
    joined->Play(599);
    EXPECT_TRUE(joined->join.IsJoining());
    joined->Play(1);
    EXPECT_FALSE(joined->join.IsJoining());

    joined->Turn(0.25);
    joined->Turn(0.5);
    EXPECT_FALSE(joined->join.Follow(true));
    EXPECT_FALSE(joined->join.IsJoining());
    // A new wave still joins.
    joined->TurnAndFollow(0.75);
    EXPECT_TRUE(joined->join.IsJoining());
}

TEST(YShapeJoin, SwitchesAtOnceWhenAChangeIsNotJoined)
{
    const auto joined = std::make_unique<Joined>();
    joined->join.Prepare(1000.0);
    joined->join.Follow(true);
    joined->Play(10);
    joined->TurnAndFollow(0.5);
    joined->Play(10);

    // Cut off within a join, and not joined again once prepared afresh.
    joined->Turn(0.25);
    joined->join.Follow(false);
    EXPECT_FALSE(joined->join.IsJoining());
    joined->join.Prepare(1000.0);
    joined->TurnAndFollow(0.75);
    EXPECT_FALSE(joined->join.IsJoining());
    const double phase = joined->phase;
    EXPECT_EQ(joined->Play(1)[0], joined->generator.GetValue(phase));
}
} // namespace

namespace
{
TEST(YShapeJoin, PlaysOnAsTheJoinItCopiedFromHalfWayThroughAJoinAndFollowsOnlyALaterWave)
{
    const auto original = std::make_unique<Joined>();
    const auto copy = std::make_unique<Joined>();
    for (Joined* joined : {original.get(), copy.get()})
    {
        joined->join.Prepare(1000.0);
        joined->TurnAndFollow(0.0);
    }
    original->TurnAndFollow(0.5);
    original->Play(300);

    // The copy's own generator holds another wave, which the copy takes as heard; it plays what the original heard.
    copy->Turn(0.25);
    copy->join.CopyFrom(original->join);
    copy->phase = original->phase;
    copy->join.Follow(true);
    EXPECT_TRUE(copy->join.IsJoining());
    EXPECT_EQ(copy->Play(1200), original->Play(1200));

    copy->TurnAndFollow(0.75);
    EXPECT_TRUE(copy->join.IsJoining());

    // Copied where no join runs, the copy joins the next wave from what it took over, not from the join it was in.
    copy->join.CopyFrom(original->join);
    copy->phase = original->phase;
    EXPECT_FALSE(copy->join.IsJoining());
    for (Joined* joined : {original.get(), copy.get()})
    {
        joined->TurnAndFollow(0.125);
    }
    EXPECT_EQ(copy->Play(1200), original->Play(1200));
}
} // namespace
