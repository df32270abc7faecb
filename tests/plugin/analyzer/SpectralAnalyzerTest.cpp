/*
 * Feeds the analyzer sines, noise and silence and compares the spectrum it shows with levels and
 * frequencies that can be worked out by hand. Settings are edited through a reference into the
 * analyzer and take effect with Prepare or ApplySettings; the argument Always also restarts the
 * measurement. Feed then passes a signal on in blocks, and ShownSpectrum takes a snapshot of one
 * channel and processor. Where the number of measurements matters, a BlockCounter listens to a
 * channel. Silence shows as a floor of 1e-10, or -200 dB, while a curve that is not in use is
 * exactly 0.
 */
#include "support/Allocations.h"
#include "support/TestSignals.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"

#include <algorithm>
#include <limits>

namespace
{
using namespace sound;
using Mode = YSpectralAnalyzerChannelMode;
using enum YSpectralAnalyzerAdvanced::Rebuild;

constexpr double kRate = 48000.0;
constexpr double kOnBin = 1500.0; ///< Hz, at 48 and 96 kHz and for every FFT size
// A sine of amplitude 1 shows at half of it: 20 * log10(0.5) = -6.02 dB.
constexpr double kFullScale = -6.02;

class SpectralAnalyzer : public testing::Test
{
protected:
    // Needs at least one channel, and the others at least as long as the first, whose length
    // counts. The last block takes the rest: 1200 samples go in as 500, 500 and 200.
    void Feed(const std::vector<Signal>& channels, int blockSize = 500)
    {
        const auto length = static_cast<int>(channels.front().size());
        for (int start = 0; start < length; start += blockSize)
        {
            std::vector<const float*> inputs;
            for (const Signal& channel : channels)
                inputs.push_back(&channel[start]);
            analyzer.ProcessInput(inputs, std::min(blockSize, length - start));
        }
    }

    YSpectralAnalyzerAdvanced analyzer{4096};
    YAnalyzerSettings& settings = analyzer.settings;
};

struct BlockCounter : YAnalysisChannel::Listener
{
    void OnNewBlock(YAnalysisChannel&) override { ++blocks; }

    int blocks = 0;
};

TEST_F(SpectralAnalyzer, ShowsASineInItsPlaceAtEveryRateAndBlockSize)
{
    // The second number is the rate after decimation: 176400 is halved once, 384000 twice, and up
    // to 48000 nothing changes.
    for (const auto& [rate, analysisRate] : {std::pair{22050.0, 22050.0},
                                             {48000.0, 48000.0},
                                             {176400.0, 88200.0},
                                             {192000.0, 96000.0},
                                             {384000.0, 96000.0}})
    {
        SCOPED_TRACE(rate);
        // The centre of bin 256, so the peak does not fall between bins: 3000 Hz at 48 kHz, 6000
        // Hz at 192 kHz.
        const double frequency = analysisRate * 256 / 4096;
        analyzer.Prepare(rate);
        // 37 divides neither the FFT size nor the hop, so blocks have to be collected across
        // calls.
        Feed({Sine(frequency, rate, Frames(0.5, rate))}, 37);
        const ShownSpectrum spectrum(analyzer);
        EXPECT_EQ(analyzer.GetCore().GetEffectiveSampleRate(), analysisRate);
        EXPECT_NEAR(spectrum.PeakFrequency(), frequency, frequency * 0.002);
        EXPECT_NEAR(spectrum.PeakLevel(), kFullScale - 0.65, 0.7);
        EXPECT_LT(spectrum.LevelAt(frequency * 1.5), -100.0);
        // 11100 Hz is above half of 22050 Hz but below half of the other rates. Points beyond half
        // the rate are exactly zero; the others are not.
        EXPECT_EQ(spectrum.points[spectrum.PointAt(11100.0)] == 0.0f, rate == 22050.0);
    }
}

TEST_F(SpectralAnalyzer, DecimationKeepsUltrasoundOutAndSilenceInStep)
{
    analyzer.Prepare(192000.0);
    // 94500 Hz would fold to 1500 Hz, right on a bin, when the rate is halved to 96 kHz without
    // filtering first.
    Feed({Sine(96000.0 - kOnBin, 192000.0, 96000)});
    EXPECT_LT(ShownSpectrum(analyzer).PeakLevel(), -100.0);

    BlockCounter counter;
    analyzer.GetChannel(YSpectralAnalyzerAdvanced::kChannelA).AddListener(counter);
    // Drops the samples collected so far. With a full buffer, the 7168 samples below would make
    // seven hops, not a first block and three.
    analyzer.ApplySettings(Always);
    // Seven is odd, so halving the rate has to carry a sample over from call to call: 2048 * 7 / 2
    // = 7168. Rounded down to 3 in each call, it would be 6144 samples and three blocks.
    for (int block = 0; block < 2048; ++block)
        analyzer.ProcessSilence(7);
    EXPECT_EQ(counter.blocks, 4); // 7168 samples: a block of 4096 and three hops
}

TEST_F(SpectralAnalyzer, SuperResolutionSeparatesLowTonesAndKeepsLevels)
{
    settings.superResolution = true;
    settings.fftSizePow = 16;
    analyzer.Prepare(kRate);
    // Super resolution uses an FFT of 2048, not the 2^16 = 65536 set above.
    EXPECT_EQ(analyzer.GetCore().GetFormat().fftSize, 2048);

    // These lie on bins of every level that shows them; the first two are half a full-rate bin apart.
    const std::vector tones{23.4375, 35.15625, 187.5, 750.0, 3000.0, 12000.0};
    Signal signal;
    for (const double frequency : tones)
        signal = Mix(signal, Sine(frequency, kRate, 96000, 0.1));
    Feed({signal});

    const ShownSpectrum spectrum(analyzer);
    for (const double frequency : tones)
    {
        // Takes the highest of five points around the tone. The amplitude of 0.1 accounts for the
        // 20 dB below full scale.
        const auto around = std::span(spectrum.points).subspan(spectrum.PointAt(frequency) - 2, 5);
        EXPECT_NEAR(ToDecibels(Peak(around)), kFullScale - 20.0 - 0.6, 0.7) << frequency;
    }
    // Midway between the two lowest tones, where only a dip shows that they are separate.
    EXPECT_LT(spectrum.LevelAt(29.3), -70.0);
}

TEST_F(SpectralAnalyzer, TheWeightsOfTheLevelsAddUpToOneEverywhere)
{
    settings.superResolution = true;
    analyzer.Prepare(kRate);
    // Nothing has been fed, so each point shows the floor. Weights that add up to 1.1 would give
    // 1.1e-10, off by a hundred times the tolerance.
    for (const float point : ShownSpectrum(analyzer).points)
        ASSERT_NEAR(point, 1e-10, 1e-13);
}

TEST_F(SpectralAnalyzer, RoutesChannelsByTheAppliedMode)
{
    const std::vector<Signal> stereo{Sine(kOnBin, kRate, 12000), Sine(2 * kOnBin, kRate, 12000, 0.1)};
    const auto measure = [&](Mode mode, const std::vector<Signal>& input) {
        settings.channelMode = mode;
        // Comes after the mode is set, so each measurement starts afresh with that mode applied.
        analyzer.Prepare(kRate);
        Feed(input);
        return ShownSpectrum(analyzer).PeakLevel();
    };
    const double left = measure(Mode::Left, stereo);
    EXPECT_NEAR(measure(Mode::Right, stereo), left - 20.0, 1.0);
    // With a single input, Right uses that one.
    EXPECT_NEAR(measure(Mode::Right, {stereo[0]}), left, 0.01);
    // Mix averages its inputs: a sine in one of two is halved, -6.02 dB, and in one of four
    // quartered, -12.04 dB. The other inputs lie at another frequency and leave this peak alone.
    EXPECT_NEAR(measure(Mode::Mix, stereo), left - 6.02, 0.01);
    EXPECT_NEAR(measure(Mode::Mix, {stereo[0], stereo[1], stereo[1], stereo[1]}), left - 12.04, 0.01);

    // An edit that has not been applied must not reach the second channel, which has no buffers yet.
    settings.channelMode = Mode::LeftAndRight;
    Feed(stereo);
    constexpr auto kSecond = YSpectralAnalyzerAdvanced::kChannelB;
    EXPECT_EQ(Peak(ShownSpectrum(analyzer, BlockProcessor::kAverage, kSecond).points), 0.0);
    EXPECT_NEAR(measure(Mode::LeftAndRight, stereo), left, 0.01);
    EXPECT_NEAR(ShownSpectrum(analyzer, BlockProcessor::kAverage, kSecond).PeakFrequency(), 2 * kOnBin, 6.0);

    // A new FFT size rebuilds unasked, and leaves a channel that is out of use silent.
    settings.channelMode = Mode::Left;
    settings.fftSizePow = 13;
    analyzer.ApplySettings();
    Feed(stereo);
    EXPECT_NEAR(ShownSpectrum(analyzer).PeakFrequency(), kOnBin, 3.0);
    EXPECT_EQ(Peak(ShownSpectrum(analyzer, BlockProcessor::kAverage, kSecond).points), 0.0);
}

TEST_F(SpectralAnalyzer, MaximaHoldOrFallByANeperASecondUntilReset)
{
    for (const int overlapPow : {2, 12})
    {
        // At the higher setting the hop stops at four samples.
        constexpr double kLowRate = 4096.0;
        settings.fftSizePow = 10;
        settings.overlapPow = overlapPow;
        settings.processors[BlockProcessor::kMaximum].enabled = true;
        settings.processors[BlockProcessor::kMaximumInfinite].enabled = true;
        analyzer.Prepare(kLowRate);
        Feed({Sine(100.0, kLowRate, 2048)});
        // Twice the FFT size of 1024, so the sine has left the window and the maximum is already
        // falling when it is first read.
        analyzer.ProcessSilence(2048);
        const double before = ShownSpectrum(analyzer, BlockProcessor::kMaximum).PeakLevel();
        analyzer.ProcessSilence(4096);
        // 4096 samples are one second at this rate, and a fall to 1/e is 20 * log10(1/e) = -8.686
        // dB. It has to be the same for both overlaps, although their hops differ.
        EXPECT_NEAR(ShownSpectrum(analyzer, BlockProcessor::kMaximum).PeakLevel(), before - 8.686, 0.01);
        EXPECT_NEAR(ShownSpectrum(analyzer, BlockProcessor::kMaximumInfinite).PeakLevel(), kFullScale, 0.2);
        EXPECT_NEAR(ShownSpectrum(analyzer).PeakLevel(), -200.0, 0.5);
        EXPECT_EQ(Peak(ShownSpectrum(analyzer, BlockProcessor::kAverageInfinite).points), 0.0);

        analyzer.Reset();
        EXPECT_EQ(Peak(ShownSpectrum(analyzer, BlockProcessor::kMaximumInfinite).points), 0.0);
    }
}

TEST_F(SpectralAnalyzer, TimeResolutionShortensTheWindowAndKeepsTheLevel)
{
    analyzer.Prepare(44100.0);
    for (const auto& [resolution, length] : {std::pair{0.0, 4096}, {0.5, 1685}, {1.0, 882}})
    {
        settings.timeResolution = resolution;
        analyzer.ApplySettings();
        EXPECT_EQ(analyzer.GetCore().GetWindowLength(), length);
    }
    // The loop ends with the shortest window, 882 samples or 20 ms, so this level shows that the
    // scale follows the window length.
    Feed({Sine(1000.0, 44100.0, 20000)});
    EXPECT_NEAR(ShownSpectrum(analyzer).PeakLevel(), kFullScale, 0.2);
}

TEST_F(SpectralAnalyzer, SubtractsThePrefilterAndIsolatesPeaks)
{
    analyzer.Prepare(kRate);
    // The same samples are fed both times; fresh noise would not match within 0.02 dB at 200 Hz.
    const Signal signal = Mix(Sine(kOnBin, kRate, 24000), Noise(24000, 0.01f));
    Feed({signal});
    const ShownSpectrum plain(analyzer);

    settings.prefilter.points.Clear();
    settings.prefilter.SetLine(0.0, -60.0);
    settings.prefilterDepth = 0.5;
    analyzer.ApplySettings();
    // The results fit a line of -20 dB per decade: -20 dB at 200 Hz, halved by the depth and
    // subtracted, raises the level by 10, and -40 dB at 2000 Hz raises it by 20. Nothing is fed in
    // between, so the prefilter acts on the spectrum already measured.
    EXPECT_NEAR(ShownSpectrum(analyzer).LevelAt(200.0), plain.LevelAt(200.0) + 10.0, 0.02);
    EXPECT_NEAR(ShownSpectrum(analyzer).LevelAt(2000.0), plain.LevelAt(2000.0) + 20.0, 0.02);

    settings.prefilterDepth = 0.0;
    settings.peakDetection = 0.5;
    analyzer.ApplySettings(Always);
    Feed({signal});
    EXPECT_NEAR(ShownSpectrum(analyzer).LevelAt(200.0), plain.LevelAt(200.0) - 60.0, 0.02);
    EXPECT_GT(ShownSpectrum(analyzer).PeakLevel(), plain.PeakLevel() - 15.0);
}

TEST_F(SpectralAnalyzer, MeasuresOnlyWhileActiveAndNotFrozen)
{
    BlockCounter counter;
    analyzer.GetChannel(YSpectralAnalyzerAdvanced::kChannelA).AddListener(counter);
    // Clears the count after applying, so that only blocks from this input are counted. 5000
    // samples are more than one FFT of 4096, enough for a block if anything is measured.
    const auto measures = [&] {
        analyzer.ApplySettings();
        counter.blocks = 0;
        Feed({Noise(5000)});
        analyzer.ProcessSilence(5000);
        return counter.blocks > 0;
    };
    // Not prepared yet, so input is passed over.
    EXPECT_FALSE(measures());
    settings.enabled = false;
    analyzer.Prepare(kRate);
    EXPECT_FALSE(measures());
    settings.sonogramEnabled = true;
    EXPECT_TRUE(measures());
    EXPECT_GT(Peak(ShownSpectrum(analyzer).points), 0.0);
    settings.freeze = true;
    EXPECT_FALSE(measures());
}

TEST_F(SpectralAnalyzer, PublishesTheShownCurvesWithTheSettingsTheyWereMeasuredWith)
{
    using enum BlockProcessor::Kind;
    YPublished<YSpectralAnalyzerAdvanced::Curves>& curves = analyzer.GetCurves();
    settings.enabled = true;
    settings.channelMode = Mode::LeftAndRight;
    settings.processors[kMaximum].enabled = true;
    settings.prefilter.points.Clear();
    settings.prefilter.SetLine(0.0, -60.0);
    settings.prefilterDepth = 0.5;
    analyzer.Prepare(kRate);
    // What the rebuild starts with, before anything is measured.
    ASSERT_TRUE(curves.Fetch());
    EXPECT_LT(
        ToDecibels(*std::ranges::max_element(curves.Latest().spectra[kMaximum][YSpectralAnalyzerAdvanced::kChannelB])),
        -190.0);

    // Less than a twentieth of a second publishes nothing; settings applied meanwhile count at once, on any thread.
    Feed({Sine(kOnBin, kRate, 2000), Sine(2.0 * kOnBin, kRate, 2000)});
    // 2000 samples are 42 ms at 48 kHz, short of the 2400 that make a twentieth of a second.
    EXPECT_FALSE(curves.Fetch());
    // Blocks of a twentieth each publish what they end with.
    Feed({Sine(kOnBin, kRate, 24000), Sine(2.0 * kOnBin, kRate, 24000)}, 2400);
    ASSERT_TRUE(curves.Fetch());
    EXPECT_FALSE(curves.Fetch()) << "only what is newer";

    const YSpectralAnalyzerAdvanced::Curves& latest = curves.Latest();
    EXPECT_EQ(latest.settingsChanges, analyzer.GetSettingsChanges());
    EXPECT_TRUE(latest.applied.UsesBothChannels());
    // The last of the ten blocks published its final state, so the curves equal what the analyzer
    // shows now. If input had gone on without publishing, the analyzer would be ahead of them.
    for (const auto kind : {kAverage, kMaximum})
    {
        for (const auto channel : {YSpectralAnalyzerAdvanced::kChannelA, YSpectralAnalyzerAdvanced::kChannelB})
            EXPECT_EQ(latest.spectra[kind][channel], ShownSpectrum(analyzer, kind, channel).points);
    }
    EXPECT_NEAR(ShownSpectrum(analyzer, kAverage, YSpectralAnalyzerAdvanced::kChannelB).PeakFrequency(), 2.0 * kOnBin,
                3.0);

    const std::uint32_t changes = analyzer.GetSettingsChanges();
    analyzer.ApplySettings();
    EXPECT_EQ(analyzer.GetSettingsChanges(), changes + 1);
    EXPECT_EQ(curves.Latest().settingsChanges, changes) << "until the next curves come";
}

TEST_F(SpectralAnalyzer, RecoversFromBadSamplesAndDoesNotAllocate)
{
    settings.superResolution = true;
    for (YSpectrumGraphOptions& processor : settings.processors)
        processor.enabled = true;
    analyzer.Prepare(192000.0);

    Signal signal = Sine(kOnBin, 192000.0, 400000);
    // Both bad samples come early, which leaves about two seconds to recover. A NaN that stayed in
    // a filter or an average would spoil all that follows.
    signal[1000] = std::numeric_limits<float>::quiet_NaN();
    signal[9000] = std::numeric_limits<float>::infinity();
    // The inputs and the points are made outside the lambda, where their own allocations do not
    // count.
    const std::array<const float*, 2> inputs{signal.data(), signal.data()};
    Signal points(4096);
    EXPECT_TRUE(DoesNotAllocate([&] {
        analyzer.ProcessInput(inputs, static_cast<int>(signal.size()));
        analyzer.ApplySettings();
        analyzer.GetSpectrum(YSpectralAnalyzerAdvanced::kChannelA, BlockProcessor::kAverage, points);
    }));
    EXPECT_NEAR(ToDecibels(Peak(points)), kFullScale, 0.5);
}

TEST_F(SpectralAnalyzer, LooksAfterExtraChannelsAndListeners)
{
    // Declared before the channel and so destroyed after it, while the listener in the inner block
    // goes first. A listener that is gone must no longer be called when blocks arrive below.
    BlockCounter outlivesChannel;
    YAnalysisChannel extra;
    extra.AddListener(outlivesChannel);
    {
        BlockCounter gone;
        extra.AddListener(gone);
        analyzer.GetChannel(YSpectralAnalyzerAdvanced::kChannelA).AddListener(gone);
    }
    analyzer.AddExtraChannel(extra, BlockProcessor::kMaximum);
    analyzer.Prepare(kRate);
    analyzer.GetCore().FeedChannel(extra, Sine(kOnBin, kRate, 4096));
    analyzer.ProcessSilence(4096);
    // 4096 samples of sine make one block, and as much silence makes four hops of 1024, so
    // ProcessSilence reaches the extra channel too.
    EXPECT_EQ(outlivesChannel.blocks, 5);

    Signal points(4096);
    analyzer.GetCore().GetSpectrum(extra, points, BlockProcessor::kMaximum);
    // The maximum starts near 0.5 and falls for 4096 / 48000 = 0.085 s, to about 0.5 * e^-0.085 =
    // 0.46.
    EXPECT_GT(Peak(points), 0.4);
}
} // namespace
