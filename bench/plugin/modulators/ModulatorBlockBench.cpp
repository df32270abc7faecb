// One of the host's blocks of 32, 512 and 8,192 frames through a modulator in the follower's mode that drives one
// parameter, in pieces of 32 frames: held, with a setting that a host changed before it, over which the target
// glides, and with a change of the follower's band, which its design glides through across the block.

#include "plugin/modulators/TestOwner.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace
{
constexpr int kPiece = TestPlugin::kBlock;

/// A setting that a host moves between two places before every block, or none.
struct Change
{
    const char* setting = nullptr;
    double first = 0.0;
    double second = 0.0;
    const char* follower = ""; ///< the follower's settings, as stored
};

void RunModulatorBlock(benchmark::State& state, const Change& change)
{
    TestModule module;
    TestPlugin plugin;
    TestPlugin::Load(plugin.modulators[0],
                     std::string(R"(<l Enabled="1" Mode="Envelope"><Parameter ParameterName="Gain"/>)") + "<Envelope " +
                         change.follower + "/></l>");
    plugin.modulators.Prepare(TestPlugin::kRate);
    const int frames = static_cast<int>(state.range(0));
    const sound::Signal tone = sound::Sine(100.0, TestPlugin::kRate, frames, 0.2);
    const int id = change.setting != nullptr ? plugin.Id(change.setting) : -1;
    double setting = change.first;
    for (auto _ : state)
    {
        if (id >= 0)
        {
            setting = setting == change.first ? change.second : change.first;
            plugin.SetParameter(id, setting);
        }
        const YLockGuard guard(plugin.GetProcessingLock());
        plugin.modulators.BeginHostBlock();
        plugin.hostBlock.Begin(frames);
        for (int start = 0; start < frames; start += kPiece)
        {
            const std::array<const float*, 9> inputs{&tone[static_cast<std::size_t>(start)]};
            plugin.hostBlock.Next(kPiece);
            plugin.rampSet.ResetRamps();
            plugin.modulators.Process(plugin.blockTime, inputs, plugin.hostBlock, 1);
        }
        benchmark::DoNotOptimize(plugin.GetParameter(TestPlugin::kGain));
    }
}

void HeldBlock(benchmark::State& state)
{
    RunModulatorBlock(state, {});
}

void BlockWithAChange(benchmark::State& state)
{
    RunModulatorBlock(state, {"LFO 1 - Follower - Level max", 1.0, 0.5});
}

void BlockWithABandChange(benchmark::State& state)
{
    // A band around the tone, so that the follower filters what it hears.
    RunModulatorBlock(state, {"LFO 1 - Follower - Bandpass Q", 0.507, 1.0, R"(BandPassMin="1.7" BandPassMax="2.3")"});
}
} // namespace

BENCHMARK(HeldBlock)->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(BlockWithAChange)->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(BlockWithABandChange)->Arg(32)->Arg(512)->Arg(8192);
