#include "plugin/modulation/LoopGlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int kPiece = 32;

YParameterDescription::Real At(double value)
{
    return {.minimum = -1.0, .maximum = 1.0, .value = value, .rampOrigin = value};
}

TEST(LoopGlide, GlidesOverItsLengthAcrossPiecesAndGoesOnFromWhereANewSettingFindsIt)
{
    LoopGlide glide;
    YParameterDescription::Real feedback = At(0.25);
    EXPECT_FALSE(glide.Take(feedback, kPiece, kPiece, 4 * kPiece).moving);

    // From +25 % to -55 % over four pieces: each takes a quarter of the way, in a line that joins the next.
    feedback.value = -0.55;
    double heard = 0.25;
    for (int piece = 0; piece < 4; ++piece)
    {
        const YBlockRamp ramp = glide.Take(feedback, kPiece, kPiece, 4 * kPiece);
        EXPECT_TRUE(ramp.moving);
        EXPECT_DOUBLE_EQ(ramp.start, heard) << piece;
        heard = ramp.At(kPiece);
        EXPECT_NEAR(heard, 0.25 - 0.2 * (piece + 1), 1e-12) << piece;
    }
    EXPECT_EQ(heard, -0.55);
    const YBlockRamp held = glide.Take(feedback, kPiece, kPiece, 4 * kPiece);
    EXPECT_FALSE(held.moving);
    EXPECT_EQ(held.start, -0.55);

    // A new setting halfway through a glide goes on from there, over a length of its own, the host's block at least;
    // one that would end within a piece ends with it.
    feedback.value = 0.45;
    heard = glide.Take(feedback, kPiece, 2 * kPiece, kPiece).At(kPiece);
    EXPECT_NEAR(heard, -0.05, 1e-12);
    feedback.value = 0.0;
    const YBlockRamp on = glide.Take(feedback, kPiece, kPiece / 2, 0);
    EXPECT_DOUBLE_EQ(on.start, heard);
    EXPECT_DOUBLE_EQ(on.At(kPiece), 0.0);
}

TEST(LoopGlide, LandsWhereTheSettingsAreTakenAtOnce)
{
    LoopGlide glide;
    YParameterDescription::Real saturation = At(0.0);
    (void)glide.Take(saturation, kPiece, kPiece, 8 * kPiece);
    saturation.value = 0.8;
    (void)glide.Take(saturation, kPiece, kPiece, 8 * kPiece);
    glide.Land(0.8);
    EXPECT_EQ(glide.GetHeard(), 0.8);
    const YBlockRamp after = glide.Take(saturation, kPiece, kPiece, 8 * kPiece);
    EXPECT_FALSE(after.moving);
    EXPECT_EQ(after.start, 0.8);
}

/// Where the feedback glides by the loop's rounds, each piece moves it by as much against the rounds that the loop
/// takes to settle, 1 / (1.01 - |g|) with its margin, so that the loop lags as little behind a gain near full as near
/// none: a line spends as long at each, and under a rising feedback the loop passed the level that the end holds.
TEST(LoopGlide, GlidesByTheLoopsRoundsSlowlyWhereItFeedsBackTheMostAndEndsWhereTheSettingsPutIt)
{
    const auto settling = [](double gain) { return std::log(1.01 / (1.01 - std::abs(gain))); };
    struct Way
    {
        double from;
        double to;
    };
    // A rise across none, one onto full feedback, which a loop never settles at, and one from the other side.
    for (const Way way : {Way{-0.115, 0.685}, Way{0.2, 1.0}, Way{0.0, -0.9}})
    {
        LoopGlide glide(LoopGlide::Way::ByLoopRounds);
        YParameterDescription::Real feedback = At(way.from);
        (void)glide.Take(feedback, kPiece, kPiece, 8 * kPiece);
        feedback.value = way.to;
        const double through = std::copysign(settling(way.to), way.to) - std::copysign(settling(way.from), way.from);
        double heard = way.from;
        double shareBefore = 0.0;
        for (int piece = 0; piece < 8; ++piece)
        {
            const YBlockRamp ramp = glide.Take(feedback, kPiece, kPiece, 8 * kPiece);
            EXPECT_TRUE(ramp.moving);
            EXPECT_DOUBLE_EQ(ramp.start, heard) << way.from << " " << piece;
            heard = ramp.At(kPiece);
            const double share =
                (std::copysign(settling(heard), heard) - std::copysign(settling(way.from), way.from)) / through;
            EXPECT_NEAR(share, (piece + 1) / 8.0, 1e-9) << way.from << " " << piece;
            EXPECT_GT(share, shareBefore);
            shareBefore = share;
        }
        EXPECT_EQ(heard, way.to);
        EXPECT_FALSE(glide.Take(feedback, kPiece, kPiece, 8 * kPiece).moving);
    }

    // The last eighth of a rise to 90 % moves the gain far less than the first, where the loop settles at once.
    LoopGlide rise(LoopGlide::Way::ByLoopRounds);
    YParameterDescription::Real feedback = At(0.0);
    (void)rise.Take(feedback, kPiece, kPiece, 8 * kPiece);
    feedback.value = 0.9;
    std::vector<double> moved;
    for (int piece = 0; piece < 8; ++piece)
    {
        const YBlockRamp ramp = rise.Take(feedback, kPiece, kPiece, 8 * kPiece);
        moved.push_back(ramp.At(kPiece) - ramp.start);
    }
    EXPECT_LT(moved.back(), 0.2 * moved.front());

    // A fall goes straight, and a new setting on the way goes on from where it was heard; a reset forgets what was
    // heard, but keeps the way.
    feedback.value = 0.1;
    EXPECT_NEAR(rise.Take(feedback, kPiece, kPiece, 8 * kPiece).At(kPiece), 0.8, 1e-12);
    feedback.value = -0.3;
    const double from = rise.GetHeard();
    EXPECT_DOUBLE_EQ(rise.Take(feedback, kPiece, kPiece, 2 * kPiece).start, from);
    EXPECT_NEAR(rise.Take(feedback, kPiece, kPiece, 2 * kPiece).At(kPiece), -0.3, 1e-12);
    rise.Reset();
    feedback = At(0.0);
    (void)rise.Take(feedback, kPiece, kPiece, 2 * kPiece);
    feedback.value = 0.9;
    EXPECT_GT(rise.Take(feedback, kPiece, kPiece, 2 * kPiece).At(kPiece), 0.45);
}

/// Within a piece too the feedback goes along the loop's rounds, frame by frame, as it would in pieces of a frame: a
/// straight line between a piece's ends lags behind that way and then hurries after it where the loop feeds back the
/// most.
TEST(LoopGlide, FollowsTheLoopsRoundsWithinAPieceAsInPiecesOfAFrame)
{
    constexpr int kLength = 256;
    const auto take = [](int piece) {
        LoopGlide glide(LoopGlide::Way::ByLoopRounds);
        YParameterDescription::Real feedback = At(-0.1);
        (void)glide.Take(feedback, piece, piece, kLength);
        EXPECT_FALSE(glide.MovedByRounds());
        feedback.value = 0.9;
        std::vector<double> values;
        for (int frame = 0; frame < kLength; frame += piece)
        {
            const YBlockRamp ramp = glide.Take(feedback, piece, piece, kLength);
            EXPECT_TRUE(glide.MovedByRounds()) << piece << " " << frame;
            std::vector<double> way(static_cast<std::size_t>(piece));
            glide.FollowRounds(way);
            EXPECT_NEAR(way.front(), ramp.start, 1e-12) << piece << " " << frame;
            values.insert(values.end(), way.begin(), way.end());
        }
        EXPECT_EQ(glide.GetHeard(), 0.9);
        return values;
    };
    const std::vector<double> fine = take(1);
    const std::vector<double> halves = take(kLength / 2);
    ASSERT_EQ(halves.size(), fine.size());
    for (std::size_t frame = 0; frame < fine.size(); ++frame)
        EXPECT_NEAR(halves[frame], fine[frame], 1e-12) << frame;
    // A straight line through the second half would end it far faster than the rounds' way, where the loop feeds back
    // the most.
    const double straightStep = (0.9 - fine[kLength / 2]) / (kLength / 2);
    EXPECT_GT(straightStep, 1.5 * (fine[kLength - 1] - fine[kLength - 2]));

    // A fall goes straight, and its ramp gives every frame.
    LoopGlide fall(LoopGlide::Way::ByLoopRounds);
    YParameterDescription::Real feedback = At(0.9);
    (void)fall.Take(feedback, kLength, kLength, kLength);
    feedback.value = 0.1;
    EXPECT_TRUE(fall.Take(feedback, kLength / 2, kLength / 2, kLength).moving);
    EXPECT_FALSE(fall.MovedByRounds());
}

TEST(LoopGlide, LastsAsLongAsTheEchoesTakeToFallBy40Decibels)
{
    constexpr double kRate = 48000.0;
    // At half the level a round, 40 dB take log(0.01) / log(0.5) = 6.64 rounds; at 0.9, 43.7.
    EXPECT_EQ(LoopGlide::GetEchoFallLength(0.5, 100.0, kRate), 665);
    EXPECT_EQ(LoopGlide::GetEchoFallLength(-0.5, 100.0, kRate), 665);
    EXPECT_EQ(LoopGlide::GetEchoFallLength(0.9, 100.0, kRate), 4371);
    // Echoes that never fall, or fall within the longest only over many rounds, glide for the longest, as does a gain
    // that is NaN.
    EXPECT_EQ(LoopGlide::GetEchoFallLength(1.0, 100.0, kRate), 72000);
    EXPECT_EQ(LoopGlide::GetEchoFallLength(0.999, 100.0, kRate), 72000);
    EXPECT_EQ(LoopGlide::GetEchoFallLength(std::numeric_limits<double>::quiet_NaN(), 100.0, kRate), 72000);
    // No feedback leaves no echo.
    EXPECT_EQ(LoopGlide::GetEchoFallLength(0.0, 100.0, kRate), 0);
}
} // namespace
