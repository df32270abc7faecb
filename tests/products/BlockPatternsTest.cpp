#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/processing/ChannelTable.h"
#include "products/bandpass/QuorvelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>

namespace
{
using namespace sound;

constexpr double kRate = ProductRig::kSampleRate;
constexpr int kFrames = 3 * static_cast<int>(kRate);
constexpr int kSettledFrom = static_cast<int>(kRate); ///< what a first block decides may still sound until here

/// The two channels of a signal that differ, so that a product's side signal has something to carry too.
struct Stereo
{
    Signal left;
    Signal right;
};

/// Noise at -14 dBFS, a different one on each channel.
Stereo NoisePair()
{
    constexpr float kAmplitude = 0.2f;
    return {Noise(kFrames, kAmplitude, 11), Noise(kFrames, kAmplitude, 12)};
}

/// Something a singer might give: a fundamental that glides between 180 and 260 Hz with a vibrato of 5.5 Hz and 40
/// cents, eight harmonics falling by 6 dB an octave, in syllables of 0.35 s with a short pause between them, and a
/// little breath. The right channel has the voice a little quieter and a breath of its own.
Stereo VoicePair()
{
    constexpr int kHarmonics = 8;
    constexpr double kSyllableSeconds = 0.45;
    constexpr double kSoundingShare = 0.78;
    Stereo voice{Noise(kFrames, 0.004f, 21), Noise(kFrames, 0.004f, 22)};
    double phase = 0.0;
    for (int i = 0; i < kFrames; ++i)
    {
        const double seconds = i / kRate;
        const double glide = 180.0 + 80.0 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * seconds / 2.2));
        const double vibrato = std::exp2(0.4 / 12.0 * std::sin(2.0 * std::numbers::pi * 5.5 * seconds));
        phase += glide * vibrato / kRate;
        const double syllable = std::fmod(seconds, kSyllableSeconds) / kSyllableSeconds;
        const double level = syllable < kSoundingShare ? std::sin(std::numbers::pi * syllable / kSoundingShare) : 0.0;
        double sample = 0.0;
        for (int harmonic = 1; harmonic <= kHarmonics; ++harmonic)
            sample += std::sin(2.0 * std::numbers::pi * harmonic * (phase - std::floor(phase))) / harmonic;
        const auto voiced = static_cast<float>(0.15 * level * sample);
        voice.left[i] += voiced;
        voice.right[i] += 0.7f * voiced;
    }
    return voice;
}

/// The lengths of blocks that cover the signal, in rounds of `round`, each round shuffled from `seed` unless it is 0.
std::vector<int> Blocks(std::vector<int> round, std::uint32_t seed = 0)
{
    std::mt19937 random(seed);
    std::vector<int> lengths;
    for (int total = 0; total < kFrames;)
    {
        if (seed != 0)
            std::ranges::shuffle(round, random);
        for (const int length : round)
        {
            lengths.push_back(std::min(length, kFrames - total));
            total += lengths.back();
            if (total == kFrames)
                break;
        }
    }
    return lengths;
}

/// The products whose oscillator or LFO runs on a phase that moves on once a block by the block's length: a block
/// that ends elsewhere rounds it elsewhere, in its last bits, and the sound follows it 100 dB and more below itself.
/// A decision that hangs on the blocks sounds far louder.
constexpr std::string_view kRunningPhases[] = {"Wendrix", "Sperrow",  "Pirrowen", "Brindoss",
                                               "Yelvaro", "Tassebry", "Corvash",  "Kestlin"};
constexpr double kLoudestRounding = -100.0; ///< dB below the output

/// A generator that seeds its noise from the clock in every instance: each instance compared takes the sequence of one
/// made first, and passes its input beside the noise.
constexpr std::string_view kNewNoise = "Felzarin";

/// Not what a product plays, but that it plays something.
constexpr double kQuietestOutput = -60.0; ///< dB RMS

/// The rates that hosts run at, beside the rig's own.
constexpr double kHostRates[] = {kRate, 44100.0, 96000.0, 192000.0};

/// Both output channels, one after the other, from the first second's worth of frames on, of a fresh instance at its
/// defaults or at random settings, fed in blocks of those lengths at that rate. A noise draws the sequence of `seed`.
Signal Play(const YProductTraits& traits, double rate, bool randomised, const Stereo& input,
            const std::vector<int>& lengths, const ProductRig& seed)
{
    YRandomGenerator::Seed(5);
    ProductRig rig(traits, rate);
    if (randomised)
        rig->GetRandomizer().GenerateRandomSettings(1.0);
    if (traits.name == kNewNoise)
    {
        rig.Set("Dry", 1.0);
        rig->GetEffect().CopyRunningState(seed->GetEffect());
    }
    Stereo output{Signal(kFrames), Signal(kFrames)};
    int at = 0;
    for (const int length : lengths)
    {
        const std::array<const float*, kChannelSlotCount> inputs{&input.left[at], &input.right[at]};
        const YChannelTable outputs{&output.left[at], &output.right[at]};
        rig->ProcessAudio(inputs.data(), outputs.data(), length);
        at += length;
    }
    Signal both(output.left.begin() + kSettledFrom, output.left.end());
    both.insert(both.end(), output.right.begin() + kSettledFrom, output.right.end());
    return both;
}

class BlockPatterns : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

// What a product plays does not depend on where a host's blocks begin: once the first block is long past, blocks of
// 1 to 20,000 frames in a shuffled order, longer ones than an effect makes room for among them, play what blocks of 512
// play, bit for bit, but for a phase's rounding, at every rate that hosts run at.
TEST_P(BlockPatterns, PlayTheSameStreamWhateverBlocksAHostCutsItInto)
{
    const YProductTraits& traits = *GetParam();
    const bool roundsPhases = std::ranges::find(kRunningPhases, traits.name) != std::end(kRunningPhases);
    const std::vector<int> evenBlocks = Blocks({ProductRig::kBlockLength});
    const ProductRig noiseSeed(traits);
    std::uint32_t seed = 0;
    for (const double rate : kHostRates)
    {
        for (const bool randomised : {false, true})
        {
            for (const auto& [name, input] : {std::pair("noise", NoisePair()), std::pair("a voice", VoicePair())})
            {
                const Signal expected = Play(traits, rate, randomised, input, evenBlocks, noiseSeed);
                const Signal actual = Play(traits, rate, randomised, input,
                                           Blocks({1, 7, 64, 511, 4096, 8192, 20000}, ++seed), noiseSeed);
                const std::string what = std::string(randomised ? "random settings, " : "defaults, ") + name + ", " +
                                         std::to_string(static_cast<int>(rate)) + " Hz";
                EXPECT_GT(ToDecibels(Rms(expected)), kQuietestOutput) << what;
                if (roundsPhases)
                    EXPECT_LE(Null(actual, expected), kLoudestRounding) << what;
                else
                    EXPECT_TRUE(actual == expected) << what << ": null " << Null(actual, expected) << " dB";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, BlockPatterns, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });

// A host's block longer than an effect makes room for is played in pieces, and what the host changed before it glides
// across all of it, as across a block that comes whole: the gain has not arrived where the first piece ends, it arrives
// with the block, and nothing on the way steps.
TEST(LongBlocks, GlideAcrossAllOfAHostsBlockLongerThanAnEffectMakesRoomFor)
{
    constexpr int kLongBlock = 20000;
    constexpr float kLevel = 0.25f;
    const TestModule module;
    ProductRig rig(kQuorvelTraits);
    const Signal steady = Constant(kLongBlock, kLevel);
    Stereo output{Signal(kLongBlock), Signal(kLongBlock)};
    const auto PlayBlock = [&] {
        const std::array<const float*, kChannelSlotCount> inputs{steady.data(), steady.data()};
        const YChannelTable outputs{output.left.data(), output.right.data()};
        rig->ProcessAudio(inputs.data(), outputs.data(), kLongBlock);
        return output.left;
    };
    const double before = PlayBlock().back();
    rig.Set("Gain", rig.Get("Gain") + 0.2);
    const Signal glide = PlayBlock();
    const double after = PlayBlock().front();
    ASSERT_GT(after - before, 0.1 * kLevel);

    const auto WayAt = [&](int frame) { return (glide[frame] - before) / (after - before); };
    EXPECT_LT(WayAt(YAudioEffectPlugin::kPreparedBlockLength - 1), 0.9);
    EXPECT_NEAR(WayAt(kLongBlock - 1), 1.0, 1e-3);
    // A gain that a ramp adds up sample by sample in single precision starts each piece where the block's glide
    // stands there, a rounding of the ramp's way apart: far less than the glide's own steps.
    constexpr double kStepsOfTheGlide = 10.0;
    EXPECT_LE(LargestStep(glide), kStepsOfTheGlide * (after - before) / kLongBlock);
}
} // namespace

namespace
{
/// The products that a host can ask to match their loudness to their input's, by themselves (the wave shaper's own
/// control) or through the plug-in's.
enum class Compensation
{
    Host,
    Own
};

/// The left output of a fresh instance at random settings with its automatic gain on, fed in blocks of `length`
/// frames. The wave shaper's own control also has its gains drawn, which its randomizer leaves alone. A noise draws
/// the sequence of `seed`.
Signal PlayCompensated(const YProductTraits& traits, Compensation compensation, const Stereo& input, int length,
                       const ProductRig& seed)
{
    YRandomGenerator::Seed(5);
    ProductRig rig(traits);
    rig->GetRandomizer().GenerateRandomSettings(1.0);
    if (compensation == Compensation::Own)
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> value(0.0, 1.0);
        for (const char* gain : {"Input gain", "Output gain"})
            rig.Set(gain, value(random));
        rig.Set("Automatic gain control", 1.0);
    }
    else
        rig->SetAutomaticGain(true);
    if (traits.name == kNewNoise)
        rig->GetEffect().CopyRunningState(seed->GetEffect());
    Stereo output{Signal(kFrames), Signal(kFrames)};
    for (int at = 0; at < kFrames; at += length)
    {
        const int frames = std::min(length, kFrames - at);
        const std::array<const float*, kChannelSlotCount> inputs{&input.left[at], &input.right[at]};
        const YChannelTable outputs{&output.left[at], &output.right[at]};
        rig->ProcessAudio(inputs.data(), outputs.data(), frames);
    }
    return output.left;
}

class AutomaticGainBlocks : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

// The gain that an automatic gain control applies depends little on where a host cuts its blocks: once the first
// block, over which it fades in from silence, is past, blocks of 1 to 8,192 frames play close to what blocks of 512
// play. The end of its settling, which a block of one frame took as a step of the gain to what the windows ask for and
// one of 8,192 as a glide over that block, now lifts the gain evenly with the samples. What remains is that the gain
// glides over each block to what the windows ask for at its end: over 4,096 or 8,192 frames it follows a voice's
// syllables in longer strokes; and that the few blocks that find a rise by themselves are not the same in every cut.
TEST_P(AutomaticGainBlocks, PlayWhatBlocksOf512PlayAtEveryBlockSize)
{
    const YProductTraits& traits = *GetParam();
    const bool ownControl = traits.name == std::string_view("Ondrevel");
    if (!traits.automaticGain && !ownControl)
        GTEST_SKIP() << "no automatic gain";
    const ProductRig noiseSeed(traits);
    struct Case
    {
        int length;
        double most; ///< the largest difference from 512 frames, against the output's peak
    };
    for (const Compensation compensation : {Compensation::Host, Compensation::Own})
    {
        if (compensation == Compensation::Own ? !ownControl : !traits.automaticGain)
            continue;
        for (const auto& [name, input] : {std::pair("noise", NoisePair()), std::pair("a voice", VoicePair())})
        {
            const Signal expected = PlayCompensated(traits, compensation, input, ProductRig::kBlockLength, noiseSeed);
            const std::span<const float> compared = std::span(expected).subspan(ProductRig::kLongestBlock);
            for (const Case& at :
                 {Case{1, 0.05}, Case{7, 0.05}, Case{32, 0.05}, Case{333, 0.05}, Case{4096, 0.2}, Case{8192, 0.2}})
            {
                const Signal played = PlayCompensated(traits, compensation, input, at.length, noiseSeed);
                const std::span<const float> heard = std::span(played).subspan(ProductRig::kLongestBlock);
                double most = 0.0;
                for (size_t i = 0; i < heard.size(); ++i)
                    most = std::max(most, static_cast<double>(std::abs(heard[i] - compared[i])));
                EXPECT_LE(most, at.most * Peak(compared))
                    << (compensation == Compensation::Own ? "its own control, " : "") << name << ", blocks of "
                    << at.length;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, AutomaticGainBlocks, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
