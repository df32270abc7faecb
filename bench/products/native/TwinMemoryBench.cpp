// What the twin that joins a product's old settings to its new ones (YEffectTwin) holds on the heap, made and prepared
// in stereo at 48 kHz as the product's adapter makes it, beside what the product's effect alone holds so prepared.
// Each is taken from the C library's count of the heap in use, before and after, in the second of two rounds: the first
// also fills the tables that the program makes once, on first use.

#include "EveryProduct.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/effect/YEffectParameters.h"
#include "plugin/effect/YEffectTwin.h"
#include "support/plugin/core/TestModule.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kChannels = 2;

/// Bytes of the heap in use, in the main arena and in blocks of their own.
std::int64_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void BM_TwinMemory(benchmark::State& state, const YProductTraits* traits)
{
    const TestModule module;
    std::int64_t effectBytes = 0;
    std::int64_t twinBytes = 0;
    for (auto _ : state)
    {
        const std::int64_t start = HeapInUse();
        YPluginHost host(traits->name, traits->effectInterface);
        auto& effect = dynamic_cast<YAudioEffectPlugin&>(host.GetPluginObject());
        effect.PrepareForProcessing(kChannels, kRate);
        effectBytes = HeapInUse() - start;

        // The host parameters that the twin's adapters pair with, which the product's adapter has beside it anyway.
        YAudioPluginAutomation automation;
        YEffectParameters parameters(automation, effect);
        const std::int64_t beforeTwin = HeapInUse();
        const std::unique_ptr<YEffectTwin> twin =
            YEffectTwin::CreateFor(*traits, effect, parameters, automation.GetProcessingLock());
        if (!twin)
            return state.SkipWithError("no twin");
        twin->Prepare(kChannels, kRate);
        twinBytes = HeapInUse() - beforeTwin;
        automation.ClearAutomationAdapters();
    }
    state.counters["effect_bytes"] = static_cast<double>(effectBytes);
    state.counters["twin_bytes"] = static_cast<double>(twinBytes);
}

const bool kTwinMemoryRegistered = [] {
    for (const YProductTraits* traits : kEveryProduct)
    {
        benchmark::RegisterBenchmark((std::string("BM_TwinMemory/") + traits->name).c_str(), BM_TwinMemory, traits)
            ->Iterations(2);
    }
    return true;
}();
} // namespace
