#include "plugin/core/parameters/YPhaseFade.h"

#include "plugin/core/parameters/YHostBlockCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/// A channel two places on, whose offset is twice the value.
double SecondChannel(double cycles)
{
    return 2.0 * cycles;
}

/// The fades of a host's block of `length` frames in pieces of `pieces`, after the value moved from `from` to `to`.
std::vector<YPhaseFade> FadeAcross(double from, double to, int length, const std::vector<int>& pieces)
{
    YParameterDescription::Real real;
    real.value = real.rampOrigin = from;
    real.value = to;
    YHostBlockCount block;
    block.Begin(length);
    block.Next(pieces.front());
    real.GlideOver(block);
    std::vector<YPhaseFade> fades;
    for (std::size_t piece = 0; piece < pieces.size(); ++piece)
    {
        if (piece > 0)
            block.Next(pieces[piece]);
        fades.push_back(FadePhase(real.TakeRampEnds(pieces[piece]), SecondChannel));
    }
    return fades;
}

TEST(PhaseFade, FadesOnceAcrossAHostsBlockThatComesInPieces)
{
    const std::vector<YPhaseFade> fades = FadeAcross(0.1, 0.4, 100, {30, 50, 20});
    ASSERT_EQ(fades.size(), 3u);
    double share = 0.0;
    const std::vector<int> pieces{30, 50, 20};
    for (std::size_t piece = 0; piece < fades.size(); ++piece)
    {
        const YPhaseFade& fade = fades[piece];
        EXPECT_TRUE(fade.fades);
        EXPECT_DOUBLE_EQ(fade.from, 0.2);
        EXPECT_DOUBLE_EQ(fade.to, 0.8);
        EXPECT_DOUBLE_EQ(fade.firstShare, share) << piece;
        // Each frame moves on by a hundredth of the block's.
        const YAudioFilters::FadeShares shares = fade.SharesOver(pieces[piece]);
        EXPECT_NEAR(shares.At(0), share + 0.01, 1e-12) << piece;
        share = shares.At(pieces[piece] - 1);
        EXPECT_DOUBLE_EQ(share, fade.lastShare);
    }
    EXPECT_EQ(share, 1.0);
    EXPECT_EQ(YAudioFilters::DelayFade::Mix(0.3, -0.7, fades.back().SharesOver(20).At(19)), -0.7)
        << "the block's last frame hears the new offset alone";
}

TEST(PhaseFade, ReadsOneOffsetWhereNothingSoundsApart)
{
    struct Case
    {
        const char* what;
        double from;
        double to;
    };
    // Half a cycle apart on the first channel is a whole one on the second.
    for (const Case& held : {Case{"held", 0.3, 0.3}, Case{"whole cycles apart", 0.3, 0.8}})
    {
        const YPhaseFade fade = FadeAcross(held.from, held.to, 64, {64}).front();
        EXPECT_FALSE(fade.fades) << held.what;
        EXPECT_EQ(fade.from, fade.to) << held.what;
        EXPECT_NEAR(SoundingCycles(fade.from - 0.6), 0.0, 1e-12) << held.what;
        EXPECT_EQ(YAudioFilters::DelayFade::Mix(0.25, 0.9, fade.SharesOver(64).At(10)), 0.25) << held.what;
    }
}

TEST(PhaseFade, FadesFromWhereTheGlideGotWhereTheValueMovesOnWithinTheBlock)
{
    YParameterDescription::Real real;
    real.rampOrigin = 0.0;
    real.value = 0.2;
    YHostBlockCount block;
    block.Begin(100);
    block.Next(50);
    real.GlideOver(block);
    const YPhaseFade first = FadePhase(real.TakeRampEnds(50), SecondChannel);
    EXPECT_DOUBLE_EQ(first.lastShare, 0.5);

    // Halfway, 0.2 cycles along the second channel's way to 0.4; the piece after fades on from there to the new value.
    real.value = 0.35;
    block.Next(50);
    const YPhaseFade second = FadePhase(real.TakeRampEnds(50), SecondChannel);
    EXPECT_TRUE(second.fades);
    EXPECT_DOUBLE_EQ(second.from, 0.2);
    EXPECT_DOUBLE_EQ(second.to, 0.7);
    EXPECT_DOUBLE_EQ(second.firstShare, 0.0);
    EXPECT_DOUBLE_EQ(second.lastShare, 1.0);
}
} // namespace
