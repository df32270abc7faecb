// A VST 2.4 host's first request for a parameter's name after the parameters were numbered, which shortens every name
// of the product to 24 characters: how long it takes, and the longest that another thread, as the audio thread, waited
// for the processing lock meanwhile.

#include "core/threads/YLockGuard.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/plugin/core/TestModule.h"

#include "EveryProduct.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr std::size_t kVst2NameLength = 24;

void FirstNameRequest(benchmark::State& state, const YProductTraits* traits)
{
    const TestModule module;
    const std::unique_ptr<YAudioPlugin> plugin = CreateProductPlugin(*traits);
    plugin->InitProcessing();

    std::atomic<bool> running = true;
    std::atomic<Clock::duration::rep> longestWait = 0;
    std::thread audio([&] {
        while (running.load())
        {
            const Clock::time_point asked = Clock::now();
            {
                const YLockGuard guard(plugin->GetProcessingLock());
            }
            const Clock::duration::rep waited = (Clock::now() - asked).count();
            if (waited > longestWait.load())
                longestWait.store(waited);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    for (auto _ : state)
    {
        // The lock is not fair: the other thread gets its turn only while this one leaves it alone for a while.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        plugin->NumberParameters();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
        benchmark::DoNotOptimize(plugin->GetParameterShortHostTitle(0, kVst2NameLength));
    }
    running = false;
    audio.join();
    state.counters["names"] = plugin->GetNumberOfVisibleParameters();
    state.counters["longest_wait_ms"] =
        std::chrono::duration<double, std::milli>(Clock::duration(longestWait.load())).count();
}

const int kRegistered = [] {
    for (const YProductTraits* traits : kEveryProduct)
    {
        const std::string name = std::string("FirstNameRequest/") + traits->name;
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { FirstNameRequest(state, traits); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    return 0;
}();
} // namespace
