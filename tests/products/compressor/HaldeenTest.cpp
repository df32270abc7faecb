#include "products/compressor/HaldeenAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/SampleRates.h"
#include "plugin/core/parameters/ParameterText.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>

namespace
{
using namespace sound;
using Rig = EffectRig<HaldeenAudioEffectPlugin>;
using Channels = Rig::Channels;
constexpr double kRate = 48000.0;

double SteadyLevel(Rig& rig, float input)
{
    return rig.Process(Constant(48000, input))[0].back();
}

/// A compressor with each of `settings` made, by identifier in the parameter's own unit, and not yet prepared.
Rig RigWith(std::initializer_list<std::pair<const char*, double>> settings)
{
    Rig rig;
    for (const auto& [identifier, value] : settings)
        rig.Set(identifier, value);
    return rig;
}

TEST(Compressor, FollowsItsStaticCurve)
{
    // The threshold is 0.25, and a 0 dB input leaves at 0.25^0.75.
    const double top = 0.353553;
    Rig rig;
    rig.Set("ratio", 4.0);
    rig.Prepare();
    EXPECT_NEAR(SteadyLevel(rig, 0.2f), 0.2, 1e-6);
    EXPECT_NEAR(SteadyLevel(rig, 1.0f), top, 1e-5);
    EXPECT_NEAR(SteadyLevel(rig, 0.625f), (0.25 + top) / 2.0, 1e-5);

    rig.Set("maximize", 1);
    rig.Set("gain", 20.0);
    rig.Set("outputgain", -20.0);
    EXPECT_NEAR(SteadyLevel(rig, 0.1f), 0.1, 1e-5);
}

TEST(Compressor, BendsItsKneeAlongAChordOrAnArc)
{
    // Threshold 0.25, ratio 4, knee size 0.5: the knee runs from 0.161612 to 0.373825 in amplitude.
    struct Case
    {
        int knee;
        float input;
        double output;
    };
    for (const auto& [knee, input, output] : {Case{1, 0.25f, 0.205547}, Case{1, 0.3f, 0.230400},
                                              Case{2, 0.2f, 0.195072}, Case{2, 0.25f, 0.227022}, Case{2, 0.15f, 0.15}})
    {
        Rig rig;
        rig.Set("ratio", 4.0);
        rig.Set("kneemode", knee);
        rig.Set("kneesize", 0.5);
        rig.Prepare();
        EXPECT_NEAR(SteadyLevel(rig, input), output, 1e-5) << knee << ", " << input;
    }
}

TEST(Compressor, RoundsTheKneeWithoutAStep)
{
    std::array<CompressorCurve, 3> curves;
    for (const int knee : {0, 1, 2})
        curves[knee].Setup({.threshold = 0.25, .ratio = 4.0, .knee = CompressorCurve::Knee{knee}, .kneeSize = 0.5});
    const auto& [hard, chord, arc] = curves;
    EXPECT_LT(chord.GetLevel(0.25), arc.GetLevel(0.25));
    EXPECT_LT(arc.GetLevel(0.25), hard.GetLevel(0.25));

    constexpr double kStep = 1e-4;
    for (double x = kStep; x < 0.5; x += kStep)
    {
        ASSERT_NEAR(chord.GetLevel(x + kStep), chord.GetLevel(x), kStep * 1.001) << x;
        ASSERT_NEAR(arc.GetLevel(x + kStep) + arc.GetLevel(x - kStep), 2.0 * arc.GetLevel(x), 2e-7) << x;
    }
}

TEST(Compressor, AttacksAndReleasesWithItsTimeConstants)
{
    Rig rig;
    rig.Set("ratio", 4.0);
    rig.Type("rmslength", "Peak");
    rig.Set("attack", 0.02);
    rig.Prepare(1);
    const auto gainAt = [](double level) { return (0.25 + (level - 0.25) * 0.138071) / level; };
    EXPECT_NEAR(rig.Process(Constant(960, 1.0f), 700)[0].back(), gainAt(1.0 - std::exp(-1.0)), 1e-4);
    SteadyLevel(rig, 1.0f);
    rig->ProcessSilence(2399);
    EXPECT_NEAR(rig.Process(Constant(1, 0.001f))[0].back() / 0.001, gainAt(std::exp(-1.0)), 1e-4);
}

// Before the detector has caught up with a loud signal the gain for a quiet one applies, makeup and all; no setting,
// and no jump between settings, gives more: a jump of the gains glides across its block from the gains before.
TEST(Compressor, NeverGivesMoreThanItsGainsAndMakeupHoweverItsSettingsJump)
{
    constexpr int kBlock = 256;
    constexpr float kInputPeak = 0.2f;
    Rig rig;
    rig.Prepare();
    std::mt19937 random(3);
    const auto draw = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    double gainsBefore = 0.0;
    double thresholdBefore = 1.0;
    double ratioBefore = 1.0;
    for (unsigned block = 0; block < 2000; ++block)
    {
        const double gains = draw(-24.0, 24.0) + draw(-24.0, 24.0);
        rig.Set("gain", gains / 2.0);
        rig.Set("outputgain", gains / 2.0);
        rig.Set("attack", std::pow(draw(0.0, 1.0), 4.0));
        rig.Set("release", std::pow(draw(0.0, 1.0), 4.0));
        rig.Set("rmslength", draw(0.0, 0.1));
        const double threshold = draw(0.01, 1.0);
        const double ratio = draw(1.0, 20.0);
        rig.Set("threshold", threshold);
        rig.Set("ratio", ratio);
        rig.Set("kneemode", static_cast<double>(random() % 3));
        rig.Set("kneesize", draw(0.0, 1.0));
        rig.Set("linkchannels", static_cast<double>(random() % 2));
        const bool maximize = random() % 2 == 1;
        rig.Set("maximize", maximize);

        // A 0 dB input leaves the compressed line at t^(1 - 1 / ratio), with t the threshold's amplitude. The curve
        // glides over the block from the one of the last block's threshold and ratio, at the new switches.
        const auto makeupOf = [maximize](double t, double r) {
            return maximize ? std::pow(t * t, 1.0 / r - 1.0) : 1.0;
        };
        const double makeup = std::max(makeupOf(threshold, ratio), makeupOf(std::exchange(thresholdBefore, threshold),
                                                                            std::exchange(ratioBefore, ratio)));
        const auto output =
            rig.Process({Noise(kBlock, kInputPeak, 2 * block + 1), Noise(kBlock, kInputPeak, 2 * block + 2)}, kBlock);
        const double most =
            kInputPeak * FromDecibels(std::max(gains, std::exchange(gainsBefore, gains))) * makeup * (1.0 + 1e-6);
        ASSERT_LE(std::max(Peak(output[0]), Peak(output[1])), most) << "block " << block;
    }
}

// The detector hears the input through Gain, so a jump of Gain is a jump of what it hears; linked channels share one
// detector, so another lies idle; and a ratio of 1 applies only the gains. Each jump sounds as the new settings held
// throughout would once the block in which the gain glides has passed, rather than through the makeup of a quiet
// signal until a slow attack catches up; a jump that leaves the gain and the ratio as they were sounds so at once. The
// gain and the ratio glide over the block in which they jump.
TEST(Compressor, SoundsAJumpOfGainLinkingOrRatioAsTheNewSettingsHeldThroughout)
{
    constexpr int kSettled = 48000;
    constexpr int kAfter = 4800;
    constexpr std::size_t kGlide = 256; ///< the rig's block
    struct Settings
    {
        double gain;
        bool linked;
        double ratio = 20.0;
    };
    // The same noise on both channels, so that linked channels hear what each hears alone.
    const Signal noise = Noise(kSettled + kAfter, 0.35f);
    const auto playing = [&](Settings before, Settings after) {
        Rig rig = RigWith({{"threshold", 0.1},
                           {"maximize", 1.0},
                           {"attack", 0.2},
                           {"release", 0.5},
                           {"gain", before.gain},
                           {"linkchannels", before.linked ? 1.0 : 0.0},
                           {"ratio", before.ratio}});
        rig.Prepare(2);
        const Signal settling(noise.begin(), noise.begin() + kSettled);
        rig.Process({settling, settling});
        rig.Set("gain", after.gain);
        rig.Set("linkchannels", after.linked);
        rig.Set("ratio", after.ratio);
        const Signal rest(noise.begin() + kSettled, noise.end());
        return rig.Process({rest, rest});
    };
    for (const auto& [before, after] :
         {std::pair{Settings{-24.0, false}, Settings{24.0, false}},
          std::pair{Settings{24.0, true}, Settings{-24.0, true}}, std::pair{Settings{-3.0, true}, Settings{9.0, false}},
          std::pair{Settings{0.0, true}, Settings{0.0, false}},
          std::pair{Settings{0.0, true, 1.0}, Settings{0.0, true}},
          std::pair{Settings{6.0, false, 1.0}, Settings{-6.0, false}}})
    {
        const auto jumped = playing(before, after);
        const auto held = playing(after, after);
        const std::size_t glide = before.gain != after.gain || before.ratio != after.ratio ? kGlide : 0;
        for (const int channel : {0, 1})
        {
            for (std::size_t i = glide; i < held[channel].size(); ++i)
            {
                ASSERT_NEAR(jumped[channel][i], held[channel][i], 1e-5 * Peak(held[channel]))
                    << before.gain << " to " << after.gain << " dB, linked " << before.linked << " to " << after.linked
                    << ", ratio " << before.ratio << " to " << after.ratio << ", channel " << channel << ", sample "
                    << i;
            }
        }
    }
}

// A 100 Hz tone at -14 dBFS, compressed from a threshold at -20 dB, whose threshold or ratio jumps at a block's edge:
// the curve glides over the block as the gains do, so the jump steps no more than a fade between the two settings over
// the block. Taken at once, the threshold from -20 to -6 dB stepped the tone by 0.16 against such a fade's 0.003, and
// the ratio from 4 to 1.5 by 0.03 against 0.0007.
TEST(Compressor, GlidesAJumpOfItsThresholdOrRatioOverTheBlock)
{
    constexpr int kBlock = 512;
    constexpr int kSettlingBlocks = 40;
    const Signal tone = Sine(100.0, kRate, (kSettlingBlocks + 2) * kBlock, 0.2);
    struct Jump
    {
        const char* name;
        double from;
        double to;
    };
    for (const auto& [name, from, to] :
         {Jump{"threshold", 0.1, 0.5}, Jump{"threshold", 0.5, 0.1}, Jump{"ratio", 4.0, 1.5}, Jump{"ratio", 1.5, 4.0},
          Jump{"ratio", 1.0, 4.0}, Jump{"ratio", 4.0, 1.0}})
    {
        // The block before the jump, and the block of the jump.
        const auto play = [&](double first, double second) {
            Rig rig;
            rig.Set("threshold", 0.1);
            rig.Set("ratio", 4.0);
            rig.Set(name, first);
            rig.Prepare(1);
            const Signal settling(tone.begin(), tone.begin() + kSettlingBlocks * kBlock);
            const Signal settled = rig.Process(settling, kBlock)[0];
            rig.Set(name, second);
            Signal played(settled.end() - kBlock, settled.end());
            const Signal jumped = rig.Process(Signal(tone.begin() + kSettlingBlocks * kBlock, tone.end()), kBlock)[0];
            played.insert(played.end(), jumped.begin(), jumped.end());
            return played;
        };
        const Signal jumped = play(from, to);
        const Signal before = play(from, from);
        const Signal after = play(to, to);
        const double fade = LargestFadeStep(before, after, kBlock);
        EXPECT_LE(LargestStep(jumped), fade * 1.01) << name << " from " << from << " to " << to;
    }
}

// A shorter attack or release glides over the block, by even ratios of its time, as every other setting does. Taken at
// once, a channel's level, which the release held near its peak as the tone's power fell within every cycle, fell to
// the power of the moment within a few samples: a release of 50 ms shortened to none in 512-frame blocks under a
// 100 Hz tone at -14 dBFS, a quarter of a cycle later on the right, stepped 0.0317 against the 0.0024 of a fade
// between the two settings, an attack of 10 ms 0.0091 against 0.0013; gliding, 0.0023 and 0.0012.
TEST(Compressor, GlidesAShorterAttackOrReleaseOverTheBlock)
{
    constexpr int kBlock = 512;
    constexpr int kSettlingBlocks = 16;
    constexpr int kFrames = (kSettlingBlocks + 2) * kBlock;
    constexpr double kToneRate = 44100.0;
    static constexpr double kThreshold = 0.2575; // -23.6 dB
    static constexpr double kRatio = 7.84;
    const Channels tone{Sine(100.0, kToneRate, kFrames, 0.2), Sine(100.0, kToneRate, kFrames, 0.2, -0.25)};
    const auto part = [&](int first, int last) {
        Channels channels;
        for (const Signal& channel : tone)
            channels.emplace_back(channel.begin() + first, channel.begin() + last);
        return channels;
    };
    struct Jump
    {
        const char* name;
        double from; ///< seconds
        double to;
    };
    for (const auto& [name, from, to] : {Jump{"attack", 0.01, 0.0}, Jump{"release", 0.05, 0.0}})
    {
        // The block before the jump, and the block of the jump and the one after.
        const auto play = [&](double first, double second) {
            Rig rig = RigWith({{"threshold", kThreshold}, {"ratio", kRatio}, {"linkchannels", 0.0}});
            rig.Set(name, first);
            rig.Prepare(2, kToneRate);
            Channels played = rig.Process(part(0, kSettlingBlocks * kBlock), kBlock);
            for (Signal& channel : played)
                channel.erase(channel.begin(), channel.end() - kBlock);
            rig.Set(name, second);
            const Channels jumped = rig.Process(part(kSettlingBlocks * kBlock, kFrames), kBlock);
            for (std::size_t channel = 0; channel < played.size(); ++channel)
                played[channel].insert(played[channel].end(), jumped[channel].begin(), jumped[channel].end());
            return played;
        };
        const Channels jumped = play(from, to);
        const Channels before = play(from, from);
        const Channels after = play(to, to);
        for (std::size_t channel = 0; channel < jumped.size(); ++channel)
        {
            const double fade = LargestFadeStep(before[channel], after[channel], kBlock);
            EXPECT_LE(LargestStep(jumped[channel]), fade * 1.01)
                << name << " from " << from << " to " << to << " s, channel " << channel;
        }
    }
}

// A longer RMS length starts its running mean where it would stand had what the detectors heard last been heard over
// and over before it, and the block after the move fades into it from the detectors at the shorter length: where the
// shorter length hears each sample's own power, its mean square is the last sample's, perhaps that of a zero crossing,
// and the square of its level, which attack and release smooth from the tone's magnitude, lies below the tone's mean
// power too. A mean started from either let the level fall and the gain swell until it had settled: from the last
// sample 10.05 loud against 7.92, and from the square of the level up to 1.038 (attack 5.1 ms, release 8.8 ms, "Peak"
// to 16 ms) and 1.096 (attack 48 ms, release 0.94 ms, 0.078 ms to 18 ms) times what either length plays; started from
// the plain mean of what was heard, which misses where in its ripple the running mean stood, 1.0014 times. From the
// block after the fade on, it now plays as the longer length held throughout, to within 2.7e-6 of the peak, where
// attack and release forget within what the detectors keep where the shorter length left the level.
TEST(Compressor, LengthensItsRmsLengthFromTheMeanPowerThatItHeard)
{
    constexpr int kSettlingBlocks = 40;
    constexpr int kCycle = 480; // frames of the tone
    constexpr int kPlaces = 8;  // in the tone's cycle at which the move comes
    struct Case
    {
        int block;
        double attack; ///< seconds, as the rest
        double release;
        double from;
        double to;
        double ratio;
        double threshold;  ///< the square root of an amplitude
        double gain;       ///< dB
        bool forgetsLevel; ///< attack and release forget the level that they start from within 40 ms
    };
    for (const Case& c : {Case{240, 0.001, 0.005, 0.0, 0.017, 20.0, 0.5, 20.0, true},
                          Case{4096, 0.0051, 0.0088, 0.0, 0.016, 2.15, 0.54, 10.8, true},
                          Case{4096, 0.048, 0.00094, 0.000078, 0.018, 4.75, 0.0305, 2.26, false}})
    {
        for (int place = 0; place < kPlaces; ++place)
        {
            SCOPED_TRACE(testing::Message()
                         << "attack " << c.attack << " s, release " << c.release << " s, from " << c.from << " s to "
                         << c.to << " s, at " << place << "/" << kPlaces << " of the cycle");
            const int settling = kSettlingBlocks * c.block + place * kCycle / kPlaces;
            const Signal tone = Sine(100.0, kRate, settling + kSettlingBlocks * c.block, 0.2);
            // From the last sample before the move.
            const auto play = [&](double from, double to) {
                Rig rig = RigWith({{"ratio", c.ratio},
                                   {"threshold", c.threshold},
                                   {"gain", c.gain},
                                   {"attack", c.attack},
                                   {"release", c.release},
                                   {"rmslength", from}});
                rig.Prepare();
                Signal played{rig.Process(Signal(tone.begin(), tone.begin() + settling), c.block)[0].back()};
                rig.Set("rmslength", to);
                const Signal after = rig.Process(Signal(tone.begin() + settling, tone.end()), c.block)[0];
                played.insert(played.end(), after.begin(), after.end());
                return played;
            };
            const Signal lengthened = play(c.from, c.to);
            const Signal shorter = play(c.from, c.from);
            const Signal longer = play(c.to, c.to);
            EXPECT_LE(Peak(lengthened), std::max(Peak(shorter), Peak(longer)) * 1.001);
            const auto faded = static_cast<std::size_t>(c.block + 1);
            double apart = 0.0;
            for (std::size_t i = faded; i < longer.size(); ++i)
                apart = std::max(apart, std::abs(double{lengthened[i]} - longer[i]));
            if (c.forgetsLevel)
            {
                EXPECT_LE(apart, 1e-5 * Peak(longer)) << apart / Peak(longer);
            }
            const auto first = [&](const Signal& played) {
                return Signal(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(faded));
            };
            const double fade = LargestFadeStep(first(shorter), first(longer), c.block);
            EXPECT_LE(LargestStep(first(lengthened)), fade * 1.01) << LargestStep(first(lengthened)) / fade;
        }
    }
}

// A shorter RMS length starts its detector where that length would stand on what the detectors heard, however they
// heard it: linked or apart, through silence, through another gain, or in a twin that took over the running state.
// The block after the move fades from the detector at the longer length into the one replayed at the shorter, attack
// and release included, and from the next block on each plays as an instance that had heard the same at the shorter
// length from the start, to within 7.3e-5 of the peak. A mean started from the longer one's played 0.0016 to 0.32 of
// the peak apart, and one started from no history, or from the first channel's alone, up to 0.16; under attack and
// release of 1 and 5 ms, a level left where the longer length had smoothed it played up to 0.15 of the peak apart,
// and 0.08 still a block later. Within the fade no sample steps beyond what either length plays and a fade between
// them over the block: the mean alone replayed at once stepped up to 30 times as much where no release smoothed it,
// and the level replayed at once too 2.3 to 31 times.
TEST(Compressor, ShortensItsRmsLengthAsIfItHadBeenShortThroughoutHoweverItsDetectorsHeard)
{
    constexpr int kBlock = 240;
    constexpr int kSettled = 24000;
    constexpr int kBetween = 480; // 10 ms: the history holds both what was heard before and after
    constexpr int kAfter = 4800;
    constexpr double kLonger = 0.038;
    constexpr double kShorter = 0.0046;
    constexpr int kFrames = kSettled + kBetween + kAfter;
    // Two tones apart in loudness and pitch, so that a linked detector hears neither channel's alone.
    const std::vector<Signal> tones{Sine(100.0, kRate, kFrames, 0.5), Sine(70.0, kRate, kFrames, 0.15, 1.0)};
    const auto part = [&](int from, int frames) {
        std::vector<Signal> piece;
        for (const Signal& tone : tones)
            piece.emplace_back(tone.begin() + from, tone.begin() + from + frames);
        return piece;
    };
    enum class Event
    {
        Nothing,
        Unlinked,
        Linked,
        Silence,
        Gain,
        Twin
    };
    struct Case
    {
        Event event;
        bool linked;   ///< before the event
        int between;   ///< frames from the event to the shorter length
        double attack; ///< seconds, as the release
        double release;
    };
    const auto play = [&](double length, double to, const Case& c) {
        const auto made = [&] {
            auto rig = std::make_unique<Rig>(RigWith({{"ratio", 20.0},
                                                      {"gain", 20.0},
                                                      {"attack", c.attack},
                                                      {"release", c.release},
                                                      {"linkchannels", c.linked ? 1.0 : 0.0},
                                                      {"rmslength", length}}));
            rig->Prepare(2);
            return rig;
        };
        std::unique_ptr<Rig> rig = made();
        std::vector<Signal> before = rig->Process(part(0, kSettled), kBlock);
        switch (c.event)
        {
        case Event::Nothing:
            break;
        case Event::Unlinked:
        case Event::Linked:
            rig->Set("linkchannels", c.event == Event::Linked ? 1.0 : 0.0);
            break;
        case Event::Silence:
            (*rig)->ProcessSilence(kBetween / 2);
            break;
        case Event::Gain:
            rig->Set("gain", 6.0);
            break;
        case Event::Twin:
        {
            std::unique_ptr<Rig> twin = made();
            (*twin)->CopyRunningState(**rig);
            rig = std::move(twin);
            break;
        }
        }
        if (c.between > 0)
            before = rig->Process(part(kSettled, c.between), kBlock);
        rig->Set("rmslength", to);
        // From the last sample before the move.
        std::vector<Signal> after = rig->Process(part(kSettled + c.between, kAfter - c.between), kBlock);
        for (std::size_t channel = 0; channel < after.size(); ++channel)
            after[channel].insert(after[channel].begin(), before[channel].back());
        return after;
    };
    for (const Case& c :
         {Case{Event::Nothing, false, kBetween, 0.0, 0.0},     Case{Event::Nothing, true, kBetween, 0.0, 0.0},
          Case{Event::Unlinked, true, kBetween, 0.0, 0.0},     Case{Event::Unlinked, true, 0, 0.0, 0.0},
          Case{Event::Linked, false, kBetween, 0.0, 0.0},      Case{Event::Linked, false, 0, 0.0, 0.0},
          Case{Event::Silence, false, kBetween, 0.0, 0.0},     Case{Event::Silence, true, kBetween, 0.0, 0.0},
          Case{Event::Gain, false, kBetween, 0.0, 0.0},        Case{Event::Gain, true, 0, 0.0, 0.0},
          Case{Event::Twin, false, kBetween, 0.0, 0.0},        Case{Event::Twin, true, 0, 0.0, 0.0},
          Case{Event::Nothing, false, kBetween, 0.001, 0.005}, Case{Event::Nothing, true, kBetween, 0.001, 0.005},
          Case{Event::Unlinked, true, kBetween, 0.001, 0.005}, Case{Event::Unlinked, true, 0, 0.001, 0.005},
          Case{Event::Linked, false, 0, 0.001, 0.005},         Case{Event::Silence, true, kBetween, 0.001, 0.005},
          Case{Event::Gain, false, kBetween, 0.001, 0.005},    Case{Event::Twin, false, kBetween, 0.001, 0.005},
          Case{Event::Nothing, false, kBetween, 0.0, 0.003},   Case{Event::Unlinked, true, kBetween, 0.003, 0.0}})
    {
        const auto shortened = play(kLonger, kShorter, c);
        const auto throughout = play(kShorter, kShorter, c);
        const auto longer = play(kLonger, kLonger, c);
        // The first block after the move, from the last sample before it, fades from the detector at the longer
        // length into the one replayed at the shorter length.
        constexpr std::size_t kFaded = kBlock + 1;
        for (const int channel : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "event " << static_cast<int>(c.event) << ", linked " << c.linked << ", "
                                            << c.between << " frames before, attack " << c.attack << " s, release "
                                            << c.release << " s, channel " << channel);
            const double peak = Peak(throughout[channel]);
            double apart = 0.0;
            for (std::size_t i = kFaded; i < throughout[channel].size(); ++i)
                apart = std::max(apart, std::abs(double{shortened[channel][i]} - throughout[channel][i]));
            EXPECT_LE(apart, 1e-4 * peak) << apart / peak;
            // Within the fade, from the last sample before the move, no sample steps beyond what either length plays
            // and a fade between them over the block: a level replayed at once would step by the whole gap.
            const auto first = [&](const auto& played) {
                return Signal(played[channel].begin(), played[channel].begin() + static_cast<std::ptrdiff_t>(kFaded));
            };
            const double fade = LargestFadeStep(first(longer), first(throughout), kBlock);
            EXPECT_LE(LargestStep(first(shortened)), fade * 1.01) << LargestStep(first(shortened)) / fade;
        }
    }
}

// New speeds start each detector where they would stand on what it heard, rather than at the level that the old ones
// left: a slow attack that has not yet brought the level up to a tone, gone on from at a faster one under gains far
// higher, played the quiet level through the new curve and makeup, louder than either setting until the new attack
// had caught up (an attack of 0.5 s to 50 ms under 40 dB more gain 0.46 s into a tone, 1.33 times the new settings'
// peak); a slow release still high over a quieter passage, gone on from at a faster one, compressed it harder than
// either setting. From the block after the change on, each plays as the new settings held from the start, and none
// plays louder than either setting.
TEST(Compressor, TakesUpNewSpeedsWhereTheyWouldStandOnWhatItHeard)
{
    struct Format
    {
        double rate;
        int block;
    };
    // At 48 kHz and below every power heard is replayed; at 192 kHz in 32-frame blocks the mean of eight a step where
    // channels are heard apart.
    constexpr Format kFormats[] = {{44100.0, 512}, {96000.0, 512}, {192000.0, 32}};
    constexpr double kChangeSeconds = 0.464;
    constexpr double kAfterSeconds = 0.186;
    struct Settings
    {
        double attack; ///< seconds, as the release and the RMS length
        double release;
        double rmsLength;
        double gain; ///< dB
        bool linked;
    };
    struct Case
    {
        Settings from;
        Settings to;
        float quieter; ///< the tone's amplitude from a third of the way to the change on, against its start
    };
    for (const auto& [rate, block] : kFormats)
    {
        const int change = static_cast<int>(kChangeSeconds * rate) / block * block;
        const int after = static_cast<int>(kAfterSeconds * rate) / block * block;
        for (const Case& c : {Case{{0.5, 0.05, 0.001, -20.0, true}, {0.05, 0.05, 0.001, 20.0, true}, 1.0f},
                              Case{{0.65, 0.016, 0.045, 0.3, false}, {0.072, 0.016, 0.064, 17.0, false}, 1.0f},
                              Case{{0.001, 0.9, 0.004, 0.0, false}, {0.001, 0.05, 0.004, 6.0, false}, 0.1f}})
        {
            SCOPED_TRACE(testing::Message()
                         << rate << " Hz in blocks of " << block << ", attack " << c.from.attack << " to "
                         << c.to.attack << " s, release " << c.from.release << " to " << c.to.release << " s");
            // Two tones apart in phase, so that unlinked channels each hear their own.
            Channels tones{Sine(100.0, rate, change + after, 0.2), Sine(100.0, rate, change + after, 0.2, -0.25)};
            for (Signal& tone : tones)
            {
                for (std::size_t i = change / 3; i < tone.size(); ++i)
                    tone[i] *= c.quieter;
            }
            const auto part = [&](int first, int last) {
                Channels channels;
                for (const Signal& tone : tones)
                    channels.emplace_back(tone.begin() + first, tone.begin() + last);
                return channels;
            };
            const auto play = [&](const Settings& before, const Settings& afterwards) {
                const auto set = [](Rig& rig, const Settings& settings) {
                    rig.Set("attack", settings.attack);
                    rig.Set("release", settings.release);
                    rig.Set("rmslength", settings.rmsLength);
                    rig.Set("gain", settings.gain);
                    rig.Set("linkchannels", settings.linked ? 1.0 : 0.0);
                };
                Rig rig = RigWith({{"threshold", 0.18}, {"ratio", 10.0}, {"maximize", 1.0}});
                set(rig, before);
                rig.Prepare(2, rate);
                rig.Process(part(0, change), block);
                set(rig, afterwards);
                return rig.Process(part(change, change + after), block);
            };
            const Channels changed = play(c.from, c.to);
            const Channels old = play(c.from, c.from);
            const Channels held = play(c.to, c.to);
            for (const int channel : {0, 1})
            {
                const double peak = Peak(held[channel]);
                double apart = 0.0;
                for (std::size_t i = block; i < held[channel].size(); ++i)
                    apart = std::max(apart, std::abs(double{changed[channel][i]} - held[channel][i]));
                EXPECT_LE(apart, 1e-3 * peak) << "channel " << channel << ": " << apart / peak;
                EXPECT_LE(Peak(changed[channel]), std::max(peak, Peak(old[channel])) * 1.001) << "channel " << channel;
            }
        }
    }
}

// At the highest rate that a host may ask, on every channel heard apart, the compressor keeps no more of what it heard
// than a pair of channels at 48 kHz, and takes up new speeds over it as there: from the block after the change on, it
// plays as the new settings held from the start, within a percent of its peak where each power kept is the mean of 834
// heard, 83 us of a 1 kHz tone.
TEST(Compressor, TakesUpNewSpeedsAtTheHighestRate)
{
    constexpr int kBlock = 8192;
    constexpr int kChannels = 8;
    const Channels tone(kChannels, Sine(1000.0, kHighestSampleRate, kBlock, 0.5));
    const auto play = [&](double attack) {
        Rig rig = RigWith({{"threshold", 0.18}, {"ratio", 10.0}, {"attack", 0.2}, {"linkchannels", 0.0}});
        rig.Prepare(kChannels, kHighestSampleRate);
        rig.Process(tone, kBlock);
        rig.Set("attack", attack);
        rig.Process(tone, kBlock);
        return rig.Process(tone, kBlock);
    };
    const Channels changed = play(0.001);
    const Channels held = play(0.2);
    Rig fast = RigWith({{"threshold", 0.18}, {"ratio", 10.0}, {"attack", 0.001}, {"linkchannels", 0.0}});
    fast.Prepare(kChannels, kHighestSampleRate);
    fast.Process(tone, kBlock);
    fast.Process(tone, kBlock);
    const Channels reference = fast.Process(tone, kBlock);
    for (int channel = 0; channel < kChannels; ++channel)
    {
        ASSERT_TRUE(IsFinite(changed[channel]));
        double apart = 0.0;
        for (int i = 0; i < kBlock; ++i)
            apart = std::max(apart, std::abs(double{changed[channel][i]} - reference[channel][i]));
        EXPECT_LE(apart, 1e-2 * Peak(reference[channel])) << "channel " << channel;
        // The slow attack has not yet caught up: the new one compresses harder.
        EXPECT_LT(Peak(reference[channel]), 0.9 * Peak(held[channel])) << "channel " << channel;
    }
}

/// Tones a channel apart in pitch, level and phase, `frames` long, which a twin's instances hear beside the effect.
Channels TwinTones(double rate, int channels, int frames)
{
    Channels tones;
    for (int channel = 0; channel < channels; ++channel)
        tones.push_back(Sine(80.0 + 25.0 * channel, rate, frames, 0.6 / (1 + channel), 0.3 * channel));
    return tones;
}

/// `frames` of each of `tones` from `from`.
Channels PieceOf(const Channels& tones, int from, int frames)
{
    Channels piece;
    for (const Signal& tone : tones)
        piece.emplace_back(tone.begin() + from, tone.begin() + from + frames);
    return piece;
}

/// A compressor that compresses the twin's tones hard, at slow speeds, prepared.
Rig TwinRig(double rate, int channels, bool linked)
{
    Rig rig = RigWith({{"ratio", 8.0},
                       {"threshold", 0.2},
                       {"attack", 0.3},
                       {"release", 0.9},
                       {"rmslength", 0.02},
                       {"kneesize", 0.5},
                       {"linkchannels", linked ? 1.0 : 0.0}});
    rig.Prepare(channels, rate);
    return rig;
}

// The twin's instances that play the old makeup and an older knee beside the effect and take up the same new speeds
// have them replayed once, in the effect. Each plays as it would have replaying them itself, bit for bit, and so does
// the effect, both at 48 kHz, where every power is replayed, and at 192 kHz on eight channels, where the block leaves
// coarse steps. Those whose detectors hear otherwise, linked while the effect's are apart or through another side
// chain, replay their own.
TEST(Compressor, TwinInstancesTakingUpNewSpeedsPlayAsTheyWouldReplayingThemThemselves)
{
    constexpr int kBlock = 32;
    constexpr int kBlocksAfter = 8;
    constexpr int kOlderLead = 3; ///< blocks that the older instance has played beside the effect before the newer
    enum class Apart
    {
        Nothing,
        Link,
        SideChain
    };
    struct Case
    {
        double rate;
        int channels;
        bool linked;
        Apart apart;
        int between; ///< blocks from the switch to the new speeds
    };
    struct Played
    {
        Channels older;
        Channels newer;
        Channels effect;
    };
    const auto play = [&](const Case& c, bool beside) {
        const int played = static_cast<int>(0.6 * c.rate) / kBlock * kBlock;
        const Channels tones = TwinTones(c.rate, c.channels, played + (kOlderLead + c.between + kBlocksAfter) * kBlock);
        const auto part = [&](int from, int frames) { return PieceOf(tones, from, frames); };
        Rig effect = TwinRig(c.rate, c.channels, c.linked);
        Rig newer = TwinRig(c.rate, c.channels, c.linked);
        Rig older = TwinRig(c.rate, c.channels, c.linked);
        Played out{Channels(c.channels), Channels(c.channels), Channels(c.channels)};
        const auto append = [&](Channels& to, const Channels& from) {
            for (int channel = 0; channel < c.channels; ++channel)
                to[channel].insert(to[channel].end(), from[channel].begin(), from[channel].end());
        };
        // Each run in the twin's order: the oldest settings first, the effect last.
        const auto run = [&](int at, bool withNewer) {
            const Channels input = part(at, kBlock);
            if (beside)
                older->PlaysRunBeside(*effect);
            append(out.older, older.Process(input, kBlock));
            if (withNewer)
            {
                if (beside)
                    newer->PlaysRunBeside(*effect);
                append(out.newer, newer.Process(input, kBlock));
            }
            append(out.effect, effect.Process(input, kBlock));
        };
        effect.Process(part(0, played), kBlock);
        older->CopyRunningState(*effect);
        effect.Set("kneemode", 1.0);
        for (int block = 0; block < kOlderLead; ++block)
            run(played + block * kBlock, false);
        newer.Set("kneemode", 1.0);
        newer->CopyRunningState(*effect);
        effect.Set("maximize", 1.0);
        if (c.apart == Apart::Link)
            effect.Set("linkchannels", c.linked ? 0.0 : 1.0);
        if (c.apart == Apart::SideChain)
            effect->SetSideChain({.enabled = true, .minFrequency = 90.0, .maxFrequency = 2000.0});
        for (int block = 0; block < c.between + kBlocksAfter; ++block)
        {
            if (block == c.between)
            {
                for (Rig* rig : {&effect, &newer, &older})
                {
                    rig->Set("attack", 0.05);
                    rig->Set("release", 0.4);
                    rig->Set("rmslength", 0.005);
                }
            }
            run(played + (kOlderLead + block) * kBlock, true);
        }
        return out;
    };
    for (const Case& c : {Case{kRate, 2, true, Apart::Nothing, 0}, Case{kRate, 2, false, Apart::Nothing, 3},
                          Case{192000.0, 8, false, Apart::Nothing, 0}, Case{192000.0, 8, true, Apart::Nothing, 2},
                          Case{kRate, 2, true, Apart::Link, 0}, Case{kRate, 2, false, Apart::Link, 2},
                          Case{192000.0, 8, false, Apart::Link, 0}, Case{kRate, 2, false, Apart::SideChain, 2},
                          Case{192000.0, 8, true, Apart::SideChain, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, linked " << c.linked
                                        << ", apart " << static_cast<int>(c.apart) << ", " << c.between << " blocks");
        const Played shared = play(c, true);
        const Played alone = play(c, false);
        // Compared whole, bit for bit, rather than printed sample by sample.
        EXPECT_TRUE(shared.older == alone.older);
        EXPECT_TRUE(shared.newer == alone.newer);
        EXPECT_TRUE(shared.effect == alone.effect);
        // The knee and the makeup moved, and perhaps the detectors: the three instances play apart, which the test
        // tells apart.
        EXPECT_TRUE(alone.older != alone.newer);
        EXPECT_TRUE(alone.newer != alone.effect);
    }
}

// A twin's instance plays the old release in the block of a switch while the effect takes up the new one. Where it
// takes up the next speeds with the effect, it goes on from where the effect's detectors stand, as they would stand had
// it taken up the release with the effect: its block fades from its own level into theirs, and from then on it plays
// as a compressor held at its knee beside the effect does, bit for bit, rather than on a remnant of the block that it
// held the old release, which the replay forgets only slowly. One that heard through another side chain, even for a
// block, keeps other powers and replays its own.
TEST(Compressor, ATwinInstanceTakingUpSpeedsAfterTheEffectGoesOnFromWhereTheEffectsDetectorsStand)
{
    constexpr int kBlock = 32;
    constexpr int kBlocksAfter = 6;
    struct Case
    {
        double rate;
        int channels;
        bool linked;
        bool sideChainAtSwitch; ///< the effect hears through a side chain in the block of the switch alone
        int between;            ///< blocks from the switch to the next speeds
    };
    struct Played
    {
        Channels taking; ///< the instance that takes up the speeds after the effect
        Channels held;   ///< one at the same knee that took them up with the effect
    };
    const auto play = [&](const Case& c, bool beside) {
        // Longer than the detectors keep, so that a replay goes on from where they stand rather than from rest.
        const int played = static_cast<int>(1.2 * c.rate) / kBlock * kBlock;
        const Channels tones = TwinTones(c.rate, c.channels, played + (1 + c.between + kBlocksAfter) * kBlock);
        const auto part = [&](int from) { return PieceOf(tones, from, kBlock); };
        Rig effect = TwinRig(c.rate, c.channels, c.linked);
        Rig taking = TwinRig(c.rate, c.channels, c.linked);
        Rig held = TwinRig(c.rate, c.channels, c.linked);
        for (int at = 0; at < played; at += kBlock)
            effect.Process(part(at), kBlock);
        taking->CopyRunningState(*effect);
        held->CopyRunningState(*effect);
        Played out{Channels(c.channels), Channels(c.channels)};
        const auto run = [&](int block) {
            const Channels input = part(played + block * kBlock);
            for (auto [rig, to] : {std::pair{&taking, &out.taking}, std::pair{&held, &out.held}})
            {
                if (beside)
                    (*rig)->PlaysRunBeside(*effect);
                const Channels output = rig->Process(input, kBlock);
                for (int channel = 0; channel < c.channels; ++channel)
                    (*to)[channel].insert((*to)[channel].end(), output[channel].begin(), output[channel].end());
            }
            effect.Process(input, kBlock);
        };
        // The switch: the effect takes the new knee and release, the instance plays the old ones.
        effect.Set("kneemode", 1.0);
        effect.Set("release", 0.4);
        held.Set("release", 0.4);
        if (c.sideChainAtSwitch)
            effect->SetSideChain({.enabled = true, .minFrequency = 90.0, .maxFrequency = 2000.0});
        run(0);
        if (c.sideChainAtSwitch)
            effect->SetSideChain({});
        for (int block = 1; block < 1 + c.between + kBlocksAfter; ++block)
        {
            if (block == 1 + c.between)
            {
                for (Rig* rig : {&effect, &taking, &held})
                    rig->Set("release", 0.6);
            }
            run(block);
        }
        return out;
    };
    const auto block = [](const Channels& played, int from, int to) {
        Channels blocks;
        for (const Signal& channel : played)
            blocks.emplace_back(channel.begin() + from * kBlock, channel.begin() + to * kBlock);
        return blocks;
    };
    // A side chain that the effect heard through 5 blocks before, beyond the last powers that a replay compares.
    for (const Case& c :
         {Case{kRate, 2, false, false, 0}, Case{kRate, 2, true, false, 2}, Case{192000.0, 8, false, false, 0},
          Case{192000.0, 8, true, false, 3}, Case{kRate, 2, false, true, 5}, Case{192000.0, 8, false, true, 5}})
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, linked " << c.linked
                                        << ", side chain at the switch " << c.sideChainAtSwitch << ", " << c.between
                                        << " blocks");
        const Played shared = play(c, true);
        const Played alone = play(c, false);
        EXPECT_TRUE(shared.held == alone.held);
        // Alike up to the block that takes up the speeds, whose first sample reads the instance's own level alone.
        const int takes = 1 + c.between;
        EXPECT_TRUE(block(shared.taking, 0, takes) == block(alone.taking, 0, takes));
        for (int channel = 0; channel < c.channels; ++channel)
            EXPECT_EQ(shared.taking[channel][takes * kBlock], alone.taking[channel][takes * kBlock]) << channel;
        const int total = takes + kBlocksAfter;
        if (c.sideChainAtSwitch)
            EXPECT_TRUE(shared.taking == alone.taking);
        else
        {
            EXPECT_TRUE(block(shared.taking, takes + 1, total) == block(shared.held, takes + 1, total));
            // Replaying on its own, it plays on a remnant of the held release, which the test tells apart.
            EXPECT_TRUE(block(alone.taking, takes + 1, total) != block(alone.held, takes + 1, total));
        }
    }
}

TEST(Compressor, DucksAQuietChannelOnlyWhenLinked)
{
    for (const bool linked : {true, false})
    {
        Rig rig;
        rig.Set("linkchannels", linked);
        rig.Prepare();
        const float quiet = rig.Process({Constant(9600, 1.0f), Constant(9600, 0.1f)})[1].back();
        EXPECT_NEAR(quiet, linked ? 0.0602 : 0.1, 1e-3);
    }
}

TEST(Compressor, LinkedAgainCompressesAsIfItHadBeenLinkedThroughout)
{
    // A silent first channel and a loud second one, apart: the first detector has heard nothing. Linked again, the
    // loud channel must not pass through the makeup of a quiet signal until the attack catches up.
    const std::vector<Signal> input{Constant(9600, 0.001f), Constant(9600, 1.0f)};
    Rig relinked;
    Rig linked;
    for (Rig* rig : {&relinked, &linked})
    {
        rig->Set("ratio", 20.0);
        rig->Set("maximize", 1);
    }
    relinked.Set("linkchannels", 0);
    relinked.Prepare();
    linked.Prepare();
    relinked.Process(input);
    linked.Process(input);
    relinked.Set("linkchannels", 1);

    const std::vector<Signal> after = relinked.Process(input);
    const std::vector<Signal> throughout = linked.Process(input);
    EXPECT_NEAR(Peak(after[1]), Peak(throughout[1]), 1e-4 * Peak(throughout[1]));
}

TEST(Compressor, StartsASideChainFilterSwitchedOnAgainFromRest)
{
    const HaldeenAudioEffectPlugin::SideChain lowPass{.enabled = true, .play = true, .maxFrequency = 200.0};
    Rig rig;
    rig.Prepare();
    rig->SetSideChain(lowPass);
    rig.Process(Constant(4800, 0.9f));
    rig->SetSideChain({.enabled = true, .play = true});
    rig.Process(Silence(4800));
    rig->SetSideChain(lowPass);

    // The filter heard on its own plays silence from rest, not the offset it held when it was last on.
    Rig fresh;
    fresh.Prepare();
    fresh->SetSideChain(lowPass);
    EXPECT_EQ(rig.Process(Silence(960)), fresh.Process(Silence(960)));
}

TEST(Compressor, LoadsItsSideChainAndCustomShape)
{
    YXMLItem state;
    Rig rig;
    rig->Store(state);
    state.SetAttribute("SideChainEnable", "1");
    state.SetAttribute("SideChainMinFrequency", "1000");
    state.SetAttribute("SideChainMaxFrequency", "-5e9");
    state.SetAttribute("SideChainPlay", "1");
    rig->Load(state);
    rig.Prepare();
    EXPECT_LT(Peak(rig.Process(Noise(4800))[0]), 0.001);

    state.RemoveAttribute("SideChainMaxFrequency");
    rig->Load(state);
    EXPECT_NEAR(ToneLevel(Settled(rig.Process(Sine(100.0, kRate, 24000))[1]), 100.0, kRate), -39.97, 0.1);

    // Designed at 15 kHz itself, the low-pass would be unstable at 22.05 kHz.
    state.RemoveAttribute("SideChainMinFrequency");
    state.SetAttribute("SideChainMaxFrequency", "15000");
    rig->Load(state);
    rig.Prepare(2, 22050.0);
    EXPECT_NEAR(ToneLevel(Settled(rig.Process(Sine(1000.0, 22050.0, 22050))[0]), 1000.0, 22050.0), 0.0, 0.1);

    YEnvelope shape;
    shape.SetLine(0.5, 0.5);
    shape.Serialize(YXMLArchive::Storing(state).SubItem("graph"));
    state.SetAttribute("SideChainEnable", "0");
    state.SetAttribute("parametercustomshape", "1");
    rig->Load(state);
    EXPECT_NEAR(SteadyLevel(rig, 0.01f), 0.25, 1e-4);
}

// A drawn curve may lift the quietest levels, but by +80 dB at the most, where the lowest threshold meets full scale:
// divided by a level near silence, the gain would grow without bound, and a signal that starts while a slow attack
// still hears silence would play through it until the detector rose.
TEST(Compressor, LiftsNoLevelThroughItsDrawnCurveByMoreThanItStates)
{
    // Every level is drawn out at full scale.
    const auto drawFullScale = [](Rig& rig) {
        YEnvelope& shape = rig->GetCustomShape();
        shape.points.Clear();
        shape.SetLine(1.0, 1.0);
        rig->OnCustomShapeEdited();
    };
    struct Case
    {
        float input;
        double output;
    };
    // -40 dB is lifted all the way, -100 dB by +80 dB.
    for (const auto& [input, output] : {Case{0.01f, 1.0}, Case{1e-5f, 0.1}})
    {
        Rig rig = RigWith({{"customshape", 1}});
        rig.Prepare();
        drawFullScale(rig);
        EXPECT_NEAR(SteadyLevel(rig, input), output, output * 1e-4) << input;
    }

    constexpr float kInputPeak = 0.2f;
    Rig rig = RigWith({{"gain", 24.0}, {"outputgain", 24.0}, {"attack", 1.0}, {"customshape", 1}});
    rig.Prepare();
    drawFullScale(rig);
    rig.Process(Silence(4800));
    const double peak = Peak(rig.Process(Noise(4800, kInputPeak))[0]);
    const double ceiling = kInputPeak * FromDecibels(rig->GetLoudestGainDb());
    EXPECT_LE(peak, ceiling * (1.0 + 1e-6));
    EXPECT_GT(peak, ceiling * 0.5);
}

TEST(Compressor, ShowsItsValuesInTheirUnits)
{
    Rig rig;
    rig.Type("threshold", "-6");
    EXPECT_NEAR(rig.Parameter("threshold").GetReal(), std::sqrt(std::pow(10.0, -0.3)), 1e-12);

    const std::tuple<const char*, double, const char*> cases[] = {
        {"threshold", 0.01, "-80.0 dB"}, {"rmslength", 0.0, "Peak"},  {"rmslength", 0.002, "2.0 ms"},
        {"attack", 0.01, "10 ms"},       {"kneesize", 0.25, "25.0%"},
    };
    for (const auto& [identifier, value, text] : cases)
    {
        YParameterDescription& parameter = rig.Parameter(identifier);
        rig.Set(identifier, value);
        EXPECT_EQ(FormatParameterNumber(parameter, parameter.real.value).ToUtf8(), text) << identifier;
    }
}

TEST(Compressor, ConvertsEarlyStates)
{
    YXMLItem state;
    state.SetAttribute("parametergain", "20");
    state.SetAttribute("parameterratio", "2");
    Rig rig;
    rig->Load(state);
    EXPECT_EQ(rig.Parameter("gain").GetReal(), 24.0);
    rig.Set("gain", 0.0);
    rig.Prepare();
    EXPECT_NEAR(SteadyLevel(rig, 1.0f), 0.625, 1e-5);
}
} // namespace
