#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Sections.h"
#include "dsp/primitives/Vector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The kernels of a modulated delay line's block: its read positions, and the two filters on what feeds it.
namespace
{
constexpr std::int32_t kLength = 512;

/// Offsets of a sweep over 77 samples.
void SplitPositions(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<double> offsets(kLength);
    for (std::int32_t i = 0; i < kLength; ++i)
        offsets[i] = -38.4 * (1.0 - std::sin(0.01 * i));
    std::vector<std::int32_t> wholes(kLength);
    std::vector<double> fractions(kLength);
    for (auto _ : state)
    {
        VecSplitPositionsF64(offsets.data(), kLength, 2.0, 962.0, 967.0, wholes.data(), fractions.data());
        benchmark::DoNotOptimize(fractions.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

/// A low-pass and a high-pass on each of two channels; items are samples of either channel.
void FilterTwo(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    const SectionTaps lowPass{0.0675, 0.135, 0.0675, -1.143, 0.4128};
    const SectionTaps highPass{0.9963, -1.9926, 0.9963, -1.9926, 0.9852};
    std::vector<float> left(kLength);
    std::vector<float> right(kLength);
    for (std::int32_t i = 0; i < kLength; ++i)
    {
        left[i] = std::sin(static_cast<float>(i));
        right[i] = std::cos(static_cast<float>(i));
    }
    SectionsChannel a{.src = left.data(), .dst = left.data(), .first = {}, .second = {}};
    SectionsChannel b{.src = right.data(), .dst = right.data(), .first = {}, .second = {}};
    for (auto _ : state)
    {
        SectionsFilterTwo(lowPass, highPass, 1e-15f, a, b, kLength);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength * 2);
}
} // namespace

BENCHMARK(SplitPositions)->Name("Sweep/SplitPositions")->Apply(AtEveryLevel);
BENCHMARK(FilterTwo)->Name("Sweep/FilterTwo")->Apply(AtEveryLevel);
