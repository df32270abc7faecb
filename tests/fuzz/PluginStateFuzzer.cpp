/*
 * Feeds arbitrary bytes to a plugin as its saved state. The same bytes also choose the product, so
 * an input has to contain a product's name to reach that product's loader. A refused state ends
 * the run; an accepted one is played on a single plugin, block after block, and a sample that is
 * not finite aborts.
 */
#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "support/plugin/core/TestModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace
{
constexpr int kFrames = 128;

/// The product that the input names, or else the one that has every part of the adapter.
const YProductTraits& PickProduct(std::string_view input)
{
    // The name may stand anywhere in the input; if several occur, the first in table order wins.
    const auto named = std::ranges::find_if(
        kEveryProduct, [input](const YProductTraits* traits) { return input.find(traits->name) != input.npos; });
    return named != kEveryProduct.end() ? **named : kBrindossTraits;
}

void Play(YAudioPlugin& plugin, const YMIDIMessage& message)
{
    std::array<float, kFrames> input{};
    for (int frame = 0; frame < kFrames; ++frame)
        input[frame] = 0.5f * std::sin(0.1f * static_cast<float>(frame));

    std::array<std::array<float, kFrames>, 2> output{};
    const std::array<const float*, kChannelSlotCount> inputs{input.data(), input.data()};
    const YChannelTable outputs{output[0].data(), output[1].data()};
    plugin.ProcessMIDIEvent(0, message);
    plugin.ProcessAudio(inputs.data(), outputs.data(), kFrames);

    for (const auto& channel : output)
    {
        if (!std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); }))
            std::abort();
    }
}
} // namespace

// Loads a state as a host does, plays it with some MIDI, and saves it again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TestModule module;
    // Fixed seeds make the result depend on the input alone, so a failure can be repeated.
    YRandomGenerator::Seed(1);
    YRandomGenerator::Seed64(1);

    const auto plugin = CreateProductPlugin(PickProduct({reinterpret_cast<const char*>(data), size}));
    if (!plugin->LoadState({data, size}))
        return 0;

    // Note on, modulation wheel full up, pitch bend full down, note off. Each gets its own block,
    // so the release is rendered too.
    for (const YMIDIMessage& message : {YMIDIMessage{0x90, 60, 100}, {0xB0, 1, 127}, {0xE0, 0, 0}, {0x80, 60, 0}})
        Play(*plugin, message);
    plugin->SaveState();
    return 0;
}
