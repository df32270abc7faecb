#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "support/plugin/core/TestModule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kFrames = 256;
constexpr int kBlocks = 4;
constexpr double kRates[] = {22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0};

/// Noise of ±0.5 that is the same for every input.
std::array<float, kFrames> MakeNoise()
{
    std::array<float, kFrames> noise{};
    std::uint32_t state = 1;
    for (float& sample : noise)
    {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    return noise;
}
} // namespace

// The first byte picks the product, the second its rate, and each further pair of bytes sets one parameter, in order
// and round again. The product must play noise without a sample that is not finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TestModule module;
    static const std::array<float, kFrames> noise = MakeNoise();
    if (size < 2)
        return 0;
    YRandomGenerator::Seed(1);
    YRandomGenerator::Seed64(1);

    const auto plugin = CreateProductPlugin(*kEveryProduct[data[0] % kEveryProduct.size()]);
    plugin->SetSampleRate(kRates[data[1] % std::size(kRates)]);
    plugin->InitProcessing();
    const int count = plugin->GetParameterCount();
    for (std::size_t byte = 2; byte + 1 < size && count > 0; byte += 2)
    {
        const int index = static_cast<int>((byte - 2) / 2 % static_cast<std::size_t>(count));
        plugin->SetParameter(index, (data[byte] << 8 | data[byte + 1]) / 65535.0);
    }

    std::array<std::array<float, kFrames>, 2> output{};
    const std::array<const float*, kChannelSlotCount> inputs{noise.data(), noise.data()};
    const YChannelTable outputs{output[0].data(), output[1].data()};
    for (int block = 0; block < kBlocks; ++block)
    {
        plugin->ProcessAudio(inputs.data(), outputs.data(), kFrames);
        for (const auto& channel : output)
        {
            if (!std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); }))
                std::abort();
        }
    }
    return 0;
}
