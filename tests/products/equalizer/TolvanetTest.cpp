#include "products/equalizer/TolvanetAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "support/Allocations.h"
#include "support/TestSignals.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"
#include "support/plugin/core/EffectRig.h"

namespace
{
using namespace sound;
using Rig = EffectRig<TolvanetAudioEffectPlugin>;
using YAudioFilters::FilterType;
constexpr double kRate = 48000.0;

void PrepareWithPeak(Rig& rig, double frequency, double gain)
{
    rig->GetEqualizer().bands[3].x = std::log10(frequency);
    rig->GetEqualizer().bands[3].y = gain;
    rig.Prepare();
}

double GainAt(Rig& rig, double frequency)
{
    return ToneLevel(Settled(rig.Process(Sine(frequency, kRate, 24000, 0.1))[1]), frequency, kRate) + 20.0;
}

TEST(Equalizer, ScalesItsBandsByDryWetAndAddsTheOutputGain)
{
    Rig rig;
    PrepareWithPeak(rig, 1000.0, 12.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), 12.0, 0.01);
    EXPECT_EQ(rig->GetTailLength(), 2048);

    rig.Set("depth", 0.5);
    rig.Set("gain", -3.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), 3.0, 0.01);

    rig.Set("depth", 0.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), -3.0, 0.01);
    EXPECT_EQ(rig->GetTailLength(), 1024);
}

TEST(Equalizer, SaturatesAfterTheGain)
{
    Rig rig;
    rig.Set("depth", 0.0);
    rig.Set("gain", ToDecibels(2.0));
    rig.Set("SoftSaturation", 0.5);
    rig.Prepare(1);

    // sin(pi / 4) is 0.707107, and 0.8 times the square of what that adds to 0.5 is 0.034315.
    const Signal expected{0.0f, 0.620711f, -0.586396f, 1.9f};
    EXPECT_TRUE(SignalsMatch(rig.Process(Signal{0.0f, 0.25f, -0.25f, 1.0f})[0], expected, 1e-5));
}

TEST(Equalizer, AnalyzesItsOutputOrItsInput)
{
    CountingDisplay display;
    Rig rig;
    YSpectralAnalyzerAdvanced& analyzer = rig->GetAnalyzer();
    analyzer.SetDisplay(&display);
    analyzer.settings.enabled = true;
    PrepareWithPeak(rig, 3000.0, 12.0);
    for (const bool pre : {false, true})
    {
        analyzer.settings.pre = pre;
        analyzer.ApplySettings();
        rig.Process(Sine(3000.0, kRate, 24000, 0.2));
        EXPECT_NEAR(ShownSpectrum(analyzer).PeakLevel(), pre ? -20.0 : -8.0, 0.05);
    }
}

TEST(Equalizer, KeepsItsStateAndDoublesHalvedGains)
{
    Rig source;
    source->GetAnalyzer().settings.enabled = true;
    PrepareWithPeak(source, 1000.0, 15.0);
    YXMLItem state("state");
    source->Store(state);
    EXPECT_EQ(state.FindSubItem("Analyzer")->GetAttribute("Enabled"), "1");

    Rig target;
    target.Prepare();
    target->Load(state);
    EXPECT_NEAR(GainAt(target, 1000.0), 15.0, 0.01);
    EXPECT_TRUE(target->GetAnalyzer().GetApplied().enabled);

    state.RemoveAttribute("halfgain");
    target->Load(state);
    EXPECT_NEAR(GainAt(target, 1000.0), 24.0, 0.01);
}

TEST(Equalizer, ConvertsTheThreeBandsOfTheEarliestStates)
{
    YXMLItem state("state");
    state.SetAttribute("parameterhighfreq", "2000");
    state.SetAttribute("parameterhighshelf", "1");
    state.SetAttribute("parameterhighgain", "3");
    state.SetAttribute("parameterlowfreq", "0");
    state.SetAttribute("parametermiddleq", "4");
    Rig rig;
    rig->Load(state);

    const auto& bands = rig->GetEqualizer().bands;
    EXPECT_EQ(bands[5].type, FilterType::HighShelf);
    EXPECT_NEAR(bands[5].GetFrequency(), 2000.0, 1e-6);
    EXPECT_EQ(bands[5].y, 6.0);
    EXPECT_EQ(bands[0].type, FilterType::Peak);
    EXPECT_NEAR(bands[0].GetFrequency(), 20.0, 1e-6);
    EXPECT_NEAR(bands[3].GetQ(), 4.0, 1e-9);
    for (int band = 0; band < 6; ++band)
        EXPECT_EQ(bands[band].enabled, band == 0 || band == 3 || band == 5);
}

TEST(Equalizer, RandomizesTypesOnlyFromHalfTheAmountAndNeverAllocatesForThem)
{
    YRandomGenerator::Seed(1);
    Rig rig;
    rig.Prepare(1);
    const auto& bands = rig->GetEqualizer().bands;
    const auto before = bands;
    rig->Randomize(0.2);
    for (int band = 0; band < 6; ++band)
    {
        EXPECT_NE(bands[band].y, 0.0);
        EXPECT_LE(std::abs(bands[band].y), 4.8);
        EXPECT_EQ(bands[band].type, before[band].type);
        EXPECT_EQ(bands[band].enabled, before[band].enabled);
    }

    const Signal input = Noise(512);
    Signal output(512);
    const float* const inputs[]{input.data()};
    float* const outputs[]{output.data()};
    EXPECT_TRUE(DoesNotAllocate([&] {
        rig->Randomize(0.5);
        rig->Process(rig.time, inputs, outputs, 512);
    }));
    EXPECT_FALSE(std::ranges::equal(bands, before, {}, &BandPoint::type, &BandPoint::type));
    EXPECT_EQ(rig.Parameter("gain").GetReal(), 0.0);
    EXPECT_TRUE(IsFinite(output));
}
} // namespace
