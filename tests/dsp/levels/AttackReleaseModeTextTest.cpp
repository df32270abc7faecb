/*
 * Checks which names YValueEnum gives the YAttackReleaseMode values, by normalized position and by
 * index.
 */
#include "dsp/levels/follower/YAttackReleaseSettings.h"
#include "values/choices/YValueEnum.h"

#include <gtest/gtest.h>

namespace
{
TEST(AttackReleaseModeText, NamesTheNearestOfTheEightShapes)
{
    const YValueEnum<YAttackReleaseMode> shape;
    // Positions scale by 7 and round: 0.07 * 7 + 0.5 = 0.99 is cut to 0, 0.08 * 7 + 0.5 = 1.06 to
    // 1.
    const std::pair<double, const char*> cases[] = {
        {0.0, "Slowest"},
        {0.07, "Slowest"},
        {0.08, "Slow"},
        {0.5, "Fastest"}, // 3.5 + 0.5 is cut to 4
        {1.0, "Custom (logarithmic)"},
        // Outside 0..1 the ends stand.
        {-3.0, "Slowest"},
        {7.0, "Custom (logarithmic)"},
    };
    for (const auto& [position, name] : cases)
        EXPECT_EQ(shape.GetTextFromNormalized(position), name) << position;
    EXPECT_EQ(shape.GetIndexText(6), "Custom");
    EXPECT_EQ(shape.GetIndexText(8), "");
}
} // namespace
