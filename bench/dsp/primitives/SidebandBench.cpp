/*
 * Times the two stages of a frequency shifter at each processor level: the split of a signal into
 * two outputs by chains of all-pass sections, and the modulation of such a pair by a wavetable
 * oscillator. The stages are not connected here, as the modulator is fed plain tones. Filter
 * memories and the oscillator's phase carry on from one iteration to the next.
 */
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Sideband.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kLength = 512;
constexpr std::int32_t kWaveLength = 8192;

/// Stable all-pass sections, a little different in each chain.
QuadratureTaps SomeTaps()
{
    QuadratureTaps taps{};
    for (int k = 0; k < kQuadratureSections; ++k)
    {
        for (int chain = 0; chain < 2; ++chain)
        {
            // Poles are stable while a2 < 1 and |a1| < 1 + a2. The first section has a2 = 0.3 and
            // a1 = -0.6. In the second chain a2 is 0.95 at k = 6 and would pass 1 at k = 7, so
            // these formulas serve seven sections at most.
            const double a2 = 0.3 + 0.1 * k + 0.05 * chain;
            const double a1 = -0.6 + 0.2 * k;
            // The numerator a2, a1, 1 is the denominator 1, a1, a2 reversed, which gives a gain of
            // 1 at every frequency.
            taps.sections[k].b0[chain] = a2;
            taps.sections[k].b1[chain] = a1;
            taps.sections[k].b2[chain] = 1.0;
            taps.sections[k].a1[chain] = a1;
            taps.sections[k].a2[chain] = a2;
        }
    }
    return taps;
}

std::vector<float> Tone()
{
    std::vector<float> samples(kLength);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.05f * static_cast<float>(i));
    return samples;
}

/// Two channels one after the other, as a mono effect would run them, or both at once.
template <bool Together>
void Split(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    const QuadratureTaps taps = SomeTaps();
    const std::vector<float> input = Tone();
    // Two outputs for each channel; copying the input merely gives them their length.
    std::vector<float> outputs[4] = {input, input, input, input};
    QuadratureMemory memories[2]{};
    const QuadratureChannel first{input.data(), outputs[0].data(), outputs[1].data(), &memories[0]};
    const QuadratureChannel second{input.data(), outputs[2].data(), outputs[3].data(), &memories[1]};
    for (auto _ : state)
    {
        if constexpr (Together)
        {
            QuadratureSplitTwo(taps, first, second, kLength);
        }
        else
        {
            QuadratureSplit(taps, first, kLength);
            QuadratureSplit(taps, second, kLength);
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLength);
}

void Modulate(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    // One point beyond the period repeats the first, up to rounding, so point 8191 also has a
    // right-hand neighbour.
    std::vector<float> wave(kWaveLength + 1);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<float>(std::sin(6.283185307179586 * static_cast<double>(i) / kWaveLength));
    const std::vector<float> lagging = Tone();
    const std::vector<float> leading = Tone();
    const std::vector<float> dry = Tone();
    std::vector<float> shifted(kLength);
    std::vector<float> output(kLength);
    WaveOscillator oscillator{.wave = wave.data(), .length = kWaveLength, .phase = 0.0, .increment = 0.0021};
    const SidebandBlock block{lagging.data(), leading.data(), dry.data(), shifted.data(), output.data()};
    for (auto _ : state)
    {
        SidebandModulate(block, oscillator, {.start = 0.8, .step = 0.0}, kLength);
        // A block of 512 steps of 0.0021 covers 1.0752 periods, of which this keeps 0.0752.
        // Otherwise the phase would grow and lose precision.
        oscillator.phase = std::fmod(oscillator.phase, 1.0);
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK(Split<false>)->Name("Sideband/SplitApart")->Apply(AtEveryLevel);
BENCHMARK(Split<true>)->Name("Sideband/SplitTogether")->Apply(AtEveryLevel);
BENCHMARK(Modulate)->Name("Sideband/Modulate")->Apply(AtEveryLevel);
} // namespace
