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
                // Frame by frame, the share is the count over the length, as one piece would give it.
                const double exact = frame + i + 1 == kLength ? 1.0 : (frame + i + 1.0) / kLength;
                EXPECT_EQ(fade.ShareAt(i), exact) << pieces.size() << " pieces";
                if (frame + i + 1 == kLength)
                    EXPECT_EQ(shares.At(i), 1.0) << pieces.size() << " pieces";
                else
                    EXPECT_NEAR(shares.At(i), exact, 1e-12) << pieces.size() << " pieces";
            }
            const double end = fade.ShareAfter(piece);
            EXPECT_NEAR(end, covered > 0 ? shares.At(covered - 1) : 1.0, 1e-12);
            fade.MoveOn(piece);
            EXPECT_EQ(fade.Share(), end);
            frame += covered;
        }
        EXPECT_EQ(frame, kLength);
        EXPECT_FALSE(fade.IsUnderWay());
        EXPECT_EQ(fade.ShareAfter(10), 1.0);
    }

    // Taken over at 0.4 with 30 frames left, it covers the rest evenly.
    FadeProgress fade{.length = 50, .done = 20};
    EXPECT_NEAR(fade.Share(), 0.4, 1e-12);
    EXPECT_NEAR(fade.ShareAfter(10), 0.6, 1e-12);
    fade.MoveOn(10);
    EXPECT_NEAR(fade.SharesOver(20).At(9), 0.8, 1e-12);
    EXPECT_EQ(fade.SharesOver(20).At(19), 1.0);
}
} // namespace
