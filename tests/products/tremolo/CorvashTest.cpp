#include "products/tremolo/CorvashAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

namespace
{
using namespace sound;
using Rig = EffectRig<CorvashAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(Tremolo, SwingsTheGainBetweenOneAndOneLessTheDepth)
{
    Rig rig;
    rig.Set("phasediff", -0.25);
    rig.Prepare();
    const Signal ones = Constant(12000, 1.0f);
    const Signal middle = Constant(12000, 0.8f);
    const auto output = rig.Process(ones);
    EXPECT_TRUE(SignalsMatch(output[0], Mix(middle, Sine(4.0, kRate, 12000, 0.2)), 1e-5));
    EXPECT_TRUE(SignalsMatch(output[1], Mix(middle, Sine(4.0, kRate, 12000, 0.2, 0.75)), 1e-5));
    rig.Set("invert", 1);
    EXPECT_TRUE(SignalsMatch(rig.Process(ones)[0], Mix(middle, Sine(4.0, kRate, 12000, -0.2)), 1e-5));
}

TEST(Tremolo, RampsItsDepthOneStepEarlierWhenInverted)
{
    for (const int inverted : {0, 1})
    {
        // So slow that the LFO stays at 0, where the gain is 1 - depth / 2.
        Rig rig;
        rig.Set("rate", -2.0);
        rig.Set("depth", 0.0);
        rig.Set("invert", inverted);
        rig.Prepare();
        rig.Set("depth", 1.0);
        EXPECT_TRUE(SignalsMatch(rig.Process(Constant(4, 1.0f))[1], Ramp(4, inverted ? 0.875f : 1.0f, -0.125f), 1e-5));
    }
}

TEST(Tremolo, InvertsStatesFromBeforeTheSwitch)
{
    Rig rig;
    YXMLItem state;
    rig->Store(state);
    EXPECT_EQ(state.GetAttribute("noinvert"), "1");
    rig->Load(state);
    EXPECT_FALSE(rig.Parameter("invert").IsOn());
    state.RemoveAttribute("noinvert");
    rig->Load(state);
    EXPECT_TRUE(rig.Parameter("invert").IsOn());
}
} // namespace
