#include "products/tuner/PelgrandAudioEffectPlugin.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<PelgrandAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(Tuner, FindsTheFundamentalOfTheFirstChannelAndKeepsItThroughSilence)
{
    for (const double frequency : {82.41, 440.0, 1318.5})
    {
        Rig rig;
        rig.Prepare();
        const Signal tone = Harmonics(frequency, kRate, 24000, {0.3, 0.2, 0.1});
        const EffectDriver::Channels rightOnly{Silence(24000), tone};
        EXPECT_EQ(rig.Process(rightOnly), rightOnly);
        EXPECT_EQ(rig->GetDetectedFrequency(), 0.0);

        rig.Process(tone);
        EXPECT_NEAR(1200.0 * std::log2(rig->GetDetectedFrequency() / frequency), 0.0, 5.0) << frequency;
        rig.Process(Silence(24000));
        EXPECT_NEAR(rig->GetDetectedFrequency() / frequency, 1.0, 0.1);
    }
}
} // namespace
