/*
 * Plays known signals through the ring modulator and compares the output with sines, tones and
 * crossfades worked out separately. The tests set parameters by name through the rig, but reach
 * the shapes directly through the effect's description. A shape edited that way needs its changed
 * flag set for the effect to take it up. Loading a state is checked on the shapes themselves, with
 * no sound played.
 */
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<TassebryAudioEffectPlugin>;
constexpr double kRate = 48000.0;

YSignalGenerator& ShapeOf(Rig& rig, int oscillator)
{
    // The description lists the shapes by oscillator from 0. The object belongs to the effect, so
    // the reference must not outlive the rig.
    return *std::get<YSignalGenerator*>(rig->GetDescription().specialParameters[oscillator].object);
}

TEST(RingModulator, MultipliesEachChannelAtItsOwnPhaseAndKeepsTimeOverSilence)
{
    Rig rig;
    rig.Set("modulate", 1);
    rig.Prepare();
    // At 50 Hz a cycle lasts 48000 / 50 = 960 samples, so 240 samples of silence move the
    // oscillator on by 0.25 of a cycle. The left channel then starts at 0.25 and the right one 0.1
    // further; an oscillator that stopped during silence would start too early.
    rig->ProcessSilence(240);
    const auto output = rig.Process(Constant(2000, 0.5f));
    EXPECT_TRUE(SignalsMatch(output[0], Sine(50.0, kRate, 2000, 0.5, 0.25), 1e-5));
    EXPECT_TRUE(SignalsMatch(output[1], Sine(50.0, kRate, 2000, 0.5, 0.35), 1e-5));

    rig.Set("enable0", 0);
    EXPECT_FALSE(rig.Parameter("frequency0").flags.enabled);
    EXPECT_EQ(rig.Process(Impulse(100))[0], Impulse(100));
}

TEST(RingModulator, ChainsItsOscillatorsOrAddsThem)
{
    // Chained, the 50 Hz oscillator turns 3000 Hz into 3050 Hz at 0.5. The second one at half
    // depth passes 0.5 * 0.5 = 0.25 of it and makes 3450 Hz at 0.5 * 0.5 * 0.5 = 0.125. That tone
    // needs both oscillators in a row, so it is absent when they are added, while 3000 and 3400 Hz
    // appear only then.
    const struct
    {
        double frequency;
        double chained;
        double added;
    } cases[] = {{3000.0, 0.0, 0.25}, {3050.0, 0.25, 0.375}, {3400.0, 0.0, 0.375}, {3450.0, 0.125, 0.0}};

    Rig rig;
    rig.Set("enable1", 1);
    rig.Set("depth1", 0.5);
    rig.Type("frequency1", "400");
    rig.Prepare();
    const Signal chained = rig.Process(Sine(3000.0, kRate, 9600))[0];
    rig.Set("modulate", 1);
    const Signal added = rig.Process(Sine(3000.0, kRate, 9600))[0];
    for (const auto& expected : cases)
    {
        EXPECT_NEAR(std::abs(MeasureTone(chained, expected.frequency, kRate)), expected.chained, 1e-3);
        EXPECT_NEAR(std::abs(MeasureTone(added, expected.frequency, kRate)), expected.added, 1e-3);
    }
}

TEST(RingModulator, CrossfadesAChangedShapeOver44100SamplesOrASecond)
{
    // The join lasts 44,100 samples, and no more than a second at the rates where those would last for seconds.
    constexpr int kBefore = 400;
    for (const auto& [rate, length] : {std::pair{8000.0, 8000}, {96000.0, 44100}})
    {
        // The 4000 samples beyond the join show that the new shape then plays alone.
        const Signal input = Noise(length + 4000, 0.35f, 2);
        // A fresh rig for each run gives all three the same history, so they differ in the shape's
        // phase and nothing else.
        const auto play = [&](bool changes, double shapePhase) {
            Rig rig;
            rig.Prepare(2, rate);
            YSignalGenerator& shape = ShapeOf(rig, 0);
            shape.operations.phase = shapePhase;
            shape.changedFlag = true;
            rig.Process(Noise(kBefore, 0.35f));
            if (changes)
            {
                shape.operations.phase = 0.25;
                shape.changedFlag = true;
            }
            return rig.Process(input);
        };
        const auto changed = play(true, 0.0);
        const auto old = play(false, 0.0);
        const auto always = play(false, 0.25);
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_TRUE(SignalsMatch(changed[channel], Crossfade(old[channel], always[channel], length), 1e-6)) << rate;
        }
    }
}

TEST(RingModulator, LeavesSilenceSilentWhenTheShapeChangesAsTheSoundStops)
{
    // At 8 kHz, a shape merely touched as the input stops: a join of silence to silence is silence, with no ramp of DC.
    Rig rig;
    rig.Prepare(2, 8000.0);
    rig.Process(Noise(8000, 0.35f));
    for (int oscillator = 0; oscillator < 2; ++oscillator)
        ShapeOf(rig, oscillator).changedFlag = true;
    // 12000 samples outlast the join of 8000, so its end is checked too.
    for (const Signal& channel : rig.Process(Silence(12000)))
        EXPECT_LT(Peak(channel), 1e-9);
}

TEST(RingModulator, LoadsShapesThatAreOnlyPositions)
{
    Rig rig;
    const auto shapes = rig->GetDescription().specialParameters;
    YSignalGenerator& first = *std::get<YSignalGenerator*>(shapes[0].object);
    YSignalGenerator& second = *std::get<YSignalGenerator*>(shapes[1].object);
    first.shape = 3.0;
    first.envelopeDepth = 1.0;

    YXMLItem state;
    // Counted from 0, this is the second shape. The first has no entry and keeps its position of
    // 3.0, but its envelope depth still goes back to 0.
    state.SetAttribute("Shape1", "7.5");
    rig->Load(state);
    EXPECT_EQ(first.shape, 3.0);
    EXPECT_EQ(first.envelopeDepth, 0.0);
    EXPECT_EQ(second.shape, 7.5);
}
} // namespace
