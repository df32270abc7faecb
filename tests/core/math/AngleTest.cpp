/*
 * Checks that angles in radians are brought to within half a turn of zero by adding or subtracting
 * whole turns.
 */
#include "core/math/Angle.h"

#include <gtest/gtest.h>

TEST(Angle, WrapsByWholeTurnsIntoHalfATurnEitherWay)
{
    constexpr double kPi = std::numbers::pi;
    // 7.25 pi less four turns is -0.75 pi. Exactly half a turn comes out with its sign reversed,
    // in both directions.
    const std::pair<double, double> cases[] = {{0.0, 0.0},
                                               {3.0, 3.0},
                                               {1.5 * kPi, -0.5 * kPi},
                                               {-1.5 * kPi, 0.5 * kPi},
                                               {7.25 * kPi, -0.75 * kPi},
                                               {-40.5 * kPi, -0.5 * kPi},
                                               {kPi, -kPi},
                                               {-kPi, kPi}};
    for (const auto& [angle, wrapped] : cases)
        EXPECT_NEAR(WrapToHalfTurn(angle), wrapped, 1e-12) << angle;
    EXPECT_TRUE(std::isnan(WrapToHalfTurn(std::nan(""))));
    // An angle this large is returned unchanged.
    EXPECT_EQ(WrapToHalfTurn(1e300), 1e300);
}
