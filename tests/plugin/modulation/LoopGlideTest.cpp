#include "plugin/modulation/LoopGlide.h"

#include <gtest/gtest.h>

#include <limits>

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
