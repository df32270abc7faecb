// A numbering of the parameters, which shortens every name of the product to a VST 2.4 host's room unless a numbering
// of the same names did so before, and that host's first request for a name after it: how long they take, and the
// longest that another thread, as the audio thread, waited for the processing lock meanwhile. Beside them, the
// shortening of the product's names on its own, which the first instance of a product in a process pays for.

#include "core/threads/YLockGuard.h"
#include "plugin/core/automation/ShortParameterNames.h"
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

void NumberingAndFirstNameRequest(benchmark::State& state, const YProductTraits* traits)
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
        state.ResumeTiming();
        plugin->NumberParameters();
        benchmark::DoNotOptimize(plugin->GetParameterShortHostTitle(0));
    }
    running = false;
    audio.join();
    state.counters["names"] = plugin->GetNumberOfVisibleParameters();
    state.counters["longest_wait_ms"] =
        std::chrono::duration<double, std::milli>(Clock::duration(longestWait.load())).count();
}

void ShortenNames(benchmark::State& state, const YProductTraits* traits)
{
    const TestModule module;
    const std::unique_ptr<YAudioPlugin> plugin = CreateProductPlugin(*traits);
    std::vector<YString> titles;
    for (int id = 0; id < plugin->GetNumberOfVisibleParameters(); ++id)
        titles.push_back(plugin->GetParameterHostTitle(id));
    for (auto _ : state)
        benchmark::DoNotOptimize(ShortenParameterNames(titles, YAudioPlugin::kShortHostTitleLength));
    state.counters["names"] = static_cast<double>(titles.size());
}

const int kRegistered = [] {
    for (const YProductTraits* traits : kEveryProduct)
    {
        const std::string shorten = std::string("ShortenNames/") + traits->name;
        benchmark::RegisterBenchmark(shorten.c_str(), [=](benchmark::State& state) {
            ShortenNames(state, traits);
        })->Unit(benchmark::kMillisecond);
        const std::string name = std::string("NumberingAndFirstNameRequest/") + traits->name;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [=](benchmark::State& state) { NumberingAndFirstNameRequest(state, traits); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    return 0;
}();
} // namespace
