// Renders a product through its whole processing path (the plug-in's entry, the effect adapter, the effect) and
// prints a hash of the output bits, so that a faster build can be shown to sound the same and a profiler such as
// callgrind can count the instructions of a block:
//
//     products_render Tolvanet 4                   four seconds at the defaults (an equalizer's six bands on)
//     products_render Brindoss 4 17                the same after setting every parameter at random from the seed 17
//     products_render all 2 - 44100 1 100          every product at its defaults, mono at 44.1 kHz in blocks of 100
//     products_render Sperrow 2 - 48000 2 512 sinc the flanger with its delay line read through the sinc kernel
//     products_render Brindoss 2 5 48000 2 1000 automate   the host moving parameters before every block
//
// The arguments after the seconds are the seed ("-" keeps the defaults), the sample rate (48000), the channel count
// (2), the block length (512), then "sinc" for the interpolation setting of the delay effects and "automate", with
// which the host moves a few parameters at random before every block, so that the ramps of interpolated ones sound.

#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/YProductTraits.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include "EveryProduct.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
struct Settings
{
    double seconds = 1.0;
    const char* seed = "-";
    double sampleRate = 48000.0;
    int channelCount = 2;
    int blockLength = 512;
    bool sinc = false;
    bool automate = false;
};

/// A tone in noise, as the Windows benchmark plays it.
std::vector<float> MakeSignal(double frequency, double sampleRate, std::size_t frames)
{
    std::minstd_rand random(static_cast<unsigned>(frequency));
    std::uniform_real_distribution noise(-0.1, 0.1);
    std::vector<float> signal(frames);
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const double phase = 6.283185307179586 * frequency * static_cast<double>(i) / sampleRate;
        signal[i] = static_cast<float>(0.5 * std::sin(phase) + noise(random));
    }
    return signal;
}

/// As the Windows benchmark does: a flat equalizer would have nothing to do.
void SwitchOnBands(YQuillfernAudioEffectPlugin& plugin)
{
    constexpr int kDistanceToGain = 2;
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        const YString name = plugin.GetParameterName(index);
        if (name.StartsWith("Equalizer band") && name.Contains("Enable"))
        {
            plugin.SetParameter(index, 1.0);
            plugin.SetParameter(index + kDistanceToGain, 0.6);
        }
    }
}

void Randomize(YQuillfernAudioEffectPlugin& plugin, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(0.0, 1.0);
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
        plugin.SetParameter(index, value(random));
}

/// What a host's automation lane does in a block: a few parameters jump to new values.
void Automate(YQuillfernAudioEffectPlugin& plugin, std::mt19937& random)
{
    constexpr int kMovesPerBlock = 3;
    std::uniform_int_distribution<int> parameter(0, std::max(plugin.GetParameterCount() - 1, 0));
    std::uniform_real_distribution<double> value(0.0, 1.0);
    for (int move = 0; move < kMovesPerBlock; ++move)
    {
        const int id = parameter(random);
        plugin.SetParameter(id, value(random));
    }
}

/// FNV-1a over the bits of every sample.
struct Hash
{
    std::uint64_t value = 0xcbf29ce484222325u;

    void Add(std::span<const float> samples)
    {
        for (const float sample : samples)
        {
            value = (value ^ std::bit_cast<std::uint32_t>(sample)) * 0x100000001b3u;
        }
    }
};

/// Renders one product and prints the hash of its output.
void Render(const YProductTraits& traits, const Settings& settings)
{
    RecordingHost host;
    std::unique_ptr<YAudioPlugin> created = CreateProductPlugin(traits);
    auto& plugin = static_cast<YQuillfernAudioEffectPlugin&>(*created);
    plugin.SetHostInterface(&host);
    plugin.SetSampleRate(settings.sampleRate);
    plugin.SetChannelCounts(settings.channelCount, settings.channelCount);
    plugin.SetSincInterpolation(settings.sinc);
    plugin.InitProcessing();
    if (std::strcmp(settings.seed, "-") != 0)
        Randomize(plugin, static_cast<unsigned>(std::atoi(settings.seed)));
    else
        SwitchOnBands(plugin);

    const auto frames = static_cast<std::size_t>(settings.seconds * settings.sampleRate);
    const auto length = static_cast<std::size_t>(settings.blockLength);
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;
    for (int channel = 0; channel < settings.channelCount; ++channel)
    {
        inputs.push_back(MakeSignal(225.0 * (channel + 1), settings.sampleRate, frames));
        outputs.emplace_back(length);
    }
    std::mt19937 automation(static_cast<unsigned>(std::atoi(settings.seed)));
    Hash hash;
    for (std::size_t at = 0; at + length <= frames; at += length)
    {
        std::array<const float*, kChannelSlotCount> inputSlots{};
        YChannelTable outputSlots{};
        for (int channel = 0; channel < settings.channelCount; ++channel)
        {
            inputSlots[channel] = &inputs[channel][at];
            outputSlots[channel] = outputs[channel].data();
        }
        if (settings.automate)
            Automate(plugin, automation);
        plugin.ProcessAudio(inputSlots.data(), outputSlots.data(), settings.blockLength);
        for (const std::vector<float>& output : outputs)
            hash.Add(output);
        host.automation.clear();
    }
    std::printf("%s %016llx\n", traits.name, static_cast<unsigned long long>(hash.value));
}
} // namespace

int main(int count, char** arguments)
{
    if (count < 3)
    {
        std::fprintf(stderr, "usage: %s name|all seconds [seed|- [rate [channels [block [sinc] [automate]]]]]\n",
                     arguments[0]);
        return 2;
    }
    // As the libraries do when they are loaded. PRIM_LEVEL=0 to 4 chooses a level instead.
    if (const char* const level = std::getenv("PRIM_LEVEL"))
        PrimForceCpuLevel(kPrimCpuCodeOfLevel[std::clamp(std::atoi(level), 0, kPrimLevelCount - 1)]);
    else
        PrimSelectCpuLevel();

    Settings settings{.seconds = std::atof(arguments[2])};
    if (count > 3)
        settings.seed = arguments[3];
    if (count > 4)
        settings.sampleRate = std::atof(arguments[4]);
    if (count > 5)
        settings.channelCount = std::clamp(std::atoi(arguments[5]), 1, kMaxChannelsPerGroup);
    if (count > 6)
        settings.blockLength = std::max(std::atoi(arguments[6]), 1);
    for (int at = 7; at < count; ++at)
    {
        settings.sinc = settings.sinc || std::strcmp(arguments[at], "sinc") == 0;
        settings.automate = settings.automate || std::strcmp(arguments[at], "automate") == 0;
    }

    const bool all = std::strcmp(arguments[1], "all") == 0;
    const TestModule module;
    bool found = false;
    for (const YProductTraits* traits : kEveryProduct)
    {
        if (all || std::strcmp(traits->name, arguments[1]) == 0)
        {
            Render(*traits, settings);
            found = true;
        }
    }
    if (!found)
        std::fprintf(stderr, "no product is called %s\n", arguments[1]);
    return found ? 0 : 2;
}
