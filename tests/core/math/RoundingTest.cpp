/*
 * Checks rounding of halves and the limits of conversion to integers.
 */
#include "core/math/Rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, HalvesGoUpAndIntegersSaturate)
{
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
    // Adding 0.5 in double arithmetic gives exactly 1, so flooring that sum would be wrong here.
    EXPECT_EQ(RoundHalfUp(0.49999999999999994), 0);
    EXPECT_EQ(RoundHalfUpToInt(2.5), 3);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(-1e300), INT32_MIN);
    EXPECT_EQ(TruncateToInt<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(TruncateToInt<std::uint8_t>(-3), 0);
    EXPECT_EQ(RoundHalfUpToInt(std::nan("")), 0);
}
