/*
 * Feeds blocks of samples and ramp factors to the meters and takes the levels back as a display
 * would. Levels pile up over ShowInputs, ShowOutputs and EndBlock until Take reads one channel's
 * value and resets it, so a second Take without a new block gives 0.
 */
#include "dsp/primitives/DenormalGuard.h"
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
    // A factor of 0.5 is a reduction of 1 - 0.5 = 0.5 and 0.9 one of 0.1. The later, milder block
    // must not replace the deeper value.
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

TEST(ActivePresetMeters, ReadGuardedSilenceAsSilenceAndQuietSoundAsItIs)
{
    YActivePresetMeters meters;
    meters.SetFormat(2, 48000.0);
    YRampSet rampSet;
    // The processing hands the meters the guarded copies of the inputs; an effect's output may carry the offset too.
    std::array<float, 4> silence;
    silence.fill(kDenormalGuard);
    silence[1] = 3.0f * kDenormalGuard; // as an effect that resamples leaves it
    std::array<float, 4> quiet = silence;
    quiet[2] = 1e-6f;
    const float* const inputs[] = {silence.data(), quiet.data()};
    meters.ShowInputs(inputs, 2, static_cast<int>(silence.size()), false);
    meters.ShowOutputs(inputs, 2, static_cast<int>(silence.size()), rampSet);
    meters.EndBlock(rampSet);
    for (const YActivePresetMeters::Meter meter : {YActivePresetMeters::kInput, YActivePresetMeters::kOutput})
    {
        YActivePresetMeters::Levels& levels = meters.GetLevels(meter);
        EXPECT_EQ(levels.Take(0), 0.0f) << meter;
        // The peak is compared exactly: the meter may not subtract the guard from a sound above
        // it.
        EXPECT_EQ(levels.Take(1), 1e-6f) << meter;
    }
}
} // namespace
