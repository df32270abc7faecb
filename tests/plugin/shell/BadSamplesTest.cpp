#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "dsp/primitives/DenormalGuard.h"
#include "support/NewEachStart.h"
#include "support/core/SteppingSeedClock.h"

#include <limits>
#include <memory>
#include <random>

namespace
{
constexpr int kFrames = ProductRig::kBlockLength;
constexpr int kBlocks = 3;
constexpr int kBadFrame = 100;

/// What a product plays of three blocks of noise, both channels, with `bad` in place of one sample of the left. Where
/// `drawn` is given, the product draws the sound of its own that that instance, never played, drew.
std::vector<float> Play(const YProductTraits& traits, int seed, float bad, const ProductRig* drawn = nullptr)
{
    YRandomGenerator::Seed(seed);
    ProductRig rig(traits);
    std::mt19937 random(seed);
    for (int index = 0; seed != 0 && index < rig->GetParameterCount(); ++index)
        rig->SetParameter(index, random() % 1001 / 1000.0);
    if (drawn != nullptr)
        rig->GetEffect().CopyRunningState((*drawn)->GetEffect());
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
    /// Every instance that draws a sound of its own reads another time, so that two of them draw alike only where
    /// they copy one instance's.
    SteppingSeedClock seedClock_;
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
    // A sound of the product's own that differs from instance to instance, as a noise, is drawn alike in every
    // instance, so that the two plays differ by the bad sample alone.
    const std::unique_ptr<ProductRig> drawn =
        PlaysSomethingNewEachStart(traits.name) ? std::make_unique<ProductRig>(traits) : nullptr;
    ASSERT_EQ(Play(traits, 0, 0.0f, drawn.get()), Play(traits, 0, 0.0f, drawn.get()))
        << traits.name << " plays something new each time";
    // The defaults, and settings that switch on what the defaults leave out, such as filters.
    for (const int seed : {0, 1})
    {
        for (const auto& [bad, heard] : kCases)
            EXPECT_EQ(Play(traits, seed, bad, drawn.get()), Play(traits, seed, heard, drawn.get()))
                << bad << " at seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, BadSamples, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
