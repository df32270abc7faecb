/*
 * Times three ways of reading one period of a sine from a table of 8192 points, at each processor
 * level: an oscillator advancing at a constant rate, a warp along a power of time, and a read at
 * places worked out beforehand. The tables are built before the timed loop. The oscillator reads
 * blocks of 512 and carries its phase along, while the other two read a whole period afresh in
 * each iteration.
 */
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/WaveOscillator.h"
#include "dsp/primitives/WaveWarp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 512;
constexpr std::int32_t kWaveLength = 8192;

/// A block of an LFO's sine at 1 Hz and 48 kHz, in either precision.
template <class T, void (*Read)(WaveOscillator&, T*, std::int32_t) noexcept>
void ReadBlock(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    // One point more than the period, a repeat of the first up to rounding, gives the last point a
    // right-hand neighbour.
    std::vector<float> wave(kWaveLength + 1);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kWaveLength));
    std::vector<T> values(kLength);
    WaveOscillator oscillator{.wave = wave.data(), .length = kWaveLength, .phase = 0.0, .increment = 1.0 / 48000.0};
    for (auto _ : state)
    {
        Read(oscillator, values.data(), kLength);
        // A block advances the phase by 512 / 48000, about 0.0107 periods, so it passes 1 after
        // some 94 blocks. Wrapping it keeps its precision however long the benchmark runs.
        oscillator.phase = std::fmod(oscillator.phase, 1.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK(ReadBlock<float, WaveOscillatorRead>)->Name("WaveOscillator/Read")->Apply(AtEveryLevel);
BENCHMARK(ReadBlock<double, WaveOscillatorReadF64>)->Name("WaveOscillator/ReadF64")->Apply(AtEveryLevel);
} // namespace

namespace
{
/// A period of a sine read along a signal generator's full skew halfway to its end, the power 10^0.5 of time.
void WarpPeriod(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> wave(kWaveLength);
    std::vector<double> logarithms(kWaveLength);
    for (std::size_t i = 0; i < wave.size(); ++i)
    {
        wave[i] = static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kWaveLength));
        // The first entry is log(0), minus infinity; times a positive exponent it stays so, and
        // its exponential is 0, the start of the period. The last is log(1) = 0, which gives the
        // end.
        logarithms[i] = std::log(static_cast<double>(i) / (kWaveLength - 1));
    }
    std::vector<float> values(kWaveLength);
    // Time 0.5 to the power 3.162 is about 0.112, so half of the output is spent on the first
    // ninth of the wave.
    const WaveWarp warp{.wave = wave.data(),
                        .length = kWaveLength,
                        .logarithms = logarithms.data(),
                        .exponent = std::sqrt(10.0),
                        .falling = false};
    for (auto _ : state)
    {
        WaveWarpRead(warp, values.data(), kWaveLength);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kWaveLength);
}

BENCHMARK(WarpPeriod)->Name("WaveWarp/Read")->Apply(AtEveryLevel);

/// A period of a sine read at the places of a signal generator's skew: time squared, in samples of the period.
void ReadPeriodAtPlaces(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    std::vector<float> wave(kWaveLength);
    std::vector<double> places(kWaveLength);
    for (std::size_t i = 0; i < wave.size(); ++i)
    {
        wave[i] = static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kWaveLength));
        const double time = static_cast<double>(i) / (kWaveLength - 1);
        // Ends exactly on the last point, 8191, so the table needs no extra one. In between,
        // places are fractional: i = 4095 gives 4095^2 / 8191, about 2047.25.
        places[i] = time * time * (kWaveLength - 1);
    }
    std::vector<double> values(kWaveLength);
    for (auto _ : state)
    {
        // The places are ready before the loop, so the time leaves out the cost of computing the
        // skew.
        WaveReadAtPlaces(wave.data(), kWaveLength, places.data(), values.data(), kWaveLength);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kWaveLength);
}

BENCHMARK(ReadPeriodAtPlaces)->Name("WaveWarp/ReadAtPlaces")->Apply(AtEveryLevel);
} // namespace
