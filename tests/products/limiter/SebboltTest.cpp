#include "products/limiter/SebboltAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "products/limiter/SebboltTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<SebboltAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(Limiter, RaisesWhatLiesBelowTheKneeAndStopsAtFullScale)
{
    Rig rig;
    rig.Set("evenharmonics", 0.0);
    rig.Prepare();
    const float gain = 1.0f / (0.64f + 0.36f * 2.0f / std::acos(-1.0f));
    EXPECT_TRUE(
        SignalsMatch(rig.Process({0.5f, -0.1f, 1.0f, -2.0f})[1], Signal{0.5f * gain, -0.1f * gain, 1.0f, -1.0f}, 1e-6));

    // The even harmonics push both half waves the same way, and beyond full scale no further than at it: a loud
    // negative peak stays a negative full-scale one.
    rig.Set("evenharmonics", 2.0);
    rig.Prepare();
    const float even = 2.0f * std::pow(0.5f * gain - 0.5f, 2.0f);
    EXPECT_TRUE(SignalsMatch(rig.Process({0.5f, -0.5f, 4.0f, -4.0f, -1.5f})[0],
                             Signal{even + 0.5f * gain, even - 0.5f * gain, 1.0f, -1.0f, -1.0f}, 1e-6));
}

TEST(Limiter, StaysWithinFullScaleWhileTheEvenHarmonicsRise)
{
    Rig rig;
    rig.Set("evenharmonics", 0.0);
    rig.Set("gain", 12.0);
    rig.Prepare();
    rig.Set("evenharmonics", 5.0);
    EXPECT_LE(Peak(rig.Process(Sine(1000.0, kRate, 256, 0.9))[0]), 1.0f);
}

TEST(Limiter, AddsEachHarmonicAtItsOwnLevel)
{
    // Of the polynomial for harmonic n only its highest power, 2^(n - 1) y^n, reaches harmonic n: amount x level^n.
    constexpr double kLevel = 0.5;
    for (const int harmonic : {2, 3, 4, 5})
    {
        Rig rig;
        rig.Set("mode", 7);
        rig.Set("gain", 12.0);
        rig.Set("Harmonics", 1);
        rig.Set("H" + YString::FromInt(harmonic), 0.1);
        rig.Prepare();
        const Signal output = rig.Process(Sine(1000.0, kRate, 4800, kLevel))[0];
        EXPECT_NEAR(ToneLevel(output, 1000.0 * harmonic, kRate), 20.0 * std::log10(0.1 * std::pow(kLevel, harmonic)),
                    0.01);
        EXPECT_FALSE(rig.Parameter("threshold").flags.enabled);
    }
}

TEST(Limiter, ClipsWhatTheHarmonicsAddBeforeTheOutputGain)
{
    Rig rig;
    rig.Set("Harmonics", 1);
    rig.Set("HGain", 24.0);
    rig.Set("H5", -1.0);
    rig.Set("OutputGain", 6.0);
    rig.Prepare();
    const Signal output = rig.Process(Noise(4800, 0.2f))[0];
    EXPECT_FLOAT_EQ(Peak(output), std::pow(10.0f, 0.3f));
}

// The Output gain falls by 30 dB in the block in which the harmonics' gain rises by as much and the saturation stops: a
// ramp of the Output gain alone would play the new harmonics, clipped at full scale, at the old Output gain. The first
// block after the limiter was prepared joins from the settings that it was prepared with, as a later one does from
// those of the block before.
TEST(Limiter, JoinsAChangeOfEveryStageWithinWhatEitherSettingsGive)
{
    using Settings = std::vector<std::pair<YString, double>>;
    const Settings before{{"mode", 4}, {"HGain", -19.0}, {"OutputGain", 21.9}, {"depth", 0.5}, {"H5", -0.3}};
    const Settings after{{"mode", 7}, {"HGain", 13.7}, {"OutputGain", -8.7}, {"depth", 0.1}, {"H5", -0.3}};
    const auto prepared = [](const Settings& settings) {
        auto rig = std::make_unique<Rig>();
        rig->Set("Harmonics", 1);
        for (const auto& [identifier, value] : settings)
            rig->Set(identifier, value);
        rig->Prepare();
        return rig;
    };
    const Signal input = Noise(512, 0.35f);
    const Signal old = prepared(before)->Process(input, 512)[0];
    const Signal fresh = prepared(after)->Process(input, 512)[0];

    for (const bool first : {false, true})
    {
        SCOPED_TRACE(first ? "in the first block" : "after a block");
        const auto joining = prepared(before);
        if (!first)
            joining->Process(input, 512);
        for (const auto& [identifier, value] : after)
            joining->Set(identifier, value);
        const Signal joined = joining->Process(input, 512)[0];
        for (std::size_t i = 0; i < joined.size(); ++i)
            ASSERT_LE(std::abs(joined[i]), std::max(std::abs(old[i]), std::abs(fresh[i])) * (1.0f + 1e-6f)) << i;
        EXPECT_NEAR(joined.front(), old.front(), std::abs(fresh.front() - old.front()) / 256.0);
        EXPECT_EQ(joined.back(), fresh.back());
    }
}

/// The limiter at `settings`, prepared.
std::unique_ptr<Rig> Limiter(const std::vector<std::pair<YString, double>>& settings)
{
    auto rig = std::make_unique<Rig>();
    for (const auto& [identifier, value] : settings)
        rig->Set(identifier, value);
    rig->Prepare();
    return rig;
}

// Switches in successive short blocks each join from the chain that played into the next. A switch at a later piece of
// a host's block, as a modulator moves one, finds the join of the block's first piece under way: it goes on from the
// chain before the block into the newest, so that each sample lies between what the settings give, and the block ends
// on the newest chain's own samples.
TEST(Limiter, JoinsSwitchesInSuccessiveBlocksAndPiecesBetweenTheSettings)
{
    using Settings = std::vector<std::pair<YString, double>>;
    const std::vector<Settings> steps{
        {{"mode", 4}, {"gain", 6.0}, {"OutputGain", 0.0}},
        {{"mode", 1}, {"Harmonics", 1}, {"H3", 0.3}, {"OutputGain", -6.0}},
        {{"mode", 7}, {"HGain", 12.0}, {"depth", 0.5}},
        {{"mode", 5}, {"Harmonics", 0}, {"OutputGain", 6.0}, {"threshold", 0.3}},
        {{"mode", 2}, {"gain", 0.0}, {"evenharmonics", 2.0}},
    };
    const struct
    {
        const char* what;
        int hostBlock;
        int piece;
        int switches;      ///< one a piece, from the first piece of the first block on
        int piecesBetween; ///< from one switch to the next
    } cases[] = {
        {"three in blocks of 32", 32, 32, 3, 1},
        {"four in blocks of 32", 32, 32, 4, 1},
        {"two in pieces of a block of 512", 512, 128, 2, 2},
        {"four in pieces of blocks of 512", 512, 128, 4, 3},
    };
    constexpr int kBlocks = 8;
    for (const auto& [what, hostBlock, piece, switches, piecesBetween] : cases)
    {
        SCOPED_TRACE(what);
        const Signal input = Noise(hostBlock * kBlocks, 0.7f);
        // Each step's settings held, on top of those before.
        std::vector<Signal> held;
        Settings setting;
        for (int step = 0; step <= switches; ++step)
        {
            setting.insert(setting.end(), steps[step].begin(), steps[step].end());
            held.push_back(Limiter(setting)->Process(input, hostBlock)[0]);
        }
        const auto player = Limiter(steps[0]);
        YAudioEffectPlugin& effect = **player;
        Signal played(input.size());
        Signal right(input.size());
        int switched = 0;
        int lastSwitch = 0;
        for (int start = 0; start < std::ssize(input); start += piece)
        {
            const int number = start / piece;
            if (switched < switches && number == 1 + switched * piecesBetween)
            {
                for (const auto& [identifier, value] : steps[++switched])
                    player->Set(identifier, value);
                lastSwitch = start;
            }
            effect.TakeHostBlockPiece(piece, start % hostBlock == 0 ? hostBlock : 0);
            effect.ApplyPendingParameterChanges();
            std::array<const float*, 2> in{&input[start], &input[start]};
            std::array<float*, 2> out{&played[start], &right[start]};
            effect.Process({}, in.data(), out.data(), piece);
        }
        ASSERT_EQ(switched, switches);
        for (std::size_t i = 0; i < played.size(); ++i)
        {
            float low = held[0][i];
            float high = low;
            for (const Signal& one : held)
            {
                low = std::min(low, one[i]);
                high = std::max(high, one[i]);
            }
            ASSERT_GE(played[i], low - 1e-6f) << i;
            ASSERT_LE(played[i], high + 1e-6f) << i;
        }
        // From the end of the host's block of the last switch on, the newest settings alone.
        const int joined = (lastSwitch / hostBlock + 1) * hostBlock;
        EXPECT_TRUE(SignalsMatch(Signal(played.begin() + joined, played.end()),
                                 Signal(held.back().begin() + joined, held.back().end()), 0.0));
    }
}

TEST(Limiter, DoublesTheGainOfAnEarlyStateOnce)
{
    YXMLItem state;
    state.SetAttribute("parametergain", "6");
    Rig rig;
    rig->Load(state);
    rig->Store(state);
    rig->Load(state);
    EXPECT_EQ(rig.Parameter("gain").GetReal(), 12.0);
}
// Where the threshold ramps across a host's block beside another change, the block fades from the chain that played
// into the one that it ends on. Had each piece of the ramp been taken into that fade, a join from a low threshold and a
// low output gain to a high threshold and a high output gain would play the new gain through the low threshold first,
// louder than either setting held (1.94 against 1.39), and step the new chain at every piece.
TEST(Limiter, FadesARampingThresholdBesideNewGainsWithinEitherSetting)
{
    constexpr double kClip3 = 6.0 / 7.0;
    constexpr double kLeeway = 1.0 + 1e-6;
    TestModule module;
    NoisePlayer player(kSebboltTraits, 44100.0);
    // The input's Gain, not the harmonics' one of the same name, and the input at -12 dB, below the knee of Clip 3,
    // which lifts it by up to 13 dB at the lowest threshold.
    ASSERT_LT(player.Find("Gain"), player.Find("Harmonics"));
    player.Set({{"Gain", 0.25}, {"Mode", kClip3}, {"Threshold", 0.0}, {"Output gain", 0.0}});
    const NoisePlayer::Values from = player.Get();
    player.Play(player.Blocks(NoisePlayer::kSettleSeconds));
    player.Set({{"Threshold", 1.0}, {"Output gain", 1.0}});
    const NoisePlayer::Values to = player.Get();
    const double played = player.Play();

    EXPECT_LE(played, std::max(player.Held(from), player.Held(to)) * kLeeway);
}
} // namespace
