// Renders a product through its whole processing path (the plug-in's entry, the effect adapter, the effect) and
// prints a hash of the output bits, so that a faster build can be shown to sound the same and a profiler such as
// callgrind can count the instructions of a block:
//
//     products_render Tolvanet 4            four seconds at the defaults, six bands switched on
//     products_render Brindoss 4 17         the same after setting every parameter at random from the seed 17

#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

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
constexpr double kSampleRate = 48000.0;
constexpr int kBlockLength = 512;

/// A tone in noise, as the Windows benchmark plays it.
std::vector<float> MakeSignal(double frequency, std::size_t frames)
{
    std::minstd_rand random(static_cast<unsigned>(frequency));
    std::uniform_real_distribution noise(-0.1, 0.1);
    std::vector<float> signal(frames);
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const double phase = 6.283185307179586 * frequency * static_cast<double>(i) / kSampleRate;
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
} // namespace

int main(int count, char** arguments)
{
    if (count < 3)
    {
        std::fprintf(stderr, "usage: %s Brindoss|Tolvanet seconds [seed]\n", arguments[0]);
        return 2;
    }
    // As the libraries do when they are loaded. PRIM_LEVEL=0 to 4 chooses a level instead.
    if (const char* const level = std::getenv("PRIM_LEVEL"))
        PrimForceCpuLevel(kPrimCpuCodeOfLevel[std::clamp(std::atoi(level), 0, kPrimLevelCount - 1)]);
    else
        PrimSelectCpuLevel();

    const bool equalizer = std::strcmp(arguments[1], "Tolvanet") == 0;
    const std::size_t frames = static_cast<std::size_t>(std::atof(arguments[2]) * kSampleRate);

    const TestModule module;
    RecordingHost host;
    std::unique_ptr<YAudioPlugin> created = CreateProductPlugin(equalizer ? kTolvanetTraits : kBrindossTraits);
    auto& plugin = static_cast<YQuillfernAudioEffectPlugin&>(*created);
    plugin.SetHostInterface(&host);
    plugin.SetSampleRate(kSampleRate);
    plugin.InitProcessing();
    if (count > 3)
        Randomize(plugin, static_cast<unsigned>(std::atoi(arguments[3])));
    else
        SwitchOnBands(plugin);

    const std::vector<float> left = MakeSignal(225.0, frames);
    const std::vector<float> right = MakeSignal(450.0, frames);
    std::vector<float> outputLeft(kBlockLength);
    std::vector<float> outputRight(kBlockLength);
    Hash hash;
    for (std::size_t at = 0; at + kBlockLength <= frames; at += kBlockLength)
    {
        const std::array<const float*, kChannelSlotCount> inputs{&left[at], &right[at]};
        const YChannelTable outputs{outputLeft.data(), outputRight.data()};
        plugin.ProcessAudio(inputs.data(), outputs.data(), kBlockLength);
        hash.Add(outputLeft);
        hash.Add(outputRight);
    }
    std::printf("%s %016llx\n", arguments[1], static_cast<unsigned long long>(hash.value));
    return 0;
}
