#include "dsp/primitives/LoopCeiling.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
TEST(LoopCeiling, PassesOrdinaryLevelsToTheBitAndHoldsLouderOnesBelowTheCeiling)
{
    for (const double sample : {0.0, -0.3, 1.0, -LoopCeiling::kKnee, LoopCeiling::kKnee})
        EXPECT_EQ(LoopCeiling::Bound(sample), sample);

    double last = LoopCeiling::kKnee;
    for (const double sample : {4.001, 5.0, 8.0, 100.0, 1e6})
    {
        const double bounded = LoopCeiling::Bound(sample);
        EXPECT_GT(bounded, last) << sample;
        EXPECT_LT(bounded, LoopCeiling::kCeiling) << sample;
        EXPECT_EQ(LoopCeiling::Bound(-sample), -bounded);
        last = bounded;
    }
    EXPECT_EQ(LoopCeiling::Bound(-1e300), -LoopCeiling::kCeiling);
    // A loop that its own gain makes louder has its knee and ceiling raised as much, up to +24 dB.
    EXPECT_EQ(LoopCeiling::Bound(10.0 * LoopCeiling::kKnee, 10.0), 10.0 * LoopCeiling::kKnee);
    EXPECT_EQ(LoopCeiling::Bound(1e300, 10.0), 10.0 * LoopCeiling::kCeiling);
    // A loop at unity or beyond has no level that its gain gives: it keeps the plain ceiling.
    for (const auto& [gain, scale] :
         {std::pair{0.0, 1.0}, {0.5, 2.0}, {-0.9, 10.0}, {0.99, 16.0}, {1.0, 1.0}, {-1.0, 1.0}, {1.5, 1.0}})
        EXPECT_NEAR(LoopCeiling::ScaleForGain(gain), scale, 1e-12) << gain;
    // A gain that moves over a block takes the scale of the larger end.
    EXPECT_EQ(LoopCeiling::ScaleForGain(0.5, -0.9), LoopCeiling::ScaleForGain(0.9));
    EXPECT_EQ(LoopCeiling::ScaleForGain(0.9, 1.0), 1.0);
    // Just above the knee the slope is still 1, so the bend does not click in.
    EXPECT_NEAR((LoopCeiling::Bound(LoopCeiling::kKnee + 1e-6) - LoopCeiling::kKnee) / 1e-6, 1.0, 1e-5);
}
} // namespace
