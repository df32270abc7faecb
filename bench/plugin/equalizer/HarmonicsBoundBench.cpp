// The equalizer's design of a band with harmonics where its bound has the most to do: a sharp band of 17 repetitions a
// semitone or an octave apart, as loud as the band, whose gain moves before every design as a host's automation moves
// it. Beside it, one round of the search that the bound runs, and the plain search that checks every point, which
// gives the same bit for bit.

#include "plugin/equalizer/YEqualizerProcessor.h"
#include "plugin/equalizer/YRepetitionShareSearch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using YAudioFilters::Filter;
using YAudioFilters::FilterType;

constexpr double kRate = 48000.0;

/// Lifts of 7 to 12 dB and cuts as deep, in turn, none twice the same.
double GetMovedGain(int step)
{
    constexpr double kGolden = 0.6180339887498949;
    const double lift = 7.2 + 4.8 * std::fmod(step * kGolden, 1.0);
    return step % 2 == 0 ? lift : -lift;
}

void DesignMovingBand(benchmark::State& state)
{
    const auto type = static_cast<FilterType>(state.range(0));
    const auto equalizer = std::make_unique<YEqualizerProcessor>();
    equalizer->SetSampleRate(kRate);
    equalizer->bands.fill({.enabled = false});
    BandPoint& band = equalizer->bands[3];
    band = {.x = 3.0,
            .y = 24.0,
            .width = 0.0,
            .type = type,
            .harmonics = {.depth = 1.0, .semitones = static_cast<double>(state.range(1))}};
    int step = 0;
    for (auto _ : state)
    {
        band.y = GetMovedGain(step++);
        equalizer->UpdateFilters();
        benchmark::DoNotOptimize(equalizer->GetSections().data());
    }
}
BENCHMARK(DesignMovingBand)
    ->ArgsProduct({{static_cast<int>(FilterType::Peak), static_cast<int>(FilterType::LowShelf),
                    static_cast<int>(FilterType::HighShelf)},
                   {1, 12}})
    ->ArgNames({"type", "semitones"});

/// The first round's sections of a high shelf of +9.6 dB with its repetitions a semitone apart.
std::vector<Filter<double>> GetFirstRound()
{
    std::vector<Filter<double>> sections(1 + BandHarmonics::kMaxCount);
    double frequency = 1000.0;
    for (Filter<double>& section : sections)
    {
        section.Design(FilterType::HighShelf, 9.6, frequency, kRate, kMaxBandQ);
        frequency *= std::exp2(1.0 / BandHarmonics::kOctave);
    }
    return sections;
}

template <bool kEveryPoint>
void SearchRepetitionShare(benchmark::State& state)
{
    const std::vector<Filter<double>> sections = GetFirstRound();
    const auto search = std::make_unique<YRepetitionShareSearch>();
    search->Prepare(sections, kRate);
    for (auto _ : state)
        benchmark::DoNotOptimize(kEveryPoint ? search->CheckEveryPoint(sections) : search->Find(sections));
}
BENCHMARK(SearchRepetitionShare<false>)->Name("SearchRepetitionShare");
BENCHMARK(SearchRepetitionShare<true>)->Name("CheckEveryPointForTheShare");
} // namespace
