#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/signal/generator/YSignalGenerator.h"

#include <benchmark/benchmark.h>

#include <memory>

// What a new table costs when automation moves one setting of a default generator before every block: each round
// gives the setting a new value and recalculates, as the audio thread does after a host's change.
namespace
{
using Field = double& (*)(YSignalGenerator&);

void Recalculate(benchmark::State& state, Field field, double low, double high)
{
    PrimSelectCpuLevel();
    const auto generator = std::make_unique<YSignalGenerator>();
    bool isHigh = false;
    for (auto _ : state)
    {
        field(*generator) = isHigh ? high : low;
        isHigh = !isHigh;
        generator->RecalculateTable();
        benchmark::DoNotOptimize(generator->GetValue(0.25));
    }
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
