#pragma once

#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>

/// Runs a benchmark once at each processor level, which it finds in `state.range(0)`.
inline void AtEveryLevel(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("level")->DenseRange(0, kPrimLevelCount - 1);
}
