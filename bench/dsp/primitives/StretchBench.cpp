#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Stretch.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
/// A delay line of a second at 48 kHz moved by a few milliseconds either way, as automation of a delay moves it.
void StretchLinear(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    constexpr std::int32_t kLength = 48000;
    std::vector<float> source(kLength);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<float>(i % 101) * 0.01f;
    std::vector<float> stretched(kLength + 500);
    std::int32_t to = kLength - 500;
    for (auto _ : state)
    {
        to = to == kLength - 500 ? kLength + 500 : kLength - 500;
        StretchLinearF32(source.data(), kLength, stretched.data(), to);
        benchmark::DoNotOptimize(stretched.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK(StretchLinear)->Name("Stretch/StretchLinearF32")->Apply(AtEveryLevel);
} // namespace
