#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>
#include <span>
#include <utility>

namespace
{
using namespace sound;
using Rig = EffectRig<YelvaroAudioEffectPlugin>;
constexpr double kRate = 48000.0;

/// The gain in dB of the stages at rest, with their feedback and the dry signal.
double ExpectedLevel(double frequency, double corner, int stages, double feedback, double mix)
{
    const double w = 2.0 * corner / kRate;
    const double a = (1.0 - w) / (1.0 + w);
    const std::complex<double> delay = std::polar(1.0, -2.0 * std::acos(-1.0) * frequency / kRate);
    const std::complex<double> chain = std::pow((delay - a) / (1.0 - a * delay), stages);
    return ToDecibels(std::abs(mix * chain / (1.0 - feedback * delay * chain) + (1.0 - mix)));
}

TEST(Phaser, HasTheResponseOfItsStagesAtEachChannelsCorner)
{
    const struct
    {
        int shapeMode;
        double middle;
        int stages;
        double feedback;
    } cases[] = {{0, 1200.0, 10, 0.49}, {1, 800.0, 3, -0.49}, {2, 894.427, 2, 0.49}};
    for (const auto& [shapeMode, middle, stages, feedback] : cases)
    {
        // A tempo of 0 holds the LFO: at -1, 0 and 1 for the three channels.
        Rig rig;
        rig.Set("sync", 1);
        rig.Set("syncphase", 0.75);
        rig.time = {.tempo = 0.0, .position = 0.0};
        rig.Set("phasediff", 0.25);
        rig.Set("ShapeMode", shapeMode);
        rig.Set("delays", stages);
        rig.Set("InvertFeedback", feedback < 0.0);
        rig.Prepare(3);
        const auto responses = rig.Process(Impulse(16384));
        const double corners[] = {400.0, middle, 2000.0};
        for (int channel = 0; channel < 3; ++channel)
        {
            for (const double frequency : {150.0, 700.0, 3000.0})
            {
                EXPECT_NEAR(ResponseLevel(responses[channel], frequency, kRate),
                            ExpectedLevel(frequency, corners[channel], stages, feedback, 0.4), 0.01);
            }
        }
    }
}

TEST(Phaser, ResonatesAsLoudAsItsLoopsGainAllowsUpToTheLoopsKnee)
{
    // Held at 4,951 Hz, ten stages turn a tone of 1 kHz by whole cycles, where the loop raises it by 1 / (1 - g). Only
    // the loop's ceiling bends it, from 4 x 16 on, and the stages' memory follows that ceiling.
    constexpr double kResonantCorner = 4951.42;
    for (const auto& [root, level] : {std::pair{0.9, 2.0f}, {0.99, 1.0f}, {0.99, 0.5f}})
    {
        Rig rig;
        rig.Set("Depth", 1.0);
        rig.Set("feedback", root);
        rig.Set("MinFreq", std::log10(kResonantCorner));
        rig.Set("MaxFreq", std::log10(kResonantCorner));
        rig.Prepare(1);
        const Signal output = rig.Process(Sine(1000.0, kRate, 4 * static_cast<int>(kRate), level))[0];
        const double loopGain = 1.0 / (1.0 - root * root);
        EXPECT_NEAR(Peak(std::span(output).last(static_cast<std::size_t>(kRate))) / level, loopGain, loopGain * 1e-3)
            << root << " at " << level;
    }
}

TEST(Phaser, SaturatesTheWetSignalAndForgetsItOverSilence)
{
    Rig rig;
    rig.Set("Depth", 1.0);
    rig.Set("feedback", 0.0);
    rig.Set("Saturation", 1.0);
    rig.Prepare();
    EXPECT_NEAR(rig.Process(Constant(1000, -0.1f))[0].back(), -0.2922 + 0.1922 * 0.1922, 1e-3);
    // Beyond full scale the curve holds at 1 and adds no even harmonics, which would grow with the square.
    EXPECT_NEAR(rig.Process(Constant(1000, 5.0f))[0].back(), 1.0, 1e-6);
    rig->ProcessSilence(1);
    EXPECT_LT(Peak(rig.Process(Silence(100))[0]), 1e-12);
}

TEST(Phaser, StaysStableWhileTheLfoGlidesBeyondItsRange)
{
    // Turning the shape over at its minimum leaves an offset of -2.
    Rig rig;
    rig.Prepare(1);
    rig.Process(Silence(18000));
    rig->GetShape().operations.phase = 0.5;
    rig->GetShape().changedFlag = true;
    EXPECT_LT(Peak(rig.Process(Noise(24000, 0.01f))[0]), 0.05);
}
} // namespace
