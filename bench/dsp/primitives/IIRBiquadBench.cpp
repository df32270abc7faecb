#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/IIRBiquad.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 4096;

/// A resonant low-pass filter.
template <class T>
constexpr T kTaps[kIIRTapsPerSection] = {T(0.0046), T(0.0092), T(0.0046), T(1), T(-1.8891), T(0.9075)};

template <class T, auto Init, auto Filter, auto Free>
void FilterBlock(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> input(kLength);
    std::vector<float> output(kLength);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        input[i] = std::sin(static_cast<float>(i));
    }

    IIRState* filter = nullptr;
    Init(&filter, kTaps<T>, 1, nullptr);
    for (auto _ : state)
    {
        Filter(input.data(), output.data(), kLength, filter);
    }
    Free(filter);
    state.SetItemsProcessed(state.iterations() * kLength);
}

/// The two channels of a stereo signal at once; items are samples of either channel.
void FilterPair(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> input(kLength);
    std::vector<float> left(kLength);
    std::vector<float> right(kLength);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        input[i] = std::sin(static_cast<float>(i));
    }

    IIRState* filters[2] = {};
    IIRBiquadInitF64(&filters[0], kTaps<double>, 1, nullptr);
    IIRBiquadInitF64(&filters[1], kTaps<double>, 1, nullptr);
    const float* const src[] = {input.data(), input.data()};
    float* const dst[] = {left.data(), right.data()};
    for (auto _ : state)
    {
        IIRFilterPairF64(src, dst, kLength, filters);
    }
    IIRFreeF64(filters[0]);
    IIRFreeF64(filters[1]);
    state.SetItemsProcessed(state.iterations() * kLength * 2);
}

/// What a gliding filter does for each sample.
void SetTapsAndFilterSample(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    IIRState* filter = nullptr;
    IIRBiquadInitF64(&filter, kTaps<double>, 1, nullptr);
    float output = 0.0f;
    for (auto _ : state)
    {
        IIRSetTapsF64(kTaps<double>, filter);
        IIRFilterSampleF64(0.5f, &output, filter);
    }
    IIRFreeF64(filter);
}

/// Without the guard, which only a function pointer would have to name.
constexpr auto kFilterF64 = [](const float* src, float* dst, std::int32_t len, IIRState* state) {
    return IIRFilterF64(src, dst, len, state);
};

BENCHMARK(FilterBlock<float, IIRBiquadInitF32, IIRFilterF32, IIRFreeF32>)->Name("Biquad/F32")->Apply(AtEveryLevel);
BENCHMARK(FilterBlock<double, IIRBiquadInitF64, kFilterF64, IIRFreeF64>)->Name("Biquad/F64")->Apply(AtEveryLevel);
BENCHMARK(FilterPair)->Name("Biquad/F64Pair")->Apply(AtEveryLevel);
BENCHMARK(SetTapsAndFilterSample)->Name("Biquad/Glide")->Apply(AtEveryLevel);
} // namespace
