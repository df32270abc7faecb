// What a host's project costs a product: the state that it saves (compressed, as VST 2.4's chunk and VST 3's stream
// carry it) and reads back into another instance. "Fresh" is a new instance; "Moved" has had a host move every
// parameter to a random place (seeded), so that every section, used or not, holds values away from its defaults.
// The counter "bytes" is the state's size; "xml_bytes" the document's before compression.

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/plugin/core/TestModule.h"

#include "EveryProduct.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
enum class Settings
{
    Fresh,
    Moved,
};

constexpr unsigned kSeed = 1;

/// Every parameter that a host sees at a random place, apart from the preset triggers, which are actions.
void MoveEveryParameter(YAudioPlugin& plugin)
{
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> value(0.0, 1.0);
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (!plugin.GetParameterName(id).StartsWith("Preset trigger - "))
            plugin.SetParameter(id, value(random));
    }
}

std::unique_ptr<YAudioPlugin> MakeProduct(const YProductTraits& traits, Settings settings)
{
    std::unique_ptr<YAudioPlugin> plugin = CreateProductPlugin(traits);
    plugin->InitProcessing();
    if (settings == Settings::Moved)
        MoveEveryParameter(*plugin);
    return plugin;
}

void CountBytes(benchmark::State& state, const std::vector<std::uint8_t>& saved)
{
    YMemoryStream stream(saved.data(), static_cast<std::int32_t>(saved.size()));
    YXMLItem document;
    document.Load(stream);
    state.counters["bytes"] = static_cast<double>(saved.size());
    state.counters["xml_bytes"] = static_cast<double>(document.GetSavedSize(YXMLLayout::Compact, 0));
}

void SaveState(benchmark::State& state, const YProductTraits* traits, Settings settings)
{
    const TestModule module;
    const std::unique_ptr<YAudioPlugin> plugin = MakeProduct(*traits, settings);
    std::vector<std::uint8_t> saved;
    for (auto _ : state)
    {
        saved = plugin->SaveState();
        benchmark::DoNotOptimize(saved.data());
    }
    CountBytes(state, saved);
}

void LoadState(benchmark::State& state, const YProductTraits* traits, Settings settings)
{
    const TestModule module;
    const std::vector<std::uint8_t> saved = MakeProduct(*traits, settings)->SaveState();
    const std::unique_ptr<YAudioPlugin> plugin = MakeProduct(*traits, Settings::Fresh);
    for (auto _ : state)
    {
        if (!plugin->LoadState(saved))
            state.SkipWithError("the state was refused");
    }
    CountBytes(state, saved);
}

const int kRegistered = [] {
    for (const YProductTraits* traits : kEveryProduct)
    {
        for (const auto& [settings, settingsName] : {std::pair{Settings::Fresh, "Fresh"}, {Settings::Moved, "Moved"}})
        {
            const std::string suffix = std::string("/") + traits->name + "/" + settingsName;
            benchmark::RegisterBenchmark(("SaveState" + suffix).c_str(), [=](benchmark::State& state) {
                SaveState(state, traits, settings);
            })->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("LoadState" + suffix).c_str(), [=](benchmark::State& state) {
                LoadState(state, traits, settings);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}();
} // namespace
