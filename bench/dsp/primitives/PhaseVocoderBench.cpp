/*
 * Times three steps of a phase vocoder at each processor level: turning phases into frequencies,
 * marking the peaks of a spectrum, and moving its regions. The steps do not feed one another here.
 * Each benchmark fills its own input arrays with uniform values before the timed loop and reuses
 * them in every iteration, and its items are bins.
 */
#include "dsp/primitives/EveryLevel.h"
#include "dsp/primitives/PhaseVocoder.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "support/dsp/primitives/UniformValues.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
/// The bins of a frame of 1024 samples, as the pitch corrector analyses at 44.1 and 48 kHz.
constexpr std::int32_t kBins = 512;

/// A noisy spectrum has a peak about every five bins.
constexpr std::int32_t kRegionLength = 5;

void Frequencies(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    // The limits of 3.1 keep the phases just inside plus and minus pi.
    const std::vector<float> phases = UniformValues(kBins, -3.1f, 3.1f, 1);
    std::vector<double> previousPhases(kBins);
    std::vector<double> frequencies(kBins);
    for (auto _ : state)
    {
        // 46.875 is 48000 / 1024, the spacing in Hz of the bins at 48 kHz, and 1.5707963 is pi /
        // 2.
        PhaseVocoderFrequencies({phases.data(), previousPhases.data(), frequencies.data()}, 1, kBins - 1, 1.5707963,
                                46.875);
        benchmark::DoNotOptimize(frequencies.data());
    }
    state.SetItemsProcessed(state.iterations() * (kBins - 1));
}

void MarkPeaks(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    const std::vector<float> magnitudes = UniformValues(kBins, 0.0f, 1.0f, 2);
    // One bit for each bin, 512 / 64 = 8 words. The division is exact only while kBins is a
    // multiple of 64; otherwise the last bins would have no word.
    std::vector<std::uint64_t> words(kBins / 64);
    for (auto _ : state)
    {
        PhaseVocoderMarkPeaks(magnitudes.data(), 2, kBins - 4, words.data());
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(state.iterations() * (kBins - 4));
}

/// Every region of a spectrum moved up by a bin, with the envelope kept in place.
void MoveRegions(benchmark::State& state)
{
    PrimForceCpuLevel(kPrimCpuCodeOfLevel[state.range(0)]);
    const std::vector<float> magnitudes = UniformValues(kBins, 0.0f, 1.0f, 3);
    const std::vector<float> phases = UniformValues(kBins, -3.1f, 3.1f, 4);
    const std::vector<float> envelope = UniformValues(kBins, 0.5f, 1.0f, 5);
    std::vector<double> movedMagnitudes(kBins);
    std::vector<double> movedPhases(kBins);
    // Holds bare pointers into the vectors above, which must therefore outlive it and keep their
    // size.
    const PhaseVocoderShift shift{.magnitudes = magnitudes.data(),
                                  .phases = phases.data(),
                                  .envelope = envelope.data(),
                                  .movedMagnitudes = movedMagnitudes.data(),
                                  .movedPhases = movedPhases.data(),
                                  .binCount = kBins,
                                  .gain = 1.0,
                                  .correctsFormants = true,
                                  .keep = 1.0,
                                  .factor = 1.0,
                                  .maxCorrection = 4.0};
    for (auto _ : state)
    {
        // The regions lie end to end: 1 to 6, 6 to 11 and so on up to 506 to 511, 102 in all. The
        // strict comparison keeps the last end below kBins, which leaves room for the move up by
        // one bin.
        for (std::int32_t first = 1; first + kRegionLength < kBins; first += kRegionLength)
            PhaseVocoderMoveRegion(shift, first, first + kRegionLength, 1, 0.5);
        benchmark::DoNotOptimize(movedMagnitudes.data());
    }
    state.SetItemsProcessed(state.iterations() * (kBins - 1));
}

BENCHMARK(Frequencies)->Name("PhaseVocoder/Frequencies")->Apply(AtEveryLevel);
BENCHMARK(MarkPeaks)->Name("PhaseVocoder/MarkPeaks")->Apply(AtEveryLevel);
BENCHMARK(MoveRegions)->Name("PhaseVocoder/MoveRegions")->Apply(AtEveryLevel);
} // namespace
