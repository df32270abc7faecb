#include "products/flanger/BandGlide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int kPiece = 32;
constexpr double kAnyStep = 1.0; ///< seconds of either corner's period a frame: no bound

TEST(BandGlide, MovesBothCornersByOneShareToTheirEndsTogether)
{
    // The high-pass leaps 16 times higher and the low-pass to a period 4 times shorter, over 8 pieces: halfway, each
    // stands halfway along its period.
    BandGlide glide;
    const WetBand from{.lowPass = 1000.0, .highPass = 100.0};
    const WetBand to{.lowPass = 4000.0, .highPass = 1600.0};
    WetBand heard = glide.Next({}, from, kPiece, 8 * kPiece, kAnyStep);
    EXPECT_EQ(heard.highPass, from.highPass);
    for (int piece = 1; piece <= 8; ++piece)
    {
        heard = glide.Next(heard, to, kPiece, 8 * kPiece, kAnyStep);
        if (piece == 4)
        {
            EXPECT_NEAR(1.0 / heard.highPass, 0.5 * (1.0 / 100.0 + 1.0 / 1600.0), 1e-15);
            EXPECT_NEAR(1.0 / heard.lowPass, 0.5 * (1.0 / 1000.0 + 1.0 / 4000.0), 1e-15);
        }
        if (piece < 8)
        {
            EXPECT_LT(heard.highPass, to.highPass) << piece;
        }
    }
    EXPECT_EQ(heard.highPass, to.highPass);
    EXPECT_EQ(heard.lowPass, to.lowPass);

    // Landed, the corners stay where the settings put them.
    glide.Land(from);
    EXPECT_EQ(glide.Next(from, from, kPiece, 8 * kPiece, kAnyStep).highPass, from.highPass);
}

TEST(BandGlide, GlidesOnAsLongAsEitherPeriodMayChangeAndFromWhereANewSettingFindsIt)
{
    // From 20 kHz down to 100 Hz the period grows by 9.95 ms, at most 0.01 ms a frame: 995 frames, not the 64 asked,
    // whichever corner falls so.
    constexpr double kStep = 1e-5;
    for (const bool lowPassFalls : {true, false})
    {
        BandGlide glide;
        const WetBand far{.lowPass = 20000.0, .highPass = 40.0};
        const WetBand near{.lowPass = 100.0, .highPass = 40.0};
        WetBand heard = lowPassFalls ? far : WetBand{.lowPass = 20000.0, .highPass = 20000.0};
        const WetBand to = lowPassFalls ? near : WetBand{.lowPass = 20000.0, .highPass = 100.0};
        int frames = 0;
        while ((heard.lowPass != to.lowPass || heard.highPass != to.highPass) && frames < 2000)
        {
            const WetBand next = glide.Next(heard, to, kPiece, 2 * kPiece, kStep);
            EXPECT_LE(1.0 / next.lowPass - 1.0 / heard.lowPass, kStep * kPiece * (1.0 + 1e-12));
            EXPECT_LE(1.0 / next.highPass - 1.0 / heard.highPass, kStep * kPiece * (1.0 + 1e-12));
            heard = next;
            frames += kPiece;
        }
        EXPECT_EQ(frames, 1024) << lowPassFalls;
    }

    // A new setting on the way glides on from where the corners stand.
    BandGlide glide;
    WetBand heard{.lowPass = 20000.0, .highPass = 40.0};
    glide.Land(heard);
    heard = glide.Next(heard, {.lowPass = 20000.0, .highPass = 640.0}, kPiece, 4 * kPiece, kAnyStep);
    EXPECT_NEAR(1.0 / heard.highPass, 0.75 / 40.0 + 0.25 / 640.0, 1e-15);
    const double from = 1.0 / heard.highPass;
    heard = glide.Next(heard, {.lowPass = 20000.0, .highPass = 2000.0}, kPiece, 4 * kPiece, kAnyStep);
    EXPECT_NEAR(1.0 / heard.highPass, 0.75 * from + 0.25 / 2000.0, 1e-15);
}
TEST(BandGlide, StandsWhileItWaitsAndThenGlidesFromThereOverWhatIsAskedThen)
{
    // Asked for 64 pieces while it waits and for 4 once it no longer does, it stands for 8 pieces and then reaches
    // the new corners in 4, halfway along the high-pass's period after 2.
    BandGlide glide;
    const WetBand from{.lowPass = 20000.0, .highPass = 400.0};
    const WetBand to{.lowPass = 20000.0, .highPass = 40.0};
    glide.Land(from);
    WetBand heard = from;
    for (int piece = 0; piece < 8; ++piece)
    {
        heard = glide.Next(heard, to, kPiece, 64 * kPiece, kAnyStep, true);
        EXPECT_EQ(heard.highPass, from.highPass) << piece;
        EXPECT_TRUE(glide.IsUnderWay());
    }
    for (int piece = 1; piece <= 4; ++piece)
    {
        heard = glide.Next(heard, to, kPiece, 4 * kPiece, kAnyStep);
        if (piece == 2)
        {
            EXPECT_NEAR(1.0 / heard.highPass, 0.5 * (1.0 / 400.0 + 1.0 / 40.0), 1e-15);
        }
    }
    EXPECT_EQ(heard.highPass, to.highPass);
    EXPECT_FALSE(glide.IsUnderWay());
}

} // namespace
