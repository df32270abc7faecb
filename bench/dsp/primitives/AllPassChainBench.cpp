#include "dsp/primitives/AllPassChain.h"
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 512;

/// state.range(1) stages with feedback, ten as the phaser runs at its defaults, with or without the mix.
template <bool Mixes>
void Process(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> input(kLength);
    std::vector<float> corners(kLength);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        input[i] = std::sin(0.05f * static_cast<float>(i));
        corners[i] = 0.02f + 0.01f * std::sin(0.001f * static_cast<float>(i));
    }
    std::vector<float> outputs[2] = {input, input};
    std::vector<double> wet(2 * kLength);
    AllPassChainMemory memory{};
    const AllPassChainMix mix{.start = 0.4, .step = 0.0};
    const AllPassChainBlock block{
        .lanes = {{input.data(), corners.data(), outputs[0].data()}, {input.data(), corners.data(), outputs[1].data()}},
        .wet = wet.data(),
        .stageCount = static_cast<std::int32_t>(state.range(1)),
        .feedback = 0.49,
        .mix = Mixes ? &mix : nullptr};
    for (auto _ : state)
    {
        AllPassChainProcess(block, memory, kLength);
        benchmark::DoNotOptimize(wet.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

/// At every level, at ten stages; and at one and a hundred, the ends of the phaser's range, where a frame's own work
/// and the stages' weigh most.
void AtStageCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"level", "stages"});
    for (int level = 0; level < kPrimLevelCount; ++level)
        benchmark->Args({level, 10});
    benchmark->Args({kPrimLevelCount - 1, 1})->Args({kPrimLevelCount - 1, 100});
}

BENCHMARK(Process<false>)->Name("AllPassChain/Process")->Apply(AtStageCounts);
BENCHMARK(Process<true>)->Name("AllPassChain/ProcessAndMix")->Apply(AtStageCounts);
} // namespace
