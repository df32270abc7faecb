#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "dsp/primitives/DenormalGuard.h"
#include "support/NewEachStart.h"

#include <limits>
#include <random>

namespace
{
constexpr int kFrames = ProductRig::kBlockLength;
constexpr int kBlocks = 3;
constexpr int kBadFrame = 100;

/// What a product plays of three blocks of noise, both channels, with `bad` in place of one sample of the left.
std::vector<float> Play(const YProductTraits& traits, int seed, float bad)
{
    YRandomGenerator::Seed(seed);
    ProductRig rig(traits);
    std::mt19937 random(seed);
    for (int index = 0; seed != 0 && index < rig->GetParameterCount(); ++index)
        rig->SetParameter(index, random() % 1001 / 1000.0);
    sound::Signal left = sound::Noise(kBlocks * kFrames, 0.5f, 1);
    const sound::Signal right = sound::Noise(kBlocks * kFrames, 0.5f, 2);
    left[kBadFrame] = bad;
    std::vector<float> played;
    std::array<float, kFrames> outLeft{};
    std::array<float, kFrames> outRight{};
    for (int block = 0; block < kBlocks; ++block)
    {
        const std::array<const float*, kChannelSlotCount> inputs{left.data() + block * kFrames,
                                                                 right.data() + block * kFrames};
        const YChannelTable outputs{outLeft.data(), outRight.data()};
        rig->ProcessAudio(inputs.data(), outputs.data(), kFrames);
        played.insert(played.end(), outLeft.begin(), outLeft.end());
        played.insert(played.end(), outRight.begin(), outRight.end());
    }
    return played;
}

class BadSamples : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

// No sound gives an infinite sample or a NaN, so they play as silence. A finite sample beyond the loudest input that
// the guard lets in plays as that, with its sign, and what the product then makes of it is what its gains give.
TEST_P(BadSamples, PlayAnInfinityAsSilenceAndAHugeSampleAsTheLoudestInput)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> kCases[] = {{kInf, 0.0f},
                                              {-kInf, 0.0f},
                                              {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                              {std::numeric_limits<float>::max(), kLoudestInput},
                                              {-1e30f, -kLoudestInput}};
    const YProductTraits& traits = *GetParam();
    if (PlaysSomethingNewEachStart(traits.name) || Play(traits, 0, 0.0f) != Play(traits, 0, 0.0f))
        GTEST_SKIP() << traits.name << " plays something new each time";
    // The defaults, and settings that switch on what the defaults leave out, such as filters.
    for (const int seed : {0, 1})
    {
        for (const auto& [bad, heard] : kCases)
            EXPECT_EQ(Play(traits, seed, bad), Play(traits, seed, heard)) << bad << " at seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, BadSamples, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
