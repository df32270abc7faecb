// A host that moves a switch, a choice or a count in the same block as a setting that glides, as a reset to defaults
// or a preset sent parameter by parameter does, hears each sample between what the two settings give: a product takes
// every change of that block at once, or fades from its whole old chain into the new one over the host's block, and
// from there on plays as the new settings do.

#include "EveryHosting.h"
#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/effect/YChainJoin.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/effect/YEffectTwin.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"
#include "support/NewEachStart.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/core/SteppingSeedClock.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/NoisePlayer.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <random>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace
{
constexpr int kSeeds = 3;
constexpr double kPlayedSeconds = 0.3;
/// The block of the change and the one after it, at least.
constexpr int kComparedBlocks = 2;
/// The samples after the change that are compared at least, in as many blocks as they take.
constexpr int kComparedFrames = 1024;

NoisePlayer::Values DrawValues(int count, unsigned seed)
{
    std::mt19937 random(seed);
    NoisePlayer::Values values;
    for (int index = 0; index < count; ++index)
        values.push_back(random() % 1001 / 1000.0);
    return values;
}

NoisePlayer::Values GetDefaults(NoisePlayer& player)
{
    NoisePlayer::Values values;
    for (int id = 0; id < player.GetRig()->GetNumberOfVisibleParameters(); ++id)
        values.push_back(static_cast<float>(player.GetRig()->GetParameterDefaultValue(id)));
    return values;
}

/// Where a sample lies beyond the two settings' samples, by more than the rounding of a fade between them.
double Excess(float played, float before, float after)
{
    const double tolerance = 1e-6 * std::max({1.0f, std::abs(before), std::abs(after)});
    return std::max({0.0, played - std::max(before, after) - tolerance, std::min(before, after) - played - tolerance});
}

/// Where a sample differs from the new settings' sample, by more than the rounding of a fade into it.
double Departure(float played, float after)
{
    const double tolerance = 1e-6 * std::max(1.0f, std::abs(after));
    return std::max(0.0, std::abs(static_cast<double>(played) - after) - tolerance);
}

class SteppedJoins : public testing::TestWithParam<const YProductTraits*>
{
protected:
    /// Every instance that draws a sound of its own reads another time, so that two of them draw alike only where
    /// OneSound has them.
    SteppingSeedClock seedClock_;
    TestModule module_;
};

/// Where the product's own sound differs from instance to instance, as a noise does, the instance, never played, whose
/// running state every player copies once it has started: all of them then draw the one sound, and differ by their
/// settings alone, so that a change is compared sample by sample in every product.
class OneSound
{
public:
    OneSound(const YProductTraits& traits, double rate)
    {
        if (PlaysSomethingNewEachStart(traits.name))
            seed_ = std::make_unique<ProductRig>(traits, rate);
    }

    /// Has `player`, which has not played yet, draw the sound that the seed drew.
    void Draw(NoisePlayer& player) const
    {
        if (seed_ != nullptr)
            player.GetRig()->GetEffect().CopyRunningState((*seed_)->GetEffect());
    }

private:
    std::unique_ptr<ProductRig> seed_;
};

/// Whether two players gave the same last block, as instances that hear the same at the same settings do.
bool PlayedAlike(const NoisePlayer& one, const NoisePlayer& other)
{
    return std::ranges::equal(one.GetOutput(0), other.GetOutput(0)) &&
           std::ranges::equal(one.GetOutput(1), other.GetOutput(1));
}

/// What a change of every parameter in one block played beside two instances that held either setting.
struct RandomChange
{
    double excess = 0.0; ///< the most a sample lay beyond both settings' samples
    int at = -1;         ///< where, in samples from the change
    /// The most a sample differed from the new settings' once the join had ended with the host's block of the change.
    double departure = 0.0;
    int departedAt = -1;
    /// Whether the three instances played alike before the change, and so the change was compared.
    bool repeatable = true;
    /// For how many samples from the change the effect had its twin play the old settings alone.
    int wait = 0;
    /// Whether the player heard a step in it, and so joined it, or glided it as any block does.
    bool heard = true;
    /// Where its join ends, and how far the player had played, in samples from the change.
    int joined = 0;
    int playedFrames = 0;
};

/// Takes in what a change played over a block of one channel, `first` samples from the change: each sample against
/// what the `settings` played there, the new ones first, and against those alone from the `joined` sample on.
void Compare(RandomChange& change, int first, int joined, std::span<const float> played,
             std::span<const std::span<const float>> settings)
{
    for (std::size_t i = 0; i < played.size(); ++i)
    {
        const int at = first + static_cast<int>(i);
        const auto [low, high] =
            std::ranges::minmax(settings | std::views::transform([i](std::span<const float> one) { return one[i]; }));
        const double beyond = Excess(played[i], low, high);
        if (beyond > change.excess)
        {
            change.excess = beyond;
            change.at = at;
        }
        const double departure = at < joined ? 0.0 : Departure(played[i], settings.front()[i]);
        if (departure > change.departure)
        {
            change.departure = departure;
            change.departedAt = at;
        }
    }
}

/// Has the effect take every setting made so far at once, and what it would join by itself, as the new settings of a
/// twin's fade do, one that starts `besideEarlierFades` where an earlier one still runs; where no stepped setting that
/// moved is heard, leaves them to the next block, which glides them as any block does, unless they are `heard`
/// elsewhere, as by a twin whose older settings still sound. Returns whether it took them.
bool TakeAtOnce(NoisePlayer& player, bool besideEarlierFades = false, bool heard = false)
{
    if (!heard && !player.GetRig()->HearsSteppedChange())
        return false;
    YAudioEffectPlugin& effect = player.GetRig()->GetEffect();
    effect.ApplyPendingParameterChanges();
    effect.TakeJoinsAtOnce(besideEarlierFades);
    effect.CommitParameterValues();
    player.GetRig()->RestartInterpolation();
    player.GetRig()->TakeSteppedChange();
    return true;
}

/// The same as an effect whose twin fades from the old settings into it takes them: returns for how many samples it
/// has the twin play the old ones alone first (YAudioEffectPlugin::StartAnewUnheard()).
int TakeAtOnceJoined(NoisePlayer& player, bool besideEarlierFades = false, bool heard = false)
{
    return TakeAtOnce(player, besideEarlierFades, heard) ? player.GetRig()->GetEffect().StartAnewUnheard() : 0;
}

/// The samples over which a twin joins a change made before a host's block of `blockLength` at `rate`, after waiting
/// `wait` samples for the effect to settle, or over which an effect's own chains join it, at most: over
/// `shortestSeconds` at least where the effect asks for as long (YAudioEffectPlugin::GetShortestJoinSeconds()).
int JoinLength(double rate, int blockLength, int wait = 0, double shortestSeconds = 0.0)
{
    const double shortest = wait > 0 ? YEffectTwin::kShortestHeldJoinSeconds : YEffectTwin::kShortestJoinSeconds;
    const double seconds = std::max(shortest, shortestSeconds);
    return wait + std::max(blockLength, static_cast<int>(std::lround(seconds * rate)));
}

/// Where `player`, `before` and `after`, which have heard the same at the same settings, meet a change that `set`
/// makes: the player as a host's change of one block, and `after` at once, as the new chain of a join does. Once the
/// join has ended, the change plays as that one. A new shape is taken at once with the rest, and the twin keeps the
/// old one. Plays `blocks` blocks where above 0, or else those that the join takes and more. A change made while the
/// join of an `earlier` one goes on is compared where that one was, and with `before` each instance of
/// `alsoBefore` that holds settings between: each sample lies between what any of them give. Those `alongside` take
/// the change at once too, and are not compared.
template <typename Set>
RandomChange PlayChange(NoisePlayer& player, NoisePlayer& before, NoisePlayer& after, Set set, int blocks = 0,
                        const RandomChange* earlier = nullptr, std::initializer_list<NoisePlayer*> alsoBefore = {},
                        std::initializer_list<NoisePlayer*> alongside = {})
{
    RandomChange change;
    // Instances that drew sounds of their own apart (OneSound) cannot be compared sample by sample.
    change.repeatable =
        earlier != nullptr ? earlier->repeatable : PlayedAlike(player, before) && PlayedAlike(before, after);
    std::vector<NoisePlayer*> held{&before};
    held.insert(held.end(), alsoBefore);
    set(player);
    change.heard = player.GetRig()->HearsSteppedChange();
    set(after);
    const int wait = TakeAtOnceJoined(after, earlier != nullptr, change.heard);
    change.wait = wait;
    for (NoisePlayer* const instance : alongside)
    {
        set(*instance);
        TakeAtOnceJoined(*instance, earlier != nullptr, change.heard);
    }

    // A join ends with the host's block of the change or, where that is short, with the twin's shortest join or what
    // the effect asks for once it has taken the change, after what the effect started anew has settled, and the
    // blocks after it show where it ended. An earlier join that still goes on ends where it would have: one that
    // waited for what the effect started anew fades for longer than the newer one, which had nothing left to wait for.
    const int blockLength = player.GetBlockLength();
    int joined = 0;
    for (int block = 0; block < blocks || joined == 0; ++block)
    {
        player.Play();
        if (joined == 0)
        {
            joined = JoinLength(player.GetRig()->GetHostSampleRate(), blockLength, wait,
                                player.GetRig()->GetEffect().GetShortestJoinSeconds());
            if (earlier != nullptr)
                joined = std::max(joined, earlier->joined - earlier->playedFrames);
            if (blocks < 1)
                blocks = std::max(kComparedBlocks, (std::max(kComparedFrames, joined) / blockLength) + 1);
        }
        after.Play();
        for (NoisePlayer* const instance : held)
            instance->Play();
        for (NoisePlayer* const instance : alongside)
            instance->Play();
        for (int channel = 0; channel < 2 && change.repeatable; ++channel)
        {
            std::vector<std::span<const float>> settings{after.GetOutput(channel)};
            for (NoisePlayer* const instance : held)
                settings.push_back(instance->GetOutput(channel));
            Compare(change, block * blockLength, joined, player.GetOutput(channel), settings);
        }
        change.playedFrames += blockLength;
    }
    change.joined = joined;
    return change;
}

/// Loads a custom sample into each signal generator of the effect, at full depth, as its editor does: no host value
/// carries it. Returns how many it loaded into.
int LoadCustomSamples(YAudioEffectPlugin& effect)
{
    int count = 0;
    for (const YSpecialParameterDescription& record : effect.GetDescription().specialParameters)
    {
        YSignalGenerator* const* const generator = std::get_if<YSignalGenerator*>(&record.object);
        if (generator == nullptr)
            continue;
        const YLockGuard guard((*generator)->GetLock());
        // A sawtooth with a corner, which no basic shape is.
        for (int index = 0; index < kWaveLength; ++index)
            (*generator)->customSample[index] = static_cast<float>(std::pow(2.0 * index / kWaveLength - 1.0, 3.0));
        (*generator)->hasCustomSample = true;
        (*generator)->customSampleDepth = 1.0;
        (*generator)->RecalculateTable();
        ++count;
    }
    return count;
}

/// A host's rate and the length of its blocks.
struct HostFormat
{
    double rate = ProductRig::kSampleRate;
    int blockLength = NoisePlayer::kBlockLength;
};

RandomChange PlayRandomChange(const YProductTraits& traits, int seed, const HostFormat& format, bool toDefaults,
                              bool customSamples = false)
{
    // Three instances that hear the same: one keeps the old settings, one takes the new ones at once.
    const OneSound oneSound(traits, format.rate);
    NoisePlayer player(traits, format.rate, format.blockLength);
    NoisePlayer before(traits, format.rate, format.blockLength);
    NoisePlayer after(traits, format.rate, format.blockLength);
    const int count = player.GetRig()->GetNumberOfVisibleParameters();
    const NoisePlayer::Values from = DrawValues(count, 2 * seed + 1);
    const NoisePlayer::Values to = toDefaults ? GetDefaults(player) : DrawValues(count, 2 * seed + 2);
    for (NoisePlayer* instance : {&player, &before, &after})
    {
        oneSound.Draw(*instance);
        if (customSamples)
            LoadCustomSamples(instance->GetRig()->GetEffect());
        instance->Set(from);
        instance->Play(instance->Blocks(kPlayedSeconds));
    }
    return PlayChange(player, before, after, [&to](NoisePlayer& instance) { instance.Set(to); });
}

TEST_P(SteppedJoins, PlayEachSampleOfARandomSettingsChangeBetweenWhatTheTwoSettingsGive)
{
    // A twin joins over the whole of the host's block, here also of 4,096 frames, where the utility's own chains join
    // over no more than its first 1,024.
    // Over blocks of 32 frames a twin joins over several of them.
    constexpr HostFormat kFormats[] = {
        {.blockLength = 512}, {.blockLength = 256}, {.blockLength = 4096}, {48000.0, 32}};
    const YProductTraits& traits = *GetParam();
    for (const HostFormat& format : kFormats)
    {
        for (int seed = 0; seed < kSeeds; ++seed)
        {
            const bool toDefaults = seed % 2 == 0;
            const RandomChange change = PlayRandomChange(traits, seed, format, toDefaults);
            const std::string where = std::string(traits.name) + ", seed " + std::to_string(seed) +
                                      (toDefaults ? " to defaults" : " to new") + " in blocks of " +
                                      std::to_string(format.blockLength) + " at " + std::to_string(format.rate) + " Hz";
            EXPECT_TRUE(change.repeatable) << where;
            EXPECT_EQ(change.excess, 0.0)
                << where << ": beyond both settings by " << change.excess << " at sample " << change.at;
            EXPECT_EQ(change.departure, 0.0) << where << ": after the join, off the new settings by "
                                             << change.departure << " at sample " << change.departedAt;
        }
    }
}

// An effect that joins its own chains holds each sample between the two settings also where neither is the defaults,
// which switch most stages off and so leave only a few of them to fade between: from random settings to others, both
// chains may delay, by other lengths. The old chain's stages after the delay, hearing the line stretched to the new
// length, lay beyond both settings, by as much as 18 where the maths panel mixes in an exponential.
TEST_P(SteppedJoins, PlayEachSampleOfAChangeBetweenTwoRandomSettingsOfItsOwnChainsBetweenThem)
{
    const YProductTraits& traits = *GetParam();
    {
        ProductRig rig(traits);
        if (!rig->GetEffect().JoinsChains())
            GTEST_SKIP() << "no chains of its own to join";
    }
    constexpr HostFormat kFormats[] = {{48000.0, 32}, {48000.0, 256}, {48000.0, 4096}};
    for (const HostFormat& format : kFormats)
    {
        // Seed 27 gives the delay another length, as a switch after it changes and a level before it moves. Seeds 18,
        // 26, 34 and 38 give the DC blocker fewer stages, which the instance that takes the new settings at once hears
        // from their first sample.
        for (const int seed : {0, 1, 2, 27, 18, 26, 34, 38})
        {
            const RandomChange change = PlayRandomChange(traits, seed, format, false);
            const std::string where = std::string(traits.name) + ", seed " + std::to_string(seed) + " in blocks of " +
                                      std::to_string(format.blockLength);
            EXPECT_TRUE(change.repeatable) << where;
            EXPECT_EQ(change.excess, 0.0)
                << where << ": beyond both settings by " << change.excess << " at sample " << change.at;
            EXPECT_EQ(change.departure, 0.0) << where << ": after the join, off the new settings by "
                                             << change.departure << " at sample " << change.departedAt;
        }
    }
}

/// The utility's two halves, split at its delay: `values` with the stages after the delay off, and with the delay on,
/// or with the stages before the delay at their defaults, which pass the input on unchanged.
NoisePlayer::Values SplitAtDelay(NoisePlayer& player, NoisePlayer::Values values, bool beforeDelay)
{
    constexpr std::string_view kPanelsFromDelay[] = {"Delay - Delay", "RMS - RMS",     "Envelope - Envelope",
                                                     "Math - Math",   "Coder - Coder", "Expression - Expression"};
    for (int id = 0; id < static_cast<int>(values.size()); ++id)
    {
        const std::string name = player.GetRig()->GetParameterID(id).ToUtf8();
        const bool before = name.starts_with("Basic - ") || name.starts_with("DC blocker - ");
        double& value = values[static_cast<std::size_t>(id)];
        if (beforeDelay && std::ranges::find(kPanelsFromDelay, name) != std::ranges::end(kPanelsFromDelay))
            value = 0.0;
        else if (!beforeDelay && before)
            value = player.GetRig()->GetParameterDefaultValue(id);
    }
    return values;
}

/// The switches and choices of the utility's stages after its delay.
constexpr std::string_view kSwitchesAfterDelay[] = {"RMS - RMS",   "Envelope - Envelope",     "Math - Math",
                                                    "Math - Base", "Expression - Expression", "Coder - Coder",
                                                    "Coder - Mode"};

// Where both settings delay, and the stages after the delay stay switched as they were, the utility fades its stages
// before the delay from the old into the new over the join, into the line, and the faded samples leave it as late as
// the delay, after the join, into the new chain's stages after the delay. Those that remember their past (RMS,
// envelope, a formula) or bend the signal (maths) carry that glide beyond what either setting makes of the signal: at
// seed 5, by 0.06 beyond both and 0.47 off the new setting taken at once. The change plays as the utility's two halves
// in turn would: the stages before the delay faded from the old settings into the new over the join, and those from
// the delay on at the new settings. (Where those stages are switched otherwise too, the new chain's lines take up what
// its own stages before them make of the recent input, and the change lies between the two settings, taken at once.)
TEST(UtilityJoins, PlayAFadeIntoTheDelayAsTheNewChainPlaysItOnceItLeavesTheLine)
{
    TestModule module;
    const YProductTraits& traits = FindProduct("Orvanel");
    // The longest that the utility's own chains join over; the longest delay, 10,000 samples and 10 ms, is shorter
    // than the samples compared.
    constexpr int kUtilityJoinLength = 1024;
    constexpr double kComparedSeconds = 0.3;
    for (const int blockLength : {32, 256, 4096})
    {
        for (const int seed : {5, 15, 19, 22})
        {
            // The change, the old settings held, and the two halves: the stages before the delay at either setting,
            // and those from the delay on, which hear the fade from the one into the other.
            NoisePlayer player(traits, 48000.0, blockLength);
            NoisePlayer before(traits, 48000.0, blockLength);
            NoisePlayer oldFirst(traits, 48000.0, blockLength);
            NoisePlayer newFirst(traits, 48000.0, blockLength);
            NoisePlayer second(traits, 48000.0, blockLength);
            const int count = player.GetRig()->GetNumberOfVisibleParameters();
            int delay = 0;
            while (player.GetRig()->GetParameterID(delay).ToUtf8() != "Delay - Delay")
                ++delay;
            NoisePlayer::Values from = DrawValues(count, 2 * seed + 1);
            NoisePlayer::Values to = DrawValues(count, 2 * seed + 2);
            from[static_cast<std::size_t>(delay)] = to[static_cast<std::size_t>(delay)] = 1.0;
            for (int id = 0; id < count; ++id)
            {
                if (std::ranges::find(kSwitchesAfterDelay, player.GetRig()->GetParameterID(id).ToUtf8()) !=
                    std::ranges::end(kSwitchesAfterDelay))
                    to[static_cast<std::size_t>(id)] = from[static_cast<std::size_t>(id)];
            }
            player.Set(from);
            before.Set(from);
            oldFirst.Set(SplitAtDelay(oldFirst, from, true));
            newFirst.Set(SplitAtDelay(newFirst, from, true));
            second.Set(SplitAtDelay(second, from, false));

            YChainJoin fade;
            std::array<std::vector<float>, 2> faded{std::vector<float>(blockLength), std::vector<float>(blockLength)};
            std::array<std::vector<float>, 2> played{std::vector<float>(blockLength), std::vector<float>(blockLength)};
            const auto playHalves = [&] {
                oldFirst.Play();
                newFirst.Play();
                const std::array<const float*, 2> old{oldFirst.GetOutput(0).data(), oldFirst.GetOutput(1).data()};
                for (int channel = 0; channel < 2; ++channel)
                    std::ranges::copy(newFirst.GetOutput(channel), faded[channel].begin());
                const YChannelTable into{faded[0].data(), faded[1].data()};
                fade.Fade(2, old.data(), into.data(), blockLength);
                const std::array<const float*, kChannelSlotCount> inputs{faded[0].data(), faded[1].data()};
                const YChannelTable outputs{played[0].data(), played[1].data()};
                second.GetRig()->ProcessAudio(inputs.data(), outputs.data(), blockLength);
            };
            for (int block = 0; block < player.Blocks(kPlayedSeconds); ++block)
            {
                player.Play();
                before.Play();
                playHalves();
            }

            player.Set(to);
            newFirst.Set(SplitAtDelay(newFirst, to, true));
            TakeAtOnce(newFirst);
            second.Set(SplitAtDelay(second, to, false));
            TakeAtOnce(second);
            const int joined = std::min(blockLength, kUtilityJoinLength);
            fade.Start(joined);
            RandomChange change;
            for (int block = 0; block < player.Blocks(kComparedSeconds); ++block)
            {
                player.Play();
                before.Play();
                playHalves();
                for (int channel = 0; channel < 2; ++channel)
                {
                    const std::array<std::span<const float>, 2> settings{played[channel], before.GetOutput(channel)};
                    Compare(change, block * blockLength, joined, player.GetOutput(channel), settings);
                }
            }
            const std::string where = "seed " + std::to_string(seed) + " in blocks of " + std::to_string(blockLength);
            EXPECT_EQ(change.excess, 0.0)
                << where << ": beyond both settings by " << change.excess << " at sample " << change.at;
            EXPECT_EQ(change.departure, 0.0) << where << ": after the join, off the new chain by " << change.departure
                                             << " at sample " << change.departedAt;
        }
    }
}

/// Whether the parameter is the effect's own, which its twin's instances hold, rather than a modulator's, a
/// multiparameter's or a MIDI controller's.
bool IsEffects(NoisePlayer& player, int id)
{
    const std::string name = player.GetRig()->GetParameterID(id).ToUtf8();
    return !name.starts_with("LFO ") && !name.starts_with("MultiParameter") && !name.starts_with("MIDI ");
}

/// `values` with each stepped parameter drawn anew, or each of those that `drawn` names.
NoisePlayer::Values DrawStepped(NoisePlayer& player, NoisePlayer::Values values, unsigned seed,
                                bool (*drawn)(NoisePlayer&, int) = nullptr)
{
    const NoisePlayer::Values draw = DrawValues(static_cast<int>(values.size()), seed);
    for (int id = 0; id < static_cast<int>(values.size()); ++id)
    {
        const YParameterAddress address = player.GetRig()->FindParameter(id);
        if (address.adapter->IsStepped(address.index) && (drawn == nullptr || drawn(player, id)))
            values[static_cast<std::size_t>(id)] = draw[static_cast<std::size_t>(id)];
    }
    return values;
}

// Where the host's blocks are shorter than a twin's join, a switch, a choice or a count can move again while the join
// of the change before still goes on: the sound of the settings between, from the effect's running state, fades into
// the newest while the oldest go on fading into it, so that each sample lies between what the three settings give;
// once the join has ended, the newest play alone. A twin that started afresh from the effect's sound there dropped
// the oldest settings at once, up to 0.055 beyond all three.
TEST_P(SteppedJoins, PlayEachSampleOfAJoinTakenUpByANewerSwitchBetweenTheSettings)
{
    struct TakeUp
    {
        HostFormat format;
        int blocksBetween; ///< from the change to the newer one, within the join
    };
    constexpr TakeUp kTakeUps[] = {{{48000.0, 32}, 3}, {{48000.0, 32}, 10}, {{ProductRig::kSampleRate, 256}, 1}};
    const YProductTraits& traits = *GetParam();
    {
        ProductRig rig(traits);
        if (!rig->GetEffect().CopiesRunningState())
            GTEST_SKIP() << "no twin";
    }
    for (const TakeUp& takeUp : kTakeUps)
    {
        const HostFormat& format = takeUp.format;
        for (int seed = 0; seed < kSeeds; ++seed)
        {
            // The player, and instances that hold the oldest settings, those between and the newest.
            const OneSound oneSound(traits, format.rate);
            std::array<std::unique_ptr<NoisePlayer>, 4> instances;
            for (std::unique_ptr<NoisePlayer>& instance : instances)
            {
                instance = std::make_unique<NoisePlayer>(traits, format.rate, format.blockLength);
                oneSound.Draw(*instance);
            }
            auto& [player, oldest, between, newest] = instances;
            const int count = player->GetRig()->GetNumberOfVisibleParameters();
            const NoisePlayer::Values from = DrawValues(count, 2 * seed + 1);
            const NoisePlayer::Values to = DrawValues(count, 2 * seed + 2);
            const NoisePlayer::Values newer = DrawStepped(*player, to, 2 * seed + 101);
            for (const std::unique_ptr<NoisePlayer>& instance : instances)
            {
                instance->Set(from);
                instance->Play(instance->Blocks(kPlayedSeconds));
            }
            const auto setTo = [](const NoisePlayer::Values& values) {
                return [&values](NoisePlayer& instance) { instance.Set(values); };
            };
            const RandomChange first =
                PlayChange(*player, *oldest, *between, setTo(to), takeUp.blocksBetween, nullptr, {}, {newest.get()});
            const RandomChange taken = PlayChange(*player, *oldest, *newest, setTo(newer), 0, &first, {between.get()});
            const std::string where = std::string(traits.name) + ", seed " + std::to_string(seed) + " in blocks of " +
                                      std::to_string(format.blockLength) + " at " + std::to_string(format.rate) +
                                      " Hz, again after " + std::to_string(takeUp.blocksBetween);
            EXPECT_TRUE(first.repeatable) << where;
            EXPECT_EQ(first.excess, 0.0) << where << ": before the newer change, beyond both settings by "
                                         << first.excess << " at sample " << first.at;
            EXPECT_EQ(taken.excess, 0.0) << where << ": beyond the three settings by " << taken.excess << " at sample "
                                         << taken.at << " from the newer change";
            EXPECT_EQ(taken.departure, 0.0) << where << ": after the join, off the newest settings by "
                                            << taken.departure << " at sample " << taken.departedAt;
        }
    }
}

/// How far the steps of a player go beyond what its fades allow, where it fades between the sounds of instances that
/// it is compared with, at most two fades at a time and the older into the newer: a sample steps no more than those
/// sounds step there, and each fade over a join of `joined` samples or more moves it by no more than 1 / `joined` of
/// how far apart they lay at the sample before.
struct FadeSteps
{
    double overstep = 0.0;
    int at = -1; ///< in samples from the first block taken
    /// The samples before, on each channel: the player's, then each instance's.
    std::array<std::vector<float>, 2> last;

    /// After a block that all have played, `block` blocks from the first taken.
    void Take(const NoisePlayer& player, std::span<NoisePlayer* const> instances, int block, int joined)
    {
        const int length = player.GetBlockLength();
        const auto sources = static_cast<std::size_t>(instances.size() + 1);
        for (int channel = 0; channel < 2; ++channel)
        {
            std::vector<float>& before = last[static_cast<std::size_t>(channel)];
            const auto sample = [&](std::size_t source, int i) {
                return (source == 0 ? player : *instances[source - 1]).GetOutput(channel)[i];
            };
            for (int i = 0; i < length; ++i)
            {
                if (before.size() == sources)
                {
                    double own = 0.0;
                    float low = before[1];
                    float high = low;
                    for (std::size_t source = 1; source < sources; ++source)
                    {
                        own = std::max(own, std::abs(static_cast<double>(sample(source, i)) - before[source]));
                        low = std::min(low, before[source]);
                        high = std::max(high, before[source]);
                    }
                    const double bound = own + 2.0 * (static_cast<double>(high) - low) / joined;
                    const double step = std::abs(static_cast<double>(sample(0, i)) - before[0]);
                    const double beyond = step - bound - 1e-6 * std::max(1.0f, std::abs(sample(0, i)));
                    if (beyond > overstep)
                    {
                        overstep = beyond;
                        at = block * length + i;
                    }
                }
                before.resize(sources);
                for (std::size_t source = 0; source < sources; ++source)
                    before[source] = sample(source, i);
            }
        }
    }
};

/// Sets each parameter whose value differs between `from` and `to` to the latter, as a host that automates only those
/// does. A write that moves nothing may still be heard: one to a setting of a signal generator has the effect join
/// its wave to the wave anew.
void SetMoved(NoisePlayer& player, const NoisePlayer::Values& from, const NoisePlayer::Values& to)
{
    for (int id = 0; id < static_cast<int>(to.size()); ++id)
    {
        if (from[static_cast<std::size_t>(id)] != to[static_cast<std::size_t>(id)])
            player.GetRig()->SetParameter(id, to[static_cast<std::size_t>(id)]);
    }
}

/// Whether the product's effect is an oscillator or two whose shape a host may move, which it joins by itself over
/// longer than a block where nothing is taken at once.
bool JoinsShapes(NoisePlayer& player)
{
    YAudioEffectPlugin& effect = player.GetRig()->GetEffect();
    return dynamic_cast<TassebryAudioEffectPlugin*>(&effect) != nullptr ||
           dynamic_cast<BrindossAudioEffectPlugin*>(&effect) != nullptr;
}

/// Whether a switch that finds both instances of the twin fading may move the parameter: one of the effect's own, which
/// the twin holds back, but not one that changes a shape of an effect that joins shapes by itself over longer than a
/// join, since the instance that plays the settings before takes that join up as the effect plays it
/// (YAudioEffectPlugin::FollowJoinsOf()), which no instance held at those settings does.
bool WaitsForTheTwin(NoisePlayer& player, int id)
{
    const std::string name = player.GetRig()->GetParameterID(id).ToUtf8();
    return IsEffects(player, id) && !(JoinsShapes(player) && name.find("shape") != std::string::npos);
}

/// Whether `id` waits for the twin, and is joined over the twin's shortest join where the host's block is shorter:
/// not the song's cycle of an LFO, which asks for a longer one (YAudioEffectPlugin::GetShortestJoinSeconds()).
bool WaitsForTheShortestJoin(NoisePlayer& player, int id)
{
    return WaitsForTheTwin(player, id) && !player.GetRig()->GetParameterID(id).ToUtf8().starts_with("Synchronization");
}

/// Whether one of the effect's own stepped settings that may wait for the twin, or those of them that `waits` names,
/// moves to another step from `from` to `to`; not where `to` is empty.
bool StepsBetween(NoisePlayer& player, const NoisePlayer::Values& from, const NoisePlayer::Values& to,
                  bool (*waits)(NoisePlayer&, int) = WaitsForTheTwin)
{
    for (int id = 0; id < static_cast<int>(to.size()); ++id)
    {
        const YParameterAddress address = player.GetRig()->FindParameter(id);
        const auto at = static_cast<std::size_t>(id);
        if (address.adapter->IsStepped(address.index) && waits(player, id) &&
            player.GetRig()->GetParameterValueNameFrom01(id, from[at]) !=
                player.GetRig()->GetParameterValueNameFrom01(id, to[at]))
        {
            return true;
        }
    }
    return false;
}

/// Plays switches in successive short blocks (PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettings) for
/// each of `seeds`, whose later settings are drawn `stride` apart until one of the effect's own steps moves.
void PlaySwitchesInSuccessiveShortBlocks(const YProductTraits& traits, std::span<const int> seeds, unsigned stride)
{
    struct Run
    {
        HostFormat format;
        int switches;          ///< one a block, from the first block of the comparison
        bool endsBack = false; ///< the last switch moves back to the settings that the second made
    };
    constexpr Run kRuns[] = {
        {{48000.0, 32}, 3}, {{48000.0, 32}, 4}, {{96000.0, 32}, 3}, {{96000.0, 32}, 4}, {{48000.0, 32}, 4, true}};
    constexpr int kMostSwitches = 4;
    for (const Run& run : kRuns)
    {
        const HostFormat& format = run.format;
        const int blockLength = format.blockLength;
        const int joined = JoinLength(format.rate, blockLength);
        for (const int seed : seeds)
        {
            // The player, and instances that hold the settings of the start, of the first switch and of the second,
            // the newest settings from the block in which the player's effect is told of them, and those told before
            // the newest, which the player may go on playing while the newest settle (`between`).
            const OneSound oneSound(traits, format.rate);
            std::array<std::unique_ptr<NoisePlayer>, 6> instances;
            for (std::unique_ptr<NoisePlayer>& instance : instances)
            {
                instance = std::make_unique<NoisePlayer>(traits, format.rate, format.blockLength);
                oneSound.Draw(*instance);
            }
            auto& [player, oldest, first, second, between, newest] = instances;
            const int count = player->GetRig()->GetNumberOfVisibleParameters();
            const auto drawn = static_cast<unsigned>(2 * seed);
            // Each switch moves one of the effect's own stepped settings at least, or the join would start later.
            std::array<NoisePlayer::Values, kMostSwitches + 1> settings{DrawValues(count, drawn + 1)};
            for (int next = 1; next <= kMostSwitches; ++next)
            {
                for (unsigned draw = drawn + 100 * next;
                     !StepsBetween(*player, settings[next - 1], settings[next], WaitsForTheShortestJoin);
                     draw += stride)
                {
                    settings[next] = DrawStepped(*player, settings[next - 1], draw, WaitsForTheShortestJoin);
                }
            }
            if (run.endsBack)
                settings[run.switches] = settings[2];
            for (const std::unique_ptr<NoisePlayer>& instance : instances)
            {
                instance->Set(settings[0]);
                instance->Play(instance->Blocks(kPlayedSeconds));
            }
            const auto setTo = [](const NoisePlayer::Values& values) {
                return [&values](NoisePlayer& instance) { instance.Set(values); };
            };
            const std::array<NoisePlayer*, 5> held{oldest.get(), first.get(), second.get(), between.get(),
                                                   newest.get()};
            FadeSteps steps;
            const std::string where = std::string(traits.name) + ", seed " + std::to_string(seed) + ", " +
                                      std::to_string(run.switches) + " switches" + (run.endsBack ? ", back" : "") +
                                      " in blocks of " + std::to_string(blockLength) + " at " +
                                      std::to_string(format.rate) + " Hz";
            RandomChange change = PlayChange(*player, *oldest, *first, setTo(settings[1]), 1, nullptr, {},
                                             {second.get(), between.get(), newest.get()});
            ASSERT_TRUE(change.repeatable) << where;
            steps.Take(*player, held, 0, joined);

            const RandomChange taken = PlayChange(*player, *oldest, *second, setTo(settings[2]), 1, &change,
                                                  {first.get()}, {between.get(), newest.get()});
            steps.Take(*player, held, 1, joined);
            change.excess = std::max(change.excess, taken.excess);

            // Where the player's fades stand, in samples from the first switch: the newest, which the effect is told
            // of, holds the settings before until `holdEnds` and ends at `settled`; with two under way, the oldest
            // ends at `oldestEnds`, and until then a switch waits. The first fade was taken up by the second switch,
            // or, where it still held, went on into it. A switch that the player did not hear started no fade, and
            // left the one under way, if any, as it stood.
            int oldestEnds = change.heard && taken.heard && change.wait <= blockLength ? blockLength + joined : 0;
            int holdEnds = 0;
            int settled = 0;
            if (taken.heard)
            {
                holdEnds = blockLength + taken.wait;
                settled = blockLength + JoinLength(format.rate, blockLength, taken.wait);
            }
            else if (change.heard)
            {
                holdEnds = change.wait;
                settled = JoinLength(format.rate, blockLength, change.wait);
            }
            int told = 2; ///< the settings that the player's effect was last told of, and the newest took
            bool waits = false;
            for (int block = 2; block < settled / blockLength + kComparedBlocks + 1; ++block)
            {
                const int start = block * blockLength;
                int tells = -1;
                if (block < run.switches)
                {
                    SetMoved(*player, settings[block], settings[block + 1]);
                    waits = start < oldestEnds;
                    if (!waits)
                        tells = block + 1;
                }
                else if (waits && start >= oldestEnds)
                {
                    waits = false;
                    if (StepsBetween(*player, settings[told], settings[run.switches]))
                        tells = run.switches;
                }
                if (tells >= 0)
                {
                    // A switch that the player does not hear, as one that moves only the slope of a filter that is off
                    // while no fade plays it on, starts no fade: the block glides it as any block does, and the fades
                    // under way, their holds too, go on as they stood. One that the player hears only since an older
                    // setting still sounds, the newest take at once as its effect does.
                    SetMoved(*newest, settings[told], settings[tells]);
                    const bool heard = player->GetRig()->HearsSteppedChange();
                    // A fade that no longer holds goes on into the settings before, which a second instance plays, and
                    // which play on alone while the newest settle, as those that have faded in do: those of a third
                    // switch or later, which only the newest held, `between` keeps; it takes every other setting that
                    // the newest take.
                    const bool beforeSound = heard && start >= holdEnds;
                    const bool beforeHeard = beforeSound && start < settled;
                    if (heard)
                        oldestEnds = beforeHeard ? start + joined : 0;
                    if (!beforeSound || told <= 2)
                    {
                        SetMoved(*between, settings[told], settings[tells]);
                        TakeAtOnceJoined(*between, true, heard);
                    }
                    told = tells;
                    // The player's twin fades from the settings before at least, or holds the newest back meanwhile.
                    const int wait = TakeAtOnceJoined(*newest, true, heard);
                    if (heard)
                    {
                        holdEnds = start + wait;
                        settled = start + JoinLength(format.rate, blockLength, wait);
                    }
                }
                for (const std::unique_ptr<NoisePlayer>& instance : instances)
                    instance->Play();
                for (int channel = 0; channel < 2; ++channel)
                {
                    const std::array<std::span<const float>, 5> sounds{
                        newest->GetOutput(channel), oldest->GetOutput(channel), first->GetOutput(channel),
                        second->GetOutput(channel), between->GetOutput(channel)};
                    Compare(change, start, settled, player->GetOutput(channel), sounds);
                }
                steps.Take(*player, held, block, joined);
                // What the host set reads back as set, also while it waits.
                const NoisePlayer::Values& set = settings[std::min(block + 1, run.switches)];
                for (int id = 0; id < count; ++id)
                {
                    const YParameterAddress address = player->GetRig()->FindParameter(id);
                    if (!address.adapter->IsStepped(address.index) || !WaitsForTheTwin(*player, id))
                        continue;
                    const YString read = player->GetRig()->GetParameterValueName(id);
                    if (read != player->GetRig()->GetParameterValueNameFrom01(id, set[static_cast<std::size_t>(id)]))
                        ADD_FAILURE() << player->GetRig()->GetParameterID(id).ToUtf8() << " reads " << read.ToUtf8()
                                      << " after block " << block;
                }
            }
            EXPECT_EQ(change.excess, 0.0)
                << where << ": beyond the settings by " << change.excess << " at sample " << change.at;
            EXPECT_EQ(change.departure, 0.0) << where << ": after the joins, off the newest settings by "
                                             << change.departure << " at sample " << change.departedAt;
            EXPECT_EQ(steps.overstep, 0.0)
                << where << ": a step beyond the fades by " << steps.overstep << " at sample " << steps.at;
        }
    }
}

// Switches that move in three or four successive blocks, each far shorter than a join, find both instances of the
// twin fading from the third on: what moves then waits until the oldest fade has ended, while the effect plays on at
// the settings between, and then fades from those into the newest, or costs nothing where it has moved back to them.
// So each sample lies between what the settings that sound give, and steps no more than the fades between them move
// it. Taken up by the newest fade's share instead, the effect's sound stepped from one setting to the next by that
// share, and the fade played settings that no instance held. Where the effect has the twin wait for what it started
// anew to settle (YAudioEffectPlugin::StartAnewUnheard()), a switch that comes meanwhile reaches the effect at once,
// and the fade from the oldest settings goes into those, after the wait that the effect asks then.
TEST_P(SteppedJoins, PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettings)
{
    const YProductTraits& traits = *GetParam();
    {
        NoisePlayer player(traits);
        if (!player.GetRig()->GetEffect().CopiesRunningState())
            GTEST_SKIP() << "no twin";
        const int count = player.GetRig()->GetNumberOfVisibleParameters();
        if (!StepsBetween(player, NoisePlayer::Values(count, 0.0), NoisePlayer::Values(count, 1.0),
                          WaitsForTheShortestJoin))
            GTEST_SKIP() << "no stepped setting of the effect's own";
    }
    constexpr std::array kDrawnSeeds{0, 1, 2};
    PlaySwitchesInSuccessiveShortBlocks(traits, kDrawnSeeds, kSeeds);
}

/// A test of a few drawn switches for one product, with the products' module loaded.
class DrawnSwitchJoins : public testing::Test
{
protected:
    TestModule module_;
};

/// The phaser, whose chains lag where a replay of what they heard would outlast the host's block.
class LaggingChainJoins : public DrawnSwitchJoins
{
};

// Switches in successive short blocks under which the phaser's chains lag: a new shape mode or polarity taken up over
// a lag (the draws of seeds 6, 12, 17 and 19) and a count lowered over one (1 and 18). A lagging chain plays on at its
// old mode, polarity or count under the new settings, which neither setting plays, and the twin faded into it: 0.038
// to 0.203 beyond the settings at seeds 6, 12, 17 and 19, and 0.157 and 0.231 at seed 1, 0.058 and 0.144 at seed 18,
// at 48 and 96 kHz. The twin plays the old settings alone until every lag has faded into what settled for it.
TEST_F(LaggingChainJoins, PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettingsWhereChainsLag)
{
    constexpr std::array kLaggingSeeds{1, 6, 12, 17, 18, 19};
    constexpr unsigned kStride = 30;
    PlaySwitchesInSuccessiveShortBlocks(FindProduct("Yelvaro"), kLaggingSeeds, kStride);
}

/// The flanger, whose LFO follows the host's tempo.
class SynchronisedShapeJoins : public DrawnSwitchJoins
{
};

// Switches in successive short blocks under a flanger synchronised to the host's tempo, whose first moves the LFO's
// step shapes alone under a loop that feeds back, so that the effect joins them (the draws of seeds 37, 50, 78, 82
// and 86 drawn 100 apart). The twin took up the effect's shape ahead of its block, where the LFO's speed still stood
// at the rate's and not at the tempo's: the shape seemed to move beside a new speed, and the twin's effect took it at
// once where the effect alone joined it, up to 0.136 beyond the settings (seed 82), 0.041 (86), 0.025 (50), 0.0084
// (78) and 0.0046 (37), and 0.073 off the newest settings after the joins (82).
TEST_F(SynchronisedShapeJoins, PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettings)
{
    constexpr std::array kSynchronisedSeeds{37, 50, 78, 82, 86};
    constexpr unsigned kStride = 100;
    PlaySwitchesInSuccessiveShortBlocks(FindProduct("Sperrow"), kSynchronisedSeeds, kStride);
}

// A third switch that moves the phaser's step shapes alone, which the effect joins by itself, while the twin holds the
// oldest settings under two that moved the mode, the polarity and the shape mode, over which its chains lag (the draw
// of seed 77 at stride 100). Where the held instance heard the effect's join of the shapes, it played the second
// switch's shapes under the oldest mode and polarity, which no setting plays: 0.107 beyond the settings at 48 kHz and
// 0.074 at 96 kHz, and steps of 0.045 and 0.028 beyond the fades. The held instance plays on the shapes that it heard.
// The draw of seed 27 heard such a join in an instance that did not play the effect's settings: 0.00072 beyond them
// and 0.00165 off the newest after the joins, with four switches at 96 kHz.
TEST_F(LaggingChainJoins,
       PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettingsWhereShapesMoveAloneMeanwhile)
{
    constexpr std::array kShapeAloneSeeds{27, 77};
    constexpr unsigned kStride = 100;
    PlaySwitchesInSuccessiveShortBlocks(FindProduct("Yelvaro"), kShapeAloneSeeds, kStride);
}

/// Products whose switches may move what is not heard, as the slope of a filter that is off.
class UnheardSwitchJoins : public DrawnSwitchJoins
{
};

// Switches in successive short blocks of which some move only the slope of a filter that is off, beside others that
// the band-pass holds while a new slope warms up (the draws at stride 100 of seeds 17 and 72, where a later one comes
// during the warm-up, 34 and 55, where the first is not heard, and 67, where the first two are not). An unheard switch
// starts no fade and leaves the one under way as it stood. Taken as a fade of its own, which ended or held where none
// did, it had the references settle elsewhere than the player: 0.17 to 0.33 off the newest settings after the joins at
// 17 and 72, 0.022 to 0.028 beyond the settings at 34 and 67, and 0.013 and 0.24 off the newest at 55 and 34 where the
// last switch moves back. The player hears a switch that comes while its twin still fades or holds even where it moves
// nothing heard, and so do the references then (122, where the second comes during the first one's warm-up: 4.6e-7
// beyond the settings with the hold taken as ended).
TEST_F(UnheardSwitchJoins, PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettingsBesideSwitchesUnheard)
{
    constexpr std::array kUnheardSeeds{17, 34, 55, 67, 72, 122};
    constexpr unsigned kStride = 100;
    PlaySwitchesInSuccessiveShortBlocks(FindProduct("Quorvel"), kUnheardSeeds, kStride);
}

// Switches of the ring modulator's oscillators and of "Modulate oscillators" in successive short blocks, the first two
// of which change nothing heard (the draws at stride 100 of seeds 64 and 71), or where a fourth waits for the oldest
// fade to end, which the third's ends with (18 and 20): that fade starts from the third switch's settings, which have
// faded in, and not from those of the second. Taken as fades of their own, the unheard switches had the references
// move on elsewhere than the player, 0.569 and 0.506 beyond the settings at 64 and 71; without the third switch's
// settings beside them, the fourth's fade lay 0.365 and 0.193 beyond those that were left, at 18 and 20.
TEST_F(UnheardSwitchJoins, PlayEachSampleOfSwitchesInSuccessiveShortBlocksBetweenTheSettingsOfOscillators)
{
    constexpr std::array kOscillatorSeeds{18, 20, 64, 71};
    constexpr unsigned kStride = 100;
    PlaySwitchesInSuccessiveShortBlocks(FindProduct("Tassebry"), kOscillatorSeeds, kStride);
}

// A twin plays the wave that its effect plays, also where that holds what no host value carries, and so stays between
// the two settings as it does with a wave that the settings alone make.
TEST_P(SteppedJoins, PlayEachSampleOfARandomChangeBetweenTheTwoSettingsWithACustomSample)
{
    const YProductTraits& traits = *GetParam();
    {
        ProductRig rig(traits);
        if (LoadCustomSamples(rig->GetEffect()) == 0)
            GTEST_SKIP() << "no signal generator";
    }
    for (int seed = 0; seed < kSeeds; ++seed)
    {
        const RandomChange change = PlayRandomChange(traits, seed, {}, seed % 2 == 0, true);
        EXPECT_TRUE(change.repeatable) << traits.name << ", seed " << seed;
        EXPECT_EQ(change.excess, 0.0) << traits.name << ", seed " << seed << ": beyond both settings by "
                                      << change.excess << " at sample " << change.at;
        EXPECT_EQ(change.departure, 0.0) << traits.name << ", seed " << seed << ": after the join, off the new "
                                         << "settings by " << change.departure << " at sample " << change.departedAt;
    }
}

/// Random settings of the effect's own parameters; a modulator's, a multiparameter's and a MIDI controller's, which
/// the effect's copy does not hold, keep their defaults.
NoisePlayer::Values DrawEffectsValues(NoisePlayer& player, unsigned seed)
{
    NoisePlayer::Values values = DrawValues(player.GetRig()->GetNumberOfVisibleParameters(), seed);
    const NoisePlayer::Values defaults = GetDefaults(player);
    for (int id = 0; id < static_cast<int>(values.size()); ++id)
    {
        if (!IsEffects(player, id))
            values[static_cast<std::size_t>(id)] = defaults[static_cast<std::size_t>(id)];
    }
    return values;
}

// The twin that plays a block's old settings takes over the effect's running state: an instance that took it from
// another, which heard something else before, at the same settings plays on sample for sample as that one.
TEST_P(SteppedJoins, PlayOnFromACopiedRunningStateAsTheInstanceItCameFrom)
{
    const YProductTraits& traits = *GetParam();
    for (int seed = 0; seed < kSeeds; ++seed)
    {
        NoisePlayer original(traits);
        NoisePlayer copy(traits);
        if (!original.GetRig()->GetEffect().CopiesRunningState())
            GTEST_SKIP() << "no copy of its running state";
        const NoisePlayer::Values values = DrawEffectsValues(original, static_cast<unsigned>(seed) + 100);
        const int blocks = original.Blocks(kPlayedSeconds);
        original.Set(values);
        copy.Set(values);
        copy.SetPosition(original.GetPosition() + NoisePlayer::kBlockLength * 7 / 3);
        original.Play(blocks);
        copy.Play(blocks);
        copy.SetPosition(original.GetPosition());

        YAudioEffectPlugin& effect = copy.GetRig()->GetEffect();
        effect.OnParametersChanged();
        effect.CopyRunningState(original.GetRig()->GetEffect());
        effect.CommitParameterValues();
        for (int block = 0; block < blocks; ++block)
        {
            original.Play();
            copy.Play();
            ASSERT_TRUE(PlayedAlike(original, copy)) << traits.name << ", seed " << seed << ", block " << block;
        }
    }
}

/// A product reset to its defaults after random settings, in blocks of 256 frames, where glides are shortest, or as
/// a host's rate and block size give it.
struct RandomReset
{
    const char* product;
    int seed;
    HostFormat format = {.blockLength = 256};
    /// For how long after the block of the reset what it joins may still play, in seconds: what the flanger's swept
    /// line held, for as long as it reads back.
    double joinSeconds = 0.0;
};

void PrintTo(const RandomReset& reset, std::ostream* stream)
{
    *stream << reset.product << ", seed " << reset.seed << " in blocks of " << reset.format.blockLength << " at "
            << reset.format.rate << " Hz";
}

using RandomResets = testing::TestWithParam<RandomReset>;

/// Whether the parameter sets where an LFO stands or how far its sweep reaches: its rate, its synchronisation, and
/// the flanger's range, which glides to a new one by at most 0.01 sample a sample.
bool PlacesTheSweep(ProductRig& rig, int id)
{
    const std::string name = rig->GetParameterID(id).ToUtf8();
    return name == "Rate" || name == "Range" || name.starts_with("Synchronization - ");
}

// The block of the reset, and those after it while what it joins still plays, peak no higher than the old settings
// did, held, or the defaults do, held where the reset meets them: an instance of their own whose LFO and sweep ran as
// the old settings ran them, under the defaults, takes the reset in the same block, so that it stands where the
// reset's stands and glides as it does, with nothing else of the old settings in it. A flanger's loudness on noise
// depends on where its sweep stands: an instance that held the defaults from the start, its LFO at a twentieth of
// its cycle, peaked 0.26 dB below the defaults that a reset played from the same running state.
// The flanger's swept line still held what its old saturation had fed it, heard at once at the full wet gain: +1.9 dB;
// and where its depth glided from there at once, nearly so as the line played the last of it, two blocks of 32 frames
// later: +2.9 dB. Its LFO joined the default shape over a second at the other defaults, sweeping them where neither
// setting does: +0.17 dB at 96 kHz. The frequency shifter's mix went to fully wet at once while its wave joined the
// default one over a second: +2.5 dB; taking every setting of that block at once, +2.8 dB.

TEST_P(RandomResets, PlayTheResetNoLouderThanEitherSettingHeld)
{
    constexpr double kHeldSeconds = 0.2;
    constexpr double kMeasuredSeconds = 0.1;
    const TestModule module;
    const HostFormat& format = GetParam().format;
    NoisePlayer player(FindProduct(GetParam().product), format.rate, format.blockLength);
    NoisePlayer inStep(FindProduct(GetParam().product), format.rate, format.blockLength);
    const NoisePlayer::Values defaults = GetDefaults(player);
    const NoisePlayer::Values from =
        DrawValues(static_cast<int>(defaults.size()), static_cast<unsigned>(GetParam().seed));
    NoisePlayer::Values placed = defaults;
    for (int id = 0; id < static_cast<int>(from.size()); ++id)
    {
        if (PlacesTheSweep(player.GetRig(), id))
            placed[static_cast<std::size_t>(id)] = from[static_cast<std::size_t>(id)];
    }
    player.Set(from);
    inStep.Set(placed);
    player.Play(player.Blocks(kHeldSeconds));
    inStep.Play(inStep.Blocks(kHeldSeconds + kMeasuredSeconds));
    const double before = player.Play(player.Blocks(kMeasuredSeconds));
    player.Set(defaults);
    inStep.Set(defaults);
    const int blocks = 1 + static_cast<int>(GetParam().joinSeconds * format.rate) / format.blockLength;
    const double reset = player.Play(blocks);
    const double after = inStep.Play(std::max(blocks, inStep.Blocks(NoisePlayer::kMeasureSeconds)));
    EXPECT_LE(reset, std::max(before, after) * 1.01) << "before " << before << ", after " << after;
}

/// Twice the flanger's longest range, 10 ms, and the room of its longest kernel.
constexpr double kSweptLineSeconds = 0.021;

const RandomReset kRandomResets[] = {{"Sperrow", 6, {.blockLength = 256}, kSweptLineSeconds},
                                     {"Pirrowen", 0},
                                     {"Pirrowen", 4},
                                     {"Pirrowen", 6},
                                     {"Pirrowen", 15},
                                     {"Pirrowen", 18},
                                     {"Sperrow", 6, {48000.0, 32}, kSweptLineSeconds},
                                     {"Sperrow", 6, {48000.0, 64}, kSweptLineSeconds},
                                     {"Sperrow", 6, {192000.0, 256}, kSweptLineSeconds},
                                     {"Sperrow", 8, {96000.0, 32}, kSweptLineSeconds},
                                     {"Sperrow", 7, {96000.0, 512}, kSweptLineSeconds},
                                     {"Sperrow", 11, {48000.0, 32}, kSweptLineSeconds}};

INSTANTIATE_TEST_SUITE_P(Products, RandomResets, testing::ValuesIn(kRandomResets), NameByProduct);

/// The first parameter of that name, or -1.
int FindByName(ProductRig& rig, std::string_view name)
{
    for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
    {
        if (rig->GetParameterName(id).ToUtf8() == name)
            return id;
    }
    return -1;
}

/// The first parameter that the VST 2.4 interface shows under that title, or -1.
int FindByHostTitle(ProductRig& rig, std::string_view title)
{
    for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
    {
        if (rig->GetParameterShortHostTitle(id).ToUtf8() == title)
            return id;
    }
    return -1;
}

/// A change that a host makes in one block, a switch or a choice with a gain that glides.
struct NamedChange
{
    const char* product;
    bool noise; ///< -14 dBFS RMS of a noise on each channel, or else a 100 Hz tone at -14 dBFS on both
    std::vector<std::pair<const char*, double>> from;
    std::vector<std::pair<const char*, double>> to;
};

void PrintTo(const NamedChange& c, std::ostream* stream)
{
    *stream << c.product;
}

/// The peaks of blocks of `blockSize`: of `kHeldBlocks` at the old settings, of the block of the change, and of
/// `kHeldBlocks` after it.
std::array<double, 3> PlayNamedChange(const NamedChange& c, int blockSize)
{
    constexpr int kHeldBlocks = 8;
    constexpr double kRate = 44100.0;
    const int blocks = 2 * kHeldBlocks + 1;
    const int frames = blocks * blockSize;
    const float noisePeak = static_cast<float>(0.2 * std::sqrt(3.0));
    const sound::Signal left = c.noise ? sound::Noise(frames, noisePeak, 1) : sound::Sine(100.0, kRate, frames, 0.2);
    const sound::Signal right = c.noise ? sound::Noise(frames, noisePeak, 2) : left;
    ProductRig rig(FindProduct(c.product), kRate);
    const auto set = [&rig](const std::vector<std::pair<const char*, double>>& settings) {
        for (const auto& [name, value] : settings)
        {
            const int id = FindByHostTitle(rig, name);
            ASSERT_GE(id, 0) << name;
            rig->SetParameter(id, value);
        }
    };
    set(c.from);
    std::array<double, 3> peaks{};
    sound::Signal outLeft(blockSize);
    sound::Signal outRight(blockSize);
    for (int block = 0; block < blocks; ++block)
    {
        if (block == kHeldBlocks)
            set(c.to);
        const int at = block * blockSize;
        const std::array<const float*, kChannelSlotCount> inputs{&left[at], &right[at]};
        const YChannelTable outputs{outLeft.data(), outRight.data()};
        rig->ProcessAudio(inputs.data(), outputs.data(), blockSize);
        // The first block of the product's own is left out: what it plays from rest is no setting held.
        const int which = block < kHeldBlocks ? 0 : block == kHeldBlocks ? 1 : 2;
        if (block > 0)
            peaks[which] = std::max({peaks[which], sound::Peak(outLeft), sound::Peak(outRight)});
    }
    return peaks;
}

using NamedSteppedJoins = testing::TestWithParam<NamedChange>;

// A gain that glides down while the band that cut it goes at once, or while the mode that cancelled the signal ends,
// was heard at its old setting through the new chain: the equalizer's block peaked at +5 dBFS against +2.4 held
// before and -9.2 after, the scope's at +5 out of silence against -14 after.
TEST_P(NamedSteppedJoins, PlayTheBlockOfTheChangeNoLouderThanEitherSetting)
{
    const TestModule module;
    for (const int blockSize : {512, 4096})
    {
        SCOPED_TRACE(blockSize);
        const auto [before, change, after] = PlayNamedChange(GetParam(), blockSize);
        EXPECT_LE(change, std::max(before, after) * 1.01) << "before " << before << ", after " << after;
    }
}

const NamedChange kNamedChanges[] = {
    {"Tolvanet",
     true,
     {{"Gain", 0.8}, {"EQ band 5 - Enable 5", 1.0}, {"EQ band 5 - Gain 5", 0.2}, {"EQ band 5 - Type 5", 0.25}},
     {{"Gain", 0.5}, {"EQ band 5 - Enable 5", 0.0}}},
    {"Vaddick", false, {{"Mode", 1.0}, {"Output gain", 0.9}}, {{"Mode", 0.0}, {"Output gain", 0.5}}},
    {"Quorvel",
     true,
     {{"Low-pass filter", 1.0},
      {"Low-pass filter - Freq", 0.6495},
      {"Low-pass filter - Q", 0.2433},
      {"High-pass filter - Freq", 0.9798}},
     {{"High-pass filter", 1.0}, {"Low-pass filter - Q", 0.7634}}},
};

INSTANTIATE_TEST_SUITE_P(Products, NamedSteppedJoins, testing::ValuesIn(kNamedChanges), NameByProduct);

// A block that holds its settings takes none of them for the join that may follow, and what an editor changes in a
// model, under the processing lock but past the host's parameters, is held by the blocks after it too. So the band of
// the equalizer that a switch turns off beside a glide fades out from the gain that the editor gave it, however many
// blocks have held that gain since.
TEST(HeldSettings, JoinFromWhatAnEditorChangedInAModelBlocksBefore)
{
    constexpr int kHeldBlocks = 4;
    constexpr double kEditedGainDb = 12.0;
    const TestModule module;
    using Titled = std::vector<std::pair<const char*, double>>;
    const auto set = [](const Titled& settings) {
        return [&settings](NoisePlayer& instance) {
            for (const auto& [title, value] : settings)
                instance.GetRig()->SetParameter(FindByHostTitle(instance.GetRig(), title), value);
        };
    };
    const Titled from{
        {"Gain", 0.8}, {"EQ band 5 - Enable 5", 1.0}, {"EQ band 5 - Gain 5", 0.2}, {"EQ band 5 - Type 5", 0.25}};
    const Titled to{{"Gain", 0.5}, {"EQ band 5 - Enable 5", 0.0}};
    const YProductTraits& traits = FindProduct("Tolvanet");
    NoisePlayer player(traits);
    NoisePlayer before(traits);
    NoisePlayer after(traits);
    for (NoisePlayer* instance : {&player, &before, &after})
    {
        set(from)(*instance);
        instance->Play(instance->Blocks(kPlayedSeconds));
        auto& effect = dynamic_cast<TolvanetAudioEffectPlugin&>(instance->GetRig()->GetEffect());
        {
            const YLockGuard guard(effect.GetLock());
            effect.GetEqualizer().bands[4].y = kEditedGainDb;
        }
        effect.MarkParametersChanged();
        instance->Play(kHeldBlocks);
    }
    const RandomChange change = PlayChange(player, before, after, set(to));
    ASSERT_TRUE(change.repeatable);
    EXPECT_EQ(change.excess, 0.0) << "at sample " << change.at;
    EXPECT_EQ(change.departure, 0.0) << "after the join, at sample " << change.departedAt;
}

// An editor's edit of a model reaches the effect between blocks, past the host's parameters: while a switch waits for
// the twin, the equalizer designs its bands with the waiting switch too, and the twin puts back what the effect plays
// before the next block. The band that the switch moves then goes on from its memory, as the settings between play on,
// and fades into the newest in its turn. Taken as a band that came anew, it restarted from silence.
TEST(HeldSettings, PlayOnThroughAnEditorsEditOfAModelWhileASwitchWaits)
{
    constexpr HostFormat kFormat{48000.0, 32};
    constexpr int kBands = TolvanetAudioEffectPlugin::kBandsSpecialParameter;
    const TestModule module;
    const YProductTraits& traits = FindProduct("Tolvanet");
    // A raised band, and three switches in successive blocks, the first two of which bring in flat bands that change
    // nothing heard: the third finds both instances of the twin fading and waits, while the raised band plays on.
    const HostSettings start{{"Equalizer band 5 - Enable 5", 1.0}, {"Equalizer band 5 - Gain 5", 0.8}};
    const std::array<HostSettings, 3> switches{HostSettings{{"Equalizer band 3 - Enable 3", 1.0}},
                                               HostSettings{{"Equalizer band 6 - Enable 6", 1.0}},
                                               HostSettings{{"Equalizer band 5 - Enable 5", 0.0}}};
    const int joined = JoinLength(kFormat.rate, kFormat.blockLength);
    // The oldest fade, which the second switch took up, ends a join after the first switch, and the one that waits
    // starts with the block that follows.
    const int turn = (kFormat.blockLength + joined + kFormat.blockLength - 1) / kFormat.blockLength;
    const int settled = turn * kFormat.blockLength + joined;
    // The band dragged with the switch that waits, and while it waits.
    for (const int editAt : {2, turn / 2})
    {
        // The player, and instances that hold the settings of the start, of the first switch and of the second, and
        // the newest from the block in which the player's twin takes them up; each with the handles of an editor.
        std::array<std::unique_ptr<NoisePlayer>, 5> instances;
        std::array<std::unique_ptr<YParameterHandles>, 5> editors;
        for (std::size_t at = 0; at < instances.size(); ++at)
        {
            instances[at] = std::make_unique<NoisePlayer>(traits, kFormat.rate, kFormat.blockLength);
            ProductRig& rig = instances[at]->GetRig();
            editors[at] = std::make_unique<YParameterHandles>(
                rig->GetEffectHost(), [](int) {},
                [&rig](int special, const YSpecialEdit& edit) {
                    rig->GetEffectParameters().SendSpecialToHost(special, edit);
                });
            instances[at]->Set(start);
            instances[at]->Play(instances[at]->Blocks(kPlayedSeconds));
        }
        auto& [player, oldest, first, second, newest] = instances;
        const auto set = [](const HostSettings& settings) {
            return [&settings](NoisePlayer& instance) { instance.Set(settings); };
        };
        RandomChange change =
            PlayChange(*player, *oldest, *first, set(switches[0]), 1, nullptr, {}, {second.get(), newest.get()});
        const RandomChange taken =
            PlayChange(*player, *oldest, *second, set(switches[1]), 1, &change, {first.get()}, {newest.get()});
        change.excess = std::max(change.excess, taken.excess);
        ASSERT_TRUE(change.repeatable);
        player->Set(switches[2]);
        for (int block = 2; block < settled / kFormat.blockLength + kComparedBlocks; ++block)
        {
            if (block == turn)
            {
                newest->Set(switches[2]);
                TakeAtOnce(*newest);
            }
            for (std::size_t at = 0; at < instances.size() && block == editAt; ++at)
            {
                auto& effect = dynamic_cast<TolvanetAudioEffectPlugin&>(instances[at]->GetRig()->GetEffect());
                editors[at]->FindSpecial(kBands)->Edit([&effect] { effect.GetEqualizer().bands[3].x += 0.05; });
            }
            for (const std::unique_ptr<NoisePlayer>& instance : instances)
                instance->Play();
            for (int channel = 0; channel < 2; ++channel)
            {
                const std::array<std::span<const float>, 4> sounds{
                    newest->GetOutput(channel), oldest->GetOutput(channel), first->GetOutput(channel),
                    second->GetOutput(channel)};
                Compare(change, block * kFormat.blockLength, settled, player->GetOutput(channel), sounds);
            }
        }
        EXPECT_EQ(change.excess, 0.0) << "edited before block " << editAt << ": beyond the settings by "
                                      << change.excess << " at sample " << change.at;
        EXPECT_EQ(change.departure, 0.0) << "edited before block " << editAt << ": after the joins, off the newest by "
                                         << change.departure << " at sample " << change.departedAt;
    }
}

// Synchronization switched on while the host plays puts the LFO at the song's phase: the twin's fade from the old
// settings joins it there over the block, where a jump alone made a vibrato's or a flanger's delay, a pan or a tremolo
// click, by 0.1 to 0.24 in the vibrato, also with the Rate moved in the same block. Each product with the switch plays
// a 100 Hz tone at -14 dBFS, and steps after it no more than half as much again as its own sound did before, or the
// tone.
TEST(SyncJoins, GlideEveryLFOToTheSongsPhaseWhenSynchronizationComesOn)
{
    constexpr double kRate = 44100.0;
    constexpr double kTempo = 120.0;
    constexpr double kSteps = 1.5;
    const TestModule module;
    for (const YProductTraits* traits : kEveryProduct)
    {
        for (const int blockSize : {512, 4096})
        {
            ProductRig rig(*traits, kRate);
            const int sync = FindByName(rig, "Synchronization");
            if (sync < 0)
                break;
            const int rate = FindByName(rig, "Rate");
            SCOPED_TRACE(std::string(traits->name) + " in blocks of " + std::to_string(blockSize));
            const int switchAt = (static_cast<int>(kRate) / blockSize + 1) * blockSize;
            const int frames = switchAt + 4 * blockSize;
            const sound::Signal input = sound::Sine(100.0, kRate, frames, 0.2);
            sound::Signal left(frames);
            sound::Signal right(frames);
            rig->transport.tempo = kTempo;
            rig->transport.playing = true;
            for (int at = 0; at < frames; at += blockSize)
            {
                // Somewhere within a beat, so that the song's phase lies away from the LFO's.
                rig->transport.position = at / kRate * kTempo / 60.0 + 0.37;
                if (at == switchAt)
                {
                    rig->SetParameter(sync, 1.0);
                    if (rate >= 0)
                        rig->SetParameter(rate, 0.9);
                }
                const std::array<const float*, kChannelSlotCount> inputs{&input[at], &input[at]};
                const YChannelTable outputs{&left[at], &right[at]};
                rig->ProcessAudio(inputs.data(), outputs.data(), blockSize);
            }
            const double before =
                std::max(sound::LargestStep(std::span(input).first(blockSize)),
                         sound::LargestStep(std::span(left).subspan(switchAt - 2 * blockSize, 2 * blockSize)));
            EXPECT_LE(sound::LargestStep(std::span(left).subspan(switchAt - 1)), kSteps * before);
        }
    }
}

/// A switch moved in the same block as a glide of a product's parameter, under settings of its own.
struct BesideGlide
{
    const char* product;
    const char* glide; ///< moved to 0.1 of its range, as a host sets it; none where null
    const char* stepped;
    std::vector<std::pair<const char*, double>> settings;
    bool heard; ///< whether it changes what the product plays there, so that a twin joins it
};

void PrintTo(const BesideGlide& beside, std::ostream* stream)
{
    *stream << beside.product << ": " << beside.stepped << " beside " << (beside.glide ? beside.glide : "nothing");
    for (const auto& [name, value] : beside.settings)
        *stream << ", " << name << " at " << value;
}

class SwitchBesideGlide : public testing::TestWithParam<BesideGlide>
{
protected:
    /// The left output of a 100 Hz tone in blocks of 512 frames, the glide's parameter moved after two blocks, and
    /// with it the switch where `steps`; `heard` gets whether the block hears a step (HearsSteppedChange()).
    static sound::Signal Play(bool steps, bool* heard = nullptr)
    {
        constexpr int kBlock = ProductRig::kBlockLength;
        ProductRig rig(FindProduct(GetParam().product));
        for (const auto& [name, value] : GetParam().settings)
            rig.Set(name, value);
        const sound::Signal input = sound::Sine(100.0, ProductRig::kSampleRate, 4 * kBlock, 0.2);
        sound::Signal played = rig.Process(sound::Signal(input.begin(), input.begin() + 2 * kBlock));
        if (GetParam().glide != nullptr)
            rig.Set(GetParam().glide, 0.1);
        if (steps)
            rig.Set(GetParam().stepped, 1.0);
        if (heard != nullptr)
            *heard = rig->HearsSteppedChange();
        const sound::Signal after = rig.Process(sound::Signal(input.begin() + 2 * kBlock, input.end()));
        played.insert(played.end(), after.begin(), after.end());
        return played;
    }

    TestModule module_;
};

// A switch that changes nothing heard, as the vibrato's tremolo switches at no tremolo, the synchronisation's length
// while it is off or the ring modulator's sum of one oscillator, starts no twin's fade, beside which the glide would
// have been taken at once: the block glides as it does alone, sample for sample. One that is heard there, and a MIDI
// controller's switch, which the twin does not follow, it joins.
TEST_P(SwitchBesideGlide, JoinOnlyASwitchThatChangesWhatIsHeard)
{
    bool heard = false;
    const sound::Signal played = Play(true, &heard);
    EXPECT_EQ(heard, GetParam().heard);
    if (!GetParam().heard)
    {
        EXPECT_EQ(played, Play(false));
    }
}

constexpr const char* kVibratoGlide = "Phase difference";

INSTANTIATE_TEST_SUITE_P(
    Vibrato, SwitchBesideGlide,
    testing::Values(
        BesideGlide{"Kestlin", kVibratoGlide, "Invert tremolo phase", {}, false},
        BesideGlide{"Kestlin", kVibratoGlide, "Simulate realistic shapes", {}, false},
        BesideGlide{"Kestlin", kVibratoGlide, "Synchronization - Length", {}, false},
        BesideGlide{"Kestlin", kVibratoGlide, "Synchronization - Type", {}, false},
        BesideGlide{"Kestlin", kVibratoGlide, "Invert tremolo phase", {{"Tremolo", 0.5}}, true},
        BesideGlide{
            "Kestlin", kVibratoGlide, "Synchronization - Length", {{"Synchronization - Synchronization", 1.0}}, true},
        BesideGlide{"Kestlin", kVibratoGlide, "MIDI controllers - Controller 1 Enabled", {}, true}),
    NameByProduct);

constexpr const char* kRingGlide = "Oscillator 1 - Depth";

INSTANTIATE_TEST_SUITE_P(
    RingModulator, SwitchBesideGlide,
    testing::Values(BesideGlide{"Tassebry", kRingGlide, "Modulate oscillators", {}, false},
                    BesideGlide{"Tassebry", kRingGlide, "Modulate oscillators", {{"Oscillator 2 - Enable", 1.0}}, true},
                    BesideGlide{"Tassebry", kRingGlide, "Oscillator 2 - Enable", {}, true}),
    NameByProduct);

INSTANTIATE_TEST_SUITE_P(
    Phaser, SwitchBesideGlide,
    testing::Values(BesideGlide{"Yelvaro", "Min frequency", "Invert feedback polarity", {{"Feedback", 0.0}}, false},
                    BesideGlide{"Yelvaro", "Min frequency", "Invert feedback polarity", {}, true}),
    NameByProduct);

INSTANTIATE_TEST_SUITE_P(BandPass, SwitchBesideGlide,
                         testing::Values(BesideGlide{"Quorvel", "Gain", "High-pass filter - Slope", {}, false},
                                         BesideGlide{"Quorvel", "Gain", "Low-pass filter - Slope", {}, false},
                                         BesideGlide{"Quorvel",
                                                     "Gain",
                                                     "High-pass filter - Slope",
                                                     {{"High-pass filter - High-pass filter", 1.0}},
                                                     true}),
                         NameByProduct);

// A MIDI controller's switch moves nothing until MIDI comes: alone it starts no twin's fade, and the block plays as
// it does without it. Beside a glide the twin joins it, as it joins a reset that moves it with every other setting.
// Where no twin can join a step, as in the limiter and the utility, which join their own chains, it is no step: the
// block glides what glides, as it does without it.
INSTANTIATE_TEST_SUITE_P(
    MIDIControllersAlone, SwitchBesideGlide,
    testing::Values(BesideGlide{"Pirrowen", nullptr, "MIDI controllers - Controller 1 Enabled", {}, false},
                    BesideGlide{"Pirrowen", nullptr, "MIDI note controllers - Note controller 1 Enabled", {}, false},
                    BesideGlide{"Yelvaro", nullptr, "MIDI controllers - Controller 2 Invert", {}, false},
                    BesideGlide{"Yelvaro", "Min frequency", "MIDI controllers - Controller 1 Enabled", {}, true}),
    NameByProduct);

INSTANTIATE_TEST_SUITE_P(
    WithoutTwin, SwitchBesideGlide,
    testing::Values(BesideGlide{"Sebbolt", "Threshold", "MIDI controllers - Controller 1 Enabled", {}, false},
                    BesideGlide{"Sebbolt", "Threshold", "MIDI note controllers - Note controller 3 Enabled", {}, false},
                    BesideGlide{"Orvanel", "Basic - Volume", "MIDI controllers - Controller 1 Enabled", {}, false},
                    BesideGlide{"Orvanel",
                                "Delay - Milliseconds",
                                "MIDI controllers - Controller 2 Invert",
                                {{"Delay - Delay", 1.0}},
                                false}),
    NameByProduct);

// The equalizer's first band is off at first, and its type changes nothing heard until it comes.
INSTANTIATE_TEST_SUITE_P(
    Equalizer, SwitchBesideGlide,
    testing::Values(BesideGlide{"Tolvanet", "Gain", "Equalizer band 1 - Type 1", {}, false},
                    BesideGlide{
                        "Tolvanet", "Gain", "Equalizer band 1 - Type 1", {{"Equalizer band 1 - Enable 1", 1.0}}, true},
                    BesideGlide{"Tolvanet", "Gain", "Equalizer band 1 - Enable 1", {}, true}),
    NameByProduct);

INSTANTIATE_TEST_SUITE_P(EveryProduct, SteppedJoins, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
