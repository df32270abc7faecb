/*
 * Runs the same two checks on seven modulation effects through one typed suite. The first plays
 * blocks of changing length while settings are randomized between them, and expects no allocation.
 * The second stores a randomized instance, loads it into another and compares their output at
 * several channel counts and sample rates. Both seed the random generator first, so that a failure
 * can be repeated.
 */
#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "products/autopan/WendrixTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "products/tremolo/CorvashTraits.h"
#include "products/vibrato/KestlinTraits.h"

#include "core/random/YRandomGenerator.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

namespace
{
using namespace sound;

template <typename Effect>
class ModulationEffect : public testing::Test
{
};

using Effects = testing::Types<SperrowAudioEffectPlugin, KestlinAudioEffectPlugin, YelvaroAudioEffectPlugin,
                               WendrixAudioEffectPlugin, CorvashAudioEffectPlugin, PirrowenAudioEffectPlugin,
                               TassebryAudioEffectPlugin>;
TYPED_TEST_SUITE(ModulationEffect, Effects);

TYPED_TEST(ModulationEffect, NeitherProcessingNorAutomationAllocates)
{
    YRandomGenerator::Seed(1);
    EffectRig<TypeParam> rig;
    rig.Prepare(1);
    rig.Prepare(2);
    const Signal input = Noise(512);
    Signal left(512);
    Signal right(512);
    const float* const inputs[] = {input.data(), input.data()};
    float* const outputs[] = {left.data(), right.data()};
    EXPECT_TRUE(DoesNotAllocate([&] {
        for (int round = 0; round < 20; ++round)
        {
            // No length may exceed 512, the size of the buffers above; 0 and 1 are the edge cases.
            for (const int frames : {512, 0, 1, 37})
                rig->Process({}, inputs, outputs, frames);
            // Changes made here are first heard in the next round, so those of the last round are
            // never played.
            rig->Randomize(0.9);
            rig->GetRampSet().sinc = round % 2 == 0;
            // An effect added to the list needs a YSignalGenerator as its first special parameter,
            // or std::get fails.
            std::get<YSignalGenerator*>(rig->GetDescription().specialParameters[0].object)->changedFlag = true;
        }
    }));
}

TYPED_TEST(ModulationEffect, RandomSettingsStayFiniteAndSurviveStoring)
{
    YRandomGenerator::Seed(2);
    const Signal input = Noise(1500, 0.5f);
    for (const auto& [channelCount, sampleRate] : {std::pair{12, 22050.0}, {3, 44100.0}, {1, 48000.0}, {2, 192000.0}})
    {
        EffectRig<TypeParam> original;
        original->Randomize(1.0);
        YXMLItem state;
        original->Store(state);
        EffectRig<TypeParam> copy;
        copy->Load(state);

        // Both are prepared only after the state has been copied, so the settings have to survive
        // preparation too.
        original.Prepare(channelCount, sampleRate);
        copy.Prepare(channelCount, sampleRate);
        // A request for more than kMaxChannels is expected to be cut down to it, not refused.
        EXPECT_EQ(original->GetChannelCount(), std::min(channelCount, YAudioEffectPlugin::kMaxChannels));
        const Signal output = original.Process(input).back();
        EXPECT_TRUE(IsFinite(output)) << sampleRate;
        EXPECT_TRUE(SignalsMatch(copy.Process(input).back(), output, 1e-4)) << sampleRate;
    }
}
} // namespace
