/*
 * Fixes the exact numbers of the generator, so a change in its arithmetic or in the steps per draw
 * shows up. The state sits behind static functions and outlives a test, so tests that expect given
 * numbers seed it first.
 */
#include "core/random/YRandomGenerator.h"

#include <gtest/gtest.h>

TEST(YRandomGenerator, DrawsOfBothWidthsStepOneSequence)
{
    YRandomGenerator::Seed(0);
    EXPECT_EQ(YRandomGenerator::Next15Bit(), 38);
    EXPECT_EQ(YRandomGenerator::Next(), 7719);
    EXPECT_EQ(YRandomGenerator::Next(), 54006);

    // Seed 0 reaches 2531011 after one step, so the coin uses up the draw of 7719 and the next one
    // is 54006 without its top bit.
    YRandomGenerator::Seed(2531011);
    EXPECT_TRUE(YRandomGenerator::NextCoin());
    EXPECT_EQ(YRandomGenerator::Next15Bit(), 54006 - 32768);
}

TEST(YRandomGenerator, SeedsComeFromASeparateSequenceOf64Bits)
{
    YRandomGenerator::Seed(0);
    YRandomGenerator::Seed64(0);
    EXPECT_EQ(YRandomGenerator::NextSeed(), 2531011u);
    EXPECT_EQ(YRandomGenerator::NextSeed(), 541671788154u);
    // Still the first draw after seed 0, since NextSeed moved another state.
    EXPECT_EQ(YRandomGenerator::Next(), 38);
}

namespace
{
int64_t ReadFixedClock() noexcept
{
    return 1000;
}
} // namespace

TEST(YRandomGenerator, StatesFromTheClockReadTheClockThatATestSets)
{
    SetSeedClock(ReadFixedClock);
    const uint64_t fixed = RandomStateFromClock(3);
    const uint64_t again = RandomStateFromClock(3);
    // Null brings the real clock back for later callers.
    SetSeedClock(nullptr);
    EXPECT_EQ(fixed, 1001u * 1000u * 3u);
    EXPECT_EQ(again, fixed);
    EXPECT_NE(RandomStateFromClock(3), fixed);
}
