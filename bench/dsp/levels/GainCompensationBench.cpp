#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// Each round is one stereo block through the automatic gain control around an effect that lowers a 440 Hz tone by
// 40 dB: the held block, and the block in which the effect turns 40 dB louder, which the control's gain falls through.
namespace
{
constexpr double kRate = 48000.0;
constexpr int kChannels = 2;

std::vector<float> Tone(int frames, double amplitude)
{
    std::vector<float> tone(frames);
    for (int i = 0; i < frames; ++i)
        tone[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    return tone;
}

/// Sets the meter up and lets it lift the quiet effect for three seconds.
void Lift(YGainCompensationMeter& meter, const std::vector<float>& input, int frames)
{
    meter.Setup(kRate, kChannels);
    const std::vector<float> quiet = Tone(frames, 0.005);
    std::vector<float> left;
    std::vector<float> right;
    for (int done = 0; done < 3 * static_cast<int>(kRate); done += frames)
    {
        left = quiet;
        right = quiet;
        meter.MeasureInput(std::array{input.data(), input.data()}, frames);
        meter.MeasureOutputAndCompensate(std::array{left.data(), right.data()}, frames);
    }
}

void Compensate(benchmark::State& state, bool louder)
{
    PrimSelectCpuLevel();
    const auto frames = static_cast<int>(state.range(0));
    const std::vector<float> input = Tone(frames, 0.5);
    const std::vector<float> effect = Tone(frames, louder ? 0.5 : 0.005);
    YGainCompensationMeter lifted;
    Lift(lifted, input, frames);
    YGainCompensationMeter meter;
    meter.Setup(kRate, kChannels);
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    for (auto _ : state)
    {
        state.PauseTiming();
        meter.CopyFrom(lifted);
        left = effect;
        right = effect;
        state.ResumeTiming();
        meter.MeasureInput(std::array{input.data(), input.data()}, frames);
        meter.MeasureOutputAndCompensate(std::array{left.data(), right.data()}, frames);
        benchmark::DoNotOptimize(left.data());
    }
}
} // namespace

BENCHMARK_CAPTURE(Compensate, Held, false)->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK_CAPTURE(Compensate, Falling, true)->Arg(32)->Arg(512)->Arg(4096);
