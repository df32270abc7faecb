#include "products/utility/OrvanelAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "presets/YPresetManager.h"
#include "products/utility/OrvanelTraits.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/NoisePlayer.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<OrvanelAudioEffectPlugin>;
constexpr double kRate = 48000.0;

void SetFormula(Rig& rig, const YString& formula)
{
    rig.Parameter("Expression").text = formula;
    rig.Set("ExpressionEnabled", 1);
}

using Settings = std::vector<std::pair<const char*, double>>;

/// That each channel of `played`, a block of `block` frames and what follows it, in which a setting moved from the
/// one under which `before` held to that under which `after` held, lies between their last samples, steps no more
/// than a fade between them over the block, and ends within `tolerance` of `after`.
void ExpectFadedOverTheBlock(const Rig::Channels& played, const Rig::Channels& before, const Rig::Channels& after,
                             int block, double tolerance)
{
    for (std::size_t channel = 0; channel < played.size(); ++channel)
    {
        const auto [least, most] = std::minmax(before[channel].back(), after[channel].back());
        EXPECT_GE(*std::ranges::min_element(played[channel]), least - 1e-6f) << channel;
        EXPECT_LE(*std::ranges::max_element(played[channel]), most + 1e-6f) << channel;
        EXPECT_LE(LargestStep(played[channel]), (most - least) / block * 1.001 + 1e-6) << channel;
        EXPECT_NEAR(played[channel].back(), after[channel].back(), tolerance) << channel;
    }
}

/// What the utility plays on: a host's block (frames) of each channel, at a rate (Hz).
struct Format
{
    int channels = 1;
    double rate = kRate;
    int block = 512;
};

/// The utility with its DC blocker's six stages on, and `settings` made after them, prepared for `format`.
Rig SixStageBlocker(const Settings& settings, const Format& format = {})
{
    Rig rig;
    rig.Set("DCBlocker", 1);
    rig.Set("DCBlockerAttenuation", 5);
    for (const auto& [identifier, value] : settings)
        rig.Set(identifier, value);
    rig.Prepare(format.channels, format.rate);
    return rig;
}

/// A tone of 100 Hz through SixStageBlocker(`before`), which has settled on it over 65,536 frames, when `after` is
/// made too, taken at once where `atOnce`: the 32,768 frames that follow.
Rig::Channels PlayBlockerChange(const Format& format, const Settings& before, const Settings& after, bool atOnce)
{
    constexpr int kSettled = 65536;
    constexpr int kHeard = 32768;
    const Signal tone = Sine(100.0, format.rate, kSettled + kHeard, 0.2);
    Rig rig = SixStageBlocker(before, format);
    rig.Process(Signal(tone.begin(), tone.begin() + kSettled), format.block);
    for (const auto& [identifier, value] : after)
        rig.Set(identifier, value);
    if (atOnce)
        rig->CommitParameterValues();
    return rig.Process(Signal(tone.begin() + kSettled, tone.end()), format.block);
}

TEST(Utility, SettlesOnTheValuesOfEachStage)
{
    const struct
    {
        std::vector<std::pair<const char*, double>> settings;
        double left;
        double right;
    } cases[] = {
        {{}, 0.5, -0.25},
        {{{"Volume", 0.5}, {"Gain", 20.0}}, 1.25, -0.625},
        {{{"panorama", -0.5}}, 0.375, -0.125},
        {{{"panoramaleft", 1.0}, {"panoramaright", 0.0}}, -0.125, 0.375},
        {{{"InvertLeft", 1}, {"SwapLeftRight", 1}}, -0.25, -0.5},
        {{{"DCBlocker", 1}, {"DCBlockerAttenuation", 5}}, 0.0, 0.0},
        {{{"RMSEnabled", 1}}, 0.5, 0.25},
        {{{"EnvelopeEnabled", 1}}, std::sqrt(0.5), 0.0},
        {{{"MathEnabled", 1}, {"Add", 0.5}, {"Exp", 0.5}}, 1.5, 0.125 + std::exp2(-0.75)},
        {{{"MathEnabled", 1}, {"Log", 1.0}, {"Base", 2}}, std::log10(0.5), -20.0},
        // The exponential of 0.5 at +24 dB would be 10^7.9: it stops at +24 dB.
        {{{"Gain", 24.0}, {"MathEnabled", 1}, {"Exp", 1.0}, {"Base", 2}}, 15.848932, std::pow(10.0, -0.25 * 15.848932)},
        {{{"Coder", 1}}, 0.125, 0.375},
        {{{"Coder", 1}, {"CoderMode", 1}}, 0.25, 0.75},
        {{{"Coder", 1}, {"CoderMode", 2}}, 0.125, 0.125},
        {{{"Coder", 1}, {"CoderMode", 3}}, 0.375, 0.375},
    };
    for (const auto& [settings, left, right] : cases)
    {
        Rig rig;
        rig.Prepare();
        for (const auto& [identifier, value] : settings)
            rig.Set(identifier, value);
        const auto output = rig.Process({Constant(24000, 0.5f), Constant(24000, -0.25f)});
        SCOPED_TRACE(settings.empty() ? "defaults" : settings.back().first);
        EXPECT_NEAR(output[0].back(), left, 1e-5);
        EXPECT_NEAR(output[1].back(), right, 1e-5);
    }
}

TEST(Utility, BlocksDCWithThePoleOfItsQuality)
{
    // One stage, (1 - 1/z) / (1 - R/z), is 3.01 dB down where 1 - cos w = (1 - R)^2 / (4 - 2R).
    const auto corner = [](double pole) { return std::acos(1.0 - std::pow(1.0 - pole, 2) / (4.0 - 2.0 * pole)); };
    const struct
    {
        double quality;
        int stages;
        double pole;
    } cases[] = {{0.0, 1, 0.995}, {1.0, 1, 0.999}, {0.0, 6, 0.995}};
    for (const auto& [quality, stages, pole] : cases)
    {
        Rig rig;
        rig.Set("DCBlocker", 1);
        rig.Set("DCBlockerQuality", quality);
        rig.Set("DCBlockerAttenuation", stages - 1);
        rig.Prepare(1);
        const double frequency = corner(pole) * kRate / (2.0 * std::acos(-1.0));
        const Signal output = rig.Process(Sine(frequency, kRate, 192000, 0.5))[0];
        EXPECT_NEAR(ToneLevel(Settled(output), frequency, kRate), ToDecibels(0.5) - 3.0103 * stages, 0.05) << pole;
    }
}

// A host's move of the quality was unheard until another setting changed. Taken at once, or glided over a block of
// 512, what the six stages held at the old poles swelled a 100 Hz tone by up to 46 % as it died away, louder than
// either quality. The chains join: the new one takes the quality on stages settled at it, so that the tone's peak and
// step stay within 1 % of the louder quality's, and then plays as an instance that always had the new one.
TEST(Utility, JoinsTheDCBlockersQualityNoLouderThanEitherQuality)
{
    constexpr int kBlock = Format{}.block;
    const auto play = [](double before, double after) {
        return PlayBlockerChange({}, {{"DCBlockerQuality", before}}, {{"DCBlockerQuality", after}}, false)[0];
    };
    for (const auto& [from, to] : {std::pair(0.0, 1.0), std::pair(1.0, 0.0)})
    {
        const Signal moved = play(from, to);
        const Signal before = play(from, from);
        const Signal after = play(to, to);
        EXPECT_LE(Peak(moved), 1.01 * std::max(Peak(before), Peak(after))) << from << " to " << to;
        EXPECT_LE(LargestStep(moved), 1.01 * std::max(LargestStep(before), LargestStep(after))) << from << " to " << to;
        EXPECT_TRUE(
            SignalsMatch(Signal(moved.end() - kBlock, moved.end()), Signal(after.end() - kBlock, after.end()), 1e-5))
            << from << " to " << to;
    }
}

// The Panorama moved across a 32-frame block in front of the DC blocker at 6.4 % through one stage, which takes 4.7 %
// off a tone of 100 Hz: the blocker's memory of the old placement fell away behind the new one and played the tone
// nearer to unblocked for a few of its time constants, louder than any setting on the way (0.2026 against 0.2018 on
// the right channel here).
TEST(Utility, MovesThePanoramaBeyondTheDCBlockersMemory)
{
    const Format format{.channels = 2, .rate = 44100.0, .block = 32};
    constexpr int kSettled = 16384;
    constexpr int kHeard = 4096;
    constexpr double kFrom = -0.73;
    constexpr double kTo = 0.06;
    constexpr int kWaySteps = 8;
    const Signal tone = Sine(100.0, format.rate, kSettled + kHeard, 0.2);
    const Signal settling(tone.begin(), tone.begin() + kSettled);
    const Signal heard(tone.begin() + kSettled, tone.end());
    const auto blocked = [&](double panorama) {
        Rig rig;
        rig.Set("DCBlocker", 1);
        rig.Set("DCBlockerQuality", 0.064);
        rig.Set("panorama", panorama);
        rig.Prepare(format.channels, format.rate);
        rig.Process(settling, format.block);
        return rig;
    };
    std::array<double, 2> loudest{};
    for (int k = 0; k <= kWaySteps; ++k)
    {
        const Rig::Channels way = blocked(kFrom + (kTo - kFrom) * k / kWaySteps).Process(heard, format.block);
        for (std::size_t channel = 0; channel < loudest.size(); ++channel)
            loudest[channel] = std::max(loudest[channel], Peak(way[channel]));
    }
    Rig rig = blocked(kFrom);
    rig.Set("panorama", kTo);
    const Rig::Channels moved = rig.Process(heard, format.block);
    for (std::size_t channel = 0; channel < loudest.size(); ++channel)
        EXPECT_LE(Peak(moved[channel]), loudest[channel] * 1.001) << "channel " << channel;
}

// The placement in front of the DC blocker's six stages, which take 91 % off a tone of 100 Hz at 192 kHz, moved across
// a 32-frame block: the move itself passed the blocker nearly whole, and the left channel swung out to 0.054 where
// either placement plays 0.030, stepping 0.0018 a sample where a fade between the two steps 0.00032. Taken at once,
// the blocker's memory of the old placement played the right channel at 0.058 against 0.012 as it fell away.
TEST(Utility, MovesThePlacementBeyondTheDCBlockersMemory)
{
    constexpr Format kFormat{.channels = 2, .rate = 192000.0, .block = 32};
    const Settings kPlaced = {{"DCBlockerQuality", 1.0 / 3.0}, {"panoramaleft", -0.97}, {"panoramaright", -0.49}};
    const struct
    {
        Settings moved;
        bool atOnce;
    } cases[] = {
        {{{"panoramaleft", -0.17}}, false},
        {{{"panoramaright", 0.3}}, false},
        {{{"panoramaleft", 0.4}, {"panoramaright", -0.2}}, false},
        {{{"panoramaleft", -0.17}}, true},
    };
    const Rig::Channels before = PlayBlockerChange(kFormat, kPlaced, {}, false);
    for (const auto& [moved, atOnce] : cases)
    {
        Settings whole = kPlaced;
        whole.insert(whole.end(), moved.begin(), moved.end());
        const Rig::Channels heard = PlayBlockerChange(kFormat, kPlaced, moved, atOnce);
        const Rig::Channels after = PlayBlockerChange(kFormat, whole, {}, false);
        for (std::size_t channel = 0; channel < heard.size(); ++channel)
        {
            SCOPED_TRACE(testing::Message() << moved.front().first << " " << moved.front().second << " of "
                                            << moved.size() << (atOnce ? ", at once" : "") << ", channel " << channel);
            const std::span<const float> from = before[channel];
            const std::span<const float> to = after[channel];
            // Taken at once, it plays as an instance that always had the new placement; glided, each sample lies
            // between the two, as a fade over the block does, and then plays as that instance.
            const std::size_t glide = atOnce ? 0 : kFormat.block;
            EXPECT_TRUE(SignalsMatch(std::span(heard[channel]).subspan(glide), to.subspan(glide), 1e-7));
            if (atOnce)
                continue;
            double apart = 0.0;
            for (std::size_t i = 0; i < from.size(); ++i)
                apart = std::max(apart, std::abs(static_cast<double>(to[i]) - from[i]));
            EXPECT_LE(MostBeyond(heard[channel], from, to), 1e-7);
            EXPECT_LE(LargestStep(heard[channel]),
                      std::max(LargestStep(from), LargestStep(to)) + apart / kFormat.block);
        }
    }
}

TEST(Utility, TakesAQualityMovedWithASwitchOrAtOnceNoLouderThanEitherSetting)
{
    // A switch and a level that move in the block of a Quality move join the chains, and the new one takes the new
    // quality at once, as do settings taken at once: on what the six stages held at the old poles, 0 to 1 swelled the
    // tone 25 % beyond the louder setting where the chains joined, and 32 % where it was taken at once. On eight
    // channels at 192 kHz in blocks of 32 frames the new chain's blockers settle over the blocks after the change while
    // the old chain plays on alone, and the chains join once they have: also where the old chain delays and the new
    // one does not, or by another length, through lines of its own that last as long as it plays.
    constexpr Format kShortBlocksOfEight{8, 192000.0, 32};
    // Where the share of each block's time that the blockers settle in is the smallest, so that the old chain plays on
    // alone for longer than a join lasts.
    constexpr Format kShortBlocksOfEightAtHighest{8, 768000.0, 32};
    constexpr int kPlaysOnAlone = 256;
    constexpr int kLongerThanAJoin = 1536;
    const struct
    {
        Settings before;
        Settings after;
        bool atOnce = false;
        Format format = {};
        int playsOnAlone = 0; ///< frames after the change that play as the old settings do
    } cases[] = {
        {{{"DCBlockerQuality", 0.0}}, {{"DCBlockerQuality", 1.0}, {"InvertLeft", 1}, {"Gain", -1.0}}},
        {{{"DCBlockerQuality", 1.0}}, {{"DCBlockerQuality", 0.0}, {"InvertLeft", 1}, {"Gain", -1.0}}},
        {{{"DCBlockerQuality", 0.0}, {"Gain", 6.0}, {"DCBlockerAttenuation", 2}},
         {{"DCBlockerQuality", 1.0}, {"Gain", 0.0}, {"DCBlockerAttenuation", 5}}},
        {{{"DCBlockerQuality", 0.2}, {"DCBlocker", 0}, {"Volume", 0.5}},
         {{"DCBlockerQuality", 0.9}, {"DCBlocker", 1}, {"Volume", 1.0}}},
        {{{"DCBlockerQuality", 0.0}}, {{"DCBlockerQuality", 1.0}}, true},
        {{{"DCBlockerQuality", 0.0}},
         {{"DCBlockerQuality", 1.0}, {"InvertLeft", 1}, {"Gain", -1.0}},
         false,
         kShortBlocksOfEight},
        {{{"DCBlockerQuality", 1.0}, {"Gain", 6.0}},
         {{"DCBlockerQuality", 0.0}, {"MathEnabled", 1}, {"Gain", 0.0}},
         false,
         kShortBlocksOfEight},
        {{{"DCBlockerQuality", 0.0}, {"DelayEnabled", 1}, {"DelaySamples", 4000}},
         {{"DCBlockerQuality", 1.0}, {"DelayEnabled", 0}, {"InvertLeft", 1}, {"Gain", -1.0}},
         false,
         kShortBlocksOfEight,
         kPlaysOnAlone},
        {{{"DCBlockerQuality", 0.0}, {"Gain", 12.0}, {"DelayEnabled", 1}, {"DelaySamples", 4000}},
         {{"DCBlockerQuality", 1.0}, {"DelayEnabled", 0}, {"InvertLeft", 1}, {"Gain", 6.0}},
         false,
         kShortBlocksOfEightAtHighest,
         kLongerThanAJoin},
        {{{"DCBlockerQuality", 1.0}, {"DelayEnabled", 1}, {"DelaySamples", 4000}},
         {{"DCBlockerQuality", 0.0}, {"DelaySamples", 100}, {"MathEnabled", 1}, {"Gain", -1.0}},
         false,
         kShortBlocksOfEight,
         kShortBlocksOfEight.block},
        {{{"DCBlockerQuality", 0.0}, {"DelayEnabled", 1}, {"DelaySamples", 100}},
         {{"DCBlockerQuality", 1.0}, {"DelaySamples", 4000}, {"InvertRight", 1}, {"Gain", -1.0}},
         false,
         kShortBlocksOfEight,
         kPlaysOnAlone},
    };
    for (const auto& [before, after, atOnce, format, playsOnAlone] : cases)
    {
        Settings whole = before;
        whole.insert(whole.end(), after.begin(), after.end());
        const Rig::Channels moved = PlayBlockerChange(format, before, after, atOnce);
        const Rig::Channels heldBefore = PlayBlockerChange(format, before, {}, false);
        const Rig::Channels heldAfter = PlayBlockerChange(format, whole, {}, false);
        SCOPED_TRACE(testing::Message() << after.front().second << (atOnce ? " at once" : "") << " on "
                                        << format.channels << " channels at " << format.rate << " Hz");
        for (std::size_t channel = 0; channel < moved.size(); ++channel)
        {
            EXPECT_LE(Peak(moved[channel]), 1.01 * std::max(Peak(heldBefore[channel]), Peak(heldAfter[channel])));
            EXPECT_TRUE(SignalsMatch(Signal(moved[channel].end() - format.block, moved[channel].end()),
                                     Signal(heldAfter[channel].end() - format.block, heldAfter[channel].end()), 1e-5));
            EXPECT_TRUE(SignalsMatch(Signal(moved[channel].begin(), moved[channel].begin() + playsOnAlone),
                                     Signal(heldBefore[channel].begin(), heldBefore[channel].begin() + playsOnAlone),
                                     1e-6));
        }
    }
}

/// A change of settings made at the start of a block, `block` blocks into what PlaySuccessiveChanges() judges.
struct ChangeAt
{
    int block;
    Settings settings;
};

/// What the utility played where settings changed block after block, beside an instance for each step that took the
/// settings up to it at once, as they came, and then held them.
struct SuccessiveChanges
{
    double excess = 0.0; ///< the most a sample lay beyond every step's sample
    int at = -1;         ///< where, in frames from the first change
    /// The most a sample of the last `tail` frames differed from the instance that took the last settings.
    double departure = 0.0;
    int departedAt = -1;
    /// The first frame that differed from the instance that held the start, in frames from the first change.
    int firstHeard = -1;
};

/// Two tones on each channel, the low one a quarter cycle late on every second channel, so that the coder's difference
/// and the swap hear something, of `frames` at `rate`.
Rig::Channels TwoTones(int channels, double rate, int frames)
{
    Rig::Channels tones(static_cast<std::size_t>(channels));
    for (int channel = 0; channel < channels; ++channel)
    {
        const double late = channel % 2 == 1 ? 0.25 / 100.0 : 0.0;
        Signal& tone = tones[static_cast<std::size_t>(channel)];
        for (int i = 0; i < frames; ++i)
        {
            const double t = i / rate;
            tone.push_back(static_cast<float>(0.15 * std::sin(2.0 * std::numbers::pi * 100.0 * (t + late)) +
                                              0.05 * std::sin(2.0 * std::numbers::pi * 1234.0 * t)));
        }
    }
    return tones;
}

/// The utility at `start`, settled on TwoTones() for `settledFrames`, then each of `changes` made in turn: the player
/// as a host's change of its block, and every step's instance from it on at once. Judges `heardFrames` from the first
/// change, and the last `tail` of them against the last step's instance. Only the first `steps` changes have an
/// instance of their own: those after them come back to the settings of one of those steps, and the last to that of
/// the last one.
SuccessiveChanges PlaySuccessiveChanges(const Format& format, const Settings& start, std::span<const ChangeAt> changes,
                                        int settledFrames, int heardFrames, int tail,
                                        std::size_t steps = std::numeric_limits<std::size_t>::max())
{
    const int block = format.block;
    const Rig::Channels input = TwoTones(format.channels, format.rate, settledFrames + heardFrames);
    const auto stretch = [&](int from, int frames) {
        Rig::Channels part;
        for (const Signal& channel : input)
            part.emplace_back(channel.begin() + from, channel.begin() + from + frames);
        return part;
    };
    // The player first, then the instance of each step: the start, and each change.
    std::vector<Rig> rigs(std::min(changes.size(), steps) + 2);
    for (Rig& rig : rigs)
    {
        for (const auto& [identifier, value] : start)
            rig.Set(identifier, value);
        rig.Prepare(format.channels, format.rate);
        rig.Process(stretch(0, settledFrames), block);
    }
    SuccessiveChanges played;
    for (int done = 0; done < heardFrames; done += block)
    {
        for (std::size_t change = 0; change < changes.size(); ++change)
        {
            if (changes[change].block * block != done)
                continue;
            for (std::size_t rig = 0; rig < rigs.size(); ++rig)
            {
                if (rig != 0 && (rig < change + 2 || change >= steps))
                    continue;
                for (const auto& [identifier, value] : changes[change].settings)
                    rigs[rig].Set(identifier, value);
                if (rig == 0)
                    continue;
                rigs[rig]->ApplyPendingParameterChanges();
                rigs[rig]->CommitParameterValues();
            }
        }
        const Rig::Channels part = stretch(settledFrames + done, block);
        std::vector<Rig::Channels> heard;
        for (Rig& rig : rigs)
            heard.push_back(rig.Process(part, block));
        for (std::size_t channel = 0; channel < input.size(); ++channel)
        {
            for (int i = 0; i < block; ++i)
            {
                const float sample = heard[0][channel][i];
                float low = heard[1][channel][i];
                float high = low;
                for (std::size_t step = 2; step < heard.size(); ++step)
                {
                    low = std::min(low, heard[step][channel][i]);
                    high = std::max(high, heard[step][channel][i]);
                }
                const float held = heard[1][channel][i];
                if (played.firstHeard < 0 && std::abs(sample - held) > 1e-6 * std::max(1.0f, std::abs(held)))
                    played.firstHeard = done + i;
                const double tolerance = 1e-6 * std::max({1.0f, std::abs(low), std::abs(high)});
                const double beyond = std::max({0.0, sample - high - tolerance, low - sample - tolerance});
                if (beyond > played.excess)
                {
                    played.excess = beyond;
                    played.at = done + i;
                }

                const float last = heard.back()[channel][i];
                const double departure = done + i < heardFrames - tail
                                             ? 0.0
                                             : std::max(0.0, std::abs(static_cast<double>(sample) - last) -
                                                                 1e-6 * std::max(1.0f, std::abs(last)));
                if (departure > played.departure)
                {
                    played.departure = departure;
                    played.departedAt = done + i;
                }
            }
        }
    }
    return played;
}

// Switches that move in successive short blocks, each beside a setting that glides, find the join of the one before
// still under way where the new chain's DC blocker settles on the recent input while the old chain plays on alone, as
// a host's block of 512 frames finds it at a high rate. The new chain settles anew on the newest settings, and the
// join goes on from the chain that played before the first of them into the newest, so that each sample lies between
// what the settings on the way give; once it has ended the utility plays as an instance that took the newest settings
// at once. The maths switched on in the new chain, for one, plays on lines filled at the newest levels, and not at
// those of the settings before. A join from a chain that delays into one that does not, followed by more switches,
// lies between the settings too, with the old chain playing its stages before the delay at the quality that it played
// before the change.
TEST(Utility, JoinsSwitchesInSuccessiveBlocksBetweenTheSettings)
{
    constexpr Format kShortBlocks{2, kRate, 32};
    // Where the share of each block's time that the blockers settle in is the smallest, so that the old chain plays on
    // alone over several blocks.
    constexpr Format kShortBlocksAtHighest{8, 768000.0, 32};
    constexpr Format kLongBlocksAtHighest{8, 768000.0, 512};
    const Settings blocker{{"DCBlocker", 1}, {"DCBlockerAttenuation", 5}, {"DCBlockerQuality", 0.2}};
    const Settings delayed{{"DCBlocker", 1},  {"DCBlockerAttenuation", 5}, {"DCBlockerQuality", 0.0},
                           {"Gain", 12.0},    {"DelayEnabled", 1},         {"DelaySamples", 4000},
                           {"RMSEnabled", 1}, {"RMSLength", 0.002}};
    Settings longDelay = delayed;
    longDelay.emplace_back("DelaySamples", 10000);
    // Shorter than the old chain plays alone, so that what its stages before the delay play is heard meanwhile.
    const Settings shortDelay{{"DCBlocker", 1}, {"DCBlockerAttenuation", 5}, {"DCBlockerQuality", 0.0},
                              {"Gain", 12.0},   {"DelayEnabled", 1},         {"DelaySamples", 100}};
    const std::vector<ChangeAt> switches{
        {0, {{"DCBlockerQuality", 0.9}, {"InvertLeft", 1}, {"Gain", -3.0}}},
        {1, {{"MathEnabled", 1}, {"Add", 0.05}, {"Gain", 4.0}}},
        {2, {{"DCBlockerQuality", 0.4}, {"SwapLeftRight", 1}, {"Volume", 0.7}}},
        {3, {{"InvertLeft", 0}, {"Coder", 1}, {"Gain", -6.0}}},
    };
    const std::vector<ChangeAt> three(switches.begin(), switches.begin() + 3);
    // The old chain delays and the new one does not, and a switch moves again while the new one settles and once
    // the join has ended.
    const std::vector<ChangeAt> delayOff{
        {0, {{"DelayEnabled", 0}, {"DCBlockerQuality", 1.0}, {"InvertRight", 1}, {"Gain", 6.0}}},
        {1, {{"MathEnabled", 1}, {"Exp", 0.3}, {"Gain", 2.0}}},
        {400, {{"SwapLeftRight", 1}, {"InvertRight", 0}, {"Gain", 8.0}}},
    };
    const struct
    {
        const char* what;
        Format format;
        Settings start;
        std::vector<ChangeAt> changes;
    } cases[] = {
        {"three in blocks of 32", kShortBlocks, blocker, three},
        {"four in blocks of 32 into a settling join", kShortBlocksAtHighest, delayed, switches},
        {"two in blocks of 512 into a settling join",
         kLongBlocksAtHighest,
         delayed,
         {switches[0], {1, switches[1].settings}}},
        {"the delay off, then again", kShortBlocksAtHighest, shortDelay, delayOff},
        // The third switch takes back the second, for which the lines had begun to fill anew.
        {"one back while the lines fill anew",
         kShortBlocksAtHighest,
         longDelay,
         {switches[0], switches[1], {2, {{"MathEnabled", 0}, {"Gain", -1.0}}}}},
    };
    constexpr int kSettled = 65536;
    constexpr int kTail = 2048;
    for (const auto& [what, format, start, changes] : cases)
    {
        const int heard = static_cast<int>(0.1 * format.rate) / format.block * format.block;
        const SuccessiveChanges played = PlaySuccessiveChanges(format, start, changes, kSettled, heard, kTail);
        SCOPED_TRACE(what);
        EXPECT_EQ(played.excess, 0.0) << "beyond every setting by " << played.excess << " at " << played.at;
        EXPECT_EQ(played.departure, 0.0) << "off the newest settings by " << played.departure << " at "
                                         << played.departedAt;
    }
}

// A host that moves the DC blocker's quality in every block after a switch, where the new chain settles over several
// blocks, has the settle begin anew only for as long as the old chain may play alone on its held lines: the new
// settings are heard while the quality still moves, each sample lies between the settings on the way, and the old chain
// never plays past its lines into a repeat of their last sample. The quality goes back and forth between two values,
// each held by an instance of its own.
TEST(Utility, HearsASwitchWhileTheQualityMovesInEveryBlock)
{
    constexpr Format kShortBlocksOnEight{8, 96000.0, 32};
    constexpr int kMovedBlocks = 1000;
    const Settings shortDelay{{"DCBlocker", 1}, {"DCBlockerAttenuation", 5}, {"DCBlockerQuality", 0.0},
                              {"Gain", 12.0},   {"DelayEnabled", 1},         {"DelaySamples", 100}};
    std::vector<ChangeAt> changes{{0, {{"DelayEnabled", 0}, {"DCBlockerQuality", 1.0}, {"InvertRight", 1}}},
                                  {1, {{"DCBlockerQuality", 0.9}}}};
    for (int block = 2; block < kMovedBlocks; ++block)
        changes.push_back({block, {{"DCBlockerQuality", block % 2 == 0 ? 1.0 : 0.9}}});
    constexpr int kSettled = 65536;
    constexpr int kTail = 2048;
    constexpr int kHeard = (kMovedBlocks + 200) * kShortBlocksOnEight.block;
    const SuccessiveChanges played =
        PlaySuccessiveChanges(kShortBlocksOnEight, shortDelay, changes, kSettled, kHeard, kTail, 2);
    EXPECT_GE(played.firstHeard, 0);
    EXPECT_LT(played.firstHeard, kMovedBlocks * kShortBlocksOnEight.block);
    // The blockers that a join's new chain settles by a replay, begun hundreds of blocks after the instances took the
    // qualities, hold what they would have had they heard it all along to within the replay's own accuracy.
    constexpr double kReplayAccuracy = 1e-4;
    EXPECT_LT(played.excess, kReplayAccuracy) << "beyond every setting by " << played.excess << " at " << played.at;
    EXPECT_EQ(played.departure, 0.0) << "off the newest settings by " << played.departure << " at "
                                     << played.departedAt;
}

TEST(Utility, PlaysInOneBufferAsInTwoWhileAJoinSettles)
{
    // A host may give the input and the output in one buffer: the DC blocker of a join's new chain settles on the input
    // that the old chain took in, not on what it played over it.
    constexpr int kBlock = 32;
    constexpr double kHighRate = 192000.0;
    constexpr int kChannels = 8;
    constexpr int kSettled = 32768;
    constexpr int kHeard = 8192;
    const Signal tone = Sine(100.0, kHighRate, kSettled + kHeard, 0.2);
    const auto play = [&](bool inPlace) {
        Rig rig = SixStageBlocker({{"DCBlockerQuality", 0.0}}, {kChannels, kHighRate, kBlock});
        Rig::Channels before(kChannels, Signal(tone.begin(), tone.begin() + kSettled));
        Rig::Channels after(kChannels, Signal(tone.begin() + kSettled, tone.end()));
        rig.Process(before, before, kBlock);
        rig.Set("DCBlockerQuality", 1.0);
        rig.Set("InvertLeft", 1);
        rig.Set("Gain", -1.0);
        if (!inPlace)
            return rig.Process(after, kBlock);
        rig.Process(after, after, kBlock);
        return after;
    };
    const Rig::Channels inOne = play(true);
    const Rig::Channels inTwo = play(false);
    for (int channel = 0; channel < kChannels; ++channel)
        EXPECT_TRUE(SignalsMatch(inOne[channel], inTwo[channel], 1e-6)) << channel;
}

// A host makes settings at once through parameters set at a resume, which reach the effect through a new
// preparation, which forgets the input that it heard: the DC blocker takes a new quality from rest there, with nothing
// of the recent input to replay within the block. In 32-frame blocks, what follows plays as an instance that had the
// new settings from the start. A state or a preset loaded while the product plays is heard as a host's change of
// every setting instead, from what the product played: as the host's move of the quality alone, sample for sample.
TEST(Utility, TakesAQualityOfAResumeFromRestAndOfAStateOrAPresetAsAHostsMove)
{
    constexpr int kBlock = 32;
    constexpr int kHeard = 4096;
    const Signal tone = Sine(100.0, ProductRig::kSampleRate, DCBlockerState::kLongestSettle + kHeard, 0.2);
    const Signal before(tone.begin(), tone.begin() + DCBlockerState::kLongestSettle);
    const Signal after(tone.end() - kHeard, tone.end());
    TestModule module;
    const auto sixStages = [](ProductRig& rig, double quality) {
        rig.Set("DC blocker - DC blocker", 1.0);
        rig.Set("DC blocker - Attenuation", 1.0);
        rig.Set("DC blocker - Quality", quality);
    };
    ProductRig fresh(kOrvanelTraits);
    sixStages(fresh, 1.0);
    const YXMLItem settings = fresh.Save();
    const std::vector<std::uint8_t> state = fresh->SaveState();
    const Signal heardFresh = fresh.Process(after, kBlock);

    const struct
    {
        const char* path;
        std::function<void(ProductRig&)> take;
    } cases[] = {
        {"state", [&](ProductRig& rig) { EXPECT_TRUE(rig->LoadState(state)); }},
        {"preset",
         [&](ProductRig& rig) {
             ASSERT_NE(rig->GetPresets(), nullptr);
             EXPECT_TRUE(rig->GetPresets()->LoadPreset(settings));
         }},
        {"resume",
         [&](ProductRig& rig) {
             EXPECT_TRUE(rig->InitProcessing());
             rig.Set("DC blocker - Quality", 1.0);
         }},
    };
    ProductRig moved(kOrvanelTraits);
    sixStages(moved, 0.0);
    moved.Process(before, kBlock);
    moved.Set("DC blocker - Quality", 1.0);
    const Signal heardMoved = moved.Process(after, kBlock);
    for (const auto& [path, take] : cases)
    {
        ProductRig rig(kOrvanelTraits);
        sixStages(rig, 0.0);
        rig.Process(before, kBlock);
        take(rig);
        const bool resumes = std::string_view(path) == "resume";
        EXPECT_TRUE(SignalsMatch(rig.Process(after, kBlock), resumes ? heardFresh : heardMoved, 0.0)) << path;
    }
}

TEST(Utility, RisesAndFallsWithItsTimes)
{
    // From rest, a level that follows x^2 = 1 with the time constant T reaches 1 - 1/e after T; falling with T it
    // keeps 1/e after T. The output is the root of the level.
    const double risen = std::sqrt(1.0 - std::exp(-1.0));
    const double fallen = std::exp(-0.5);
    const struct
    {
        std::vector<std::pair<const char*, double>> settings;
        int index;
        double output;
    } cases[] = {
        {{{"RMSEnabled", 1}}, 479, risen},
        {{{"RMSEnabled", 1}, {"RMSHold", 0.1}}, 48000 + 4799, fallen},
        {{{"EnvelopeEnabled", 1}}, 479, risen},
        {{{"EnvelopeEnabled", 1}, {"Attack", 0.001}}, 47, risen},
        {{{"EnvelopeEnabled", 1}}, 48000 + 4799, fallen},
    };
    for (const auto& [settings, index, output] : cases)
    {
        Rig rig;
        for (const auto& [identifier, value] : settings)
            rig.Set(identifier, value);
        rig.Prepare(1);
        const Signal result = rig.Process(Concatenate({Constant(48000, 1.0f), Silence(9600)}))[0];
        EXPECT_NEAR(result[index], output, 1e-4) << settings.back().first << " " << index;
    }
}

TEST(Utility, HoldsTheEnvelopesLevelAtZeroWhereTheSignalSwingsBelowIt)
{
    // Run below 0 by the release, the level lagged behind the signal once it rose again, at an output of 0, and then
    // leapt by the root of that lag: by 0.012 within a sample on a tone that starts in its lower half, five times the
    // tone's own step. Held at 0, it rises with the signal.
    for (const double phase : {0.0, 0.5, 0.75})
    {
        Rig rig;
        rig.Set("EnvelopeEnabled", 1);
        rig.Prepare(1);
        const Signal tone = Sine(100.0, kRate, 9600, 0.2, phase);
        const Signal output = rig.Process(tone)[0];
        EXPECT_LE(LargestStep(output), LargestStep(tone)) << phase;
    }
}

TEST(Utility, MovesMathAheadOfItsLogarithmBetweenWhatEitherSettingPlays)
{
    // Under 50 % of the exponential and 33 % of the logarithm in base 2, the offset from -0.98 to -0.18 brings the left
    // channel's argument of the logarithm up from its floor of 1e-20, where the logarithm stands at -66: glided, Math
    // leapt there by 18 within a sample. After it, the formula limits the left channel to -1 at the old offset and the
    // coder mixes the channels: faded before the formula, the side swung to -0.74 against -0.17 and -0.36.
    constexpr int kBlock = 512;
    const Rig::Channels input{Constant(3 * kBlock, 0.05f), Constant(3 * kBlock, 0.6f)};
    for (const bool formulaAndCoder : {false, true})
    {
        SCOPED_TRACE(formulaAndCoder ? "with the formula and the coder after Math" : "Math alone");
        const auto start = [&](double offset) {
            Rig rig;
            rig.Set("MathEnabled", 1);
            rig.Set("Exp", 0.5);
            rig.Set("Log", 0.33);
            rig.Set("Base", 0);
            rig.Set("Add", offset);
            if (formulaAndCoder)
            {
                SetFormula(rig, "x");
                rig.Set("Coder", 1);
            }
            rig.Prepare(2);
            return rig;
        };
        Rig from = start(-0.98);
        Rig to = start(-0.18);
        const Rig::Channels before = from.Process(input, kBlock);
        const Rig::Channels after = to.Process(input, kBlock);
        Rig moved = start(-0.98);
        moved.Process(input, kBlock);
        moved.Set("Add", -0.18);
        const Rig::Channels played = moved.Process(input, kBlock);
        ExpectFadedOverTheBlock(played, before, after, kBlock, 1e-5);
    }
}

/// A stereo chain under an offset of -0.1 and 87 % of the logarithm in base 2, with the formula "x" limiting it to
/// -1..1, behind a delay of `delay` samples (none at 0), with `setting` made, prepared.
Rig LogarithmBehindDelay(int delay, std::optional<std::pair<const char*, double>> setting)
{
    Rig rig;
    rig.Set("MathEnabled", 1);
    rig.Set("Add", -0.1);
    rig.Set("Log", 0.87);
    rig.Set("Base", 0);
    SetFormula(rig, "x");
    rig.Set("DelayEnabled", delay > 0 ? 1 : 0);
    rig.Set("DelaySamples", delay);
    if (setting)
        rig.Set(setting->first, setting->second);
    rig.Prepare(2);
    return rig;
}

TEST(Utility, MovesItsLevelsAheadOfTheLogarithmBetweenWhatEitherSettingPlays)
{
    // Under an offset of -0.1 and 87 % of the logarithm in base 2, with the formula limiting the channels to -1..1
    // after it, the right channel plays -0.18 at the old levels and -1 at the new ones, where its argument falls
    // through 0 onto the floor of 1e-20: glided, each level took it through the logarithm's steep stretch to -1 within
    // 14 of the block's 32 samples. Behind a delay of 40 samples the move reaches the logarithm as it leaves the line,
    // over the end of the next block and the start of the one after it. A move back in the next block, while the first
    // is still in the line, leaves it as its own fade too: glided, it stepped 0.0740 (Volume), 0.0726 (Gain) and 0.0715
    // (Panorama) against the 0.0257 of a fade between its ends over the block.
    constexpr int kBlock = 32;
    constexpr int kSettled = 3;
    const std::tuple<const char*, double, double> moves[] = {
        {"Volume", 0.3, 1.0}, {"Gain", -20.0, 0.0}, {"panorama", -0.9, 0.0}, {"panoramaright", -0.8, 1.0}};
    const auto input = [](int blocks) {
        return Rig::Channels{Constant(blocks * kBlock, 0.3f), Constant(blocks * kBlock, 0.9f)};
    };
    for (const int delay : {0, 40})
    {
        for (const auto& [identifier, value, home] : moves)
        {
            SCOPED_TRACE(std::string(identifier) + " behind a delay of " + std::to_string(delay));
            const auto start = [&](bool moved) {
                return LogarithmBehindDelay(delay, moved ? std::optional(std::pair(identifier, value)) : std::nullopt);
            };
            Rig from = start(false);
            Rig to = start(true);
            const Rig::Channels before = from.Process(input(kSettled), kBlock);
            const Rig::Channels after = to.Process(input(kSettled), kBlock);
            Rig moved = start(false);
            moved.Process(input(kSettled), kBlock);
            moved.Set(identifier, value);
            const Rig::Channels played = moved.Process(input(kSettled), kBlock);
            ExpectFadedOverTheBlock(played, before, after, kBlock, 1e-6);
            if (delay == 0)
                continue;
            Rig movedBack = start(false);
            movedBack.Process(input(kSettled), kBlock);
            movedBack.Set(identifier, value);
            Rig::Channels playedBack = movedBack.Process(input(1), kBlock);
            movedBack.Set(identifier, home);
            const Rig::Channels back = movedBack.Process(input(kSettled), kBlock);
            for (std::size_t channel = 0; channel < playedBack.size(); ++channel)
                playedBack[channel].insert(playedBack[channel].end(), back[channel].begin(), back[channel].end());
            ExpectFadedOverTheBlock(playedBack, after, before, kBlock, 1e-6);
        }
    }
}

TEST(Utility, StartsAStageSwitchedOnAgainFromRest)
{
    // Each stage hears a loud input, perhaps at other settings, and is switched off while the input falls quiet, as
    // the Gain does. Switched on again, it plays what an instance that never heard the loud input plays: neither the
    // level it measured then, nor the sound it held, nor a glide from the settings it last ran with (from a Log of
    // 90 %, the logarithm of the samples at or below 0 would start at -41). The DC blocker starts its stages anew and
    // settles them on the signal before they are heard.
    const struct
    {
        const char* panel;
        std::vector<std::pair<const char*, double>> settings;
        std::vector<std::pair<const char*, double>> earlier;
    } cases[] = {
        {"RMSEnabled", {{"RMSLength", 0.3}, {"RMSHold", 0.9}}, {}},
        {"EnvelopeEnabled", {{"Attack", 0.001}, {"Release", 1.0}}, {}},
        {"DelayEnabled", {{"DelaySamples", 4000}}, {}},
        {"DCBlocker", {{"DCBlockerQuality", 1.0}, {"DCBlockerAttenuation", 5}}, {}},
        {"MathEnabled", {{"Log", 0.05}, {"Base", 1}}, {{"Log", 0.9}}},
    };
    const Signal loud = Noise(24000, 0.5f, 1);
    const Signal quiet = Noise(24000, 0.5f, 2);
    for (const auto& [panel, settings, earlier] : cases)
    {
        Rig played;
        Rig fresh;
        for (Rig* rig : {&played, &fresh})
        {
            for (const auto& [identifier, value] : settings)
                rig->Set(identifier, value);
            rig->Prepare(1);
        }
        for (const auto& [identifier, value] : earlier)
            played.Set(identifier, value);
        played.Set(panel, 1);
        played.Process(loud);
        played.Set(panel, 0);
        for (const auto& [identifier, value] : settings)
            played.Set(identifier, value);
        for (Rig* rig : {&played, &fresh})
        {
            rig->Set("Gain", -24.0);
            rig->Process(quiet);
            rig->Set(panel, 1);
        }
        EXPECT_EQ(played.Process(quiet)[0], fresh.Process(quiet)[0]) << panel;
    }

    // A stage that runs on keeps what it heard across a change of the other settings.
    Rig running;
    running.Set("RMSEnabled", 1);
    running.Set("RMSHold", 0.9);
    running.Prepare(1);
    const float level = running.Process(loud)[0].back();
    running.Set("Gain", -24.0);
    EXPECT_NEAR(running.Process(quiet)[0].front(), level, 1e-3 * level);
}

/// A count of the DC blocker's stages, 0 for none, from a sample on.
struct DcStagesFrom
{
    std::size_t start;
    int stages;
};

/// Plays `input` through the DC blocker at each of `settings` in turn.
Signal PlayDcStages(const Signal& input, std::initializer_list<DcStagesFrom> settings, int blockSize)
{
    Rig rig;
    rig.Set("DCBlockerQuality", 1.0);
    Signal output;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
    {
        rig.Set("DCBlocker", setting->stages > 0 ? 1 : 0);
        rig.Set("DCBlockerAttenuation", std::max(setting->stages - 1, 0));
        if (setting == settings.begin())
            rig.Prepare(1);
        const std::size_t end = std::next(setting) == settings.end() ? input.size() : std::next(setting)->start;
        const Signal played = rig.Process(Signal(input.begin() + setting->start, input.begin() + end), blockSize)[0];
        output.insert(output.end(), played.begin(), played.end());
    }
    return output;
}

// The DC blocker switched on, or given more stages, plays on as it did until the stages that it adds have settled on
// the signal unheard, and then fades them in: each sample lies between what the two settings give held, however the
// host cuts its blocks, and after the fade it plays as a blocker that ran all along. From rest under an offset, the
// six stages swung 0.49 dB past both settings; taking up what they held when they last ran, under a loud input, they
// burst to 0.36 under a tone of 0.2.
TEST(Utility, BringsTheDCBlockersAddedStagesInBetweenBothSettings)
{
    constexpr std::size_t kLoud = 12000;
    constexpr std::size_t kMove = 36000; // 24 time constants after the loud input
    constexpr std::size_t kTail = 4096;  // where the fade is long over
    constexpr double kBetween = 1e-6;    // -106 dB of the tone
    const struct
    {
        int from;
        int to;
    } cases[] = {{0, 6}, {1, 6}, {3, 4}, {0, 1}};
    Signal input = Noise(kLoud, 0.5f, 1);
    const Signal toned = Mix(Sine(100.0, kRate, 84000, 0.2), Constant(84000, 0.3f));
    input.insert(input.end(), toned.begin(), toned.end());
    for (const int blockSize : {512, 4096, 8192})
    {
        for (const auto& [from, to] : cases)
        {
            // The stages that the move adds heard the loud input when they last ran.
            const Signal before = PlayDcStages(input, {{0, to}, {kLoud, from}}, blockSize);
            const Signal after = PlayDcStages(input, {{0, to}}, blockSize);
            const Signal moved = PlayDcStages(input, {{0, to}, {kLoud, from}, {kMove, to}}, blockSize);
            const auto fromMove = [](const Signal& signal) { return std::span(signal).subspan(kMove); };
            const std::string name =
                std::to_string(from) + " to " + std::to_string(to) + " stages, blocks of " + std::to_string(blockSize);
            EXPECT_LE(MostBeyond(fromMove(moved), fromMove(before), fromMove(after)), kBetween) << name;
            // No step beyond what a fade between the two over 1,024 samples makes.
            EXPECT_LE(LargestStep(fromMove(moved)), LargestFadeStep(fromMove(before), fromMove(after), 1024.0)) << name;
            const auto tail = [](const Signal& signal) { return std::span(signal).last(kTail); };
            EXPECT_TRUE(SignalsMatch(tail(moved), tail(after), kBetween)) << name;
        }
    }

    // Fewer stages while more fade in: the chain joins the fade to them, and the fade ends on them without a step.
    constexpr std::size_t kWithinFade = kMove + 30000 + 512;
    const Signal fewer = PlayDcStages(input, {{0, 4}}, 512);
    const Signal moved = PlayDcStages(input, {{0, 0}, {kMove, 6}, {kWithinFade, 4}}, 512);
    const Signal off = PlayDcStages(input, {{0, 0}}, 512);
    const auto fromMove = [](const Signal& signal) { return std::span(signal).subspan(kMove); };
    EXPECT_LE(LargestStep(fromMove(moved)), std::max(LargestStep(fromMove(off)), LargestStep(fromMove(fewer))) * 1.2);
    EXPECT_TRUE(SignalsMatch(std::span(moved).last(kTail), std::span(fewer).last(kTail), kBetween));
}

// Settings heard at once, as after a resume or a loaded state, play from the first sample as an instance that had them
// all along: a blocker's first stage hears the same whether more stages run after it. Fewer stages together with a
// Gain faded from the old chain played at the new Gain, which neither setting gives.
TEST(Utility, PlaysSettingsTakenAtOnceFromTheirFirstSample)
{
    const Signal input = Mix(Noise(8192, 0.3f, 3), Constant(8192, 0.2f));
    const auto play = [&](int stagesBefore) {
        Rig rig;
        rig.Set("DCBlocker", 1);
        rig.Set("DCBlockerAttenuation", stagesBefore - 1);
        rig.Prepare(1);
        rig.Process(Signal(input.begin(), input.begin() + 4096), 512);
        rig.Set("DCBlockerAttenuation", 0);
        rig.Set("Gain", -12.0);
        rig->CommitParameterValues();
        const Signal taken = rig.Process(Signal(input.begin() + 4096, input.end()), 512)[0];
        return Signal(taken.begin(), taken.begin() + 1024);
    };
    EXPECT_EQ(play(6), play(1));
}

// Levels taken at once in front of the DC blocker, as after a host's reset, play as an instance that had them all
// along: the blocker's stages hold what they would have taken in at the new levels, as the end of a glide of them
// leaves them. Kept at the old levels, what they held swung the tone past both settings as it fell away.
TEST(Utility, TakesLevelsAtOnceInFrontOfItsDcBlockerAsAnInstanceThatHadThemAllAlong)
{
    const struct
    {
        Format format;
        Settings before;
        Settings after;
    } cases[] = {
        {{.channels = 2}, {{"panorama", 0.19}}, {{"panorama", -0.6}}},
        {{.channels = 2, .block = 32}, {{"panorama", -0.3}, {"Gain", 6.0}}, {{"panorama", 0.5}, {"Gain", -6.0}}},
        {{.channels = 1}, {{"Volume", 0.5}, {"Gain", 12.0}}, {{"Volume", 1.0}, {"Gain", -3.0}}},
    };
    for (const auto& [format, before, after] : cases)
    {
        SCOPED_TRACE(testing::Message() << format.channels << " channels, " << after.front().first);
        const Rig::Channels taken = PlayBlockerChange(format, before, after, true);
        const Rig::Channels held = PlayBlockerChange(format, after, {}, false);
        for (std::size_t channel = 0; channel < held.size(); ++channel)
            EXPECT_TRUE(SignalsMatch(taken[channel], held[channel], 1e-5)) << "channel " << channel;
    }
}

TEST(Utility, FadesTheOldChainIntoTheNewWhereTheChainChangesAsASettingMoves)
{
    // The side of a centred input is silence, whatever the Gain. In the block where the coder goes off and the Gain
    // falls from +24 to -24 dB, the input fades in towards -24 dB from the old chain's silence: a glide in the new
    // chain would let the old Gain out.
    Rig rig;
    rig.Set("Gain", 24.0);
    rig.Set("Coder", 1);
    rig.Set("CoderMode", 3);
    rig.Prepare();
    EXPECT_EQ(Peak(rig.Process(Constant(512, 0.5f), 512)[0]), 0.0);
    rig.Set("Gain", -24.0);
    rig.Set("Coder", 0);
    const double quiet = 0.5 * std::pow(10.0, -24.0 / 20.0);
    const Signal cut = rig.Process(Constant(512, 0.5f), 512)[0];
    for (const float sample : cut)
    {
        ASSERT_GE(sample, 0.0f);
        ASSERT_LE(sample, quiet + 1e-7);
    }
    EXPECT_NEAR(cut.back(), quiet, 1e-7);

    // Where only ramped settings change, they glide.
    rig.Set("Gain", 0.0);
    const Signal gliding = rig.Process(Constant(512, 0.5f), 512)[0];
    EXPECT_NEAR(gliding.front(), quiet, 1e-7);
    EXPECT_NEAR(gliding.back(), 0.5, 0.01);
}

TEST(Utility, JumpsThatMeetASwitchDoNotClick)
{
    // A 100 Hz tone at -14 dBFS; the block of the changes starts at its crest. The Volume falls from 0 to -21 dB,
    // alone and with switches that change nothing that is heard, and then with several settings at once. Every sample
    // of that block lies between what the two chains make of it, each held at its own settings.
    constexpr int kPeriod = 480;
    constexpr int kLeadIn = 10 * kPeriod + kPeriod / 4;
    constexpr int kBlock = 512;
    using Settings = std::vector<std::pair<const char*, double>>;
    const struct
    {
        const char* what;
        Settings before;
        Settings after;
    } cases[] = {
        {"alone", {}, {{"Volume", 0.3}}},
        {"with Math at Add 0", {}, {{"Volume", 0.3}, {"MathEnabled", 1}}},
        {"with the Delay at 0 samples", {}, {{"Volume", 0.3}, {"DelayEnabled", 1}}},
        {"with the Math going off",
         {{"MathEnabled", 1}, {"Add", 0.1}},
         {{"Volume", 0.3}, {"Gain", 6.0}, {"MathEnabled", 0}, {"Add", 0.0}}},
        {"with several",
         {{"Gain", -6.0}},
         {{"Volume", 0.3},
          {"Gain", 12.0},
          {"panorama", 0.5},
          {"MathEnabled", 1},
          {"Exp", 0.2},
          {"InvertRight", 1},
          {"Coder", 1},
          {"CoderMode", 2}}},
    };
    const Signal tone = Sine(100.0, kRate, kLeadIn + kBlock, 0.2);
    const Signal leadIn(tone.begin(), tone.begin() + kLeadIn);
    const Signal block(tone.begin() + kLeadIn, tone.end());
    const double ownStep = LargestStep(tone);
    for (const auto& [what, before, after] : cases)
    {
        SCOPED_TRACE(what);
        const auto settle = [&](Rig& rig, const Settings& settings) {
            for (const auto& [identifier, value] : settings)
                rig.Set(identifier, value);
        };
        Rig changed;
        Rig old;
        Rig fresh;
        for (Rig* rig : {&changed, &old, &fresh})
        {
            settle(*rig, before);
            if (rig == &fresh)
                settle(*rig, after);
            rig->Prepare();
        }
        Signal played = changed.Process(leadIn, kLeadIn)[0];
        settle(changed, after);
        const Signal joined = changed.Process(block, kBlock)[0];
        old.Process(leadIn, kLeadIn);
        fresh.Process(leadIn, kLeadIn);
        const Signal from = old.Process(block, kBlock)[0];
        const Signal to = fresh.Process(block, kBlock)[0];
        for (int i = 0; i < kBlock; ++i)
        {
            ASSERT_GE(joined[i], std::min(from[i], to[i]) - 1e-6f) << i;
            ASSERT_LE(joined[i], std::max(from[i], to[i]) + 1e-6f) << i;
        }
        EXPECT_NEAR(joined.back(), to.back(), 0.02 * 0.2);
        played.insert(played.end(), joined.begin(), joined.end());
        if (before.empty())
        {
            EXPECT_LE(LargestStep(played), ownStep);
        }
    }
}

// Volume, Gain and Panorama moved in one block, as by a reset, each glide alone linear in its gain: their product would
// swing past both settings, here from 0.1 of the signal to 0.1 by way of 2.55. And where each share that an output
// takes of the two inputs stays between its ends, one may still fall behind while the other rises ahead, so that the
// output of inputs that hold the same passes both: with the placement going back to its ends under a Volume and a
// Gain that go back to 0 dB, the right channel played 1.058 of the signal where the two settings play 0.975 and 1.
TEST(Utility, MovesItsLevelsTogetherNoLouderThanEitherSetting)
{
    constexpr int kBlock = 512;
    struct Move
    {
        int channels;
        Settings before;
        Settings after;
    };
    const Move moves[] = {
        {1, {{"Volume", 0.1}, {"Gain", 20.0}}, {{"Volume", 1.0}, {"Gain", -20.0}}},
        {2, {{"Volume", 0.1}, {"Gain", 20.0}}, {{"Volume", 1.0}, {"Gain", -20.0}}},
        {2,
         {{"Volume", 1.0}, {"Gain", -20.0}, {"panorama", 1.0}},
         {{"Volume", 0.1}, {"Gain", 20.0}, {"panorama", -1.0}}},
        {2, {{"Gain", 6.0}, {"panoramaleft", 1.0}, {"panoramaright", -1.0}}, {{"Gain", -6.0}, {"panoramaleft", -1.0}}},
        {2,
         {{"Volume", 0.726}, {"Gain", 3.67}, {"panorama", 0.04}, {"panoramaleft", -0.24}, {"panoramaright", 0.6}},
         {{"Volume", 1.0}, {"Gain", 0.0}, {"panorama", 0.0}, {"panoramaleft", -1.0}, {"panoramaright", 1.0}}},
    };
    for (const Move& move : moves)
    {
        const auto held = [&](const Settings& settings) {
            Rig rig;
            for (const auto& [identifier, value] : settings)
                rig.Set(identifier, value);
            rig.Prepare(move.channels);
            return rig.Process(Constant(kBlock, 1.0f), kBlock);
        };
        const Rig::Channels before = held(move.before);
        Settings both = move.before;
        both.insert(both.end(), move.after.begin(), move.after.end());
        const Rig::Channels after = held(both);
        Rig rig;
        for (const auto& [identifier, value] : move.before)
            rig.Set(identifier, value);
        rig.Prepare(move.channels);
        rig.Process(Constant(kBlock, 1.0f), kBlock);
        for (const auto& [identifier, value] : move.after)
            rig.Set(identifier, value);
        const Rig::Channels moved = rig.Process(Constant(2 * kBlock, 1.0f), kBlock);
        for (int channel = 0; channel < move.channels; ++channel)
        {
            const auto [lowest, highest] = std::minmax(before[channel].back(), after[channel].back());
            const Signal& heard = moved[channel];
            EXPECT_FLOAT_EQ(heard.front(), before[channel].back()) << move.channels << " " << channel;
            EXPECT_TRUE(std::ranges::all_of(
                heard, [&](float sample) { return sample >= lowest - 1e-6f && sample <= highest + 1e-6f; }))
                << move.channels << " " << channel;
            EXPECT_FLOAT_EQ(heard.back(), after[channel].back()) << move.channels << " " << channel;
        }
    }
}

TEST(Utility, SweepsThePanoramaOverOneBlock)
{
    Rig rig;
    rig.Prepare();
    rig.Set("panorama", 1.0);
    EXPECT_EQ(rig.Process(Constant(6, 1.0f), 4)[0], (Signal{1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
}

TEST(Utility, GlidesThePanoramasGainsEvenlyWhereItCrossesTheCentre)
{
    // The pan's matrix bends at the centre: an even sweep of the position from 50 % left to 60 % right moved the right
    // input's share out of the left channel over the first 15 samples and the left input's share over the other 17,
    // so that each channel changed twice as fast in one stretch as in the other.
    constexpr int kBlock = 32;
    const std::pair<double, double> moves[] = {{-0.5, 0.6}, {0.6, -0.5}, {-1.0, 1.0}};
    for (const auto& [from, to] : moves)
    {
        SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
        const Rig::Channels input{Constant(2 * kBlock, 1.0f), Constant(2 * kBlock, 0.5f)};
        const auto held = [&](double position) {
            Rig rig;
            rig.Set("panorama", position);
            rig.Prepare(2);
            return rig.Process(input, kBlock);
        };
        const Rig::Channels before = held(from);
        const Rig::Channels after = held(to);
        Rig rig;
        rig.Set("panorama", from);
        rig.Prepare(2);
        rig.Process(input, kBlock);
        rig.Set("panorama", to);
        const Rig::Channels moved = rig.Process(input, kBlock);
        for (std::size_t channel = 0; channel < moved.size(); ++channel)
        {
            const double start = before[channel].back();
            const double end = after[channel].back();
            for (int i = 0; i < kBlock; ++i)
                EXPECT_NEAR(moved[channel][i], start + (end - start) * i / kBlock, 1e-6) << channel << " at " << i;
            EXPECT_FLOAT_EQ(moved[channel][kBlock], end) << channel;
        }
    }
}

TEST(Utility, DelaysByTimeAndSamplesAsATail)
{
    Rig rig;
    rig.Set("DelayEnabled", 1);
    rig.Type("DelayMilliseconds", "1");
    rig.Set("DelaySamples", 2);
    rig.Prepare();
    EXPECT_EQ(rig.Process(Impulse(100), 7)[1], Impulse(100, 50));
    EXPECT_EQ(rig->GetTailLength(), 50);
    EXPECT_EQ(rig->GetLatency(), 0);
}

// A delay switched on at no length passes its input on. Moved to a length, it holds the first sample that it takes in
// and then plays its input that much later, rather than starting from silence, which dropped a sample of a 100 Hz tone
// to 0 in the midst of its swing.
// A delay that starts passed its input on until then, switched off or at no length, and goes on so. Switched on at 100
// samples, it played its line of silence first, a gap in the tone that stepped by 0.2.
TEST(Utility, StartsADelayThatPassedItsInputWithoutAStep)
{
    const Signal tone = Sine(100.0, kRate, 4 * 4096, 0.2);
    const double ownStep = LargestStep(tone);
    const struct
    {
        const char* name;
        std::pair<const char*, double> before; ///< in the parameter's own unit
        std::pair<const char*, double> change;
    } cases[] = {
        // A host's 0.05, the fourth power of which is 0.0625 ms: a line of three samples.
        {"lengthened from no length", {"DelayEnabled", 1}, {"DelayMilliseconds", 0.0000625}},
        {"lengthened from no length", {"DelayEnabled", 1}, {"DelayMilliseconds", 0.0017}},
        {"lengthened from no length", {"DelayEnabled", 1}, {"DelayMilliseconds", 0.005}},
        {"switched on", {"DelaySamples", 100}, {"DelayEnabled", 1}},
        {"switched on", {"DelayMilliseconds", 0.005}, {"DelayEnabled", 1}},
    };
    for (const auto& [name, before, change] : cases)
    {
        for (const int blockSize : {512, 4096})
        {
            SCOPED_TRACE(std::string(name) + ", " + before.first + " " + std::to_string(before.second) +
                         " in blocks of " + std::to_string(blockSize));
            Rig rig;
            rig.Set(before.first, before.second);
            rig.Prepare();
            Signal played = rig.Process(Signal(tone.begin(), tone.begin() + 2 * 4096 + 100), blockSize)[0];
            rig.Set(change.first, change.second);
            const Signal delayed = rig.Process(Signal(tone.begin() + 2 * 4096 + 100, tone.end()), blockSize)[0];
            played.insert(played.end(), delayed.begin(), delayed.end());
            EXPECT_LE(LargestStep(played), ownStep * 1.001) << "the tone's own is " << ownStep;
        }
    }
}

// A delay switched on in the block where the gain moves starts in the chain that the block fades into, which plays at
// the new gain from the start: filled with the last sample that the old chain passed, at the old gain, its line let
// that level out for as long as it delayed and then stepped to the new one, by 0.032 at 100 samples in blocks of 512
// and by 0.16 in blocks of 32, once the fade had ended.
TEST(Utility, StartsADelayBesideAMovingGainWithoutAStep)
{
    const Signal tone = Sine(100.0, kRate, 4 * 4096, 0.2);
    const double ownStep = LargestStep(tone);
    for (const int blockSize : {32, 512, 4096})
    {
        SCOPED_TRACE(blockSize);
        Rig rig;
        rig.Set("DelaySamples", 100);
        rig.Prepare();
        const int edge = 2 * 4096 + 128; // near the tone's crest, a whole number of blocks of each size
        Signal played = rig.Process(Signal(tone.begin(), tone.begin() + edge), blockSize)[0];
        rig.Set("DelayEnabled", 1);
        rig.Set("Gain", -19.0);
        const Signal delayed = rig.Process(Signal(tone.begin() + edge, tone.end()), blockSize)[0];
        played.insert(played.end(), delayed.begin(), delayed.end());
        // The fade from the one chain into the other over the block moves a sample by its share of their distance.
        EXPECT_LE(LargestStep(played), ownStep + 2 * 0.2 / blockSize) << "the tone's own is " << ownStep;
    }
}

// A running delay made shorter squeezed what its line held onto the new length within a block: 4,000 samples of a
// 100 Hz tone played back 40 times faster stepped by 0.09 and more, and down to no delay by 0.4. It fades from the old
// delay to the new one over the host's block now, each sample between what the two give.
TEST(Utility, ShortensARunningDelayOverTheHostsBlock)
{
    constexpr double kAmplitude = 0.2;
    const Signal tone = Sine(100.0, kRate, 6 * 4096, kAmplitude);
    const double ownStep = LargestStep(tone);
    const struct
    {
        std::pair<const char*, double> before; ///< in the parameter's own unit
        std::pair<const char*, double> change;
    } cases[] = {
        {{"DelaySamples", 4000}, {"DelaySamples", 100}},
        {{"DelaySamples", 4000}, {"DelaySamples", 0}},
        {{"DelayMilliseconds", 0.256}, {"DelayMilliseconds", 0.0}},
    };
    for (const auto& [before, change] : cases)
    {
        for (const int blockSize : {512, 4096})
        {
            SCOPED_TRACE(std::string(before.first) + " " + std::to_string(before.second) + " to " +
                         std::to_string(change.second) + " in blocks of " + std::to_string(blockSize));
            Rig rig;
            rig.Set("DelayEnabled", 1);
            rig.Set(before.first, before.second);
            rig.Prepare();
            const auto split = tone.begin() + 4 * 4096;
            Signal played = rig.Process(Signal(tone.begin(), split), blockSize)[0];
            rig.Set(change.first, change.second);
            const Signal shortened = rig.Process(Signal(split, tone.end()), blockSize)[0];
            played.insert(played.end(), shortened.begin(), shortened.end());
            // A fade between two taps of the tone, at most twice its amplitude apart, over the block.
            EXPECT_LE(LargestStep(played), ownStep * 1.001 + 2.0 * kAmplitude / blockSize)
                << "the tone's own is " << ownStep;
        }
    }
}

// A running delay shortened by half a cycle of the tone under the RMS stage faded the two places before it: they
// cancelled half way through the fade, and the level fell far below what either delay plays. The fade comes after the
// stages that follow the delay now, each delay heard through them on its own.
// A running delay made shorter at once, as after a resume or a loaded state, squeezed what its line held onto the new
// length: for as long as the new delay it played what it had held that many times faster, and only then the input
// that a delay of that length plays. It keeps its newest samples now, as where a fade down to the new length ends.
TEST(Utility, TakesAShorterDelayAtOnceAsADelayOfThatLength)
{
    constexpr int kShorter = 100;
    const Signal input = Noise(3 * 4096, 0.3f, 5);
    Rig rig;
    rig.Set("DelayEnabled", 1);
    rig.Set("DelaySamples", 4000);
    rig.Prepare(1);
    const auto split = input.begin() + 2 * 4096;
    rig.Process(Signal(input.begin(), split), 512);
    rig.Set("DelaySamples", kShorter);
    rig->CommitParameterValues();
    const Signal played = rig.Process(Signal(split, input.end()), 512)[0];
    EXPECT_EQ(played, Signal(split - kShorter, input.end() - kShorter));
}

TEST(Utility, ShortensARunningDelayUnderItsDetectorBetweenWhatEachDelayMakesOfIt)
{
    constexpr int kBlock = 4096;
    constexpr int kSettled = 4 * kBlock;
    const Signal tone = Sine(100.0, kRate, kSettled + 2 * kBlock, 0.2);
    for (const int blockSize : {512, kBlock})
    {
        SCOPED_TRACE("in blocks of " + std::to_string(blockSize));
        Rig rig;
        rig.Set("DelayEnabled", 1);
        rig.Set("DelaySamples", 1000);
        rig.Set("RMSEnabled", 1);
        rig.Set("RMSLength", 0.02);
        rig.Prepare();
        const Signal settled = rig.Process(Signal(tone.begin(), tone.begin() + kSettled), blockSize)[0];
        // 240 samples less, half a cycle of the tone at 48 kHz.
        rig.Set("DelaySamples", 760);
        const Signal shortened = rig.Process(Signal(tone.begin() + kSettled, tone.end()), blockSize)[0];
        const float least = *std::ranges::min_element(settled.end() - kBlock, settled.end());
        EXPECT_GE(*std::ranges::min_element(shortened), least * 0.99f);
    }
}

/// The loudest sample of either channel.
double PeakOf(const Rig::Channels& channels)
{
    double peak = 0.0;
    for (const Signal& channel : channels)
        peak = std::max(peak, Peak(channel));
    return peak;
}

/// What a change of settings in one block plays on a tone whose second channel comes a quarter cycle late, so that the
/// coder's difference hears it, and what each setting held plays: the new one for long, so that its detectors have
/// settled. The change comes after a second, at the first channel's crest, in 512-frame blocks.
struct HeardChange
{
    double changed = 0.0; ///< the peak after the change
    double before = 0.0;  ///< of the old settings held
    double after = 0.0;   ///< of the new ones, settled
};

/// The utility with `settings` made, prepared for stereo.
Rig Started(const Settings& settings)
{
    Rig rig;
    for (const auto& [identifier, value] : settings)
        rig.Set(identifier, value);
    rig.Prepare();
    return rig;
}

HeardChange HearChange(const Settings& from, const Settings& to)
{
    constexpr int kBlock = 512;
    constexpr int kSettled = 48120;
    constexpr int kHeard = 24000;
    constexpr int kLong = 4 * kSettled;
    const auto tone = [](int frames) {
        return Rig::Channels{Sine(100.0, kRate, frames, 0.2), Sine(100.0, kRate, frames, 0.2, -0.25)};
    };
    const auto part = [](const Rig::Channels& channels, int begin, int end) {
        return Rig::Channels{Signal(channels[0].begin() + begin, channels[0].begin() + end),
                             Signal(channels[1].begin() + begin, channels[1].begin() + end)};
    };
    const Rig::Channels input = tone(kSettled + kHeard);
    const Rig::Channels first = part(input, 0, kSettled);
    const Rig::Channels then = part(input, kSettled, kSettled + kHeard);
    HeardChange heard;
    Rig held = Started(from);
    held.Process(first, kBlock);
    heard.before = PeakOf(held.Process(then, kBlock));
    Rig settled = Started(to);
    heard.after = PeakOf(part(settled.Process(tone(kLong), kBlock), kLong - kHeard, kLong));
    Rig changed = Started(from);
    changed.Process(first, kBlock);
    for (const auto& [identifier, value] : to)
        changed.Set(identifier, value);
    heard.changed = PeakOf(changed.Process(then, kBlock));
    return heard;
}

void ExpectNoLouderThanEitherSetting(const HeardChange& heard)
{
    EXPECT_LE(heard.changed, std::max(heard.before, heard.after) * 1.02 + 1e-4)
        << "held before " << heard.before << ", after " << heard.after;
}

TEST(Utility, FillsItsDelayAnewWhereAChangeSwitchesTheStagesAfterItNoLouderThanEitherSetting)
{
    // Before, the line let out for its whole length what the old levels had fed it, 36 dB louder, through the envelope
    // and logarithm switched on with the change, 0.892 loud against the 0.796 of the old setting and the 0.0014 of the
    // new; and a delay switched on with the RMS started filled with the first sample that it took in, whose level the
    // RMS then held over its length, 0.100 against the 0.071 of the RMS settled on the tone. A line of 0.5 s, longer
    // than the DC blocker's longest settle, was held so too, where the recent input reached no further back than that.
    const Settings loudDelay = {{"Gain", 12.0}, {"DelayEnabled", 1}, {"DelaySamples", 3000}};
    const Settings quietShaped = {{"Gain", -24.0},    {"DelayEnabled", 1},    {"DelaySamples", 2000},
                                  {"InvertRight", 1}, {"EnvelopeEnabled", 1}, {"Attack", 0.001},
                                  {"Release", 0.3},   {"MathEnabled", 1},     {"Log", 0.05},
                                  {"Coder", 1},       {"CoderMode", 3}};
    const Settings undelayed = {{"Gain", -20.0}};
    const Settings delayedRms = {
        {"Gain", -6.0}, {"DelayEnabled", 1}, {"DelaySamples", 2000}, {"RMSEnabled", 1}, {"RMSLength", 0.3}};
    const Settings longDelayedRms = {
        {"Gain", -6.0}, {"DelayEnabled", 1}, {"DelayMilliseconds", 0.5}, {"RMSEnabled", 1}, {"RMSLength", 0.3}};
    const struct
    {
        const char* name;
        Settings from;
        Settings to;
    } changes[] = {{"the envelope switched on", loudDelay, quietShaped},
                   {"the RMS switched on", undelayed, delayedRms},
                   {"the RMS switched on behind a long delay", undelayed, longDelayedRms}};
    for (const auto& [name, from, to] : changes)
    {
        SCOPED_TRACE(name);
        ExpectNoLouderThanEitherSetting(HearChange(from, to));
    }
}

// A delay switched on by a change that moves a setting starts in the chain that the block fades into. Its lines held
// the first sample that they took in, at the new levels, for as long as they delayed: a wall of DC, louder than either
// setting where the new levels are the louder. They take up what the new chain's stages before the delay make of the
// recent input now, and once the fade has ended play as an instance that held the new settings all along, sample for
// sample, however the host cuts its blocks.
TEST(Utility, StartsADelayWithinAChangeOnTheRecentInput)
{
    constexpr int kSettled = 48128;
    constexpr int kHeard = 24576;
    constexpr int kJoined = 4096; ///< frames after the change by which the old chain has faded out
    const Signal tone = Sine(100.0, kRate, kSettled + kHeard, 0.2);
    const struct
    {
        const char* name;
        Settings before;
        Settings after;
        double tolerance;
    } changes[] = {
        {"beside a louder Gain",
         {{"Gain", -12.0}},
         {{"Gain", 12.0}, {"DelayEnabled", 1}, {"DelayMilliseconds", 0.3}},
         1e-6},
        {"beside a DC blocker switched on",
         {{"Gain", -6.0}, {"InvertLeft", 1}},
         {{"Gain", 18.0},
          {"InvertLeft", 0},
          {"DelayEnabled", 1},
          {"DelaySamples", 942},
          {"DelayMilliseconds", 0.25},
          {"DCBlocker", 1},
          {"DCBlockerQuality", 0.28},
          {"DCBlockerAttenuation", 4}},
         1e-5},
        {"where a detector goes off",
         {{"Gain", -22.0}, {"RMSEnabled", 1}, {"RMSLength", 0.8}, {"Coder", 1}, {"CoderMode", 1}},
         {{"Gain", 4.0}, {"RMSEnabled", 0}, {"Coder", 0}, {"DelayEnabled", 1}, {"DelayMilliseconds", 0.7}},
         1e-6},
    };
    for (const auto& [name, before, after, tolerance] : changes)
    {
        for (const int block : {32, 512, 4096})
        {
            SCOPED_TRACE(testing::Message() << name << " in blocks of " << block);
            Rig changed = Started(before);
            changed.Process(Signal(tone.begin(), tone.begin() + kSettled), block);
            for (const auto& [identifier, value] : after)
                changed.Set(identifier, value);
            const Signal played = changed.Process(Signal(tone.begin() + kSettled, tone.end()), block)[0];
            Rig held = Started(after);
            const Signal heard = held.Process(tone, block)[0];
            EXPECT_TRUE(SignalsMatch(std::span(played).subspan(kJoined), std::span(heard).subspan(kSettled + kJoined),
                                     tolerance));
        }
    }
}

TEST(Utility, TakesUpItsDetectorsAnewWhereAChangeSwitchesTheStagesAfterThemNoLouderThanEitherSetting)
{
    // Where a change moves the levels before the detectors and switches the stages after them, the detectors take up
    // what they would hold had they always heard the new levels. The RMS that runs on kept the level that it measured
    // 32 dB louder, which the exponential switched on with the change played at 1.46 against the 1.01 of the new
    // setting and the 0.56 of the old; one switched on with the change took up the tone at its crest, 3 dB above its
    // mean, which the exponential played at 1.32 against 1.22. Through the stages after them as they were, they keep
    // their own ways (KeepsTheLevelThatTheEnvelopeTookFromTheRmsOnceTheRmsGoesOff,
    // StartsTheRmsSwitchedOnFromTheSignalWhereItLeavesOff).
    const Settings loudRms = {{"Gain", 12.0}, {"RMSEnabled", 1}, {"RMSLength", 0.3}};
    const Settings quietExponential = {
        {"Gain", -20.0}, {"RMSEnabled", 1}, {"RMSLength", 0.3}, {"MathEnabled", 1}, {"Exp", 1.0}};
    const Settings plain = {{"Gain", 0.0}};
    const Settings rmsExponential = {
        {"Gain", 6.0}, {"RMSEnabled", 1}, {"RMSLength", 0.3}, {"MathEnabled", 1}, {"Exp", 1.0}};
    const struct
    {
        const char* name;
        Settings from;
        Settings to;
    } changes[] = {{"the RMS running on", loudRms, quietExponential}, {"the RMS switched on", plain, rmsExponential}};
    for (const auto& [name, from, to] : changes)
    {
        SCOPED_TRACE(name);
        ExpectNoLouderThanEitherSetting(HearChange(from, to));
    }
}

TEST(Utility, MovesItsDelayWithinWhatItReachedWithoutAllocating)
{
    // A host moves the delay before a block, on the audio thread: once the line has been as long, neither the move
    // nor the block that plays it takes anything from the heap.
    Rig rig;
    rig.Set("DelayEnabled", 1);
    rig.Set("DelaySamples", 4000);
    rig.Prepare();
    const Rig::Channels input(2, Noise(256));
    Rig::Channels output(2, Signal(256));
    rig.Process(input, output, 256);
    const YString samples = "DelaySamples";
    for (const double length : {1000.0, 4000.0, 17.0})
    {
        EXPECT_TRUE(DoesNotAllocate([&] {
            rig.Set(samples, length);
            rig.Process(input, output, 256);
        })) << length;
    }
}

TEST(Utility, RunsAFormulaOverTheHistoryOfEachChannel)
{
    Rig rig;
    rig.Prepare();
    SetFormula(rig, "sin(1000 * 2 * pi * n / sr)");
    EXPECT_TRUE(SignalsMatch(rig.Process(Silence(600))[1], Sine(1000.0, kRate, 600), 1e-6));
    EXPECT_EQ(rig->GetTailLength(), -1);

    SetFormula(rig, "0/0");
    rig.Set("Param1", 0.5);
    EXPECT_EQ(rig.Process(Silence(4))[0], Silence(4));
    SetFormula(rig, "4*x1 + y1*p1");
    EXPECT_EQ(rig.Process(Impulse(6))[0], (Signal{0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.25f}));

    // An infinite result leaves its limited value in the history, from which the recursion recovers.
    SetFormula(rig, "x > 0.5 ? 1/0 : y1*0.5");
    EXPECT_EQ(rig.Process(Impulse(4))[0], (Signal{1.0f, 0.5f, 0.25f, 0.125f}));

    SetFormula(rig, "2x");
    EXPECT_EQ(rig.Process(Noise(9))[0], Noise(9));
}
// A formula that scales the signal by a parameter stepped by the whole move at a block's edge: 0.1 on a tone of 0.2 for
// p1 from 0.5 to 1. The parameters glide over the host's block as the levels do, so the tone steps no more than its
// own swing and the glide's share of the move a sample.
TEST(Utility, GlidesTheFormulasParametersOverTheHostsBlock)
{
    constexpr int kBlock = 512;
    constexpr float kAmplitude = 0.2f;
    const Signal tone = Sine(100.0, kRate, 8 * kBlock, kAmplitude);
    const double ownStep = LargestStep(tone);
    for (const char* const parameter : {"Param1", "Param2"})
    {
        Rig rig;
        rig.Prepare(1);
        SetFormula(rig, std::string(parameter) == "Param1" ? "x*p1" : "x*p2");
        rig.Set(parameter, 0.5);
        const Signal half(tone.begin(), tone.begin() + 4 * kBlock);
        Signal played = rig.Process(half, kBlock)[0];
        rig.Set(parameter, 1.0);
        const Signal whole = rig.Process(Signal(tone.begin() + 4 * kBlock, tone.end()), kBlock)[0];
        played.insert(played.end(), whole.begin(), whole.end());
        EXPECT_LE(LargestStep(played), ownStep + 0.5 * kAmplitude / kBlock) << parameter;
        EXPECT_TRUE(
            SignalsMatch(Signal(played.end() - kBlock, played.end()), Signal(tone.end() - kBlock, tone.end()), 1e-7))
            << parameter;
    }
}

// A stage that runs on keeps its memory whatever else changes. The envelope, switched on after the RMS, hears the
// level that the RMS still holds from a loud setting while a long delay before it stays silent, and keeps that level
// when the RMS goes off: the next block plays it on, falling, where the settings of that block give, from rest and
// held, a level 40 dB lower, and never louder than it played it the block before, give or take a decibel.
// The RMS switched on after the signal passed it by takes up the signal where it leaves off, as far as a level can:
// from its crest on, and from rest at its trough. From rest at the crest it fell from 0.2 to nothing in a sample.
TEST(Utility, StartsTheRmsSwitchedOnFromTheSignalWhereItLeavesOff)
{
    constexpr int kBlock = 120;
    constexpr int kCrest = 69 * kBlock; // a quarter of the tone's cycle past a whole number of them
    constexpr int kTrough = 71 * kBlock;
    constexpr float kAmplitude = 0.2f;
    const Signal tone = Sine(100.0, kRate, 2 * kTrough, kAmplitude);
    const double ownStep = LargestStep(tone);
    for (const int edge : {kCrest, kTrough})
    {
        Rig rig;
        rig.Prepare(1);
        Signal played = rig.Process(Signal(tone.begin(), tone.begin() + edge), kBlock)[0];
        rig.Set("RMSEnabled", 1);
        const Signal rms = rig.Process(Signal(tone.begin() + edge, tone.end()), kBlock)[0];
        played.insert(played.end(), rms.begin(), rms.end());
        const double step = std::abs(played[edge] - played[edge - 1]);
        if (edge == kCrest)
            EXPECT_LE(step, ownStep);
        else
            EXPECT_LT(played[edge], 0.05f * kAmplitude);
        // It measures the tone's level as one that ran all along does, 0.2 / sqrt(2) give or take its ripple.
        EXPECT_NEAR(played.back(), kAmplitude / std::sqrt(2.0f), 0.01f) << edge;
    }
}

TEST(Utility, KeepsTheLevelThatTheEnvelopeTookFromTheRmsOnceTheRmsGoesOff)
{
    constexpr double kSlipDb = 1.0;
    TestModule module;
    NoisePlayer player(kOrvanelTraits, kRate);
    // A Gain of +14.4 dB into an RMS of 0.14 ms that holds for 0.2 s.
    const HostSettings loud{{"Gain", 0.8}, {"RMS", 1.0}, {"Length", 0.012}, {"Hold", 0.67}};
    // -23 dB, and a delay of 6.3 s, still silent, before the RMS; the envelope comes on with an attack of 17 ms.
    const HostSettings hidden{{"Gain", 0.02},    {"Delay", 1.0},    {"Milliseconds", 0.892}, {"Length", 0.556},
                              {"Envelope", 1.0}, {"Attack", 0.361}, {"Release", 0.757}};
    // The envelope alone, releasing within 3 samples.
    const HostSettings join{{"Gain", 0.588}, {"Delay", 0.0}, {"RMS", 0.0}, {"Attack", 0.974}, {"Release", 0.087}};
    player.Set(loud);
    player.Play(player.Blocks(NoisePlayer::kSettleSeconds));
    player.Set(hidden);
    const double taken = player.Play();
    player.Set(join);
    const double played = player.Play();

    NoisePlayer fresh(kOrvanelTraits, kRate);
    for (const HostSettings* settings : {&loud, &hidden, &join})
        fresh.Set(*settings);
    const double fromRest = fresh.Play();
    const double held = player.Held({loud, hidden, join});
    EXPECT_GT(played, 0.5 * taken) << "kept";
    EXPECT_LE(std::max(fromRest, held), 1e-2 * taken) << fromRest << " from rest, " << held << " held";
    EXPECT_LE(ToDecibels(played / taken), kSlipDb) << played << " against " << taken << " taken";
}

TEST(Utility, GlidesItsRmsTimesSoThatTheLevelBendsNoMoreThanAtEitherTime)
{
    // The RMS of a tone ripples gently. Taken at once, a new length or hold time turned the level's slope within a
    // sample, a bend twenty times the level's own at either time; glided over the block, its course bends as little as
    // it does held.
    const struct
    {
        const char* time;
        double from;
        double to;
    } cases[] = {{"RMSLength", 0.01, 0.3}, {"RMSLength", 0.3, 0.001}, {"RMSHold", 0.0, 0.5}};
    constexpr int kBlock = 512;
    constexpr int kSettled = 16 * kBlock;
    constexpr int kHeardBefore = 64;
    const Signal tone = Sine(100.0, kRate, kSettled + 2 * kBlock, 0.2);
    for (const auto& [time, from, to] : cases)
    {
        // The level from just before the block at whose edge the time moves to the end of the next.
        const auto play = [&](double before, double after) {
            Rig rig;
            rig.Set("RMSEnabled", 1);
            rig.Set(time, before);
            rig.Prepare(1);
            Signal played = rig.Process(Signal(tone.begin(), tone.begin() + kSettled), kBlock)[0];
            rig.Set(time, after);
            const Signal next = rig.Process(Signal(tone.begin() + kSettled, tone.end()), kBlock)[0];
            played.insert(played.end(), next.begin(), next.end());
            return Signal(played.begin() + kSettled - kHeardBefore, played.end());
        };
        const double own = std::max(LargestBend(play(from, from)), LargestBend(play(to, to)));
        EXPECT_LE(LargestBend(play(from, to)), 2.0 * own) << time << " from " << from << " to " << to;
    }
}

TEST(Utility, GlidesADetectorTimeBroughtToItsEndInShortBlocksNoSteeperThanAFadeBetweenBothTimes)
{
    // A time brought to 0 within a host's 32-frame block closed the gap between where the level stood and the signal
    // in the block's last few samples: a step of more than twice what a fade from the old time's level to the new one's
    // over the block takes. Glided over a thousand samples at least, into the host's next blocks, it steps less.
    const struct
    {
        const char* stage;
        const char* time;
        double from;
        double to;
    } cases[] = {{"EnvelopeEnabled", "Release", 0.1, 0.0},
                 {"EnvelopeEnabled", "Attack", 0.01, 0.0},
                 {"EnvelopeEnabled", "Release", 0.0, 1.0},
                 {"RMSEnabled", "RMSLength", 0.01, 0.0}};
    constexpr double kHostRate = 44100.0;
    constexpr int kBlock = 32;
    constexpr int kSettled = 256 * kBlock;
    constexpr int kHeard = 64 * kBlock;
    constexpr int kHeardBefore = 64;
    const Signal tone = Sine(100.0, kHostRate, kSettled + kHeard, 0.2);
    for (const auto& [stage, time, from, to] : cases)
    {
        // The level from just before the block at whose edge the time moves until the glide has long ended.
        const auto play = [&](double before, double after) {
            Rig rig;
            rig.Set(stage, 1);
            rig.Set(time, before);
            rig.Prepare(1, kHostRate);
            Signal played = rig.Process(Signal(tone.begin(), tone.begin() + kSettled), kBlock)[0];
            rig.Set(time, after);
            const Signal next = rig.Process(Signal(tone.begin() + kSettled, tone.end()), kBlock)[0];
            played.insert(played.end(), next.begin(), next.end());
            return Signal(played.begin() + kSettled - kHeardBefore, played.end());
        };
        const Signal before = play(from, from);
        const Signal after = play(to, to);
        double apart = 0.0;
        for (std::size_t i = 0; i < before.size(); ++i)
            apart = std::max(apart, std::abs(static_cast<double>(after[i]) - before[i]));
        const double fade = std::max(LargestStep(before), LargestStep(after)) + apart / kBlock;
        EXPECT_LE(LargestStep(play(from, to)), fade) << time << " from " << from << " to " << to;
    }
}
} // namespace
