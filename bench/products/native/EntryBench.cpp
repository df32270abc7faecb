// Each round processes one second of stereo sound at 48 kHz through a whole product at its defaults, as a host drives
// it: the plug-in's entry, the effect adapter with its automation and modulators, and the effect. Blocks of 32 frames
// show what the framework costs a block, blocks of 512 what the sound costs; "Moving" has a host move the same three
// parameters, picked at random, before every block.

#include "dsp/primitives/PrimCpuLevel.h"
#include "plugin/core/YProductTraits.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/TestSignals.h"
#include "support/plugin/core/RecordingHost.h"
#include "support/plugin/core/TestModule.h"

#include "EveryProduct.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kChannels = 2;

/// As the libraries' benchmark plays: a tone in noise on each channel, and an equalizer with its bands on.
class Product
{
public:
    explicit Product(const YProductTraits& traits) : created_(CreateProductPlugin(traits))
    {
        plugin_.SetHostInterface(&host_);
        plugin_.SetSampleRate(kRate);
        plugin_.SetChannelCounts(kChannels, kChannels);
        plugin_.InitProcessing();
        for (int index = 0; index < plugin_.GetParameterCount(); ++index)
        {
            const YString name = plugin_.GetParameterName(index);
            if (name.StartsWith("Equalizer band") && name.Contains("Enable"))
            {
                constexpr int kDistanceToGain = 2;
                plugin_.SetParameter(index, 1.0);
                plugin_.SetParameter(index + kDistanceToGain, 0.6);
            }
        }
        std::uniform_int_distribution<int> parameter(0, std::max(plugin_.GetParameterCount() - 1, 0));
        for (int& moved : moved_)
            moved = parameter(random_);

        const int frames = static_cast<int>(kRate);
        for (int channel = 0; channel < kChannels; ++channel)
            inputs_.push_back(sound::Mix(sound::Sine(225.0 * (channel + 1), kRate, frames, 0.5),
                                         sound::Noise(frames, 0.1f, static_cast<uint32_t>(channel + 1))));
    }

    /// One second in blocks of `length`, with the host moving parameters before each block when asked.
    [[gnu::noinline]] void ProcessSecond(int length, bool moving)
    {
        const auto frames = static_cast<std::size_t>(length);
        outputs_.assign(kChannels, std::vector<float>(frames));
        std::uniform_real_distribution<double> value(0.0, 1.0);
        for (std::size_t at = 0; at + frames <= inputs_[0].size(); at += frames)
        {
            std::array<const float*, kChannelSlotCount> inputSlots{};
            YChannelTable outputSlots{};
            for (int channel = 0; channel < kChannels; ++channel)
            {
                inputSlots[channel] = &inputs_[channel][at];
                outputSlots[channel] = outputs_[channel].data();
            }
            for (const int id : moved_)
            {
                if (moving)
                    plugin_.SetParameter(id, value(random_));
            }
            plugin_.ProcessAudio(inputSlots.data(), outputSlots.data(), length);
            host_.automation.clear();
        }
        benchmark::DoNotOptimize(outputs_.data());
    }

private:
    RecordingHost host_;
    std::unique_ptr<YAudioPlugin> created_;
    YQuillfernAudioEffectPlugin& plugin_ = static_cast<YQuillfernAudioEffectPlugin&>(*created_);
    std::vector<std::vector<float>> inputs_;
    std::vector<std::vector<float>> outputs_;
    std::mt19937 random_{1};
    std::array<int, 3> moved_{};
};

void Run(benchmark::State& state, const YProductTraits* traits, bool moving)
{
    PrimSelectCpuLevel();
    const TestModule module;
    Product product(*traits);
    const auto length = static_cast<int>(state.range(0));
    product.ProcessSecond(length, moving);
    for (auto _ : state)
        product.ProcessSecond(length, moving);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRate));
}

const int kRegistered = [] {
    for (const YProductTraits* traits : kEveryProduct)
    {
        for (const bool moving : {false, true})
        {
            const std::string name = std::string("Entry/") + traits->name + (moving ? "/Moving" : "");
            benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { Run(state, traits, moving); })
                ->Arg(32)
                ->Arg(512)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}();
} // namespace
