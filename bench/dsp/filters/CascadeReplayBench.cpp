#include "dsp/delay/InputHistory.h"
#include "dsp/filters/iir/Cascade.h"
#include "dsp/filters/iir/CascadeReplay.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "support/TestSignals.h"

#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <vector>

// What a cascade of the band-pass costs to take up a leap of its design: the last second of its input replayed into
// the memory of the new design, on each channel, at the rates and channel counts that hosts run.
namespace
{
constexpr int kMaxChannels = 8;
constexpr double kDecays = 9.0;

using Cascade = YIIRFilterSet<YAudioFilters::kMaxCascadeOrder>;
using States = YIIRFilterStates<YAudioFilters::kMaxCascadeOrder>;

/// The high-pass of 84 dB an octave at Q 2.66 at 156 Hz, or one of 120 dB an octave at Q 100 at 20 Hz, whose first
/// section replays the whole second.
Cascade Design(bool slowest, double rate)
{
    const int order = slowest ? 10 : 7;
    const double frequency = slowest ? 20.0 : 156.0;
    const double q = slowest ? 100.0 : 2.66;
    Cascade cascade;
    YAudioFilters::DesignHighPassCascade(cascade, frequency, rate, order);
    const double sharpest = q / YAudioFilters::kButterworthQ * YAudioFilters::GetButterworthQ(order, 0);
    cascade.sections[0].Design(YAudioFilters::FilterType::HighPass, 0.0, frequency, rate, sharpest);
    return cascade;
}

/// state.range(0) channels at state.range(1) Hz, for the cascade of Design(state.range(2)): the whole replay, or where
/// state.range(3) is above 0 its first step of that many samples through a section, over all channels, as a block
/// takes it up where the replay is longer than the block can hold.
void Replay(benchmark::State& state)
{
    const long long work = state.range(3);
    // The level that a library selects when it is loaded.
    PrimSelectCpuLevel();
    const auto channels = static_cast<int>(state.range(0));
    const auto rate = static_cast<double>(state.range(1));
    const Cascade cascade = Design(state.range(2) != 0, rate);
    InputHistory history;
    history.Prepare(channels, static_cast<int>(rate));
    CascadeReplay replay;
    const sound::Signal tone = sound::Sine(100.0, rate, static_cast<int>(rate), 0.2);
    std::array<const float*, kMaxChannels> inputs{};
    inputs.fill(tone.data());
    history.Record(inputs.data(), static_cast<int>(tone.size()));
    std::vector<States> states(static_cast<std::size_t>(channels));
    std::vector<std::span<YIIRFilterState>> memory;
    for (States& channel : states)
    {
        channel.Prepare(cascade);
        memory.emplace_back(channel.sections);
    }
    for (auto _ : state)
    {
        if (work == 0)
        {
            replay.Replay(history, cascade.InUse(), memory, kDecays, false);
        }
        else
        {
            replay.Begin(history, cascade.InUse(), kDecays, false);
            replay.Continue(history, memory, work);
        }
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(Replay)
    ->Name("CascadeReplay")
    ->ArgNames({"channels", "rate", "slowest", "step"})
    ->Args({2, 44100, 0, 0})
    ->Args({2, 44100, 1, 0})
    ->Args({2, 96000, 0, 0})
    ->Args({8, 192000, 0, 0})
    ->Args({8, 192000, 1, 0})
    // The band-pass's steps in blocks of 32 and 512 frames at 192 kHz: 4e8 samples a second of the block.
    ->Args({8, 192000, 1, 66667})
    ->Args({8, 192000, 1, 1066667})
    ->Unit(benchmark::kMicrosecond);
