/*
 * Checks the vibrato's delay sweep and its tremolo by feeding signals whose output shows the
 * modulation directly. A straight ramp reveals the delay at each frame, and a constant 1 reveals
 * the tremolo gain, since delaying a constant leaves it unchanged. The LFO runs on from one
 * processed block to the next, so the tests that compare several blocks use lengths of whole 4 Hz
 * cycles.
 */
#include "products/vibrato/KestlinAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/signal/ShapeBeyondFullSwing.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<KestlinAudioEffectPlugin>;
constexpr double kRate = 44100.0;

/// The delay at each frame. Interpolation is exact on a straight line.
Signal MeasureDelay(Rig& rig, int frames, int channel = 0)
{
    // At a delay of 100, frame 1000 puts out -(1000 - 100) = -900; adding the rising ramp's 1000
    // leaves 100.
    return Mix(Ramp(frames), rig.Process(Ramp(frames, 0.0f, -1.0f))[channel]);
}

TEST(Vibrato, SweepsTheDelayAroundItsLatency)
{
    Rig rig;
    rig.Set("phasediff", -0.25);
    rig.Prepare(2, kRate);
    EXPECT_EQ(rig->GetLatency(), 100);
    EXPECT_EQ(rig->GetTailLength(), 439);
    // The delay swings between 20 and 180 around the latency of 100. For the second channel, one
    // step of -0.25 and seven steps back, 1.75 cycles, sound alike; the next test tells the two
    // ways of counting apart.
    const Signal expected = Mix(Constant(22050, 100.0f), Sine(4.0, kRate, 22050, -80.0, -0.25));
    EXPECT_TRUE(SignalsMatch(Settled(MeasureDelay(rig, 22050, 1)), Settled(expected), 0.02));

    rig.Set("depth", 0.0);
    // Preparing again takes the new depth at once, without a glide. What remains is the shortest
    // delay, 20 samples at 44.1 kHz, which is 21.8 at 48 kHz and reported as 21.
    rig.Prepare(2, 48000.0);
    EXPECT_EQ(rig->GetLatency(), 21);
    EXPECT_EQ(rig->GetTailLength(), 473);
}

TEST(Vibrato, CountsANegativePhaseDifferenceBackFromTheEighthChannel)
{
    // The first channel's offset is -8 times the difference: 2.4 cycles, which sound as 0.4.
    Rig rig;
    rig.Set("phasediff", -0.3);
    rig.Prepare(2, kRate);
    const Signal expected = Mix(Constant(22050, 100.0f), Sine(4.0, kRate, 22050, -80.0, 0.4));
    EXPECT_TRUE(SignalsMatch(Settled(MeasureDelay(rig, 22050, 0)), Settled(expected), 0.02));
}

TEST(Vibrato, GlidesToANewDepthAtAHundredthOfASampleASample)
{
    Rig rig;
    rig.Prepare(2, kRate);
    rig.Set("depth", 0.8);
    // 4050 frames at 0.01 move the centre by 40.5, from 100 to 140.5, reported as 140. The whole
    // way to 180 takes 8000 frames, so the next 5000 end it.
    rig.Process(Silence(4050));
    EXPECT_EQ(rig->GetLatency(), 140);
    rig.Process(Silence(5000));
    EXPECT_EQ(rig->GetLatency(), 180);
}

TEST(Vibrato, KeepsTheTrebleWithSincReads)
{
    for (const bool sinc : {false, true})
    {
        Rig rig;
        rig->GetRampSet().sinc = sinc;
        rig.Prepare(1, kRate);
        // A full-scale sine has an RMS of 1/sqrt(2), so the factor makes an unchanged tone 0 dB
        // and a weakened one a positive loss.
        const double loss = -ToDecibels(Rms(Settled(rig.Process(Sine(14000.0, kRate, 22050))[0])) * std::sqrt(2.0));
        EXPECT_TRUE(sinc ? std::abs(loss) < 0.02 : loss > 0.5) << loss;
        EXPECT_FALSE(rig->IsSilent());
        // As many frames as the tail length that the first test expects at this rate; before them
        // the effect must not yet report silence.
        rig.Process(Silence(439));
        EXPECT_TRUE(rig->IsSilent());
    }
}

TEST(Vibrato, TremoloFollowsTheShapeOrItsIntegralAsTheShapeChanges)
{
    // Without smoothing, each change sounds at once.
    Rig rig;
    rig->GetRampSet().smoothing = false;
    rig.Set("tremolodepth", 1.0);
    rig.Set("TremoloPhase", 0.125);
    rig.Prepare(1, kRate);
    // 11025 frames hold exactly one 4 Hz cycle, so each call meets the LFO at the same phase.
    // Inverting adds half a cycle, 0.125 to 0.625, and the integral takes off a quarter, leaving
    // 0.375.
    const auto gainHasPhase = [&](double phase) {
        const Signal expected = Mix(Constant(11025, 0.5f), Sine(4.0, kRate, 11025, 0.5, phase));
        return SignalsMatch(Settled(rig.Process(Constant(11025, 1.0f))[0]), Settled(expected), 2e-3);
    };
    EXPECT_TRUE(gainHasPhase(0.125));
    rig.Set("tremoloinvert", 1);
    EXPECT_TRUE(gainHasPhase(0.625));
    rig.Set("ClassicMode", 1);
    EXPECT_TRUE(gainHasPhase(0.375));

    YXMLItem state;
    rig->Store(state);
    // The tremolo follows the integral here, so the new phase is heard only once the integral is
    // built again from the shape. Loading the state stored before this edit must bring the old one
    // back.
    rig->GetShape().operations.phase = 0.5;
    rig->GetShape().changedFlag = true;
    EXPECT_TRUE(gainHasPhase(0.875));
    rig->Load(state);
    EXPECT_TRUE(gainHasPhase(0.375));
}

TEST(Vibrato, CrossfadesItsTremoloBetweenTheShapeAndItsIntegralForASecond)
{
    // The running sum of a sine is the sine a quarter cycle late. Each second holds four whole cycles.
    constexpr int kSecond = static_cast<int>(kRate);
    const Signal shapeGain = Mix(Constant(kSecond, 0.5f), Sine(4.0, kRate, kSecond, 0.5));
    const Signal integralGain = Mix(Constant(kSecond, 0.5f), Sine(4.0, kRate, kSecond, 0.5, -0.25));
    Rig rig;
    rig.Set("tremolodepth", 1.0);
    rig.Prepare(1, kRate);
    // Fills the delay line first, as the fades below are compared from their first frame on.
    rig.Process(Constant(kSecond, 1.0f));
    for (const int realistic : {1, 0})
    {
        rig.Set("ClassicMode", realistic);
        const Signal expected =
            realistic == 1 ? Crossfade(shapeGain, integralGain, kSecond) : Crossfade(integralGain, shapeGain, kSecond);
        EXPECT_TRUE(SignalsMatch(rig.Process(Constant(kSecond, 1.0f))[0], expected, 2e-3)) << realistic;
    }
}

TEST(Vibrato, KeepsItsTremoloBetweenOneAndOneLessTheDepthForAShapeBeyondAFullSwing)
{
    // A smooth amplitude transform bends the sine beyond 1 near its peaks.
    for (const int inverted : {0, 1})
    {
        Rig rig;
        rig.Set("tremolodepth", 1.0);
        rig.Set("tremoloinvert", inverted);
        // Without a limit, a shape value of 1.2 would give a gain of 0.5 + 0.5 * 1.2 = 1.1, or
        // -0.1 when inverted.
        BendBeyondFullSwing(rig->GetShape());
        rig.Prepare(1, kRate);
        const auto [least, most] = std::ranges::minmax(rig.Process(Constant(22050, 1.0f))[0]);
        EXPECT_GE(least, 0.0f) << inverted;
        EXPECT_LE(most, 1.0f) << inverted;
    }
}
} // namespace
