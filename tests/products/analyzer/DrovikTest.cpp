#include "products/analyzer/DrovikAudioEffectPlugin.h"

#include "support/TestSignals.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"
#include "support/plugin/core/EffectRig.h"

namespace
{
using namespace sound;
using Rig = EffectRig<DrovikAudioEffectPlugin>;

TEST(Analyzer, PassesAudioOnAndMeasuresItUnlessHidden)
{
    Rig rig;
    YSpectralAnalyzerAdvanced& analyzer = rig->GetAnalyzer();
    analyzer.settings.enableWhenHidden = false;
    rig->GetRampSet().editorShown = false;
    rig.Prepare();

    const Signal sine = Sine(1500.0, 48000.0, 12000);
    EXPECT_EQ(rig.Process(sine), Rig::Channels(2, sine));
    EXPECT_LT(ShownSpectrum(analyzer).PeakLevel(), -190.0);

    rig->GetRampSet().editorShown = true;
    EXPECT_EQ(rig.Process(sine), Rig::Channels(2, sine));
    EXPECT_NEAR(ShownSpectrum(analyzer).PeakFrequency(), 1500.0, 3.0);

    // Only a new average length starts the average again.
    rig.Type("smooth", "3");
    EXPECT_EQ(analyzer.GetSmoothing().GetHalfWidth(), 123);
    EXPECT_GT(ShownSpectrum(analyzer).PeakLevel(), -8.0);
    rig.Type("average", "250");
    EXPECT_EQ(analyzer.settings.averageLength, 0.25);
    EXPECT_LT(ShownSpectrum(analyzer).PeakLevel(), -190.0);
}

TEST(Analyzer, TheLoudnessFallsThroughTheSilenceThatAHostSkips)
{
    Rig rig;
    const DrovikMeters& meters = rig->StartMeasuring();
    rig.Prepare();
    rig.Process(Sine(1000.0, 48000.0, 48000, 0.5));
    const double playing = meters.loudness.GetPower();
    ASSERT_GT(playing, 0.0);

    // Three seconds, the short-term window.
    for (int block = 0; block < 30; ++block)
        rig->ProcessSilence(4800);
    EXPECT_LT(meters.loudness.GetPower(), playing * 1e-6);
}

TEST(Analyzer, AStateTakesEffectAsItIsLoaded)
{
    Rig source;
    source.Set("average", 2.0);
    source->GetAnalyzer().settings.fftSizePow = 13;
    YXMLItem state("state");
    source->Store(state);
    EXPECT_EQ(state.GetAttribute("FFTSizePow"), "13");

    Rig target;
    target.Prepare();
    target->Load(state);
    EXPECT_EQ(target->GetAnalyzer().GetCore().GetFormat().fftSize, 8192);
    EXPECT_EQ(target->GetAnalyzer().settings.averageLength, 2.0);
}
} // namespace
