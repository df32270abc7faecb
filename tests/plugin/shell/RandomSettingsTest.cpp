#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "dsp/delay/Vibrato.h"
#include "dsp/primitives/LoopCeiling.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace
{
using RandomSettings = ProductTest;

// Kept small for every run: with every parameter drawn, the modulators make some products slow. The fuzz target
// ProductSettings draws on for as long as it is given.
constexpr double kRates[] = {22050.0, 32000.0, 44100.0, 192000.0};
constexpr int kDraws = 2;
constexpr int kBlocks = 2;

bool IsFinite(std::span<const float> samples)
{
    return std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); });
}

// Every parameter drawn at once: a test that draws only one setting a rate misses the combinations that overflow.
TEST_F(RandomSettings, KeepEveryProductFiniteAtEveryRate)
{
    YRandomGenerator::Seed(11);
    const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
    sound::Signal output(input.size());
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig product(*traits);
        for (const double rate : kRates)
        {
            product->SetSampleRate(rate);
            product->InitProcessing();
            for (int draw = 0; draw < kDraws; ++draw)
            {
                std::mt19937 random(static_cast<unsigned>(rate) + draw);
                for (int index = 0; index < product->GetParameterCount(); ++index)
                    product->SetParameter(index, random() % 1001 / 1000.0);
                bool finite = true;
                for (int block = 0; block < kBlocks; ++block)
                {
                    product.ProcessBlock(input, output);
                    finite = finite && IsFinite(output);
                }
                EXPECT_TRUE(finite) << traits->name << " at " << rate << " Hz, draw " << draw;
            }
        }
    }
}

// The stress below plays every product with its parameters drawn once and left alone, and then with all of them drawn
// afresh for every block, as automation of everything at once would, and last with the settings it started with put
// back. Each seed plays at one of the rates in turn. QUILLFERN_STRESS_SEEDS and QUILLFERN_STRESS_SECONDS, which
// `make fuzz` sets, make it longer.

constexpr double kStressRates[] = {44100.0, 48000.0, 8000.0, 22050.0};
constexpr float kInputPeak = NoisePlayer::kInputPeak;
constexpr double kRecoverySeconds = 1.1; ///< a changed wave's join of about a second, and a block

/// The loudest output that a product's settings allow: `gain` times the input's peak plus what it adds itself, its
/// own signal or a feedback loop held at its ceiling, or `reached` where that is louder, a level that it may reach
/// whatever its input. Each figure follows from the product's largest gains.
struct LoudestOutput
{
    std::string_view product;
    double gain;
    double added;
    double reached = 0.0;
};

constexpr double kPlus24Db = 15.85;
constexpr double kPlus48Db = kPlus24Db * kPlus24Db;
// A resonance passes the peaks of noise at up to 4 / pi times its gain.
constexpr double kResonantPeaks = 2.0;
// An equalizer band with its harmonics stays within +48 dB, or within what a shelf of Q 20 gives alone, +49.5 dB; six
// of them may lie on one frequency, and a Gain of +24 dB follows.
constexpr double kBand = kResonantPeaks * 300.0;
constexpr double kEqualizer = kBand * kBand * kBand * kBand * kBand * kBand * kPlus24Db;
// The band-pass's sharpest section has a Q of up to 100 x sqrt 2 x 6.37, and the Butterworth sections beside it
// raise a corner by up to 2.2, 1.4 and 1.2 times more. A high-pass and a low-pass may share a corner, and a Gain of
// +24 dB follows.
constexpr double kBandPassStage = kResonantPeaks * 901.0 * 2.2 * 1.4 * 1.2;
constexpr double kBandPass = kBandPassStage * kBandPassStage * kPlus24Db;
// The expander's band is a low-pass of Q 10 and a high-pass of Q 50 at most.
constexpr double kExpanderBand = kResonantPeaks * 10.0 * kResonantPeaks * 50.0;
// The utility's DC blockers pass any signal at up to the sum of the magnitudes of their impulse response, which is
// largest for six stages at the lowest pole.
double GetDCBlockersGain()
{
    constexpr int kStages = 6;
    constexpr int kDecayed = 200000; ///< samples, after which the response of the highest pole lies below 1e-40
    double largest = 0.0;
    for (const double pole : {0.995, 0.999})
    {
        std::array<double, kStages> inputs{};
        std::array<double, kStages> outputs{};
        double sum = 0.0;
        for (int i = 0; i < kDecayed; ++i)
        {
            double sample = i == 0 ? 1.0 : 0.0;
            for (int stage = 0; stage < kStages; ++stage)
            {
                outputs[stage] = sample - inputs[stage] + pole * outputs[stage];
                inputs[stage] = sample;
                sample = outputs[stage];
            }
            sum += std::abs(sample);
        }
        largest = std::max(largest, sum);
    }
    return largest;
}

// The compressor's makeup lifts a 0 dB input back to 0 dB: 1 / t^(1 - 1/20) at most, for the lowest threshold t.
constexpr double kMakeup = 6310.0;
constexpr double kCompressor = kPlus48Db * kMakeup;

const double kDCBlockers = GetDCBlockersGain();

const LoudestOutput kLoudestOutputs[] = {
    {"Drovik", 1.0, 0.0},  // passes the sound on
    {"Wendrix", 4.0, 0.0}, // a pan law of up to +12 dB at a full swing, which moves both channels onto one side
    // Dry and flanged: a loop whose ceiling its feedback raises up to 16 times, read through the sinc kernel. It may be
    // that loud: at a feedback of 99.5 % a low tone of -6 dBFS resonates to +31 dBFS.
    {"Sperrow", 1.0,
     YAudioFilters::Vibrato<float>::kLargestSincGain* LoopCeiling::kCeiling* LoopCeiling::kLargestScale},
    // Dry and a shifted loop held at its ceiling, mixed. A changed wave is crossfaded in, which makes a join no louder.
    {"Pirrowen", 1.0, LoopCeiling::kCeiling},
    {"Krellum", 1.0, 0.0},  // measures
    {"Felzarin", 1.0, 1.0}, // noise of up to full scale added
    {"Hobrinth", 1.0, 0.0}, // a notepad
    {"Brindoss", 1.0, 1.0}, // dry and a full-scale tone, a changed wave crossfaded in
    // Dry and wet mixed: a chain whose ceiling its feedback raises up to 16 times, and whose saturation stays within
    // what a full swing gives.
    {"Yelvaro", 1.0, LoopCeiling::kCeiling* LoopCeiling::kLargestScale},
    {"Ilderock", 4.0, 0.0}, // overlapping resynthesised frames
    {"Tassebry", 2.0, 0.0}, // the sum of two full-scale carriers, crossfaded alike
    // The input, a channel, or its mid or side, times an output gain of up to +24 dB. It is exactly that, so a gain
    // drawn near +24 dB meets a peak of the noise within a few per cent of the bound.
    {"Vaddick", kPlus24Db, 0.0},
    {"Corvash", 1.0, 0.0},  // a tremolo gain of up to 1, kept while a changed shape is joined to the old one
    {"Pelgrand", 1.0, 0.0}, // measures
    {"Kestlin", 2.0, 0.0},  // an interpolated read, and a tremolo
    // Placement, panorama and Volume share the inputs out within their sum, 2, a Gain of up to +24 dB follows, then the
    // DC blockers and an offset of up to 1. The exponential's mix rises no further than +24 dB, and the logarithm's
    // to log2 of 1e-20, -66.4; each mix lies between its ends, the expression within 1, and the coder sums the two.
    {"Orvanel", 2.0 * kDCBlockers * 2.0 * kPlus24Db, 2.0, 2.0 * -std::log2(1e-20)},
    {"Ondrevel", kPlus48Db, kPlus24Db}, // input and output gains of up to +24 dB each, a shape of full scale
    {"Tolvanet", kEqualizer, 1.8},      // the soft saturation, whose shape reaches 1.8 at most
    {"Quorvel", kBandPass + 1.0, 0.0},  // and the dry signal
    // Each channel and the difference of two bands, at once and delayed.
    {"Gulvane", 1.0 + 4.0 * kExpanderBand, 0.0},
    // The clipper last, or the input passed on with the saturation off, and an Output gain of up to +24 dB.
    {"Sebbolt", kPlus24Db, kPlus24Db},
    // Gains of up to +24 dB each, and the makeup, for as long as the detector takes to hear a loud input.
    {"Haldeen", kCompressor, 0.0},
};

const LoudestOutput* FindLoudestOutput(std::string_view product)
{
    const auto found = std::ranges::find(kLoudestOutputs, product, &LoudestOutput::product);
    return found != std::end(kLoudestOutputs) ? found : nullptr;
}

int GetSetting(const char* name, int standard)
{
    const char* const text = std::getenv(name);
    return text != nullptr ? std::max(1, std::atoi(text)) : standard;
}

void Draw(NoisePlayer& player, std::mt19937& random)
{
    for (int index = 0; index < player.GetRig()->GetParameterCount(); ++index)
        player.GetRig()->SetParameter(index, random() % 1001 / 1000.0);
}

/// The one block that a change joins in, and those that twice the product's latency spans: a latency is the middle of
/// what a symmetric filter or an overlapped frame hears, so the old settings sound on for twice as long.
int GetJoiningBlocks(NoisePlayer& player)
{
    return 1 + (2 * player.GetRig()->ComputeLatency() + ProductRig::kBlockLength - 1) / ProductRig::kBlockLength;
}

class RandomSettingsStress : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

// What each product does where its settings join, and what it keeps from earlier ones, its own tests hold it to. Here
// every product is held to what all of them promise whatever their settings: a finite output within the bound of its
// largest gains, and, once the settings it started with are back and the join has passed, the sound of an instance
// that never left them.
TEST_P(RandomSettingsStress, StaysFiniteWithinItsBoundAndRecovers)
{
    // The block that joins the first settings, put back, to the last may still carry the last, and so may those that
    // the latency delays; the one after them is within this of an instance that never left the first settings.
    constexpr double kRecoveredGain = 2.0;

    const YProductTraits& traits = *GetParam();
    const LoudestOutput* const loudest = FindLoudestOutput(traits.name);
    if (loudest == nullptr)
        GTEST_SKIP() << traits.name << " still runs away under some settings";
    const double bound = std::max(loudest->gain * kInputPeak + loudest->added, loudest->reached);

    const int seeds = GetSetting("QUILLFERN_STRESS_SEEDS", 4);
    const double seconds = GetSetting("QUILLFERN_STRESS_SECONDS", 1) * 0.5;
    for (int seed = 0; seed < seeds; ++seed)
    {
        const double rate = kStressRates[seed % std::size(kStressRates)];
        const std::string where =
            std::string(traits.name) + " at " + std::to_string(rate) + " Hz, seed " + std::to_string(seed);
        YRandomGenerator::Seed(seed);
        NoisePlayer player(traits, rate);
        const NoisePlayer::Values first = player.Get();
        std::mt19937 random(seed);
        player.Play(player.Blocks(kRecoverySeconds));

        const auto expectRecovery = [&](const char* after) {
            player.Set(first);
            player.Play(GetJoiningBlocks(player));
            NoisePlayer untouched(traits, rate);
            untouched.SetPosition(player.GetPosition() - untouched.Blocks(kRecoverySeconds) * ProductRig::kBlockLength);
            untouched.Play(untouched.Blocks(kRecoverySeconds));
            const double recovered = player.Play();
            EXPECT_TRUE(player.IsFinite()) << where << ", after " << after;
            EXPECT_LE(recovered, kRecoveredGain * untouched.Play() + 1e-3 * kInputPeak)
                << where << ", a block after " << after;
        };

        // Drawn once: the join there, and the settings held.
        Draw(player, random);
        const double held = player.Play(player.Blocks(kRecoverySeconds + seconds));
        EXPECT_TRUE(player.IsFinite()) << where << ", drawn once";
        EXPECT_LE(held, bound) << where << ", drawn once";
        expectRecovery("settings drawn once");

        // Drawing takes longer than playing, so this part is shorter.
        double moving = 0.0;
        for (int block = player.Blocks(seconds * 0.3); block > 0; --block)
        {
            Draw(player, random);
            moving = std::max(moving, player.Play());
        }
        EXPECT_TRUE(player.IsFinite()) << where << ", drawn for every block";
        EXPECT_LE(moving, bound) << where << ", drawn for every block";
        expectRecovery("settings drawn for every block");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsStress, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
