/*
 * Checks the tremolo by feeding it constant ones, so that each output sample is the gain itself. A
 * test sets parameters before Prepare to fix the starting state and after it to bring about a
 * change, which the next Process call then plays. The LFO runs on from one Process call to the
 * next, so the length of an earlier block decides where in the cycle a change falls.
 */
#include "products/tremolo/CorvashAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <string_view>

namespace
{
using namespace sound;
using Rig = EffectRig<CorvashAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(Tremolo, SwingsTheGainBetweenOneAndOneLessTheDepth)
{
    Rig rig;
    // A quarter cycle back is the same as 0.75 forward, the phase expected on the right channel
    // below.
    rig.Set("phasediff", -0.25);
    rig.Prepare();
    const Signal ones = Constant(12000, 1.0f);
    const Signal middle = Constant(12000, 0.8f);
    const auto output = rig.Process(ones);
    EXPECT_TRUE(SignalsMatch(output[0], Mix(middle, Sine(4.0, kRate, 12000, 0.2)), 1e-5));
    EXPECT_TRUE(SignalsMatch(output[1], Mix(middle, Sine(4.0, kRate, 12000, 0.2, 0.75)), 1e-5));
    // The first block of 12000 samples is exactly one cycle at 4 Hz, so the inverted block starts
    // at phase 0 again and only the sign of the swing differs.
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
        // Set after Prepare, the depth glides over the block of 4 in steps of 0.25, which lower
        // the gain by 0.125 each: 1, 0.875, 0.75, 0.625, or from 0.875 down to 0.5 when inverted.
        rig.Set("depth", 1.0);
        EXPECT_TRUE(SignalsMatch(rig.Process(Constant(4, 1.0f))[1], Ramp(4, inverted ? 0.875f : 1.0f, -0.125f), 1e-5));
    }
}

TEST(Tremolo, KeepsItsGainBetweenOneAndOneLessTheDepthWhenTheShapeChangesUnderWay)
{
    // The change is hidden by continuing the old shape and fading the difference out over a second, while the new shape
    // runs on beneath it. Their sum may leave the full swing, but at full depth the gain may neither rise above 1 nor
    // turn the signal over.
    for (const std::string_view shape : {"Rectangle", "Saw", "Full saw", "Exponential"})
    {
        for (const int inverted : {0, 1})
        {
            // At 4 Hz a cycle is 12000 samples, so these are the sine's peak and trough, where the
            // gain is already at a limit.
            for (const int change : {3000, 9000})
            {
                Rig rig;
                rig.Set("depth", 1.0);
                rig.Set("invert", inverted);
                rig.Prepare();
                rig.Process(Constant(change, 1.0f));
                YSignalGenerator& generator =
                    *std::get<YSignalGenerator*>(rig->GetDescription().specialParameters[0].object);
                // The shape is held as an index into the name table, so the names above must match
                // its entries exactly.
                generator.shape = static_cast<double>(std::ranges::find(kShapeNames, shape) - kShapeNames.begin());
                generator.changedFlag = true;
                for (const Signal& gains : rig.Process(Constant(Frames(1.5, kRate), 1.0f)))
                {
                    const auto [least, most] = std::ranges::minmax(gains);
                    EXPECT_GE(least, 0.0f) << shape << (inverted ? ", inverted," : "") << " at " << change;
                    EXPECT_LE(most, 1.0f) << shape << (inverted ? ", inverted," : "") << " at " << change;
                }
            }
        }
    }
}

TEST(Tremolo, CrossfadesAChangedShapeOverASecond)
{
    // The LFO joins a new shape as every modulation effect's sweep does: over a second at every rate.
    constexpr int kBefore = 1000;
    // The length is one second in samples at each rate.
    for (const auto& [rate, length] : {std::pair{8000.0, 8000}, {96000.0, 96000}})
    {
        const auto play = [&](bool changes, double shapePhase) {
            Rig rig;
            rig.Set("depth", 1.0);
            rig.Prepare(1, rate);
            YSignalGenerator& shape = *std::get<YSignalGenerator*>(rig->GetDescription().specialParameters[0].object);
            shape.operations.phase = shapePhase;
            shape.changedFlag = true;
            rig.Process(Constant(kBefore, 1.0f));
            if (changes)
            {
                shape.operations.phase = 0.25;
                shape.changedFlag = true;
            }
            // The 4000 samples past the fade must be the new shape's alone.
            return rig.Process(Constant(length + 4000, 1.0f))[0];
        };
        const Signal changed = play(true, 0.0);
        const Signal old = play(false, 0.0);
        const Signal always = play(false, 0.25);
        // Were the two shapes alike here, the comparison below would pass without any crossfade.
        EXPECT_GT(std::abs(old[0] - always[0]), 0.05f) << rate;
        EXPECT_TRUE(SignalsMatch(changed, Crossfade(old, always, length), 1e-6)) << rate;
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
    // A state lacking this attribute must load as inverted, even though the rig was not inverted
    // just before.
    state.RemoveAttribute("noinvert");
    rig->Load(state);
    EXPECT_TRUE(rig.Parameter("invert").IsOn());
}
} // namespace
