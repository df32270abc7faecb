/*
 * Tests the analyzer plug-in without an editor: that audio passes unchanged, when the spectrum and
 * the meters measure or start again, and that a loaded state reaches a running analyzer. Most
 * tests drive the effect through a rig, while the one on channel windows feeds the meters
 * directly. Levels below -190 dB or powers below 1e-20 stand for nothing measured.
 */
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
    // Both conditions are needed for the analysis to rest: it is not wanted while hidden, and the
    // editor counts as hidden. The audio must pass all the same.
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
    // Three hundredths of 4096 are 122.88, here a whole 123.
    EXPECT_EQ(analyzer.settings.GetSmoothingWidth(4096), 123.0);
    EXPECT_GT(ShownSpectrum(analyzer).PeakLevel(), -8.0);
    rig.Type("average", "250");
    // Typed as 250 and held as 0.25: the text is in milliseconds, the setting in seconds.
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
    // Thirty blocks of 4800 frames make 144000, three seconds at 48 kHz. A millionth of the power
    // is a fall of 60 dB.
    EXPECT_LT(meters.loudness.GetPower(), playing * 1e-6);
}

TEST(Analyzer, TheMetersMeasureTheWindowOfChannelsThatTheyShow)
{
    constexpr int kChannels = 16;
    constexpr int kToneChannel = 12;
    constexpr int kFrames = 4800;
    DrovikMeters meters;
    meters.Prepare(kChannels, 48000.0);
    std::vector<Signal> input(kChannels, Silence(kFrames));
    input[kToneChannel] = Sine(1000.0, 48000.0, kFrames, 0.5);
    std::vector<const float*> channels;
    for (const Signal& signal : input)
        channels.push_back(signal.data());
    constexpr double kSilentPower = 1e-20;
    const auto taken = [&] {
        std::vector<float> levels;
        // Asks for all 16 input channels by their own numbers, whatever window shows, so the tone
        // is looked for at index 12 throughout.
        for (int channel = 0; channel < kChannels; ++channel)
            levels.push_back(meters.Take(channel));
        return levels;
    };

    // Channels 1 to 8 show first, and the tone is in none of them.
    meters.Process(channels, kFrames);
    EXPECT_EQ(taken(), std::vector<float>(kChannels, 0.0f));
    EXPECT_LT(meters.loudness.GetPower(), kSilentPower);

    // Channels 9 to 16: the tone reaches the fifth meter channel.
    meters.SetFirstChannel(8);
    meters.Process(channels, kFrames);
    const std::vector<float> levels = taken();
    EXPECT_NEAR(levels[kToneChannel], 0.5f, 1e-4f);
    std::vector<float> expected(kChannels, 0.0f);
    // The tone's own level is copied from the result, so that the comparison demands exactly zero
    // of the other 15 channels.
    expected[kToneChannel] = levels[kToneChannel];
    EXPECT_EQ(levels, expected);
    EXPECT_GT(meters.loudness.GetPower(), 1e-3);

    // Another window forgets what the one before measured.
    meters.SetFirstChannel(0);
    // Read before more is processed, so that the fall can only come from moving the window.
    EXPECT_LT(meters.loudness.GetPower(), kSilentPower);
    meters.Process(channels, kFrames);
    EXPECT_EQ(taken(), std::vector<float>(kChannels, 0.0f));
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
    // Prepared before the state is loaded, so that the load has to change an analyzer already set
    // up.
    target.Prepare();
    target->Load(state);
    // 2 to the power of 13 is 8192, read from the core that runs rather than from the settings.
    EXPECT_EQ(target->GetAnalyzer().GetCore().GetFormat().fftSize, 8192);
    EXPECT_EQ(target->GetAnalyzer().settings.averageLength, 2.0);
}
} // namespace
