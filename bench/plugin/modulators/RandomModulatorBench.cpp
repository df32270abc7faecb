// Random modulator settings with a store of 100, 1,000 and 3,000 modulator presets: how long one takes, and the longest
// that another thread, as a host's asking for a parameter, waited for the processing lock meanwhile.

#include "data/files/YFile.h"
#include "plugin/modulators/TestOwner.h"
#include "presets/store/YPresetDocument.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

/// A store of that many presets, and no others.
void StorePresets(YLFO& modulator, int count)
{
    const YString path = modulator.presets.GetStore().GetStorePath();
    if (YFile::Exists(path))
        YFile::Delete(path);
    YPresetDocument document(modulator.presets.GetStore());
    for (int index = 0; index < count; ++index)
    {
        modulator.frequency.real.value = 0.1 + 0.8 * index / count;
        const auto name = [index](const YString&) { return std::optional("Preset " + YString::FromInt(index)); };
        document.GetRoot().AddSubItemCopy(*modulator.presets.MakePreset(name, index));
    }
    document.Save();
}

void RandomizeEnabledModulators(benchmark::State& state)
{
    TestModule module;
    TestPlugin plugin;
    StorePresets(plugin.modulators[0], static_cast<int>(state.range(0)));
    plugin.modulators[0].SetEnabled(true);

    std::atomic<bool> running = true;
    std::atomic<Clock::duration::rep> longestWait = 0;
    std::thread host([&] {
        while (running.load())
        {
            const Clock::time_point asked = Clock::now();
            {
                const YLockGuard guard(plugin.GetProcessingLock());
            }
            const Clock::duration::rep waited = (Clock::now() - asked).count();
            if (waited > longestWait.load())
                longestWait.store(waited);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    for (auto _ : state)
        plugin.modulators.RandomizeEnabled();
    running = false;
    host.join();
    state.counters["longest_wait_ms"] =
        std::chrono::duration<double, std::milli>(Clock::duration(longestWait.load())).count();
}
} // namespace

BENCHMARK(RandomizeEnabledModulators)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);
