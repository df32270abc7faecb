#include "plugin/core/parameters/FadeProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// However the host cuts its blocks, each frame of a fade takes the share that it takes in one piece, and the last
// frame reaches 1, also where the fade was taken over half way.
TEST(FadeProgress, MovesOnAsOneFadeAloneWhateverPiecesItComesIn)
{
    constexpr int kLength = 100;
    for (const std::vector<int>& pieces : {std::vector{100}, {7, 50, 13, 40}, {1, 98, 64}, {33, 33, 33, 33}})
    {
        FadeProgress fade;
        fade.Start(kLength);
        int frame = 0;
        for (const int piece : pieces)
        {
            const YAudioFilters::FadeShares shares = fade.SharesOver(piece);
            const int covered = fade.CoveredOf(piece);
            for (int i = 0; i < covered; ++i)
            {
                const double share = shares.At(i);
                if (frame + i + 1 == kLength)
                    EXPECT_EQ(share, 1.0) << pieces.size() << " pieces";
                else
                    EXPECT_NEAR(share, (frame + i + 1.0) / kLength, 1e-12) << pieces.size() << " pieces";
            }
            const double end = fade.ShareAfter(piece);
            EXPECT_NEAR(end, covered > 0 ? shares.At(covered - 1) : 1.0, 1e-12);
            fade.MoveOn(piece);
            EXPECT_EQ(fade.share, end);
            frame += covered;
        }
        EXPECT_EQ(frame, kLength);
        EXPECT_FALSE(fade.IsUnderWay());
        EXPECT_EQ(fade.ShareAfter(10), 1.0);
    }

    // Taken over at 0.4 with 30 frames left, it covers the rest evenly.
    FadeProgress fade{.share = 0.4, .left = 30};
    EXPECT_NEAR(fade.ShareAfter(10), 0.6, 1e-12);
    fade.MoveOn(10);
    EXPECT_NEAR(fade.SharesOver(20).At(9), 0.8, 1e-12);
    EXPECT_EQ(fade.SharesOver(20).At(19), 1.0);
}
} // namespace
