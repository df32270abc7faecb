#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Scaling.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr std::int32_t kLength = 512;

/// A block of LFO values turned into a delay line's read offsets, as a flanger does.
void ScaleShifted(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<double> values(kLength, 0.25);
    for (auto _ : state)
    {
        ScaleShiftedF64InPlace(values.data(), kLength, -1.0, 1.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

/// A dry and a wet block mixed into the first, in place.
void MixScaled(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> dry(kLength, 0.5f);
    const std::vector<float> wet(kLength, -0.25f);
    for (auto _ : state)
    {
        MixScaledF32(dry.data(), dry.data(), 0.5, wet.data(), 1.0, kLength);
        benchmark::DoNotOptimize(dry.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK(ScaleShifted)->Name("Scaling/ScaleShiftedF64InPlace")->Apply(AtEveryLevel);
BENCHMARK(MixScaled)->Name("Scaling/MixScaledF32")->Apply(AtEveryLevel);
} // namespace
