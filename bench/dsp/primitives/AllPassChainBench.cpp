#include "dsp/primitives/AllPassChain.h"
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 512;

/// Ten stages with feedback, as the phaser runs at its defaults, with or without the mix.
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
        .stageCount = 10,
        .feedback = 0.49,
        .mix = Mixes ? &mix : nullptr};
    for (auto _ : state)
    {
        AllPassChainProcess(block, memory, kLength);
        benchmark::DoNotOptimize(wet.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK(Process<false>)->Name("AllPassChain/Process")->Apply(AtEveryLevel);
BENCHMARK(Process<true>)->Name("AllPassChain/ProcessAndMix")->Apply(AtEveryLevel);
} // namespace
