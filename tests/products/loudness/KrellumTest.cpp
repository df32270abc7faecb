#include "products/loudness/KrellumAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/primitives/DenormalGuard.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>
#include <functional>
#include <map>

namespace
{
using namespace sound;
using Rig = EffectRig<KrellumAudioEffectPlugin>;
constexpr double kRate = 48000.0;

Signal Tone(double decibels, double seconds)
{
    return Sine(1000.0, kRate, Frames(seconds, kRate), FromDecibels(decibels));
}

/// A 1 kHz sine of the same level on every channel, or of one level for each, for a time.
struct Step
{
    std::vector<double> decibels; ///< of the peak
    double seconds;
};

/// Plays the steps to the loudness meters in blocks of 100 ms and calls `check` after each block, with the time
/// since the start. The product's own path, with its peaks, is the subject of the shorter tests below.
void Play(LoudnessMeasurements& meters, int channelCount, const std::vector<Step>& steps,
          const std::function<void(double)>& check = {})
{
    constexpr int kBlock = 4800;
    meters.Prepare(channelCount, kRate);
    std::map<double, Signal> tones; // one block of 100 periods for each level
    double time = 0.0;
    for (const auto& [decibels, seconds] : steps)
    {
        // Every step lasts whole periods, so each block may start the sine at phase 0.
        for (int done = 0; done < Frames(seconds, kRate); done += kBlock)
        {
            const int frames = std::min(kBlock, Frames(seconds, kRate) - done);
            std::vector<const float*> channels;
            for (int channel = 0; channel < channelCount; ++channel)
            {
                const double level = decibels[std::min<size_t>(channel, decibels.size() - 1)];
                auto [tone, added] = tones.try_emplace(level);
                if (added)
                    tone->second = Sine(1000.0, kRate, kBlock, FromDecibels(level));
                channels.push_back(tone->second.data());
            }
            meters.ProcessLoudness(channels, frames);
            time += frames / kRate;
            if (check)
                check(time);
        }
    }
}

// The minimum requirements of EBU Tech 3341 and 3342, on their synthetic signals.

TEST(LoudnessAnalyzer, MeetsTheIntegratedLoudnessCases)
{
    const struct
    {
        int channels;
        std::vector<Step> steps;
        double loudness; ///< LUFS
    } cases[] = {
        {2, {{{-23.0}, 20.0}}, -23.0},
        {2, {{{-33.0}, 20.0}}, -33.0},
        {2, {{{-36.0}, 10.0}, {{-23.0}, 60.0}, {{-36.0}, 10.0}}, -23.0},
        {2, {{{-72.0}, 10.0}, {{-36.0}, 10.0}, {{-23.0}, 60.0}, {{-36.0}, 10.0}, {{-72.0}, 10.0}}, -23.0},
        {2, {{{-26.0}, 20.0}, {{-20.0}, 20.1}, {{-26.0}, 20.0}}, -23.0},
        {5, {{{-28.0, -28.0, -24.0, -30.0, -30.0}, 20.0}}, -23.0},
    };
    for (const auto& [channels, steps, loudness] : cases)
    {
        LoudnessMeasurements readings;
        Play(readings, channels, steps);
        EXPECT_NEAR(PowerToLUFS(readings.integrated.GetPower()), loudness, 0.1) << steps.size() << " steps";
        if (steps.size() == 1)
        {
            EXPECT_NEAR(PowerToLUFS(readings.momentary.GetPower()), loudness, 0.1);
            EXPECT_NEAR(PowerToLUFS(readings.shortTerm.GetPower()), loudness, 0.1);
        }
    }
}

TEST(LoudnessAnalyzer, HoldsTheSlidingWindowsOfAlternatingTones)
{
    // 1.34 s at -20 and 1.66 s at -30 dBFS fill the 3 s window with -23 LUFS wherever it stands; 0.18 s and 0.22 s
    // do the same for the 0.4 s window.
    const auto alternate = [](double loud, double quiet, int repeats) {
        std::vector<Step> steps;
        for (int i = 0; i < repeats; ++i)
            steps.insert(steps.end(), {{{-20.0}, loud}, {{-30.0}, quiet}});
        return steps;
    };

    LoudnessMeasurements readings;
    Play(readings, 2, alternate(1.34, 1.66, 5), [&](double time) {
        if (time >= 3.0)
        {
            EXPECT_NEAR(PowerToLUFS(readings.shortTerm.GetPower()), -23.0, 0.1) << time;
        }
    });
    LoudnessMeasurements again;
    Play(again, 2, alternate(0.18, 0.22, 25), [&](double time) {
        if (time >= 1.0)
        {
            EXPECT_NEAR(PowerToLUFS(again.momentary.GetPower()), -23.0, 0.1) << time;
        }
    });
}

TEST(LoudnessAnalyzer, MeetsTheLoudnessRangeCases)
{
    const struct
    {
        std::vector<double> decibels; ///< of steps of 20 s
        double range;                 ///< LU
    } cases[] = {
        {{-20.0, -30.0}, 10.0},
        {{-20.0, -15.0}, 5.0},
        {{-40.0, -20.0}, 20.0},
        {{-50.0, -35.0, -20.0, -35.0, -50.0}, 15.0},
    };
    for (const auto& [decibels, range] : cases)
    {
        std::vector<Step> steps;
        for (const double level : decibels)
            steps.push_back({{level}, 20.0});
        LoudnessMeasurements readings;
        Play(readings, 2, steps);
        EXPECT_NEAR(readings.range.GetRange(), range, 1.0) << decibels.size() << " steps from " << decibels[0];
    }
}

TEST(LoudnessAnalyzer, WeighsOnceForAllMeasurementsAndReadsWhatEachWouldAlone)
{
    // Noise in blocks of changing length, one of them longer than a run of the shared weighting.
    const Signal left = Noise(Frames(4.0, kRate), 0.3f, 7);
    const Signal right = Noise(Frames(4.0, kRate), 0.1f, 8);
    constexpr int kLengths[] = {37, 512, 9000, 1, 4800, 700, 20000};
    LoudnessMeasurements together;
    together.Prepare(2, kRate);
    YLoudnessMeasurer momentary{YLoudnessMeasurer::Mode::Momentary};
    YLoudnessMeasurer shortTerm{YLoudnessMeasurer::Mode::ShortTerm};
    YLoudnessMeasurer integrated{YLoudnessMeasurer::Mode::Integrated};
    YAudioLoudnessRangeComputer range;
    for (YLoudnessMeasurer* alone : {&momentary, &shortTerm, &integrated})
        alone->Prepare(kRate, 2);
    range.Prepare(kRate, 2);

    for (int start = 0, block = 0; start < std::ssize(left); ++block)
    {
        const int frames = std::min<int>(kLengths[block % std::size(kLengths)], std::ssize(left) - start);
        const std::array channels{left.data() + start, right.data() + start};
        together.ProcessLoudness(channels, frames);
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            for (YLoudnessMeasurer* alone : {&momentary, &shortTerm, &integrated})
                alone->ProcessChannel(channel, std::span(channels[channel], frames));
        }
        range.AddSamples(channels, frames);
        ASSERT_EQ(together.momentary.GetPower(), momentary.GetPower()) << start;
        ASSERT_EQ(together.shortTerm.GetPower(), shortTerm.GetPower()) << start;
        ASSERT_EQ(together.integrated.GetPower(), integrated.GetPower()) << start;
        ASSERT_EQ(together.range.GetLowPower(), range.GetLowPower()) << start;
        ASSERT_EQ(together.range.GetHighPower(), range.GetHighPower()) << start;
        start += frames;
    }
    EXPECT_GT(together.integrated.GetPower(), 0.0);
    EXPECT_GT(together.range.GetHighPower(), 0.0);
}

TEST(LoudnessAnalyzer, PassesTheAudioAndForgetsWhenTheEditorCloses)
{
    Rig rig;
    const LoudnessMeasurements& readings = rig->StartMeasuring();
    rig.Prepare();
    const Signal loud = Tone(-20.0, 1.0);
    EXPECT_EQ(rig.Process(loud, 4096)[1], loud);
    EXPECT_NEAR(PowerToLUFS(readings.integrated.GetPower()), -20.0, 0.1);
    EXPECT_EQ(rig->StartMeasuring().integrated.GetPower(), 0.0);
    rig->StopMeasuring();
    EXPECT_EQ(rig.Process(loud, 37)[0], loud);
}

TEST(LoudnessAnalyzer, FindsThePeakBetweenTheSamples)
{
    // Sines of peak 0.5 (-6.02 dB) whose samples miss the peak: Tech 3341 allows +0.2 / -0.4 dB for the true peak.
    const struct
    {
        double frequency;
        double phase; ///< in turns
        double samplePeak;
    } cases[] = {{kRate / 4.0, 0.0, -6.02},
                 {kRate / 4.0, 0.125, -9.03},
                 {kRate / 6.0, 1.0 / 6.0, -7.27},
                 {kRate / 8.0, 0.1875, -6.71}};
    for (const auto& [frequency, phase, samplePeak] : cases)
    {
        Rig rig;
        rig.Prepare();
        YPeakMeasurer& peaks = rig->StartMeasuring().peaks;
        const Signal tone = Sine(frequency, kRate, 4800, 0.5, phase);
        rig.Process(tone);
        peaks.truePeaks.Take(1);
        rig.Process(tone);
        EXPECT_NEAR(ToDecibels(peaks.samplePeaks.Take(1)), samplePeak, 0.01) << frequency;
        const double truePeak = ToDecibels(peaks.truePeaks.Take(1));
        EXPECT_LE(truePeak, -6.02 + 0.2) << frequency;
        EXPECT_GE(truePeak, -6.02 - 0.4) << frequency;
    }
}

TEST(LoudnessAnalyzer, MeasuresSilenceAsSilence)
{
    Rig rig;
    rig.Prepare();
    YPeakMeasurer& peaks = rig->StartMeasuring().peaks;
    // In a host the effect gets its input with the denormal guard's offset in it.
    for (const Signal& silence : {Silence(4800), Constant(4800, kDenormalGuard)})
    {
        rig.Process(silence);
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ(peaks.samplePeaks.Take(channel), 0.0f) << channel;
            EXPECT_EQ(peaks.truePeaks.Take(channel), 0.0f) << channel;
        }
    }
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
