/*
 * Times one second-order section at each processor level: a single channel in either precision, a
 * stereo pair under three ways of guarding its outputs, and a tap change before every sample. Each
 * benchmark forces the level, then creates its filter, runs it with the state carried from one
 * iteration to the next, and frees it after the loop. The block benchmarks filter a sine of 4096
 * samples, and all of them share one set of taps.
 */
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/IIRBiquad.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Vector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 4096;

/// A resonant low-pass filter.
template <class T>
constexpr T kTaps[kIIRTapsPerSection] = {T(0.0046), T(0.0092), T(0.0046), T(1), T(-1.8891), T(0.9075)};

// Init, Filter and Free must belong to the precision of T, because Init is given kTaps<T> and the
// state it makes is handed to the other two.
template <class T, auto Init, auto Filter, auto Free>
void FilterBlock(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> input(kLength);
    std::vector<float> output(kLength);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        // One radian a sample, so a period takes about 6.28 samples.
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

/// How a pair's outputs are guarded.
enum class Guard
{
    None,
    HeldInKernel, ///< the denormal guard and a bound, added by the kernel as it writes
    HeldAfter,    ///< the same in a pass over each output after the kernel
};

/// The two channels of a stereo signal at once; items are samples of either channel.
template <Guard Guarded>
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

    // A recursive filter's output depends on its own past, so each channel needs a state of its
    // own even though both read the same input.
    IIRState* filters[2] = {};
    IIRBiquadInitF64(&filters[0], kTaps<double>, 1, nullptr);
    IIRBiquadInitF64(&filters[1], kTaps<double>, 1, nullptr);
    const float* const src[] = {input.data(), input.data()};
    float* const dst[] = {left.data(), right.data()};
    constexpr float kGuard = 1e-15f;
    constexpr float kBound = 1e30f;
    for (auto _ : state)
    {
        if constexpr (Guarded == Guard::None)
        {
            IIRFilterPairF64(src, dst, kLength, filters);
        }
        else if constexpr (Guarded == Guard::HeldInKernel)
        {
            IIRFilterPairF64(src, dst, kLength, filters, kGuard, kBound);
        }
        else
        {
            // The guard still goes in with the kernel, which leaves only the bound to the second
            // pass. That pass has to add something, and -0.0f changes no value: adding 0.0f would
            // turn -0.0 into 0.0.
            IIRFilterPairF64(src, dst, kLength, filters, kGuard);
            for (float* channel : dst)
            {
                VecBoundAddConstF32(channel, kBound, -0.0f, channel, kLength);
            }
        }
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
    // One iteration is one sample, so the time per iteration is already the cost per sample and no
    // item count is set.
    for (auto _ : state)
    {
        IIRSetTapsF64(kTaps<double>, filter);
        IIRFilterSampleF64(0.5f, &output, filter);
    }
    IIRFreeF64(filter);
}

/// Without the guard, which only a function pointer would have to name.
constexpr auto kFilterF64 = [](const float* src, float* dst, std::int32_t len, IIRState* state) {
    // A lambda without captures can be a template argument, and calling through it lets the
    // default argument apply.
    return IIRFilterF64(src, dst, len, state);
};

BENCHMARK(FilterBlock<float, IIRBiquadInitF32, IIRFilterF32, IIRFreeF32>)->Name("Biquad/F32")->Apply(AtEveryLevel);
BENCHMARK(FilterBlock<double, IIRBiquadInitF64, kFilterF64, IIRFreeF64>)->Name("Biquad/F64")->Apply(AtEveryLevel);
// Items count both channels, 8192 an iteration, so the rates of the pairs compare directly with
// that of Biquad/F64.
BENCHMARK(FilterPair<Guard::None>)->Name("Biquad/F64Pair")->Apply(AtEveryLevel);
BENCHMARK(FilterPair<Guard::HeldInKernel>)->Name("Biquad/F64PairHeld")->Apply(AtEveryLevel);
BENCHMARK(FilterPair<Guard::HeldAfter>)->Name("Biquad/F64PairHeldAfter")->Apply(AtEveryLevel);
BENCHMARK(SetTapsAndFilterSample)->Name("Biquad/Glide")->Apply(AtEveryLevel);
} // namespace
