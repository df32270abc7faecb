#include "dsp/filters/iir/JoinedSection.h"
#include "dsp/filters/iir/YIIRFilterState.h"
#include "support/TestSignals.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

// A filter section that holds its design, against one that is designed anew at every block, which carries its memory
// over and joins the old design to the new one over the block: in both forms, the block filter and the sample loop.
namespace
{
constexpr double kRate = 44100.0;

/// A low-pass that leaps between near half the rate and a slow corner, under a tone that both pass.
std::array<YAudioFilters::Filter<double>, 2> LeapingDesigns()
{
    std::array<YAudioFilters::Filter<double>, 2> designs;
    designs[0].Design(YAudioFilters::FilterType::LowPass, 0.0, 20000.0, kRate, 0.7);
    designs[1].Design(YAudioFilters::FilterType::LowPass, 0.0, 1262.0, kRate, 0.7);
    return designs;
}

/// Plays a tone through `play(design, input, output)` once a block: under the first design alone, or under each in
/// turn so that every block retunes.
template <bool kRetunes, typename Play>
void PlayLeaps(benchmark::State& state, Play&& play)
{
    const auto frames = static_cast<int>(state.range(0));
    const auto designs = LeapingDesigns();
    const sound::Signal input = sound::Sine(100.0, kRate, frames, 0.2);
    sound::Signal output(input.size());
    std::size_t block = 0;
    for (auto _ : state)
    {
        play(designs[kRetunes ? block++ & 1 : 0], input, output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

template <bool kRetunes>
void BlockFilter(benchmark::State& state)
{
    YIIRFilterState filter;
    filter.Prepare(LeapingDesigns()[0]);
    filter.JoinDesigns(true);
    PlayLeaps<kRetunes>(state, [&](const auto& design, const sound::Signal& input, sound::Signal& output) {
        filter.Process(design, input, output);
    });
}

template <bool kRetunes>
void SampleLoop(benchmark::State& state)
{
    JoinedSection section;
    PlayLeaps<kRetunes>(state, [&](const auto& design, const sound::Signal& input, sound::Signal& output) {
        const auto frames = static_cast<int>(input.size());
        section.Take(design, frames);
        for (int i = 0; i < frames; ++i)
            output[i] = static_cast<float>(section.Process(input[i]));
    });
}
} // namespace

BENCHMARK(BlockFilter<false>)->Name("Retune/BlockHeld")->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(BlockFilter<true>)->Name("Retune/BlockJoined")->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(SampleLoop<false>)->Name("Retune/SampleHeld")->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(SampleLoop<true>)->Name("Retune/SampleJoined")->Arg(32)->Arg(512)->Arg(8192);
