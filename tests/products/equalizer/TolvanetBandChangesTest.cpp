// Bands that come on, change their type or glide while the host moves other settings, through the whole product as a
// host drives it: the moved band settings ramp across the block, the type, the switch and the output stages do not.

#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr int kSettleBlocks = 40;
constexpr double kTransientDb = 6.0;

struct BandChange
{
    const char* what;
    HostSettings before;
    HostSettings after; ///< on top of `before`
};

void PrintTo(const BandChange& change, std::ostream* stream)
{
    *stream << change.what;
}

constexpr double kPeak = 0.0;
constexpr double kLowPass = 3.0 / 8.0;
constexpr double kPlus24Db = 1.0;
constexpr double kNoGain = 0.5;
constexpr double kWidest = 1.0;
constexpr double kOneKilohertz = 0.5663;

// Band 1, a wide peak at 1 kHz, keeps a gain of +24 dB while it is off, while the dry/wet leaves every band out, or
// while it is a low-pass, which has none; it then becomes a flat peak. Neither setting raises the sound. Had its gain
// glided down from +24 dB after the change, the band would boost the first block by up to 24 dB.
const BandChange kChanges[] = {
    {"a band that comes on",
     {{"Equalizer band 1 - Enable 1", 0.0},
      {"Equalizer band 1 - Type 1", kPeak},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     {{"Equalizer band 1 - Enable 1", 1.0}, {"Equalizer band 1 - Gain 1", kNoGain}}},
    {"a band that a dry/wet rising from 0 brings in",
     {{"Dry/wet", 0.0},
      {"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Type 1", kPeak},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     // The mix last, so that no change of the band's own designs its filters after it.
     {{"Equalizer band 1 - Gain 1", kNoGain}, {"Dry/wet", 1.0}}},
    {"a band that changes its type",
     {{"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Type 1", kLowPass},
      {"Equalizer band 1 - Frequency 1", kOneKilohertz},
      {"Equalizer band 1 - Q 1", kWidest},
      {"Equalizer band 1 - Gain 1", kPlus24Db}},
     {{"Equalizer band 1 - Type 1", kPeak}, {"Equalizer band 1 - Gain 1", kNoGain}}},
};

class BandChanges : public testing::TestWithParam<BandChange>
{
protected:
    /// The louder of the settings before and after the change, each held and settled.
    double HeldPeak() const
    {
        double peak = 0.0;
        for (const bool after : {false, true})
        {
            NoisePlayer held(kTolvanetTraits);
            held.Set(GetParam().before);
            if (after)
                held.Set(GetParam().after);
            held.Play(kSettleBlocks);
            peak = std::max(peak, held.Play(kSettleBlocks));
        }
        return peak;
    }

    TestModule module;
};

TEST_P(BandChanges, StartAtTheirNewSettingsWhenTheyJump)
{
    const BandChange& change = GetParam();
    NoisePlayer jumping(kTolvanetTraits);
    jumping.Set(change.before);
    jumping.Play(kSettleBlocks);
    jumping.Set(change.after);
    const double heldPeak = HeldPeak();
    const double jumpPeak = jumping.Play(4);
    EXPECT_LE(sound::ToDecibels(jumpPeak / heldPeak), kTransientDb)
        << jumpPeak << " after the change, " << heldPeak << " held";
}

TEST_P(BandChanges, StartAtTheirNewSettingsWhenTheyChangeOnEveryBlock)
{
    const BandChange& change = GetParam();
    NoisePlayer moving(kTolvanetTraits);
    moving.Set(change.before);
    moving.Play(kSettleBlocks);
    double movingPeak = 0.0;
    for (int block = 0; block < kSettleBlocks; ++block)
    {
        // `after` only changes what `before` sets, so `before` puts all of it back.
        moving.Set(block % 2 == 0 ? change.after : change.before);
        movingPeak = std::max(movingPeak, moving.Play());
    }
    const double heldPeak = HeldPeak();
    EXPECT_LE(sound::ToDecibels(movingPeak / heldPeak), kTransientDb)
        << movingPeak << " moving, " << heldPeak << " held";
}

INSTANTIATE_TEST_SUITE_P(Equalizer, BandChanges, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<BandChange>& change) {
                             return "Tolvanet" + std::to_string(change.index);
                         });

struct Join
{
    const char* what;
    double rate;
    HostSettings from;
    HostSettings to;                  ///< on top of `from`
    std::vector<const char*> gliding; ///< the band settings that glide; the rest of `to` is taken at once
};

// The output gain, the dry/wet and the saturation are taken as the block begins, the gain ramped within its first
// step, while the bands glide, unless a band comes on or changes its type, which takes all its settings at once. So a
// join may play the new gain through a band that still glides, far louder than either setting held, but never louder
// than the places on its way: a band that came on gliding from the settings it was left at would, by the 24 dB or more
// that those boost.
const Join kJoins[] = {
    {"the gain up by 48 dB as a low-pass glides from 1.3 kHz down to 20 Hz",
     8000.0,
     {{"Equalizer band 3 - Enable 3", 1.0},
      {"Equalizer band 3 - Type 3", kLowPass},
      {"Equalizer band 3 - Frequency 3", 0.6},
      {"Gain", 0.0}},
     {{"Equalizer band 3 - Frequency 3", 0.0}, {"Gain", 1.0}},
     {"Equalizer band 3 - Frequency 3"}},
    {"the gain down by 34 dB as a low-pass comes on at 19.7 kHz, where it was left at 34 Hz, and one at 20 Hz goes",
     44100.0,
     {{"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Type 1", kLowPass},
      {"Equalizer band 1 - Frequency 1", 0.0},
      {"Equalizer band 2 - Enable 2", 0.0},
      {"Equalizer band 2 - Type 2", kLowPass},
      {"Equalizer band 2 - Frequency 2", 0.077},
      {"Gain", 0.813}},
     {{"Equalizer band 1 - Enable 1", 0.0},
      {"Equalizer band 2 - Enable 2", 1.0},
      {"Equalizer band 2 - Frequency 2", 0.998},
      {"Gain", 0.105}},
     {}},
    {"a high shelf left at +12 dB comes on at -18 dB as the mix rises from fully dry, which gave no band a filter, and "
     "the gain by 7 dB",
     48000.0,
     {{"Dry/wet", 0.0},
      {"Equalizer band 2 - Enable 2", 0.0},
      {"Equalizer band 2 - Type 2", 0.25},
      {"Equalizer band 2 - Frequency 2", 0.01},
      {"Equalizer band 2 - Gain 2", 0.75},
      {"Gain", 0.044}},
     {{"Dry/wet", 0.857}, {"Equalizer band 2 - Enable 2", 1.0}, {"Equalizer band 2 - Gain 2", 0.118}, {"Gain", 0.195}},
     {}},
};

TEST(BandJoins, PlayNoLouderThanThePlacesOnTheirWay)
{
    TestModule module;
    for (const Join& join : kJoins)
    {
        NoisePlayer player(kTolvanetTraits, join.rate);
        player.Set(join.from);
        const NoisePlayer::Values from = player.Get();
        player.Play(player.Blocks(NoisePlayer::kSettleSeconds));
        player.Set(join.to);
        const NoisePlayer::Values to = player.Get();
        const double played = player.Play();

        std::vector<int> gliding;
        for (const char* name : join.gliding)
            gliding.push_back(player.Find(name));
        NoisePlayer::Values firstStep = to;
        const auto gain = static_cast<std::size_t>(player.Find("Gain"));
        firstStep[gain] = from[gain];
        const double allowed = std::max(player.HeldOnTheWay(from, to, gliding), player.Held(firstStep));
        EXPECT_LE(sound::ToDecibels(played / allowed), kTransientDb)
            << join.what << ": " << played << " against " << allowed;
    }
}
// The output gain and the saturation moved in the host's block in which a band moves fade the band's design into the
// new one over the block: the old design at the gain and saturation that it was heard at, the new one at those that
// the block ends on, so that each sample lies on a plain fade from what the old settings play into what the new ones
// do. Had the new design glided from the old gain as the fade rose, the block would have moved as the square of the
// fade, at twice its slope where it ends, and, where the gain glided through the saturation, beyond either setting.
TEST(BandMovesBesideTheGain, FadeFromTheOldSoundIntoTheNew)
{
    TestModule module;
    constexpr double kRate = ProductRig::kSampleRate;
    constexpr int kBlock = 32;
    const HostSettings from = {{"Equalizer band 4 - Enable 4", 1.0},
                               {"Equalizer band 4 - Type 4", kPeak},
                               {"Equalizer band 4 - Frequency 4", 0.108},
                               {"Equalizer band 4 - Gain 4", 0.423},
                               {"Gain", 0.93},
                               {"Soft saturation", 0.88}};
    const HostSettings to = {{"Equalizer band 4 - Frequency 4", 0.571},
                             {"Equalizer band 4 - Gain 4", 0.5},
                             {"Gain", 0.5},
                             {"Soft saturation", 0.0}};
    const auto set = [](ProductRig& rig, const HostSettings& settings) {
        for (const auto& [name, value] : settings)
            rig.Set(YString::FromUtf8(name), value);
    };
    for (const int blocks : {1, 4})
    {
        ProductRig changed(kTolvanetTraits);
        ProductRig old(kTolvanetTraits);
        ProductRig now(kTolvanetTraits);
        for (ProductRig* rig : {&changed, &old, &now})
            set(*rig, from);
        set(now, to);
        const sound::Signal tone = sound::Sine(100.0, kRate, sound::Frames(0.2, kRate) + blocks * kBlock, 0.2);
        const auto before = std::span(tone).first(tone.size() - blocks * kBlock);
        const auto block = std::span(tone).last(blocks * kBlock);
        for (ProductRig* rig : {&changed, &old, &now})
            rig->Process(sound::Signal(before.begin(), before.end()), kBlock);

        set(changed, to);
        const sound::Signal heard = changed.Process(sound::Signal(block.begin(), block.end()), blocks * kBlock);
        const sound::Signal oldSound = old.Process(sound::Signal(block.begin(), block.end()), kBlock);
        const sound::Signal newSound = now.Process(sound::Signal(block.begin(), block.end()), kBlock);
        sound::Signal fade(heard.size());
        for (std::size_t i = 0; i < fade.size(); ++i)
        {
            const double share = static_cast<double>(i + 1) / static_cast<double>(fade.size());
            fade[i] = static_cast<float>(oldSound[i] + (newSound[i] - oldSound[i]) * share);
        }
        EXPECT_TRUE(sound::SignalsMatch(heard, fade, 1e-4)) << "in a host's block of " << blocks * kBlock << " frames";
    }
}

/// Where the input falls silent around a change that starts a band anew, in seconds.
struct SilentChange
{
    const char* what;
    double toneBefore;    ///< of a 100 Hz tone at -14 dBFS, first
    double silenceBefore; ///< then silence, up to the change
    double silenceAfter;  ///< from the change to an impulse
};

const SilentChange kSilentChanges[] = {
    {"after a silence longer than the band takes to settle", 0.5, 1.5, 0.1},
    {"before such a silence", 0.5, 0.0, 1.5},
    {"where only silence came before", 0.0, 0.1, 0.1},
};

// A band that changes its type starts its sections from silence, and the old type plays alone until they have settled
// on the signal: a narrow low shelf at 25 Hz takes 0.9 s. Silence settles them as any signal does, and in it a section
// that ran on all along lets what it heard die away as one started now lets its start: an impulse that comes once the
// input has been silent for as long, before the change or after it, meets the new type alone. Where the silence before
// the change did not count, an impulse 0.1 s after it met the notch.
TEST(BandChangesInSilence, AreHeardOnceTheSilenceHasSettledTheNewType)
{
    TestModule module;
    constexpr double kRate = ProductRig::kSampleRate;
    const HostSettings notch = {{"Equalizer band 1 - Enable 1", 1.0},
                                {"Equalizer band 1 - Type 1", 1.0},
                                {"Equalizer band 1 - Frequency 1", 0.033},
                                {"Equalizer band 1 - Q 1", 0.3},
                                {"Equalizer band 1 - Gain 1", 0.8}};
    const HostSettings lowShelf = {{"Equalizer band 1 - Type 1", 1.0 / 8.0}};
    const auto set = [](ProductRig& rig, const HostSettings& settings) {
        for (const auto& [name, value] : settings)
            rig.Set(YString::FromUtf8(name), value);
    };
    for (const SilentChange& change : kSilentChanges)
    {
        ProductRig changed(kTolvanetTraits);
        ProductRig held(kTolvanetTraits);
        set(changed, notch);
        set(held, notch);
        set(held, lowShelf);
        const sound::Signal before =
            sound::Concatenate({sound::Sine(100.0, kRate, sound::Frames(change.toneBefore, kRate), 0.2),
                                sound::Silence(sound::Frames(change.silenceBefore, kRate))});
        changed.Process(before);
        held.Process(before);
        set(changed, lowShelf);
        const sound::Signal after = sound::Concatenate({sound::Silence(sound::Frames(change.silenceAfter, kRate)),
                                                        sound::Impulse(sound::Frames(1.0, kRate), 0, 0.5f)});
        const sound::Signal heard = changed.Process(after);
        const sound::Signal expected = held.Process(after);
        const auto impulse = static_cast<std::size_t>(sound::Frames(change.silenceAfter, kRate));
        EXPECT_TRUE(sound::SignalsMatch(std::span(heard).subspan(impulse), std::span(expected).subspan(impulse), 1e-5))
            << change.what;
    }
}

// A band's gain and harmonics moved beside a switch that changes nothing heard, as a MIDI note controller's, and all of
// it put back: both moves fade through the effect's twin, and the sound is then an untouched instance's. When both
// take the switch again, the twin plays the settings of the last block as they were heard, not the band's repetitions
// fading out from where it played them two fades before.
TEST(SwitchesBesideBandMoves, FadeFromTheSettingsThatTheyLeaveRatherThanFromThoseBefore)
{
    TestModule module;
    constexpr double kRate = 8000.0;
    constexpr double kSettleSeconds = 1.1;
    constexpr double kInaudible = -100.0; ///< dB against the untouched instance's sound
    const char* const kSwitch = "Note controller 1 Enabled";
    const HostSettings moved = {
        {"Equalizer band 4 - Gain 4", 0.084}, {"Equalizer band 4 - Harmonics 4", 0.337}, {kSwitch, 1.0}};

    NoisePlayer player(kTolvanetTraits, kRate);
    const NoisePlayer::Values defaults = player.Get();
    player.Play(player.Blocks(kSettleSeconds));
    player.Set(moved);
    player.Play(player.Blocks(1.6));
    player.Set(defaults);
    player.Play(player.Blocks(0.5));

    NoisePlayer untouched(kTolvanetTraits, kRate);
    untouched.SetPosition(player.GetPosition(), untouched.Blocks(kSettleSeconds));
    untouched.Play(untouched.Blocks(kSettleSeconds));
    EXPECT_LE(player.NullOver(untouched, player.Blocks(0.1)), kInaudible) << "with the defaults back";

    player.Set({{kSwitch, 1.0}});
    untouched.Set({{kSwitch, 1.0}});
    EXPECT_LE(player.NullOver(untouched, 1 + player.Blocks(0.1)), kInaudible) << "with the switch on again in both";
}
} // namespace
