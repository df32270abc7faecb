/*
 * Holds LerpWithSelects() to the exact bits of std::lerp, first over a grid of special values and
 * then over random samples.
 */
#include "core/math/Lerp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace
{
/// Bit for bit, with any NaN equal to any other.
bool IsSameDouble(double a, double b)
{
    // Comparing bits tells 0.0 from -0.0, which == does not. NaN is handled first, because its
    // sign and payload bits may differ.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
} // namespace

TEST(LerpWithSelects, GivesTheStandardLerpsBitsForEveryKindOfEnds)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double ends[] = {0.0, -0.0, 1.0, -1.0, 0.3, -0.7, 1e-300, -2.5e10, kInfinity, -kInfinity, std::nan("")};
    const double fractions[] = {0.0, -0.0, 0.25, 0.5, 0.999999999, 1.0, 1.5, -0.5, kInfinity, std::nan("")};
    // Each pair of ends meets each fraction, 11 * 11 * 10 = 1210 cases, including fractions
    // outside 0 to 1.
    for (const double a : ends)
    {
        for (const double b : ends)
        {
            for (const double t : fractions)
                EXPECT_TRUE(IsSameDouble(LerpWithSelects(a, b, t), std::lerp(a, b, t))) << a << ' ' << b << ' ' << t;
        }
    }

    // Neighbouring samples of a wave, whose signs and slopes vary from one to the next.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int round = 0; round < 100000; ++round)
    {
        // Drawn as float and widened without loss.
        const double a = sample(random);
        const double b = sample(random);
        const double t = fraction(random);
        // Stops at the first mismatch instead of reporting up to 100000 of them.
        ASSERT_TRUE(IsSameDouble(LerpWithSelects(a, b, t), std::lerp(a, b, t))) << a << ' ' << b << ' ' << t;
    }
}
