#include "products/loudness/KrellumAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/levels/loudness/Loudness.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>

namespace
{
using namespace sound;
using Rig = EffectRig<KrellumAudioEffectPlugin>;
constexpr double kRate = 48000.0;

Signal Tone(double decibels, double seconds)
{
    return Sine(1000.0, kRate, Frames(seconds, kRate), FromDecibels(decibels));
}

TEST(LoudnessAnalyzer, ReadsTheLoudnessAndRangeOfTwoSteps)
{
    Rig rig;
    const LoudnessMeasurements& readings = rig->StartMeasuring();
    rig.Prepare();
    const Signal loud = Tone(-20.0, 10.0);
    EXPECT_EQ(rig.Process(loud, 4096)[1], loud);
    EXPECT_NEAR(PowerToLUFS(readings.integrated.GetPower()), -20.0, 0.1);

    rig.Process(Tone(-30.0, 1.0), 4096);
    EXPECT_NEAR(PowerToLUFS(readings.momentary.GetPower()), -30.0, 0.1);
    EXPECT_NEAR(PowerToLUFS(readings.shortTerm.GetPower()), -20.0 + 10.0 * std::log10(2.1 / 3.0), 0.1);
    rig.Process(Tone(-30.0, 9.0), 4096);
    EXPECT_NEAR(readings.range.GetRange(), 10.0, 0.2);

    EXPECT_EQ(rig->StartMeasuring().integrated.GetPower(), 0.0);
}

TEST(LoudnessAnalyzer, FindsThePeakBetweenTheSamples)
{
    Rig rig;
    rig.Prepare();
    YPeakMeasurer& peaks = rig->StartMeasuring().peaks;
    const Signal quarterRate = Sine(kRate / 4.0, kRate, 4800, 0.5, 0.125);
    rig.Process(quarterRate);
    peaks.truePeaks.Take(1);
    rig.Process(quarterRate);
    EXPECT_NEAR(ToDecibels(peaks.samplePeaks.Take(1)), -9.03, 0.01);
    EXPECT_NEAR(ToDecibels(peaks.truePeaks.Take(1)), -6.02, 0.1);
}

TEST(LoudnessAnalyzer, StoresOnlyWhatDiffersFromItsDefaults)
{
    Rig rig;
    YXMLItem state;
    state.SetAttribute("Mode", "7");
    state.SetAttribute("Offset", "-3.5");
    rig->Load(state);
    rig->Store(state);
    EXPECT_EQ(state.FindAttribute("Mode"), nullptr);
    EXPECT_EQ(rig->offset, -3.5);
}
} // namespace
