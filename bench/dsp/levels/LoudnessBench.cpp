#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <random>
#include <vector>

// Each round measures a minute of stereo noise in blocks of 512 frames, and reads the result ten times a second.
// The peer gets its samples interleaved and ours come planar, as each wants them.
namespace
{
using Mode = YLoudnessMeasurer::Mode;

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBlockLength = 512;
constexpr int kBlocks = 60 * kRate / kBlockLength;
constexpr int kBlocksPerReading = kRate / 10 / kBlockLength;

std::vector<float> MakeBlock()
{
    std::mt19937 engine;
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> block(kChannels * kBlockLength);
    for (float& sample : block)
        sample = noise(engine);
    return block;
}

void Quillfern(benchmark::State& state, Mode mode)
{
    PrimSelectCpuLevel();
    const std::vector<float> block = MakeBlock();
    for (auto _ : state)
    {
        YLoudnessMeasurer measurer(mode);
        measurer.Prepare(kRate, kChannels);
        for (int i = 0; i < kBlocks; ++i)
        {
            for (int channel = 0; channel < kChannels; ++channel)
                measurer.ProcessChannel(channel, std::span(block).subspan(channel * kBlockLength, kBlockLength));
            if (i % kBlocksPerReading == 0)
                benchmark::DoNotOptimize(measurer.GetPower());
        }
    }
}

/// With `reads` false the peer only filters, and gives one result at the end.
void Libebur128(benchmark::State& state, int mode, int (*read)(ebur128_state*, double*), bool reads)
{
    const std::vector<float> block = MakeBlock();
    for (auto _ : state)
    {
        ebur128_state* meter = ebur128_init(kChannels, kRate, mode);
        double loudness = 0.0;
        for (int i = 0; i < kBlocks; ++i)
        {
            ebur128_add_frames_float(meter, block.data(), kBlockLength);
            if (reads && i % kBlocksPerReading == 0)
                read(meter, &loudness);
        }
        read(meter, &loudness);
        benchmark::DoNotOptimize(loudness);
        ebur128_destroy(&meter);
    }
}
} // namespace

BENCHMARK_CAPTURE(Quillfern, Momentary, Mode::Momentary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libebur128, Momentary, EBUR128_MODE_M, ebur128_loudness_momentary, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Quillfern, Integrated, Mode::Integrated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libebur128, Integrated, EBUR128_MODE_I, ebur128_loudness_global, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libebur128, FilterOnly, EBUR128_MODE_M, ebur128_loudness_momentary, false)
    ->Unit(benchmark::kMillisecond);
