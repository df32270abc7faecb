#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/signal/generator/YShapeJoin.h"
#include "dsp/signal/generator/YSignalGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

// What a new table costs when automation moves one setting of a default generator before every block: each round
// gives the setting a new value and recalculates, as the audio thread does after a host's change.
namespace
{
using Field = double& (*)(YSignalGenerator&);

/// Gives the setting `low` and `high` by turns, and after each calls `take(generator)`, which answers a value to keep.
template <typename Take>
void Alternate(benchmark::State& state, YSignalGenerator& generator, Field field, double low, double high, Take take)
{
    PrimSelectCpuLevel();
    bool isHigh = false;
    for (auto _ : state)
    {
        field(generator) = isHigh ? high : low;
        isHigh = !isHigh;
        benchmark::DoNotOptimize(take(generator));
    }
}

void Recalculate(benchmark::State& state, Field field, double low, double high)
{
    const auto generator = std::make_unique<YSignalGenerator>();
    Alternate(state, *generator, field, low, high, [](YSignalGenerator& changed) {
        changed.RecalculateTable();
        return changed.GetValue(0.25);
    });
}

/// The same, with what the audio thread does with each new table: a join to the wave heard before it takes it up.
void RecalculateAndJoin(benchmark::State& state, Field field, double low, double high)
{
    constexpr int kBlockLength = 32;
    const auto generator = std::make_unique<YSignalGenerator>();
    const auto join = std::make_unique<YShapeJoin>(*generator);
    join->Prepare(YShapeJoin::GetStandardLength(44100.0));
    Alternate(state, *generator, field, low, high, [&](YSignalGenerator& changed) {
        changed.changedFlag = true;
        join->Follow(changed.UpdateIfChanged());
        join->Advance(kBlockLength);
        return join->GetReader()(0.25, 0);
    });
}

/// A setting of the harmonics generator, which asks for new harmonics before the table.
void GenerateAndRecalculate(benchmark::State& state, Field field, double low, double high)
{
    const auto generator = std::make_unique<YSignalGenerator>();
    Alternate(state, *generator, field, low, high, [](YSignalGenerator& changed) {
        changed.changedFlag = true;
        changed.generateHarmonicsFlag = true;
        changed.UpdateIfChanged();
        return changed.GetValue(0.25);
    });
}

double& Shape(YSignalGenerator& g)
{
    return g.shape;
}
double& EnvelopeDepth(YSignalGenerator& g)
{
    return g.envelopeDepth;
}
double& StepDepth(YSignalGenerator& g)
{
    return g.steps.depth;
}
double& Smoothness(YSignalGenerator& g)
{
    return g.smoothness;
}
double& Phase(YSignalGenerator& g)
{
    return g.operations.phase;
}
double& Skew(YSignalGenerator& g)
{
    return g.operations.skew;
}
double& FullSkew(YSignalGenerator& g)
{
    return g.operations.fullSkew;
}
double& Halve(YSignalGenerator& g)
{
    return g.operations.halve;
}
double& Harmonic(YSignalGenerator& g)
{
    return g.operations.harmonic[0];
}
double& Slope(YSignalGenerator& g)
{
    return g.harmonicsGenerator.slope;
}
double& Fullness(YSignalGenerator& g)
{
    return g.harmonicsGenerator.fullness;
}
double& Sharpen(YSignalGenerator& g)
{
    return g.harmonicsGenerator.postProcess.sharpen;
}
} // namespace

BENCHMARK_CAPTURE(Recalculate, Shape, Shape, 5.3, 5.7);
BENCHMARK_CAPTURE(Recalculate, EnvelopeDepth, EnvelopeDepth, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, StepDepth, StepDepth, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, Smoothness, Smoothness, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, Phase, Phase, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, Skew, Skew, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, FullSkewRising, FullSkew, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, FullSkewFalling, FullSkew, -0.3, -0.7);
BENCHMARK_CAPTURE(Recalculate, Halve, Halve, 0.3, 0.7);
BENCHMARK_CAPTURE(Recalculate, Harmonic, Harmonic, 0.3, 0.7);

// Near the ends of the ranges, where a warp or the smoothing has the most to do.
BENCHMARK_CAPTURE(Recalculate, FullSkewNearTop, FullSkew, 0.97, 0.99);
BENCHMARK_CAPTURE(Recalculate, FullSkewNearBottom, FullSkew, -0.97, -0.99);
BENCHMARK_CAPTURE(Recalculate, HalveNearTop, Halve, 0.97, 0.99);
BENCHMARK_CAPTURE(Recalculate, SmoothnessNearTop, Smoothness, 0.97, 0.99);
BENCHMARK_CAPTURE(Recalculate, SmoothnessWidestDirect, Smoothness, 0.11, 0.115);

BENCHMARK_CAPTURE(RecalculateAndJoin, Shape, Shape, 5.3, 5.7);
BENCHMARK_CAPTURE(RecalculateAndJoin, FullSkew, FullSkew, 0.3, 0.7);

BENCHMARK_CAPTURE(GenerateAndRecalculate, Slope, Slope, -0.3, -0.7);
BENCHMARK_CAPTURE(GenerateAndRecalculate, Fullness, Fullness, 0.3, 0.7);
BENCHMARK_CAPTURE(GenerateAndRecalculate, Sharpen, Sharpen, 0.3, 0.7);
