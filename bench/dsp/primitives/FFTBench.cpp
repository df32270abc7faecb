#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/fft/AnalysisWindows.h"
#include "dsp/primitives/fft/FFT.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <memory>
#include <vector>

// Everything here works on silence, which takes as long as any signal and stays finite when it is transformed in place
// over and over.

namespace
{

constexpr int kTopLevel = kPrimLevelCount - 1;

using Floats = std::unique_ptr<float[], decltype(&fftwf_free)>;

/// Aligned as the peer likes it.
Floats Silence(size_t count)
{
    Floats floats(fftwf_alloc_real(count), fftwf_free);
    std::fill_n(floats.get(), count, 0.0f);
    return floats;
}

void ForOrdersAndLevels(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"order", "level"});
    benchmark->ArgsProduct({benchmark::CreateDenseRange(8, 14, 1), {kTopLevel}});
    benchmark->ArgsProduct({{12}, benchmark::CreateDenseRange(0, kTopLevel - 1, 1)});
    benchmark->ArgsProduct({{4, 6, 16, 18, 20}, {kTopLevel}});
}

void ForOrders(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("order")->DenseRange(8, 14);
}

using InPlace = PrimStatus (*)(float*, const FFTSpecRealF32*, void*);

/// `offset` floats past the peer's alignment.
void MeasureRealFFT(benchmark::State& state, InPlace transform, int level, size_t offset)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[level]);
    const auto order = static_cast<std::int32_t>(state.range(0));
    FFTSpecRealF32* spec = nullptr;
    std::int32_t workSize = 0;
    FFTInitRealF32(&spec, order, FFTScaleNone, 1);
    FFTGetBufferSizeRealF32(spec, &workSize);
    std::vector<char> work(static_cast<size_t>(workSize));
    const Floats data = Silence((size_t{1} << order) + offset);

    for (auto _ : state)
        transform(data.get() + offset, spec, work.data());
    FFTFreeRealF32(spec);
}

template <InPlace Transform>
void RealFFT(benchmark::State& state)
{
    MeasureRealFFT(state, Transform, static_cast<int>(state.range(1)), 0);
}

/// Off a vector the inverse merges the bins in place before its passes, rather than apart from the data.
void RealInverseFFTOffVector(benchmark::State& state)
{
    MeasureRealFFT(state, FFTInverseRealF32, kTopLevel, 1);
}

/// The peer runs out of place, which is its faster way.
void RealFFTPeer(benchmark::State& state, bool forward)
{
    const int size = 1 << state.range(0);
    const Floats samples = Silence(static_cast<size_t>(size));
    const Floats spectrum = Silence(static_cast<size_t>(size) + 2);
    auto* const bins = reinterpret_cast<fftwf_complex*>(spectrum.get());
    const fftwf_plan plan = forward ? fftwf_plan_dft_r2c_1d(size, samples.get(), bins, FFTW_MEASURE)
                                    : fftwf_plan_dft_c2r_1d(size, bins, samples.get(), FFTW_MEASURE);
    for (auto _ : state)
        fftwf_execute(plan);
    fftwf_destroy_plan(plan);
}

template <auto Apply>
void AnalysisWindow(benchmark::State& state)
{
    constexpr std::int32_t kLength = 4096;
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    const Floats data = Silence(kLength);
    for (auto _ : state)
        Apply(data.get(), kLength);
}

BENCHMARK(RealFFT<FFTForwardRealF32>)->Apply(ForOrdersAndLevels);
BENCHMARK_CAPTURE(RealFFTPeer, FFTW forward, true)->Apply(ForOrders);
BENCHMARK(RealFFT<FFTInverseRealF32>)->Apply(ForOrdersAndLevels);
BENCHMARK_CAPTURE(RealFFTPeer, FFTW inverse, false)->Apply(ForOrders);
BENCHMARK(RealInverseFFTOffVector)->Apply(ForOrders);
BENCHMARK(AnalysisWindow<VecWinBartlettF32>)->ArgName("level")->Arg(0)->Arg(kTopLevel);
BENCHMARK(AnalysisWindow<VecWinBlackmanF32>)->ArgName("level")->Arg(0)->Arg(kTopLevel);
BENCHMARK(AnalysisWindow<VecWinHannF32>)->ArgName("level")->Arg(0)->Arg(kTopLevel);

} // namespace
