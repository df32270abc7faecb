#include "plugin/core/effect/YRampSet.h"
#include "plugin/effect/meters/YActivePresetMeters.h"

#include <gtest/gtest.h>

namespace
{
TEST(ActivePresetMeters, KeepTheDeepestGainReductionOfAPeriod)
{
    YActivePresetMeters meters;
    meters.SetFormat(2, 48000.0);
    YRampSet rampSet;
    std::array<float, 4> silence{};
    const float* const outputs[] = {silence.data(), silence.data()};
    for (const double gain : {0.5, 0.9})
    {
        rampSet.factors[1] = gain;
        meters.ShowOutputs(outputs, 2, static_cast<int>(silence.size()), rampSet);
        meters.EndBlock(rampSet);
    }
    YActivePresetMeters::Levels& reductions = meters.GetLevels(YActivePresetMeters::kChannelValues);
    EXPECT_EQ(reductions.Take(0), 0.0f);
    EXPECT_EQ(reductions.Take(1), 0.5f);
    EXPECT_EQ(reductions.Take(1), 0.0f);
}
} // namespace
