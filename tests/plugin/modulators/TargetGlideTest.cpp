#include "plugin/modulators/targets/YTargetGlide.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
struct PieceSeen
{
    bool gliding;
    bool starting;
    double remaining;
};

PieceSeen Take(YTargetGlide& glide, YHostBlockCount& block, int frames)
{
    block.Next(frames);
    glide.TakePiece(block);
    return {glide.IsGliding(), glide.IsStarting(), glide.GetRemaining()};
}
} // namespace

// The glide reads where each piece lies from the host's block count that the effect keeps, cut however the block is.
TEST(TargetGlide, CrossesTheHostBlockByItsOneCount)
{
    YHostBlockCount block;
    YTargetGlide glide;
    block.Begin(100);
    glide.Begin(true);
    const std::array<PieceSeen, 4> seen{Take(glide, block, 30), Take(glide, block, 50), Take(glide, block, 20),
                                        Take(glide, block, 40)};
    const std::array<PieceSeen, 4> expected{
        {{true, true, 0.7}, {true, false, 0.2}, {true, false, 0.0}, {false, false, 0.0}}};
    for (std::size_t piece = 0; piece < seen.size(); ++piece)
    {
        EXPECT_EQ(seen[piece].gliding, expected[piece].gliding) << "piece " << piece;
        EXPECT_EQ(seen[piece].starting, expected[piece].starting) << "piece " << piece;
        EXPECT_NEAR(seen[piece].remaining, expected[piece].remaining, 1e-12) << "piece " << piece;
    }

    // The next block glides only where the settings changed again.
    block.Begin(64);
    glide.Begin(false);
    EXPECT_FALSE(Take(glide, block, 64).gliding);

    // Targets that the block's first piece did not drive have nothing to fade from.
    block.Begin(64);
    glide.Begin(true);
    block.Next(32);
    EXPECT_FALSE(Take(glide, block, 32).gliding);
}

TEST(TargetGlide, TheCountNeverPassesTheBlock)
{
    YHostBlockCount block;
    block.Begin(64);
    for (int piece = 0; piece < 100; ++piece)
        block.Next(1 << 24);
    EXPECT_EQ(block.done, 64);
    EXPECT_EQ(block.DoneWithPiece(), 64);
    EXPECT_EQ(block.LeftFrom(32), 32);
    block.Run(16, 1 << 24);
    EXPECT_EQ(block.done, 64);
}
