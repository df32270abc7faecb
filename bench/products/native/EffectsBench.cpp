// Each round processes one second of stereo sound at 48 kHz in blocks of 512 frames (of 4,096 for the flat equalizer)
// through an effect class at its defaults, as the shipped libraries run it but without a host around it.
// ProcessSecond() holds exactly that work, so an instruction counter that collects inside it alone measures the same on
// every run, however busy the machine.

#include "plugin/equalizer/BandPoint.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"
#include "products/compressor/HaldeenAudioEffectPlugin.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/flanger/SperrowAudioEffectPlugin.h"
#include "products/freqshifter/PirrowenAudioEffectPlugin.h"
#include "products/limiter/SebboltAudioEffectPlugin.h"
#include "products/loudness/KrellumAudioEffectPlugin.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"
#include "products/pitch/IlderockAudioEffectPlugin.h"
#include "products/scope/VaddickAudioEffectPlugin.h"
#include "products/tuner/PelgrandAudioEffectPlugin.h"
#include "products/vibrato/KestlinAudioEffectPlugin.h"

#include "dsp/primitives/PrimCpuLevel.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlockLength = 512;

/// A tone in noise on each channel, as the libraries' benchmark plays.
EffectDriver::Channels MakeInput()
{
    const int frames = static_cast<int>(kRate);
    const auto channel = [frames](double frequency, uint32_t seed) {
        return sound::Mix(sound::Sine(frequency, kRate, frames, 0.5), sound::Noise(frames, 0.1f, seed));
    };
    return {channel(225.0, 1), channel(450.0, 2)};
}

[[gnu::noinline]] void ProcessSecond(EffectDriver& driver, const EffectDriver::Channels& input,
                                     EffectDriver::Channels& output, int blockLength)
{
    driver.Process(input, output, blockLength);
    benchmark::DoNotOptimize(output.data());
}

template <typename Effect>
std::unique_ptr<YAudioEffectPlugin> Make()
{
    return std::make_unique<Effect>();
}

/// The analyzer with its FFT of 2 to this power points, analysing as it does while its editor is shown.
template <int FftSizePow>
std::unique_ptr<YAudioEffectPlugin> MakeAnalyzer()
{
    auto effect = std::make_unique<DrovikAudioEffectPlugin>();
    effect->GetAnalyzer().settings.fftSizePow = FftSizePow;
    effect->GetRampSet().editorShown = true;
    return effect;
}

/// An effect that measures only while its editor is open, measuring as it does then.
template <typename Effect>
std::unique_ptr<YAudioEffectPlugin> MakeMeasuring()
{
    auto effect = std::make_unique<Effect>();
    effect->StartMeasuring();
    return effect;
}

/// The equalizer with every band off, even the one that its defaults switch on, so that it only passes the sound
/// through.
std::unique_ptr<YAudioEffectPlugin> MakeFlatEqualizer()
{
    auto effect = std::make_unique<TolvanetAudioEffectPlugin>();
    YEqualizerProcessorPlugin& equalizer = effect->GetEqualizer();
    for (BandPoint& band : equalizer.bands)
        band.enabled = false;
    equalizer.UpdateFilters();
    return effect;
}

/// Times each second after `secondsBefore` of sound, the first of which fills the delay lines.
void Run(benchmark::State& state, std::unique_ptr<YAudioEffectPlugin> (*make)(), bool sinc, int secondsBefore = 1,
         int blockLength = kBlockLength)
{
    PrimSelectCpuLevel();
    const EffectDriver::Channels input = MakeInput();
    std::unique_ptr<YAudioEffectPlugin> effect = make();
    YAudioEffectPlugin& plugin = *effect;
    EffectDriver driver(std::move(effect));
    driver.Prepare(2, kRate);
    plugin.GetRampSet().sinc = sinc;

    // One output for every round: a new one would be fresh pages, whose faults in some processes and not in others,
    // as the allocator keeps them or gives them back, would double what is measured.
    EffectDriver::Channels output(input.size(), std::vector<float>(input.front().size()));
    for (int second = 0; second < secondsBefore; ++second)
        driver.Process(input, output, blockLength);
    for (auto _ : state)
        ProcessSecond(driver, input, output, blockLength);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRate));
}
} // namespace

BENCHMARK_CAPTURE(Run, Flanger, &Make<SperrowAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FlangerSinc, &Make<SperrowAudioEffectPlugin>, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Vibrato, &Make<KestlinAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, VibratoSinc, &Make<KestlinAudioEffectPlugin>, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Phaser, &Make<YelvaroAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, FrequencyShifter, &Make<PirrowenAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Compressor, &Make<HaldeenAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
// With every band off, in the long blocks where passing the sound through is all the work.
BENCHMARK_CAPTURE(Run, FlatEqualizer, &MakeFlatEqualizer, false, 1, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Limiter, &Make<SebboltAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Analyzer, &MakeAnalyzer<YAnalyzerSettings::kDefaultFftSizePow>, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, AnalyzerLargestFFT, &MakeAnalyzer<YAnalyzerSettings::kMaxFftSizePow>, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Tuner, &Make<PelgrandAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, LoudnessAnalyzer, &MakeMeasuring<KrellumAudioEffectPlugin>, false)
    ->Unit(benchmark::kMillisecond);
// After an hour the loudness analyzer integrates over the most blocks it keeps. Played only once, for the hour
// takes seconds.
BENCHMARK_CAPTURE(Run, LoudnessAnalyzerAfterAnHour, &MakeMeasuring<KrellumAudioEffectPlugin>, false, 3600)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, StereoScope, &MakeMeasuring<VaddickAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, PitchCorrector, &Make<IlderockAudioEffectPlugin>, false)->Unit(benchmark::kMillisecond);
