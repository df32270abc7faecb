#include "dsp/delay/LoopEchoes.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr double kNever = std::numeric_limits<double>::infinity();

// Half the gain each round takes two rounds to a quarter, of either sign; ten rounds of 0.5 leave 1/1024 of an echo,
// so 60 dB takes a little less; a loop of no gain brings nothing round, and one at unity or above, or NaN, never falls.
TEST(LoopEchoes, CountsTheRoundsInWhichALoopsEchoesFall)
{
    struct Case
    {
        double gain;
        double fall;
        double rounds;
    };
    const Case cases[] = {
        {0.5, 0.25, 2.0},    {-0.5, 0.25, 2.0},
        {0.0, 1e-3, 0.0},    {-0.0, 0.01, 0.0},
        {1.0, 1e-3, kNever}, {-1.0, 0.01, kNever},
        {1.5, 1e-3, kNever}, {std::numeric_limits<double>::quiet_NaN(), 0.01, kNever},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoopEchoes::RoundsToFall(c.gain, c.fall), c.rounds) << "gain " << c.gain << ", fall " << c.fall;
    EXPECT_NEAR(LoopEchoes::RoundsToFall(0.5, 1e-3), 9.966, 1e-3);
}

// Echoes fall within a round where their rounds to fall are 1 at the most: at the fall itself, of either sign, and
// below it, but not above it, at unity or at NaN.
TEST(LoopEchoes, FallWithinARoundWhereTheyTakeOneRoundAtTheMost)
{
    struct Case
    {
        double gain;
        bool within;
    };
    constexpr double kFall = 0.01;
    const Case cases[] = {
        {0.0, true},    {0.005, true},  {kFall, true}, {-kFall, true},
        {0.011, false}, {-0.02, false}, {1.0, false},  {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LoopEchoes::FallWithinARound(c.gain, kFall), c.within) << "gain " << c.gain;
        EXPECT_EQ(LoopEchoes::RoundsToFall(c.gain, kFall) <= 1.0, c.within) << "gain " << c.gain;
    }
}
} // namespace
