/*
 * Checks that a delay sweep turns a whole block of LFO values into bit for bit the offsets that a
 * copy of it gives frame by frame, during a glide and after it.
 */
#include "plugin/modulation/YDelaySweep.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace
{
std::vector<double> SomeLfo(int frames)
{
    std::vector<double> lfo;
    for (int i = 0; i < frames; ++i)
        lfo.push_back(std::sin(0.01 * i));
    return lfo;
}

// Compares bit patterns, so that even 0.0 and -0.0 count as different. The sizes come first
// because the loop indexes both vectors.
void ExpectSameBits(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual[i]), std::bit_cast<std::uint64_t>(expected[i])) << i;
}

TEST(YDelaySweep, TurnsABlockIntoTheOffsetsOfItsFramesAlsoWhereAGlideEndsWithinIt)
{
    // From 100 samples towards 103.5 at 0.01 a sample: the glide ends at frame 350 of 515.
    YDelaySweep sweep;
    // A fresh sweep stands at its first depth at once; the second call starts the glide, 3.5 /
    // 0.01 = 350 frames long.
    sweep.SetTargetDepth(100.0, 1000.0);
    sweep.SetTargetDepth(103.5, 1000.0);
    ASSERT_TRUE(sweep.IsGliding());

    // Copied before either has run, so that both glide from the same state.
    YDelaySweep frameByFrame = sweep;
    std::vector<double> expected = SomeLfo(515);
    for (double& value : expected)
        value = frameByFrame.GetNextOffset(value);

    std::vector<double> offsets = SomeLfo(515);
    sweep.TurnIntoNextOffsets(offsets);
    ExpectSameBits(offsets, expected);
    EXPECT_FALSE(sweep.IsGliding());
    EXPECT_EQ(sweep.GetDepth(), frameByFrame.GetDepth());

    // Once it holds, a block needs no glide at all.
    std::vector<double> held = SomeLfo(77);
    std::vector<double> heldExpected = held;
    for (double& value : heldExpected)
        value = sweep.GetOffset(value);
    sweep.TurnIntoOffsets(held);
    ExpectSameBits(held, heldExpected);
}
} // namespace
