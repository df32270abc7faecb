#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
constexpr double kRecoverySeconds = 1.1; ///< a changed wave's join of about a second, and a block
/// What the first settings remember of the last, such as a limiter's or a detector's release, passes within this,
/// after the product has stopped playing the last alone (YAudioEffectPlugin::GetLongestUnheardStart()).
constexpr double kReleaseSeconds = 0.5;
constexpr double kComparedSeconds = 0.1;
constexpr int kNewSettingsRounds = 3;
/// What a product may play beside the untouched instance's sound: a difference in the last bits of a rounding, which
/// lies far below this, and nothing that could be heard.
constexpr double kInaudible = -100.0; ///< dB against the untouched instance's sound

/// The products whose sound does not come back to that of an instance that never left its first settings:
/// an LFO or an oscillator whose phase moved on at the rates drawn meanwhile, a generator that seeds its noise from the
/// clock, and the pitch corrector, which half a second after them still plays something else. They are held to a
/// finite output here, and to their sound by their own tests.
constexpr std::string_view kUnrepeatable[] = {"Wendrix", "Sperrow", "Pirrowen", "Brindoss", "Tassebry",
                                              "Corvash", "Kestlin", "Felzarin", "Ilderock"};

/// The LFO effects that come back all the same where the settings compared hold their sweep still, so that where the
/// LFO stands does not sound: the phaser's stages swept between one frequency and itself. What it keeps of earlier
/// settings, in its stages and its loop, still sounds.
struct StillSweep
{
    std::string_view product;
    HostSettings settings;
};

const StillSweep kStillSweeps[] = {
    {"Yelvaro", {{"Min frequency", 0.5}, {"Max frequency", 0.5}}},
};

/// The settings that hold the product's sweep still, or none.
const HostSettings* FindStillSweep(std::string_view product)
{
    const auto found = std::ranges::find(kStillSweeps, product, &StillSweep::product);
    return found != std::end(kStillSweeps) ? &found->settings : nullptr;
}

int GetSetting(const char* name, int standard)
{
    const char* const text = std::getenv(name);
    return text != nullptr ? std::max(1, std::atoi(text)) : standard;
}

/// Each parameter to one of `steps` + 1 places evenly spread over its range, its ends among them.
void Draw(NoisePlayer& player, std::mt19937& random, const HostSettings* still = nullptr, unsigned steps = 1000)
{
    for (int index = 0; index < player.GetRig()->GetParameterCount(); ++index)
        player.GetRig()->SetParameter(index, static_cast<double>(random() % (steps + 1)) / steps);
    if (still != nullptr)
        player.Set(*still);
}

/// The one block that a change joins in, and those that twice the product's latency spans: a latency is the middle of
/// what a symmetric filter or an overlapped frame hears, so the old settings sound on for twice as long.
int GetJoiningBlocks(NoisePlayer& player)
{
    return 1 + (2 * player.GetRig()->ComputeLatency() + ProductRig::kBlockLength - 1) / ProductRig::kBlockLength;
}

std::string DescribeNull(double null)
{
    return "what it plays beside the untouched instance's sound lies at " + std::to_string(null) + " dB against it";
}

class RandomSettingsStress : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

// What each product does where its settings join, and how loud its settings let it be, its own tests hold it to. Here
// every product is held to what all of them promise whatever their settings: a finite output within a loose ceiling
// that only a runaway passes, as loud as the product says that its settings make it at the most
// (YAudioEffectPlugin::GetLoudestGainDb()), and, once the settings it started with are back and what they remember of
// the last has passed, the sound of an instance that never left them, but for roundings 100 dB below it, where a
// product can come back at all; and then, with new settings for both, the same sound still from the block of the
// change on, so that nothing kept from the settings that went sounds again, in the join or after it.
TEST_P(RandomSettingsStress, StaysFiniteAndComesBackToAnInstanceThatNeverLeftItsSettings)
{
    const YProductTraits& traits = *GetParam();
    const bool repeatable = std::ranges::find(kUnrepeatable, traits.name) == std::end(kUnrepeatable);
    const HostSettings* const still = FindStillSweep(traits.name);
    const int seeds = GetSetting("QUILLFERN_STRESS_SEEDS", 4);
    const double seconds = GetSetting("QUILLFERN_STRESS_SECONDS", 1) * 0.5;
    for (int seed = 0; seed < seeds; ++seed)
    {
        const double rate = kStressRates[seed % std::size(kStressRates)];
        const std::string where =
            std::string(traits.name) + " at " + std::to_string(rate) + " Hz, seed " + std::to_string(seed);
        YRandomGenerator::Seed(seed);
        NoisePlayer player(traits, rate);
        if (still != nullptr)
            player.Set(*still);
        const NoisePlayer::Values first = player.Get();
        std::mt19937 random(seed);
        player.Play(player.Blocks(kRecoverySeconds));

        const YAudioEffectPlugin& effect = player.GetRig()->GetEffect();
        const double ceiling = NoisePlayer::kInputPeak * sound::FromDecibels(effect.GetLoudestGainDb());
        const int releaseBlocks =
            GetJoiningBlocks(player) + player.Blocks(effect.GetLongestUnheardStart() + kReleaseSeconds);
        const auto expectBounded = [&](const std::string& after) {
            EXPECT_TRUE(player.IsFinite()) << where << ", " << after;
            EXPECT_LE(player.GetLoudest(), ceiling)
                << where << ", " << after << ": the input's peak is " << NoisePlayer::kInputPeak;
        };
        const auto expectRecovery = [&](const char* after) {
            player.Set(first);
            player.Play(releaseBlocks);
            expectBounded(std::string("after ") + after);
            if (!repeatable)
                return;
            // The instance that never left its settings has played them for as long as the product starts a stage
            // unheard at the most, so that what it switches on settles on as much of the signal as in the other.
            NoisePlayer untouched(traits, rate);
            if (still != nullptr)
                untouched.Set(*still);
            const int warming = untouched.Blocks(std::max(kRecoverySeconds, effect.GetLongestUnheardStart()));
            untouched.SetPosition(player.GetPosition(), warming);
            untouched.Play(warming);
            const double back = player.NullOver(untouched, player.Blocks(kComparedSeconds));
            EXPECT_LE(back, kInaudible) << where << ", after " << after << ": " << DescribeNull(back);

            // Both then take the same new settings, a few times: what the product kept of those that went, in a stage
            // that these switch on again, must not sound.
            for (int round = 1; round <= kNewSettingsRounds; ++round)
            {
                const std::uint32_t next = random();
                std::mt19937 forPlayer(next);
                std::mt19937 forUntouched(next);
                Draw(player, forPlayer, still);
                Draw(untouched, forUntouched, still);
                // Both leave the same settings for the same ones, so they join alike.
                const double onwards =
                    player.NullOver(untouched, GetJoiningBlocks(player) + player.Blocks(kComparedSeconds));
                EXPECT_LE(onwards, kInaudible) << where << ", after " << after << " and new settings for both, round "
                                               << round << ": " << DescribeNull(onwards);
            }
        };

        // Drawn once: the join there, and the settings held.
        Draw(player, random);
        player.Play(player.Blocks(kRecoverySeconds + seconds));
        expectBounded("drawn once");
        expectRecovery("settings drawn once");

        // Drawing takes longer than playing, so this part is shorter.
        for (int block = player.Blocks(seconds * 0.3); block > 0; --block)
        {
            Draw(player, random);
            player.Play();
        }
        expectBounded("drawn for every block");
        expectRecovery("settings drawn for every block");

        // Every parameter at one end or the other, where resonances, feedback and gains are at their loudest together.
        Draw(player, random, nullptr, 1);
        player.Play(player.Blocks(kRecoverySeconds + seconds));
        expectBounded("at the ends");
        expectRecovery("settings at the ends");
    }
}

// A product made with each of its parameters at one end of its range or the other, where resonances, feedback and gains
// stand at their loudest together, plays within the ceiling that it states from its first block on, before anything
// it hears has settled: the stress above draws such settings only once the product has played others.
class LoudestAtTheEnds : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

TEST_P(LoudestAtTheEnds, PlayWithinTheLoudestThatTheProductStates)
{
    constexpr unsigned kDraws = 32;
    constexpr double kSeconds = 1.0;
    const YProductTraits& traits = *GetParam();
    // The first draw puts every parameter at the top of its range.
    for (unsigned draw = 0; draw <= kDraws; ++draw)
    {
        NoisePlayer player(traits);
        std::mt19937 random(draw);
        for (int index = 0; index < player.GetRig()->GetParameterCount(); ++index)
            player.GetRig()->SetParameter(index, draw == 0 ? 1.0 : static_cast<double>(random() % 2));
        player.Play(player.Blocks(kSeconds));
        const double ceilingDb = player.GetRig()->GetEffect().GetLoudestGainDb();
        EXPECT_TRUE(player.IsFinite()) << "draw " << draw;
        EXPECT_LE(player.GetLoudest(), NoisePlayer::kInputPeak * sound::FromDecibels(ceilingDb))
            << "draw " << draw << ": " << sound::ToDecibels(player.GetLoudest() / NoisePlayer::kInputPeak)
            << " dB above the input's peak against +" << ceilingDb;
    }
}

// The compressor, made so, plays the makeup of its lowest threshold at its highest ratio, +76 dB, beside +24 dB of each
// gain until a slow attack has caught up: draw 30 (threshold -80 dB, ratio 20:1, "Maximize to 0dB" on, attack 1 s)
// plays +123.95 dB above the input's peak, within the +128 dB that it states, which its drawn curve's largest lift
// sets.
INSTANTIATE_TEST_SUITE_P(EveryProduct, LoudestAtTheEnds, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsStress, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
