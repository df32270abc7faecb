// One of the host's blocks of 32, 512 and 8,192 frames through a modulator in the follower's mode that drives one
// parameter, in pieces of 32 frames: held, and with a setting that a host changed before it, over which the target
// glides.

#include "plugin/modulators/TestOwner.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{
constexpr int kPiece = TestPlugin::kBlock;

void RunModulatorBlock(benchmark::State& state, bool changed)
{
    TestModule module;
    TestPlugin plugin;
    TestPlugin::Load(plugin.modulators[0], R"(<l Enabled="1" Mode="Envelope"><Parameter ParameterName="Gain"/></l>)");
    plugin.modulators.Prepare(TestPlugin::kRate);
    const int frames = static_cast<int>(state.range(0));
    const sound::Signal tone = sound::Sine(100.0, TestPlugin::kRate, frames, 0.2);
    const int levelMax = plugin.Id("LFO 1 - Follower - Level max");
    double setting = 1.0;
    for (auto _ : state)
    {
        if (changed)
        {
            setting = setting == 1.0 ? 0.5 : 1.0;
            plugin.SetParameter(levelMax, setting);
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
    RunModulatorBlock(state, false);
}

void BlockWithAChange(benchmark::State& state)
{
    RunModulatorBlock(state, true);
}
} // namespace

BENCHMARK(HeldBlock)->Arg(32)->Arg(512)->Arg(8192);
BENCHMARK(BlockWithAChange)->Arg(32)->Arg(512)->Arg(8192);
