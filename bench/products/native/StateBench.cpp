// What a host's project costs a product: the state that it saves (compressed, as VST 2.4's chunk and VST 3's stream
// carry it) and reads back into another instance. "Fresh" is a new instance; "Moved" has had a host move every
// parameter to a random place (seeded), so that every section, used or not, holds values away from its defaults.
// The counter "bytes" is the state's size; "xml_bytes" the document's before compression.
// "LoadedBlock" is the block of 32, 512 or 8,192 frames at 44.1 kHz in which a state lands while the product plays, as
// a host's change of every setting: the product plays the moved settings of one seed and then of another by turns,
// each loaded before a block and held for half a second of blocks after it, untimed, as the load itself is;
// "ChangedBlock" the block in which a host sets every parameter to them instead, which a load should cost no more than;
// "HeldBlock" the same product's block that holds them. "deadline_ns" is the block's own length. The time is the mean
// of both directions, which need not cost alike: "first_cpu_us" and "other_cpu_us" are the processor time of the blocks
// that land the settings of the first seed and of the other, each on its own.

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"

#include "EveryProduct.h"
#include "ThreadTime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace
{
enum class Settings
{
    Fresh,
    Moved,
};

constexpr unsigned kSeed = 1;
constexpr unsigned kOtherSeed = 2;
constexpr double kRate = 44100.0;
constexpr double kNanosecondsPerSecond = 1e9;
/// After a change, so that its joins and glides are over before the next one, which would otherwise land in them.
constexpr double kSettlingSeconds = 0.5;

/// Every parameter that a host sees at a random place, apart from the preset triggers, which are actions.
void MoveEveryParameter(YAudioPlugin& plugin, unsigned seed = kSeed)
{
    std::mt19937 random(seed);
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

enum class Between
{
    Nothing,
    Load,
    HostChange,
};

/// Blocks of `length` frames of a tone on each of two channels, the settings of kSeed loaded first; before each timed
/// block, those of kSeed and of kOtherSeed by turns, as a state loaded or as a host's change of every parameter, and
/// after it the blocks in which that change settles.
void PlayLoads(benchmark::State& state, const YProductTraits* traits, Between between)
{
    // At the processor's own level, as a library loaded by a host plays.
    PrimSelectCpuLevel();
    const TestModule module;
    const auto length = static_cast<int>(state.range(0));
    const std::unique_ptr<YAudioPlugin> made = CreateProductPlugin(*traits);
    MoveEveryParameter(*made, kSeed);
    const std::vector<std::uint8_t> first = made->SaveState();
    MoveEveryParameter(*made, kOtherSeed);
    const std::array states{first, made->SaveState()};

    const std::unique_ptr<YAudioPlugin> plugin = CreateProductPlugin(*traits);
    plugin->SetSampleRate(kRate);
    plugin->InitProcessing();
    if (!plugin->LoadState(states[0]))
        return state.SkipWithError("the state was refused");
    const std::array inputs{sound::Sine(100.0, kRate, length, 0.2), sound::Sine(150.0, kRate, length, 0.2)};
    std::array outputs{sound::Signal(length), sound::Signal(length)};
    std::array<const float*, kChannelSlotCount> inputSlots{inputs[0].data(), inputs[1].data()};
    YChannelTable outputSlots{outputs[0].data(), outputs[1].data()};
    const auto play = [&] { plugin->ProcessAudio(inputSlots.data(), outputSlots.data(), length); };
    const int settlingBlocks = static_cast<int>(kSettlingSeconds * kRate) / length + 1;
    play();
    std::size_t next = 1;
    // Of the blocks that land each state, by its place in `states`.
    ProcessorTimeOfTwoKinds landings;
    for (auto _ : state)
    {
        const std::size_t landed = next;
        if (between != Between::Nothing)
        {
            state.PauseTiming();
            if (between == Between::HostChange)
                MoveEveryParameter(*plugin, next == 0 ? kSeed : kOtherSeed);
            else if (!plugin->LoadState(states[next]))
                return state.SkipWithError("the state was refused");
            next = 1 - next;
            state.ResumeTiming();
        }
        landings.Time(landed, play);
        benchmark::DoNotOptimize(outputs[0].data());
        if (between != Between::Nothing)
        {
            state.PauseTiming();
            for (int block = 0; block < settlingBlocks; ++block)
                play();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * length);
    state.counters["deadline_ns"] = length * kNanosecondsPerSecond / kRate;
    if (between != Between::Nothing)
    {
        state.counters["first_cpu_us"] = landings.GetMeanMicroseconds(0);
        state.counters["other_cpu_us"] = landings.GetMeanMicroseconds(1);
    }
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
        for (const auto& [between, blockName] : {std::pair{Between::Nothing, "HeldBlock"},
                                                 {Between::Load, "LoadedBlock"},
                                                 {Between::HostChange, "ChangedBlock"}})
        {
            benchmark::RegisterBenchmark((std::string(blockName) + "/" + traits->name).c_str(),
                                         [=](benchmark::State& state) { PlayLoads(state, traits, between); })
                ->Arg(32)
                ->Arg(512)
                ->Arg(8192);
        }
    }
    return 0;
}();
} // namespace
