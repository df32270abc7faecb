#include "products/bandpass/Quorvel2AudioEffectPlugin.h"

#include "data/module/YModule.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "products/TonePlayer.h"
#include "products/bandpass/QuorvelTraits.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/NoisePlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

std::span<const uint8_t> GetLibraryResources();

namespace
{
using namespace sound;
using Rig = EffectRig<Quorvel2AudioEffectPlugin>;
constexpr double kRate = 48000.0;

double Response(Rig& rig, double frequency)
{
    return ToneLevel(Settled(rig.Process(Sine(frequency, kRate, 24000))[1]), frequency, kRate);
}

double Warp(double frequency)
{
    return std::tan(std::acos(-1.0) * frequency / kRate);
}

/// A Butterworth low-pass after the bilinear transform, in decibels.
double Butterworth(double frequency, int order, double cutoff = 1000.0)
{
    return -10.0 * std::log10(1.0 + std::pow(Warp(frequency) / Warp(cutoff), 2 * order));
}

/// The same for a high-pass.
double ButterworthHighPass(double frequency, int order, double cutoff)
{
    return -10.0 * std::log10(1.0 + std::pow(Warp(cutoff) / Warp(frequency), 2 * order));
}

TEST(BandPass, FollowsTheButterworthResponseAndScalesItsPeakWithQ)
{
    for (const int slope : {1, 2, 10})
    {
        Rig rig;
        rig.Set("LPEnable", 1);
        rig.Set("LPF", 3.0);
        rig.Set("LPSlope", slope);
        rig.Prepare();
        for (const double frequency : {300.0, 1000.0, 1400.0})
            EXPECT_NEAR(Response(rig, frequency), Butterworth(frequency, 2 * slope), 0.02) << slope;
        rig.Set("LPQ", 2.0);
        EXPECT_NEAR(Response(rig, 1000.0), ToDecibels(2.0), 0.02) << slope;
    }
}

TEST(BandPass, PassesTheBandBetweenItsEdges)
{
    // 24 dB an octave from 200 Hz up to 2 kHz: the centre lies at their geometric mean.
    Rig rig;
    rig.Set("HPEnable", 1);
    rig.Type("HPF", "200");
    rig.Set("HPSlope", 2);
    rig.Set("LPEnable", 1);
    rig.Type("LPF", "2000");
    rig.Set("LPSlope", 2);
    rig.Prepare();
    for (const double frequency : {100.0, 200.0, 632.5, 2000.0, 4000.0})
    {
        const double expected = ButterworthHighPass(frequency, 4, 200.0) + Butterworth(frequency, 4, 2000.0);
        EXPECT_NEAR(Response(rig, frequency), expected, 0.02) << frequency;
    }
}

TEST(BandPass, MixesOnlyWhileAFilterIsOn)
{
    Rig rig;
    rig.Set("gain", -6.0);
    rig.Set("depth", 0.25);
    rig.Set("HPF", 4.0);
    rig.Prepare();
    EXPECT_NEAR(Response(rig, 100.0), -6.0, 0.01);
    rig.Set("HPEnable", 1);
    EXPECT_NEAR(Response(rig, 100.0), ToDecibels(0.75), 0.01);
    rig.Set("HPSlope", 0);
    EXPECT_FALSE(rig.Parameter("HPQ").flags.enabled);
}

TEST(BandPass, RingsNoLongerForAFilterAskedForAboveHalfALowRate)
{
    // A sharp high-pass gliding up to 20 kHz, which 22.05 and 32 kHz cannot carry, while a tone plays.
    for (const double rate : {22050.0, 32000.0})
    {
        for (const int slope : {2, 10})
        {
            Rig rig;
            rig.Set("HPEnable", 1);
            rig.Set("HPSlope", slope);
            rig.Set("HPQ", 100.0);
            rig.Prepare(2, rate);
            rig.Set("HPF", std::log10(20000.0));
            const int second = static_cast<int>(rate);
            Signal input = Sine(1000.0, rate, second, 0.5);
            input.resize(2 * input.size());
            const Signal output = rig.Process(input)[0];
            EXPECT_LT(Peak(output), 5.0) << rate << " Hz, slope " << slope;
            EXPECT_LT(Peak(std::span(output).last(second / 2)), 1e-4) << rate << " Hz, slope " << slope;
        }
    }
}

TEST(BandPass, GlidesWithoutAClickAndArrivesEvenInABlockOfOneSample)
{
    Rig rig;
    rig.Set("LPEnable", 1);
    rig.Set("LPSlope", 2);
    rig.Prepare();
    const Signal steady = Constant(4800, 0.5f);
    rig.Process(steady);
    rig.Set("LPF", 4.2);
    EXPECT_LT(LargestStep(rig.Process(steady)[0]), 0.005);

    rig.Set("LPF", 3.0);
    float sample = 0.5f;
    const std::array channels{&sample, &sample};
    EXPECT_TRUE(DoesNotAllocate([&] { rig->Process({}, channels.data(), channels.data(), 1); }));
    EXPECT_NEAR(Response(rig, 1000.0), -3.01, 0.02);
}
// What a filter held when it was switched off belongs to its old settings: carried into new ones it would ring out
// through them as a burst. So a filter given new settings while it is off starts from rest at them, as a fresh one
// does.
TEST(BandPass, StartsAFilterSwitchedBackOnFromRestAtItsNewSettings)
{
    const auto setUp = [](Rig& rig) {
        rig.Set("gain", 20.9);
        rig.Set("HPEnable", 1);
        rig.Type("HPF", "317");
        rig.Set("HPQ", 100.0);
        rig.Set("HPSlope", 10);
    };
    const auto setAnew = [](Rig& rig) {
        rig.Type("HPF", "64");
        rig.Set("HPQ", 0.05);
        rig.Set("HPSlope", 3);
    };
    Rig rig;
    setUp(rig);
    rig.Prepare();
    rig.Process(Noise(96000, 0.2f, 1));
    rig.Set("HPEnable", 0);
    rig.Process(Noise(768, 0.2f, 2));
    setAnew(rig);
    rig.Set("HPEnable", 1);

    Rig fresh;
    setUp(fresh);
    setAnew(fresh);
    fresh.Prepare();
    const Signal next = Noise(4800, 0.2f, 3);
    EXPECT_EQ(rig.Process(next), fresh.Process(next));
}

// A low-pass switched on at 20 kHz under a 100 Hz tone changes nothing that can be heard, and joins without a step:
// from rest it would rise to the tone's level within a few samples and ring at the top of the band, a step of 15 to 25
// times the tone's own. The switch comes where the tone moves fastest, at a zero crossing, on which a filter that
// settles to the tone's slight delay adds the most to its step. (A high-pass at 20 Hz turns the tone's phase by 16
// degrees, which it hears while it is off: switched on, it steps by that alone, and the product fades it in over the
// host's block, as every switch.)
TEST(BandPass, SwitchesOnAFilterThatChangesNothingAudibleWithoutAStep)
{
    constexpr double kTone = 100.0;
    constexpr int kSwitchAt = 2 * 4096;
    const double cycles = kTone * kSwitchAt / kRate;
    // A low-pass that starts anew at a new slope goes on from the tone's level too: from rest it dropped to 0, at the
    // tone's crest.
    const struct
    {
        const char* on; ///< switched on from the start, or nothing
        std::pair<const char*, int> change;
        double phase;  ///< of the tone at the change, in cycles
        double leeway; ///< over the tone's own step
    } cases[] = {
        {nullptr, {"LPEnable", 1}, 0.0, 1.25},
        {"LPEnable", {"LPSlope", 10}, 0.25, 1.01},
        {"LPEnable", {"LPSlope", 2}, 0.25, 1.01},
    };
    for (const auto& [on, change, phase, leeway] : cases)
    {
        const Signal tone = Sine(kTone, kRate, 2 * kSwitchAt, 0.2, std::ceil(cycles) - cycles + phase);
        const double ownStep = LargestStep(tone);
        for (const int blockSize : {512, 4096})
        {
            SCOPED_TRACE(std::string(change.first) + " " + std::to_string(change.second) + " in blocks of " +
                         std::to_string(blockSize));
            Rig rig;
            if (on != nullptr)
                rig.Set(on, 1);
            rig.Prepare();
            const Signal before(tone.begin(), tone.begin() + kSwitchAt);
            const Signal after(tone.begin() + kSwitchAt, tone.end());
            Signal played = rig.Process(before, blockSize)[0];
            rig.Set(change.first, change.second);
            const Signal switched = rig.Process(after, blockSize)[0];
            played.insert(played.end(), switched.begin(), switched.end());
            EXPECT_LE(LargestStep(played), ownStep * leeway) << "the tone's own is " << ownStep;
        }
    }
}

// With both filters off the mix is not heard, yet it moves on: the instance below goes fully wet while they are off,
// and then a high-pass at 10 kHz starts at that mix, as in a fresh instance, where a glide from the mix of fully dry
// that it had when the filter was last on would play the unfiltered noise through its first block. The filter of the
// fresh instance starts from rest, which it forgets within a few samples.
TEST(BandPass, StartsAFilterSwitchedOnAtTheMixThatItHasNow)
{
    const auto setAnew = [](Rig& rig) {
        rig.Set("depth", 1.0);
        rig.Set("HPF", 4.0);
        rig.Set("HPEnable", 1);
    };
    Rig rig;
    rig.Set("depth", 0.0);
    rig.Set("HPEnable", 1);
    rig.Prepare();
    rig.Process(Noise(4800, 0.2f, 1));
    rig.Set("HPEnable", 0);
    rig.Process(Noise(768, 0.2f, 2));
    rig.Set("depth", 1.0);
    rig.Process(Noise(768, 0.2f, 3));
    setAnew(rig);

    constexpr std::ptrdiff_t kRestForgotten = 64;
    Rig fresh;
    setAnew(fresh);
    fresh.Prepare();
    const Signal next = Noise(4800, 0.2f, 4);
    const Signal played = rig.Process(next)[0];
    const Signal expected = fresh.Process(next)[0];
    EXPECT_TRUE(SignalsMatch(Signal(played.begin() + kRestForgotten, played.end()),
                             Signal(expected.begin() + kRestForgotten, expected.end()), 1e-6));
}

// A new slope gives every section another Q of the Butterworth table and other sections before it: at Q 43 the first
// section of 120 dB an octave resonates at Q 390 and leaves the next ones a thousand times its input at the corner,
// which a slope that ends sooner would play out as a burst, +13 dB above either slope held. So the filter starts from
// rest at its new slope, as a fresh one does.
// A new slope starts its cascade anew, from rest, but unheard: the old slope plays on until the new one has warmed up
// on the signal, and then fades into it, after which it plays as an instance that had the new slope from the start.
TEST(BandPass, StartsANewSlopeFromRestUnheardAndFadesItIn)
{
    const auto setUp = [](Rig& rig, int slope) {
        rig.Set("HPEnable", 1);
        rig.Type("HPF", "11600");
        rig.Set("HPQ", 43.0);
        rig.Set("HPSlope", slope);
    };
    const auto warmUp = static_cast<std::ptrdiff_t>(std::ceil(kRate * CutStage::kShortestWarmUp));
    const auto fadeEnd =
        static_cast<std::ptrdiff_t>(std::ceil(kRate * (CutStage::kLongestWarmUp + CutStage::kSlopeFade)));
    for (const auto& [from, to] : {std::pair{10, 3}, {10, 6}, {3, 10}, {1, 0}})
    {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        Rig rig;
        Rig stayed;
        for (Rig* played : {&rig, &stayed})
        {
            setUp(*played, from);
            played->Prepare();
            played->Process(Noise(48000, 0.35f, 1));
        }
        rig.Set("HPSlope", to);

        Rig fresh;
        setUp(fresh, to);
        fresh.Prepare();
        const Signal next = Noise(2 * static_cast<int>(fadeEnd), 0.35f, 2);
        const Rig::Channels changed = rig.Process(next);
        const Rig::Channels old = stayed.Process(next);
        const Rig::Channels anew = fresh.Process(next);
        for (std::size_t channel = 0; channel < changed.size(); ++channel)
        {
            EXPECT_TRUE(std::equal(changed[channel].begin(), changed[channel].begin() + warmUp, old[channel].begin()))
                << "the old slope plays on while the new one warms up";
            EXPECT_TRUE(
                std::equal(changed[channel].begin() + fadeEnd, changed[channel].end(), anew[channel].begin() + fadeEnd))
                << "after the fade it plays as the new slope from rest";
        }
    }
}

// A host that moves the slope at every block: each new slope waits for the one that warms up to fade in, so that the
// sound follows the moves a warm-up behind, and settles on the last one. Started anew at each, the new slope never
// warmed up, and the first slope played on until the moves stopped.
TEST(BandPass, FollowsASlopeMovedAtEveryBlockAWarmUpBehind)
{
    constexpr int kBlock = 512;
    constexpr double kMoving = 3.0;
    constexpr double kAfter = 2.5; ///< beyond two of the longest warm-ups and their fades
    const auto setUp = [](Rig& rig, int slope) {
        rig.Set("HPEnable", 1);
        rig.Type("HPF", "20");
        rig.Set("HPSlope", slope);
    };
    const int settle = Frames(1.0, kRate);
    const int moving = Frames(kMoving, kRate) / kBlock * kBlock;
    const Signal input = Noise(settle + moving + Frames(kAfter, kRate) / kBlock * kBlock, 0.35f, 3);
    const auto play = [&](bool moves) {
        Rig rig;
        setUp(rig, 5);
        rig.Prepare();
        Signal played = rig.Process(Signal(input.begin(), input.begin() + settle), kBlock)[0];
        for (int at = settle; at < static_cast<int>(input.size()); at += kBlock)
        {
            // 120, 96 and 84 dB an octave in turn, from 72, ending at 120.
            constexpr int kTurns[] = {10, 8, 7};
            if (moves && at < settle + moving)
                rig.Set("HPSlope", kTurns[(at - settle) / kBlock % 3]);
            if (moves && at == settle + moving)
                rig.Set("HPSlope", 10);
            const Signal block = rig.Process(Signal(input.begin() + at, input.begin() + at + kBlock), kBlock)[0];
            played.insert(played.end(), block.begin(), block.end());
        }
        return played;
    };
    const Signal played = play(true);
    const Signal held = play(false);
    Rig last;
    setUp(last, 10);
    last.Prepare();
    const Signal settled = last.Process(input, kBlock)[0];

    auto heard = static_cast<std::size_t>(settle);
    while (heard < played.size() && played[heard] == held[heard])
        ++heard;
    const double longest = CutStage::kLongestWarmUp + CutStage::kSlopeFade;
    EXPECT_LT(heard - settle, static_cast<std::size_t>(Frames(longest, kRate) + kBlock))
        << "the old slope alone for " << static_cast<double>(heard - settle) / kRate << " s";
    const std::size_t end = played.size() - kBlock;
    double apart = 0.0;
    for (std::size_t i = end; i < played.size(); ++i)
        apart = std::max(apart, std::abs(static_cast<double>(played[i]) - settled[i]));
    EXPECT_LE(apart, 1e-3 * Peak(std::span(settled).subspan(end))) << "off the last slope at the end by " << apart;
}

// A low-pass that rings at a Q of 240, unheard while the mix is fully dry, changes to a Q of 0.27 within a block while
// the mix turns fully wet, the gain rises from 0 to +24 dB and a high-pass above it starts anew at a steeper slope.
// The slope is a choice, so the block fades from the filters it had, at their dry mix, into the new ones: it plays no
// louder than either setting held, and never louder than the filters it had would, kept as they were and heard
// through the new gain and mix, where a glide of the ring through the rising gain let it grow far above both.
TEST(BandPass, FadesItsRingingFiltersIntoTheNewOnesNoLouderThanEitherSetting)
{
    // The high-pass's and the low-pass's switch, frequency, Q and slope, in the host's list.
    constexpr int kHighPass = 0;
    constexpr int kLowPass = 4;
    constexpr int kFrequency = 1;
    constexpr int kQ = 2;
    constexpr int kSlope = 3;
    TestModule module;
    NoisePlayer player(kQuorvelTraits, kRate);
    const int dryWet = player.Find("Dry/wet");
    const int gain = player.Find("Gain");
    const auto change = [](NoisePlayer::Values values, std::initializer_list<std::pair<int, double>> changes) {
        for (const auto& [index, value] : changes)
            values[static_cast<std::size_t>(index)] = value;
        return values;
    };
    // The high-pass from 2.1 kHz at Q 47 (HP 12) to 7.8 kHz at Q 0.51 (HP 72), the low-pass from 4 kHz at Q 45 to
    // 11 kHz at Q 0.05 (LP 72).
    const NoisePlayer::Values from = change(player.Get(), {{kHighPass, 1.0},
                                                           {kHighPass + kFrequency, 0.676},
                                                           {kHighPass + kQ, 0.83},
                                                           {kHighPass + kSlope, 0.1},
                                                           {kLowPass, 1.0},
                                                           {kLowPass + kFrequency, 0.767},
                                                           {kLowPass + kQ, 0.818},
                                                           {kLowPass + kSlope, 0.6},
                                                           {dryWet, 0.0},
                                                           {gain, 0.5}});
    const NoisePlayer::Values to = change(from, {{kHighPass + kFrequency, 0.864},
                                                 {kHighPass + kQ, 0.26},
                                                 {kHighPass + kSlope, 0.6},
                                                 {kLowPass + kFrequency, 0.915},
                                                 {kLowPass + kQ, 0.023},
                                                 {dryWet, 1.0},
                                                 {gain, 1.0}});
    const NoisePlayer::Values ringing = change(from, {{dryWet, to[dryWet]}, {gain, to[gain]}}); ///< the filters kept

    player.Set(from);
    player.Play(player.Blocks(NoisePlayer::kSettleSeconds));
    player.Set(to);
    const double played = player.Play();
    NoisePlayer stayed(kQuorvelTraits, kRate);
    stayed.Set(from);
    stayed.Play(stayed.Blocks(NoisePlayer::kSettleSeconds));
    stayed.Set(ringing);
    const double ringed = stayed.Play();
    EXPECT_LE(played, std::max(player.Held(from), player.Held(to))) << "louder than either setting";
    EXPECT_LE(played, ringed) << "rings no louder than the filters it had";

    // The high-pass's new slope comes first, with its new frequency and Q and nothing else: the old design plays on
    // while the new slope warms up beside it. The rest of the change follows a few blocks later, within that warm-up,
    // and plays about as loud as it does after a high-pass that took its new design at once: the old design held on
    // through the new gain and mix rang far above that, 17.0 to 24.5. After the high-pass, the low-pass's Q falls
    // from 45 to its least as the mix and the gain rise, no louder than either setting: a Q that glided by even steps
    // of its value stayed above 5 for most of the block while the gain and the mix were already most of the way,
    // settings which held peak at 8.2, and played 3.12 where both ends hold 0.35 and 0.62. Taken to the new design
    // with what it held, the high-pass rings a little of the old resonance (0.75 against 0.63): through a low-pass Q
    // that fell by even ratios, and so stayed high while the gain rose, 0.97 to 1.02.
    constexpr double kHeldRing = 1.5;
    const NoisePlayer::Values highPassFirst = change(from, {{kHighPass + kFrequency, to[kHighPass + kFrequency]},
                                                            {kHighPass + kQ, to[kHighPass + kQ]},
                                                            {kHighPass + kSlope, to[kHighPass + kSlope]}});
    NoisePlayer settled(kQuorvelTraits, kRate);
    settled.Set(highPassFirst);
    settled.Play(settled.Blocks(NoisePlayer::kSettleSeconds));
    settled.Set(to);
    const double settledPeak = settled.Play(settled.Blocks(1.0));
    EXPECT_LE(settledPeak, std::max(settled.Held(highPassFirst), settled.Held(to)) * 1.05)
        << "the low-pass's Q, the mix and the gain louder than either setting";
    for (const int later : {1, 2, 4})
    {
        NoisePlayer stepped(kQuorvelTraits, kRate);
        stepped.Set(from);
        stepped.Play(stepped.Blocks(NoisePlayer::kSettleSeconds));
        stepped.Set(highPassFirst);
        double steppedPeak = stepped.Play(later);
        stepped.Set(to);
        steppedPeak = std::max(steppedPeak, stepped.Play(stepped.Blocks(1.0)));
        EXPECT_LE(steppedPeak, settledPeak * kHeldRing) << "the rest " << later << " blocks after the high-pass";
    }
}
} // namespace

namespace
{
/// The tone as `process` plays it in two parts, with `change` made between them at frame `at`.
template <typename Process, typename Change>
Signal PlayThroughAChange(const Signal& tone, std::size_t at, Process process, Change change)
{
    Signal played = process(Signal(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(at)));
    change();
    const Signal after = process(Signal(tone.begin() + static_cast<std::ptrdiff_t>(at), tone.end()));
    played.insert(played.end(), after.begin(), after.end());
    return played;
}

// A 100 Hz tone through a high-pass at 20 Hz or a low-pass at 159 Hz that changes its slope alone: every sample from
// the change on lies between what the two slopes give held, to within -80 dB of the tone, and steps no more than a
// fade between them. A new cascade heard from rest rang below the tone up to +0.85 dB louder than either.
TEST(BandPass, ChangesItsSlopeAloneBetweenWhatTheTwoSlopesGive)
{
    constexpr int kChangeAt = 48000;
    constexpr int kAfter = 48000;
    constexpr double kAlike = 1e-4 * 0.2; ///< -80 dB of the tone
    const Signal tone = Sine(100.0, kRate, kChangeAt + kAfter, 0.2);
    const struct
    {
        const char* filter;
        const char* frequency;
        int from;
        int to;
        double q = 0.0; ///< the default where 0
    } cases[] = {
        {"HP", "20", 1, 10},
        {"HP", "20", 1, 2},
        {"HP", "20", 10, 1},
        {"HP", "20", 2, 10},
        {"LP", "159", 1, 10},
        {"LP", "159", 1, 2},
        {"LP", "159", 10, 1},
        // Sharp near the Nyquist frequency, where a section decays far more slowly than at the frequency of its
        // prototype: counted so, the warm-up let the new cascade's ring from rest through the fade.
        {"HP", "20000", 7, 4, 93.0},
    };
    for (const auto& [filter, frequency, from, to, q] : cases)
    {
        const YString prefix(filter);
        const auto play = [&](int first, int second, int blockSize) {
            Rig rig;
            rig.Set(prefix + "Enable", 1);
            rig.Type(prefix + "F", frequency);
            if (q > 0.0)
                rig.Set(prefix + "Q", q);
            rig.Set(prefix + "Slope", first);
            rig.Prepare();
            return PlayThroughAChange(
                tone, kChangeAt, [&](const Signal& part) { return rig.Process(part, blockSize)[0]; },
                [&] { rig.Set(prefix + "Slope", second); });
        };
        for (const int blockSize : {512, 4096})
        {
            SCOPED_TRACE(std::string(filter) + " " + std::to_string(from) + " to " + std::to_string(to) +
                         " in blocks of " + std::to_string(blockSize));
            const Signal played = play(from, to, blockSize);
            const Signal before = play(from, from, blockSize);
            const Signal after = play(to, to, blockSize);
            const auto tail = [](const Signal& signal) { return std::span(signal).subspan(kChangeAt); };
            const double heldPeak = std::max(Peak(tail(before)), Peak(tail(after)));
            const double heldStep = std::max(LargestStep(tail(before)), LargestStep(tail(after)));
            EXPECT_LE(MostBeyond(tail(played), tail(before), tail(after)), kAlike);
            EXPECT_LE(Peak(tail(played)), heldPeak + kAlike);
            EXPECT_LE(LargestStep(tail(played)), heldStep * 1.05);
        }
    }
}
} // namespace

namespace
{
// A 100 Hz tone and a noise through the whole plug-in as a host plays it, in blocks of 512 and 4,096 frames, in which
// a filter's slope changes in the same block as its frequency or Q, the gain, the mix or the other filter, as where a
// host loads a preset: every sample from the change on lies between what the two settings give held, to within -80 dB
// of the input, and steps no more than a fade between them. The new slope heard from rest at once, while the block
// joined it to the old settings, rang below the tone above both; the old design held alone and heard through the new
// gain, mix or other filter was a third sound.
TEST(BandPass, ChangesItsSlopeWithOtherSettingsBetweenWhatTheTwoSettingsGive)
{
    constexpr double kSettle = 1.0;
    constexpr double kAfter = 1.5; ///< beyond the longest warm-up and the fade
    constexpr double kTonePeak = 0.2;
    constexpr float kNoisePeak = 0.35f;
    const auto settleFrames = static_cast<std::size_t>(kSettle * ProductRig::kSampleRate);
    const int frames = Frames(kSettle + kAfter, ProductRig::kSampleRate);
    const struct
    {
        Signal input;
        double alike; ///< -80 dB of its peak
    } inputs[] = {{Sine(100.0, ProductRig::kSampleRate, frames, kTonePeak), 1e-4 * kTonePeak},
                  {Noise(frames, kNoisePeak, 7), 1e-4 * kNoisePeak}};
    // By the host's full names; each filter named is switched on in both settings unless the settings say otherwise.
    using Settings = std::vector<std::pair<const char*, double>>;
    const struct
    {
        const char* name;
        Settings from;
        Settings to;
    } cases[] = {
        {"HP 12 to 120 and its frequency",
         {{"High-pass filter - Slope", 0.1}, {"High-pass filter - Frequency", 0.0}},
         {{"High-pass filter - Slope", 1.0}, {"High-pass filter - Frequency", 0.1}}},
        {"HP 120 to 24 and its frequency",
         {{"High-pass filter - Slope", 1.0}, {"High-pass filter - Frequency", 0.1}},
         {{"High-pass filter - Slope", 0.2}, {"High-pass filter - Frequency", 0.0}}},
        {"HP 12 to 72 and its Q",
         {{"High-pass filter - Slope", 0.1}, {"High-pass filter - Q", 0.5}},
         {{"High-pass filter - Slope", 0.6}, {"High-pass filter - Q", 0.3}}},
        {"LP 12 to 120 and its frequency",
         {{"Low-pass filter - Slope", 0.1}, {"Low-pass filter - Frequency", 0.3}},
         {{"Low-pass filter - Slope", 1.0}, {"Low-pass filter - Frequency", 0.4}}},
        {"LP 120 to 12 and its frequency",
         {{"Low-pass filter - Slope", 1.0}, {"Low-pass filter - Frequency", 0.4}},
         {{"Low-pass filter - Slope", 0.1}, {"Low-pass filter - Frequency", 0.3}}},
        {"LP 24 to 72, its frequency and Q",
         {{"Low-pass filter - Slope", 0.2}, {"Low-pass filter - Frequency", 0.3}, {"Low-pass filter - Q", 0.3}},
         {{"Low-pass filter - Slope", 0.6}, {"Low-pass filter - Frequency", 0.35}, {"Low-pass filter - Q", 0.5}}},
        {"HP 12 to 120 and the gain",
         {{"High-pass filter - Slope", 0.1}, {"Gain", 0.5}},
         {{"High-pass filter - Slope", 1.0}, {"Gain", 0.6}}},
        {"HP 12 to 120, its frequency and the mix",
         {{"High-pass filter - Slope", 0.1}, {"High-pass filter - Frequency", 0.0}, {"Dry/wet", 1.0}},
         {{"High-pass filter - Slope", 1.0}, {"High-pass filter - Frequency", 0.1}, {"Dry/wet", 0.6}}},
        {"LP 24 to 72, its frequency and Q, the gain and the mix",
         {{"Low-pass filter - Slope", 0.2},
          {"Low-pass filter - Frequency", 0.3},
          {"Low-pass filter - Q", 0.3},
          {"Gain", 0.5},
          {"Dry/wet", 0.8}},
         {{"Low-pass filter - Slope", 0.6},
          {"Low-pass filter - Frequency", 0.35},
          {"Low-pass filter - Q", 0.5},
          {"Gain", 0.45},
          {"Dry/wet", 1.0}}},
        {"HP 12 to 120 and the low-pass's frequency",
         {{"High-pass filter - Slope", 0.1}, {"Low-pass filter - Frequency", 0.3}},
         {{"High-pass filter - Slope", 1.0}, {"Low-pass filter - Frequency", 0.35}}},
        {"HP 120 to 24 and LP 12 to 120",
         {{"High-pass filter - Slope", 1.0},
          {"High-pass filter - Frequency", 0.1},
          {"Low-pass filter - Slope", 0.1},
          {"Low-pass filter - Frequency", 0.4}},
         {{"High-pass filter - Slope", 0.2},
          {"High-pass filter - Frequency", 0.0},
          {"Low-pass filter - Slope", 1.0},
          {"Low-pass filter - Frequency", 0.3}}},
        {"HP 12 to 120 and the low-pass switched on",
         {{"High-pass filter - Slope", 0.1},
          {"Low-pass filter - Frequency", 0.3},
          {"Low-pass filter - Low-pass filter", 0.0}},
         {{"High-pass filter - Slope", 1.0},
          {"Low-pass filter - Frequency", 0.3},
          {"Low-pass filter - Low-pass filter", 1.0}}},
    };
    TestModule module;
    for (const auto& [name, from, to] : cases)
    {
        const auto set = [](ProductRig& rig, const Settings& settings) {
            for (const auto& [parameter, value] : settings)
                rig.Set(parameter, value);
        };
        for (const auto& [input, alike] : inputs)
        {
            for (const int blockLength : {512, 4096})
            {
                const auto play = [&](const Settings& first, const Settings& second) {
                    ProductRig rig(kQuorvelTraits);
                    for (const Settings* settings : {&from, &to})
                    {
                        for (const auto& [parameter, value] : *settings)
                        {
                            const std::string_view full(parameter);
                            if (full.starts_with("High-pass"))
                                rig.Set("High-pass filter - High-pass filter", 1.0);
                            if (full.starts_with("Low-pass"))
                                rig.Set("Low-pass filter - Low-pass filter", 1.0);
                        }
                    }
                    set(rig, first);
                    return PlayThroughAChange(
                        input, settleFrames, [&](const Signal& part) { return rig.Process(part, blockLength); },
                        [&] { set(rig, second); });
                };
                SCOPED_TRACE(std::string(name) + (&input == &inputs[0].input ? ", tone" : ", noise") +
                             ", in blocks of " + std::to_string(blockLength));
                const Signal played = play(from, to);
                const Signal before = play(from, from);
                const Signal after = play(to, to);
                const auto tail = [&](const Signal& signal) { return std::span(signal).subspan(settleFrames); };
                EXPECT_LE(MostBeyond(tail(played), tail(before), tail(after)), alike);
                EXPECT_LE(Peak(tail(played)), std::max(Peak(tail(before)), Peak(tail(after))) + alike);
                EXPECT_LE(LargestStep(tail(played)),
                          std::max(LargestStep(tail(before)), LargestStep(tail(after))) * 1.05);
            }
        }
    }
}
} // namespace

namespace
{
using HighPassSettings = std::vector<std::pair<const char*, double>>;

/// The band-pass with its high-pass on, playing `input` in blocks of `blockLength` under each of `settings` in turn:
/// `moves` gives the frame from which each plays, a block's edge, and its index in `settings`.
template <typename Frame>
Signal PlayHighPassMoves(const Signal& input, int blockLength, std::span<const HighPassSettings> settings,
                         const std::vector<std::pair<Frame, int>>& moves)
{
    ProductRig rig(kQuorvelTraits);
    rig.Set("High-pass filter - High-pass filter", 1.0);
    Signal played;
    std::size_t at = 0;
    for (std::size_t move = 0; move <= moves.size(); ++move)
    {
        const std::size_t end = move < moves.size() ? static_cast<std::size_t>(moves[move].first) : input.size();
        const Signal part = rig.Process(Signal(input.begin() + at, input.begin() + end), blockLength);
        played.insert(played.end(), part.begin(), part.end());
        at = end;
        if (move < moves.size())
        {
            for (const auto& [parameter, value] : settings[static_cast<std::size_t>(moves[move].second)])
                rig.Set(parameter, value);
        }
    }
    return played;
}

// A preset with a new slope and gain that comes while the one before it still warms up unheard, or while it fades in:
// the first waits for the newest to settle, the second fades on into what it had reached while the newest settles.
// Every sample lies between what the three settings give held, as each of the two joins does alone.
TEST(BandPass, TakesUpANewSettingThatComesWhileTheLastWarmsUpOrFadesIn)
{
    constexpr double kSettle = 1.0;
    constexpr double kAfter = 2.5; ///< beyond two warm-ups and their fades
    constexpr double kWhileWarming = 0.25;
    const auto settleFrames = static_cast<std::size_t>(kSettle * ProductRig::kSampleRate);
    const int frames = Frames(kSettle + kAfter, ProductRig::kSampleRate);
    const Signal inputs[] = {Sine(100.0, ProductRig::kSampleRate, frames, 0.2), Noise(frames, 0.35f, 8)};
    const HighPassSettings settings[] = {{{"High-pass filter - Slope", 0.1}, {"Gain", 0.5}},
                                         {{"High-pass filter - Slope", 1.0}, {"Gain", 0.6}},
                                         {{"High-pass filter - Slope", 0.2}, {"Gain", 0.55}}};
    TestModule module;
    const auto play = [&](const Signal& input, int blockLength, const std::vector<std::pair<std::size_t, int>>& moves) {
        return PlayHighPassMoves(input, blockLength, settings, moves);
    };
    for (const Signal& input : inputs)
    {
        const double alike = 1e-4 * Peak(input);
        for (const int blockLength : {512, 4096})
        {
            const auto edge = [blockLength](std::size_t frame) {
                const auto length = static_cast<std::size_t>(blockLength);
                return (frame + length - 1) / length * length;
            };
            std::vector<Signal> held;
            for (const int setting : {0, 1, 2})
                held.push_back(play(input, blockLength, {{0, setting}}));
            // Where the first change starts to be heard.
            const Signal first = play(input, blockLength, {{0, 0}, {settleFrames, 1}});
            std::size_t heard = settleFrames;
            while (heard < first.size() && first[heard] == held[0][heard])
                ++heard;
            ASSERT_LT(heard, first.size());
            const std::size_t whileWarming = settleFrames + Frames(kWhileWarming, ProductRig::kSampleRate);
            for (const std::size_t second : {edge(whileWarming), edge(heard + 1)})
            {
                SCOPED_TRACE(std::string(&input == &inputs[0] ? "tone" : "noise") + " in blocks of " +
                             std::to_string(blockLength) + ", the second change " +
                             std::to_string(second - settleFrames) + " frames after the first");
                const Signal played = play(input, blockLength, {{0, 0}, {settleFrames, 1}, {second, 2}});
                double beyond = 0.0;
                for (std::size_t i = settleFrames; i < played.size(); ++i)
                {
                    const auto [low, high] = std::minmax({held[0][i], held[1][i], held[2][i]});
                    beyond = std::max({beyond, double{played[i] - high}, double{low - played[i]}});
                }
                EXPECT_LE(beyond, alike);
            }
        }
    }
}

// A new slope and gain that come while the one before still warms up unheard, and then a gain alone while the newest
// warms up: the twin plays the oldest setting whole until it fades, not its slope under the newest gain, which none of
// the four settings plays.
TEST(BandPass, PlaysTheOldestSettingWholeWhereAGainFollowsASlopeThatCameWhileTheLastWarmedUp)
{
    constexpr double kSettle = 1.0;
    constexpr double kAfter = 2.5; ///< beyond two warm-ups and their fades
    constexpr double kSecondAfter = 0.25;
    constexpr double kThirdAfter = 0.3;
    const int frames = Frames(kSettle + kAfter, ProductRig::kSampleRate);
    const Signal inputs[] = {Sine(100.0, ProductRig::kSampleRate, frames, 0.2), Noise(frames, 0.35f, 8)};
    const HighPassSettings settings[] = {{{"High-pass filter - Slope", 0.1}, {"Gain", 0.5}},
                                         {{"High-pass filter - Slope", 1.0}, {"Gain", 0.6}},
                                         {{"High-pass filter - Slope", 0.6}, {"Gain", 0.55}},
                                         {{"Gain", 0.9}}};
    TestModule module;
    const auto play = [&](const Signal& input, int blockLength, const std::vector<std::pair<int, int>>& moves) {
        return PlayHighPassMoves(input, blockLength, settings, moves);
    };
    for (const Signal& input : inputs)
    {
        const double alike = 1e-4 * Peak(input);
        for (const int blockLength : {512, 4096})
        {
            SCOPED_TRACE(std::string(&input == &inputs[0] ? "tone" : "noise") + " in blocks of " +
                         std::to_string(blockLength));
            const auto edge = [blockLength](double seconds) {
                return (Frames(seconds, ProductRig::kSampleRate) + blockLength - 1) / blockLength * blockLength;
            };
            const int first = edge(kSettle);
            const int second = edge(kSettle + kSecondAfter);
            const int third = std::max(edge(kSettle + kThirdAfter), second + blockLength);
            const std::vector<Signal> held{play(input, blockLength, {{0, 0}}), play(input, blockLength, {{0, 1}}),
                                           play(input, blockLength, {{0, 2}}),
                                           play(input, blockLength, {{0, 2}, {0, 3}})};
            const Signal played = play(input, blockLength, {{0, 0}, {first, 1}, {second, 2}, {third, 3}});
            double beyond = 0.0;
            for (auto i = static_cast<std::size_t>(first); i < played.size(); ++i)
            {
                const auto [low, high] = std::minmax({held[0][i], held[1][i], held[2][i], held[3][i]});
                beyond = std::max({beyond, double{played[i] - high}, double{low - played[i]}});
            }
            EXPECT_LE(beyond, alike);
        }
    }
}

// While a new slope warms up unheard, and the twin plays the old one, every other move is heard from the block where
// it comes: a gain, a mix, a frequency or a Q that a host sets, or that it or a modulator moves all through the
// warm-up. Until the fade the band-pass plays sample for sample what it plays with the same moves and no new slope, and
// from the fade on it lies between that and the new slope with them, and steps no more than either. Held whole until
// the new slope had faded in, the old setting kept a gain set four blocks after a new slope of 120 dB an octave at 20
// Hz unheard for 0.87 s, and every move for up to 2 s where new slopes kept coming.
TEST(BandPass, HearsEveryOtherMoveWhileANewSlopeWarmsUp)
{
    constexpr double kSettle = 1.0;
    constexpr double kAfter = 1.5; ///< beyond the longest warm-up and the fade
    constexpr double kMovedAfter = 0.043;
    constexpr int kMovingBlocks = 120;
    constexpr float kNoisePeak = 0.35f;
    constexpr double kAlike = 1e-4 * kNoisePeak;
    using Settings = std::vector<std::pair<const char*, double>>;
    const Settings highPass = {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Frequency", 0.0}};
    const Settings lowPass = {{"Low-pass filter - Low-pass filter", 1.0}, {"Low-pass filter - Frequency", 0.3}};
    const struct
    {
        const char* name;
        const Settings& filter;
        const char* slope;
        double from;
        double to;
        const char* moved;  ///< by the host; with no value, by LFO 1 all through
        double value = 0.0; ///< set once; or the end of a move over kMovingBlocks from the block after the slope
        bool moving = false;
    } cases[] = {
        {"HP 72 to 120, the gain", highPass, "High-pass filter - Slope", 0.6, 1.0, "Gain", 0.6},
        {"HP 12 to 24, the mix", highPass, "High-pass filter - Slope", 0.1, 0.2, "Dry/wet", 0.6},
        {"LP 12 to 120, the gain", lowPass, "Low-pass filter - Slope", 0.1, 1.0, "Gain", 0.6},
        {"HP 72 to 120, its Q falling", highPass, "High-pass filter - Slope", 0.6, 1.0, "High-pass filter - Q", 0.2,
         true},
        {"LP 12 to 120, its frequency moving", lowPass, "Low-pass filter - Slope", 0.1, 1.0,
         "Low-pass filter - Frequency", 0.4, true},
        {"LP 24 to 72, its frequency by LFO 1", lowPass, "Low-pass filter - Slope", 0.2, 0.6,
         "Low-pass filter - Frequency"},
    };
    TestModule module;
    for (const auto& c : cases)
    {
        for (const int blockLength : {512, 4096})
        {
            SCOPED_TRACE(std::string(c.name) + " in blocks of " + std::to_string(blockLength));
            const int settle = Frames(kSettle, ProductRig::kSampleRate) / blockLength * blockLength;
            const int blocks = Frames(kAfter, ProductRig::kSampleRate) / blockLength;
            const Signal input = Noise(settle + blocks * blockLength, kNoisePeak, 12);
            // A host's single move comes about 40 ms after the slope, within the shortest warm-up below.
            const int movedBlock =
                c.moving ? 1 : std::max(1, Frames(kMovedAfter, ProductRig::kSampleRate) / blockLength);
            const int firstMoved = c.value == 0.0 ? 0 : movedBlock;
            const auto play = [&](double firstSlope, bool slopeMoves, bool moves) {
                ProductRig rig(kQuorvelTraits);
                for (const auto& [parameter, value] : c.filter)
                    rig.Set(parameter, value);
                rig.Set(c.slope, firstSlope);
                if (c.value == 0.0)
                {
                    rig.Set("LFO 1 - Enabled", 1.0);
                    rig.DriveByLFO(c.moved, moves);
                }
                const double from = rig.Get(c.moved);
                Signal played = rig.Process(Signal(input.begin(), input.begin() + settle), blockLength);
                for (int block = 0; block < blocks; ++block)
                {
                    if (block == 0 && slopeMoves)
                        rig.Set(c.slope, c.to);
                    if (moves && c.moving && block >= 1 && block <= kMovingBlocks)
                        rig.Set(c.moved, from + (c.value - from) * block / kMovingBlocks);
                    else if (moves && !c.moving && c.value != 0.0 && block == movedBlock)
                        rig.Set(c.moved, c.value);
                    const auto at = input.begin() + settle + block * blockLength;
                    const Signal part = rig.Process(Signal(at, at + blockLength), blockLength);
                    played.insert(played.end(), part.begin(), part.end());
                }
                return played;
            };
            const Signal played = play(c.from, true, true);
            const Signal before = play(c.from, false, true);
            const Signal after = play(c.to, false, true);
            const Signal slopeAlone = play(c.from, true, false);
            const auto firstApart = [&](const Signal& one, const Signal& other) {
                auto at = static_cast<std::size_t>(settle);
                while (at < one.size() && one[at] == other[at])
                    ++at;
                return at;
            };
            const std::size_t moveHeard = firstApart(played, slopeAlone);
            const std::size_t slopeHeard = firstApart(played, before);
            EXPECT_LT(moveHeard, static_cast<std::size_t>(settle + (firstMoved + 1) * blockLength))
                << "the move first heard " << static_cast<double>(moveHeard - settle) / ProductRig::kSampleRate
                << " s after the slope";
            EXPECT_LT(moveHeard, slopeHeard) << "the old slope alone without the move";
            const auto tail = [&](const Signal& signal) { return std::span(signal).subspan(settle); };
            EXPECT_LE(MostBeyond(tail(played), tail(before), tail(after)), kAlike);
            EXPECT_LE(Peak(tail(played)), std::max(Peak(tail(before)), Peak(tail(after))) + kAlike);
            EXPECT_LE(LargestStep(tail(played)), std::max(LargestStep(tail(before)), LargestStep(tail(after))) * 1.05);
        }
    }
}
// A slope that starts a slow cascade anew has the twin play the old setting alone for its warm-up, up to a second.
// Switched off before that is over, the cascade that needed it is not heard: the old setting had played on for the
// whole second all the same, and the host heard the new one that much later than an instance that went there without
// the slope between.
TEST(BandPass, StopsWaitingForASlowNewSlopeThatIsSwitchedOff)
{
    constexpr double kSettle = 0.5;
    constexpr double kPlayed = 1.5;
    /// What the filter switched off needs at most: the held fade and a block.
    constexpr double kLongestWait = 0.1;
    constexpr int kBlockLength = 512;
    const double rate = ProductRig::kSampleRate;
    const auto settleFrames = static_cast<std::size_t>(kSettle * rate);
    const Signal input = Noise(Frames(kSettle + kPlayed, rate), 0.35f, 5);
    using Settings = std::vector<std::pair<const char*, double>>;
    // A 20 Hz high-pass at the steepest slope warms up for nearly a second.
    const Settings slow = {{"High-pass filter - High-pass filter", 1.0},
                           {"High-pass filter - Frequency", 0.0},
                           {"High-pass filter - Slope", 0.6}};
    const Settings newSlope = {{"High-pass filter - Slope", 1.0}};
    const Settings switchedOff = {{"High-pass filter - High-pass filter", 0.0}};
    TestModule module;
    const auto play = [&](std::initializer_list<const Settings*> moves) {
        ProductRig rig(kQuorvelTraits);
        for (const auto& [parameter, value] : slow)
            rig.Set(parameter, value);
        Signal played = rig.Process(Signal(input.begin(), input.begin() + settleFrames), kBlockLength);
        std::size_t at = settleFrames;
        for (const Settings* move : moves)
        {
            for (const auto& [parameter, value] : *move)
                rig.Set(parameter, value);
            const std::size_t end = at + kBlockLength;
            const Signal part = rig.Process(Signal(input.begin() + at, input.begin() + end), kBlockLength);
            played.insert(played.end(), part.begin(), part.end());
            at = end;
        }
        const Signal rest = rig.Process(Signal(input.begin() + at, input.end()), kBlockLength);
        played.insert(played.end(), rest.begin(), rest.end());
        return played;
    };
    const Signal held = play({});
    const Signal played = play({&newSlope, &switchedOff});
    std::size_t heard = settleFrames;
    while (heard < played.size() && played[heard] == held[heard])
        ++heard;
    EXPECT_LT(heard, settleFrames + static_cast<std::size_t>(Frames(kLongestWait, rate)))
        << "the old setting played alone for " << static_cast<double>(heard - settleFrames) / rate << " s";
}

// A host that moves the slope at every block has the twin play the old setting while each new one warms up unheard:
// taken up by every newer slope, that wait went on for as long as the moves did. It ends within two of the longest
// warm-ups, and the sound settles on the last slope.
TEST(BandPass, StopsWaitingForASlopeMovedAtEveryBlock)
{
    constexpr double kSettle = 0.5;
    constexpr double kMoving = 3.0;
    constexpr double kAfter = 2.5; ///< beyond two of the longest warm-ups and their fades
    /// The longest wait, and a block.
    constexpr double kLongestWait = 2.0 * CutStage::kLongestWarmUp + 0.02;
    constexpr int kBlockLength = 512;
    const double rate = ProductRig::kSampleRate;
    const int settleFrames = Frames(kSettle, rate) / kBlockLength * kBlockLength;
    const int movingBlocks = Frames(kMoving, rate) / kBlockLength;
    const int frames = settleFrames + (movingBlocks + Frames(kAfter, rate) / kBlockLength) * kBlockLength;
    const Signal input = Noise(frames, 0.35f, 6);
    TestModule module;
    const auto play = [&](bool moves) {
        ProductRig rig(kQuorvelTraits);
        rig.Set("High-pass filter - High-pass filter", 1.0);
        rig.Set("High-pass filter - Frequency", 0.0);
        rig.Set("High-pass filter - Slope", 0.6);
        Signal played = rig.Process(Signal(input.begin(), input.begin() + settleFrames), kBlockLength);
        for (int block = 0; settleFrames + block * kBlockLength < frames; ++block)
        {
            // 120, 96 and 84 dB an octave in turn, ending at 120.
            constexpr double kTurns[] = {1.0, 0.8, 0.7};
            if (moves && block <= movingBlocks)
                rig.Set("High-pass filter - Slope", block < movingBlocks ? kTurns[block % 3] : 1.0);
            const auto at = input.begin() + settleFrames + block * kBlockLength;
            const Signal part = rig.Process(Signal(at, at + kBlockLength), kBlockLength);
            played.insert(played.end(), part.begin(), part.end());
        }
        return played;
    };
    const Signal held = play(false);
    const Signal played = play(true);
    auto heard = static_cast<std::size_t>(settleFrames);
    while (heard < played.size() && played[heard] == held[heard])
        ++heard;
    EXPECT_LT(heard, static_cast<std::size_t>(settleFrames + Frames(kLongestWait, rate)))
        << "the old setting played alone for " << static_cast<double>(heard - settleFrames) / rate << " s";

    ProductRig last(kQuorvelTraits);
    last.Set("High-pass filter - High-pass filter", 1.0);
    last.Set("High-pass filter - Frequency", 0.0);
    last.Set("High-pass filter - Slope", 1.0);
    const Signal settled = last.Process(input, kBlockLength);
    const std::size_t end = played.size() - kBlockLength;
    double apart = 0.0;
    for (std::size_t i = end; i < played.size(); ++i)
        apart = std::max(apart, std::abs(static_cast<double>(played[i]) - settled[i]));
    EXPECT_LE(apart, 1e-3 * Peak(std::span(settled).subspan(end))) << "off the last slope at the end by " << apart;
}

// The high-pass switched on or off changes what the low-pass after it hears: a low-pass that went on at once from
// what it held of the other signal rang out with the difference, beyond both settings (0.0014 above both, +0.036 dB
// through a host's twin fade at 512 frames, for a 12 dB low-pass at 159 Hz).
TEST(BandPass, SwitchesTheHighPassBeforeALowPassBetweenWhatTheTwoGive)
{
    constexpr int kChangeAt = 48000;
    constexpr int kAfter = 60000;
    constexpr double kAlike = 1e-4 * 0.2; ///< -80 dB of the tone
    const Signal tone = Sine(100.0, kRate, kChangeAt + kAfter, 0.2);
    const struct
    {
        const char* lowPass;  ///< its frequency
        int slope;            ///< of the low-pass
        const char* highPass; ///< its frequency
        int from;             ///< the high-pass's switch
        int to;
    } cases[] = {
        {"159", 1, "20", 1, 0},
        {"159", 1, "20", 0, 1},
        {"159", 10, "50", 1, 0},
        {"300", 5, "80", 0, 1},
    };
    for (const auto& [lowPass, slope, highPass, from, to] : cases)
    {
        const auto play = [&](int first, int second, int blockSize) {
            Rig rig;
            rig.Set("LPEnable", 1);
            rig.Type("LPF", lowPass);
            rig.Set("LPSlope", slope);
            rig.Type("HPF", highPass);
            rig.Set("HPEnable", first);
            rig.Prepare();
            return PlayThroughAChange(
                tone, kChangeAt, [&](const Signal& part) { return rig.Process(part, blockSize)[0]; },
                [&] { rig.Set("HPEnable", second); });
        };
        for (const int blockSize : {512, 4096})
        {
            SCOPED_TRACE(std::string("low-pass at ") + lowPass + ", slope " + std::to_string(slope) +
                         ", high-pass at " + highPass + " " + std::to_string(from) + " to " + std::to_string(to) +
                         " in blocks of " + std::to_string(blockSize));
            const Signal played = play(from, to, blockSize);
            const Signal before = play(from, from, blockSize);
            const Signal after = play(to, to, blockSize);
            const auto tail = [](const Signal& signal) { return std::span(signal).subspan(kChangeAt); };
            EXPECT_LE(MostBeyond(tail(played), tail(before), tail(after)), kAlike);
            // It steps as an eased fade from one to the other over the low-pass's fade does, at most.
            double apart = 0.0;
            for (std::size_t i = kChangeAt; i < played.size(); ++i)
                apart = std::max(apart, std::abs(static_cast<double>(after[i]) - before[i]));
            const double fadeStep = apart * std::numbers::pi / 2.0 / (CutStage::kSlopeFade * kRate);
            EXPECT_LE(LargestStep(tail(played)),
                      std::max(LargestStep(tail(before)), LargestStep(tail(after))) * 1.05 + fadeStep);
            // It has joined the new setting by the end.
            EXPECT_LE(std::abs(played.back() - after.back()), kAlike);
        }
    }
}
// Switched back before the low-pass has changed over, the high-pass leaves the sound as it was.
TEST(BandPass, SwitchesTheHighPassBackBeforeALowPassHasChangedOverAsThoughItHadNotMoved)
{
    constexpr int kBlock = 512;
    constexpr int kChangeAt = 48 * kBlock;
    const Signal tone = Sine(100.0, kRate, 2 * kChangeAt, 0.2);
    const auto play = [&](bool switches) {
        Rig rig;
        rig.Set("LPEnable", 1);
        rig.Type("LPF", "159");
        rig.Set("LPSlope", 10);
        rig.Type("HPF", "50");
        rig.Set("HPEnable", 1);
        rig.Prepare();
        Signal played = rig.Process(Signal(tone.begin(), tone.begin() + kChangeAt), kBlock)[0];
        for (const int enable : {0, 1})
        {
            if (switches)
                rig.Set("HPEnable", enable);
            const Signal block =
                rig.Process(Signal(tone.begin() + kChangeAt, tone.begin() + kChangeAt + kBlock), kBlock)[0];
            played.insert(played.end(), block.begin(), block.end());
        }
        return played;
    };
    const Signal played = play(true);
    const Signal held = play(false);
    double most = 0.0;
    for (std::size_t i = 0; i < played.size(); ++i)
        most = std::max(most, std::abs(static_cast<double>(played[i]) - held[i]));
    EXPECT_EQ(most, 0.0);
}
TEST(BandPass, GlidesItsResonanceEvenlyOverTheHostsBlock)
{
    // The high-pass at 159 Hz under a 100 Hz tone, its Q moved by a host between Butterworth's and 22. A Q that glided
    // by equal steps would move most of the damping within the block's first few samples: the sound steps there on
    // the way down to Q 0.7, and in blocks of 4,096 on the way up. Raised to 22 within 512 or 32 frames, far less than
    // the resonance's decay time of 44 ms, a Q that glided however evenly rang at twice what a fade between the two
    // settings steps, since the resonance cannot take up the tone's new level and phase so soon: the new design takes
    // up what it would hold from what the filter heard, and fades in.
    RegisterResourceBlob(GetLibraryResources());
    constexpr double kToneRate = 44100.0;
    constexpr int kSettleFrames = 16384;
    constexpr double kButterworth = 0.2856;
    constexpr double kSharp = 0.6856;
    HostedProduct product{kQuorvelTraits};
    const host::Channels tone{Sine(100.0, kToneRate, 4 * kSettleFrames, 0.2),
                              Sine(100.0, kToneRate, 4 * kSettleFrames, 0.2, -0.25)};
    int q = -1;
    const auto start = [&](double value, int blockSize) {
        std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
        hosted->SetParameter(plugin.GetParameterIndexByName("High-pass filter - High-pass filter"), 1.0);
        hosted->SetParameter(plugin.GetParameterIndexByName("High-pass filter - Frequency"), 0.3);
        q = plugin.GetParameterIndexByName("High-pass filter - Q");
        hosted->SetParameter(q, value);
        hosted->Start(kToneRate, blockSize);
        return tone::TonePlayer(std::move(hosted), tone, blockSize);
    };
    struct Move
    {
        double from;
        double to;
        int blockSize;
    };
    for (const Move& move :
         {Move{kSharp, kButterworth, 512}, Move{kSharp, kButterworth, 4096}, Move{kButterworth, kSharp, 4096},
          Move{kButterworth, kSharp, 512}, Move{kButterworth, kSharp, 32}, Move{kSharp, kButterworth, 32}})
    {
        tone::TonePlayer before = start(move.from, move.blockSize);
        tone::TonePlayer after = start(move.to, move.blockSize);
        tone::TonePlayer moving = start(move.from, move.blockSize);
        const int at = kSettleFrames / move.blockSize;
        moving.Set({at, q, move.to});
        const int first = at * move.blockSize - 64;
        const int last = (at + 2) * move.blockSize + kSettleFrames / 4;
        const tone::Heard heardBefore = before.Take(first, last);
        const tone::Heard heardAfter = after.Take(first, last);
        const tone::Heard heard = moving.Take(first, last);
        // A step shows in both the first and the second difference, beyond those of a fade between the settings.
        const double step = heard.largestStep / tone::StepOfAFade(heardBefore, heardAfter, move.blockSize);
        const double bend = heard.largestBend / tone::BendOfAFade(heardBefore, heardAfter, move.blockSize);
        EXPECT_LE(std::min(step, bend), 1.05) << move.from << " to " << move.to << " in blocks of " << move.blockSize
                                              << ": step " << step << ", bend " << bend << " times a fade's";
    }
    RegisterResourceBlob({});
}

TEST(BandPass, GlidesTheHighPassBeforeAResonantLowPassNoLouderThanTheSettingsOnItsWay)
{
    // A 100 Hz tone through a high-pass of 12 dB an octave moved from 50 Hz to 60 Hz and a low-pass of 60 dB an
    // octave at 105 Hz whose resonance decays slowly: a change of the high-pass's response within the host's block
    // puts sidebands of the tone on the resonance, which rang them out at 1.080 and 1.049 times the loudest setting on
    // the way at Q 20 in blocks of 512 and 4,096 frames, and at 1.040 at Q 5 in blocks of 32. Glided over what the
    // resonance needs, no more than 1.011.
    RegisterResourceBlob(GetLibraryResources());
    constexpr double kToneRate = 44100.0;
    constexpr int kSettleFrames = 4 * 44100;
    constexpr int kHeardFrames = 3 * 44100;
    constexpr int kWaySteps = 10;
    HostedProduct product{kQuorvelTraits};
    const int frames = kSettleFrames + kHeardFrames + 4096;
    const host::Channels tone{Sine(100.0, kToneRate, frames, 0.2), Sine(100.0, kToneRate, frames, 0.2, -0.25)};
    const auto position = [](double hertz) { return (std::log10(hertz) - std::log10(20.0)) / 3.0; };
    int highPassFrequency = -1;
    const auto start = [&](double hertz, double lowPassQ, int blockSize) {
        std::unique_ptr<host::HostedPlugin> hosted = product.Create(host::Format::Vst2);
        const YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
        const auto set = [&](const char* name, double value) {
            hosted->SetParameter(plugin.GetParameterIndexByName(name), value);
        };
        set("High-pass filter - High-pass filter", 1.0);
        set("High-pass filter - Slope", 0.1);
        set("Low-pass filter - Low-pass filter", 1.0);
        set("Low-pass filter - Slope", 0.5);
        set("Low-pass filter - Q", std::pow((lowPassQ - 0.05) / (100.0 - 0.05), 0.25));
        set("Low-pass filter - Frequency", position(105.0));
        highPassFrequency = plugin.GetParameterIndexByName("High-pass filter - Frequency");
        hosted->SetParameter(highPassFrequency, position(hertz));
        hosted->Start(kToneRate, blockSize);
        return tone::TonePlayer(std::move(hosted), tone, blockSize);
    };
    struct Move
    {
        double lowPassQ;
        int blockSize;
    };
    for (const Move& move : {Move{20.0, 512}, Move{5.0, 32}, Move{20.0, 4096}})
    {
        const int at = kSettleFrames / move.blockSize;
        const int first = at * move.blockSize;
        double loudest = 0.0;
        for (int k = 0; k <= kWaySteps; ++k)
        {
            tone::TonePlayer held = start(50.0 + 10.0 * k / kWaySteps, move.lowPassQ, move.blockSize);
            loudest = std::max(loudest, held.Take(first, first + kHeardFrames).peak);
        }
        tone::TonePlayer moving = start(50.0, move.lowPassQ, move.blockSize);
        moving.Set({at, highPassFrequency, position(60.0)});
        const double peak = moving.Take(first, first + kHeardFrames).peak;
        EXPECT_LE(peak, loudest * 1.02) << "under Q " << move.lowPassQ << " in blocks of " << move.blockSize;
    }
    RegisterResourceBlob({});
}
} // namespace

namespace
{
/// The places of a filter's parameters in the host's list, from its switch.
constexpr int kHighPassAt = 0;
constexpr int kLowPassAt = 4;
constexpr int kFrequencyAt = 1;
constexpr int kQAt = 2;
constexpr int kSlopeAt = 3;

/// What a change of the whole band-pass in one host's block played, over that block and those after it, beside an
/// instance that held the old settings and one that held the new ones from the start, on the same noise.
struct PlayedChange
{
    std::array<Signal, 2> played;
    std::array<Signal, 2> before;
    std::array<Signal, 2> after;
};

PlayedChange PlayWholeChange(const NoisePlayer::Values& from, const NoisePlayer::Values& to, int blockLength,
                             double seconds)
{
    NoisePlayer player(kQuorvelTraits, kRate, blockLength);
    NoisePlayer before(kQuorvelTraits, kRate, blockLength);
    NoisePlayer after(kQuorvelTraits, kRate, blockLength);
    player.Set(from);
    before.Set(from);
    after.Set(to);
    const int settling = player.Blocks(NoisePlayer::kSettleSeconds);
    for (NoisePlayer* instance : {&player, &before, &after})
        instance->Play(settling);
    player.Set(to);
    PlayedChange change;
    for (int block = 0; block < std::max(2, player.Blocks(seconds)); ++block)
    {
        const std::pair<NoisePlayer*, std::array<Signal, 2>*> heard[] = {
            {&player, &change.played}, {&before, &change.before}, {&after, &change.after}};
        for (const auto& [instance, signals] : heard)
        {
            instance->Play();
            for (int channel = 0; channel < 2; ++channel)
            {
                const std::span<const float> output = instance->GetOutput(channel);
                (*signals)[channel].insert((*signals)[channel].end(), output.begin(), output.end());
            }
        }
    }
    return change;
}

/// The band-pass's own parameters of `values` set to `changes`, by their places in the host's list.
NoisePlayer::Values WithChanges(NoisePlayer::Values values, std::initializer_list<std::pair<int, double>> changes)
{
    for (const auto& [index, value] : changes)
        values[static_cast<std::size_t>(index)] = value;
    return values;
}

// The high-pass switched on or off gives the low-pass another signal, which a cascade of the low-pass warms up on
// unheard while the one heard goes on with what it heard before. Where the low-pass's frequency or Q moved in the same
// block, as a preset's change moves them, the cascade heard took the new design on the old signal: a new resonance on
// the signal of a switch that had gone, which neither setting plays. The high-pass switched on at 17.4 kHz while the
// low-pass's Q rose from 0.4 to 34 at 1,776 Hz played 0.56 to 0.77 against 0.17 held before and 0.003 after. Where
// nothing else moves, the cascade heard keeps the design that it had until the new one has warmed up and faded in, and
// every sample lies between what the two settings give.
TEST(BandPass, SwitchesTheHighPassBesideALowPassThatMovesBetweenWhatTheTwoSettingsGive)
{
    constexpr double kHighPass17k4 = 0.9798;
    constexpr double kLowPass1776 = 0.6495;
    constexpr double kLowQ = 0.2433;  ///< 0.40
    constexpr double kHighQ = 0.7634; ///< 34
    constexpr double kSeconds = 0.15; ///< past the low-pass's warm-up at Q 34 and its fade
    constexpr double kAlike = 1e-5;   ///< of a noise that peaks at 0.35
    TestModule module;
    const NoisePlayer::Values defaults = NoisePlayer(kQuorvelTraits, kRate).Get();
    const NoisePlayer::Values lowPass = WithChanges(defaults, {{kLowPassAt, 1.0},
                                                               {kLowPassAt + kFrequencyAt, kLowPass1776},
                                                               {kLowPassAt + kQAt, kLowQ},
                                                               {kHighPassAt + kFrequencyAt, kHighPass17k4}});
    const NoisePlayer::Values bothSharp = WithChanges(lowPass, {{kHighPassAt, 1.0}, {kLowPassAt + kQAt, kHighQ}});
    const struct
    {
        const char* what;
        NoisePlayer::Values from;
        NoisePlayer::Values to;
    } cases[] = {
        {"high-pass on, low-pass Q up", lowPass, bothSharp},
        {"high-pass off, low-pass Q down", bothSharp, lowPass},
        {"high-pass on, low-pass lower and steeper", lowPass,
         WithChanges(lowPass, {{kHighPassAt, 1.0},
                               {kHighPassAt + kFrequencyAt, 0.3},
                               {kLowPassAt + kFrequencyAt, 0.5},
                               {kLowPassAt + kSlopeAt, 0.4}})},
    };
    for (const auto& [what, from, to] : cases)
    {
        for (const int blockLength : {32, 512, 4096})
        {
            SCOPED_TRACE(std::string(what) + " in blocks of " + std::to_string(blockLength));
            const PlayedChange change = PlayWholeChange(from, to, blockLength, kSeconds);
            for (int channel = 0; channel < 2; ++channel)
            {
                EXPECT_LE(MostBeyond(change.played[channel], change.before[channel], change.after[channel]), kAlike);
                EXPECT_LE(std::abs(change.played[channel].back() - change.after[channel].back()), kAlike)
                    << "the new setting joined by the end";
            }
        }
    }
}

// Random settings of both filters, the mix and the gain, changed in one block with the high-pass's switch, as a preset
// or a reset changes them, play no louder than either setting over the same noise, while the twin plays the old
// setting until what starts anew has settled. A new slope at a Q below 0.5 was faded in before it had settled, its
// slower pole taken for one that decays nine times as fast (draw 45: 1.09 times the louder setting).
TEST(BandPass, SwitchesTheHighPassBesideEverySettingNoLouderThanEitherSetting)
{
    constexpr int kDraws = 48;
    constexpr double kSeconds = 0.3;
    TestModule module;
    NoisePlayer names(kQuorvelTraits, kRate);
    const std::array own{kHighPassAt + kFrequencyAt, kHighPassAt + kQAt, kHighPassAt + kSlopeAt, kLowPassAt,
                         kLowPassAt + kFrequencyAt,  kLowPassAt + kQAt,  kLowPassAt + kSlopeAt,  names.Find("Dry/wet"),
                         names.Find("Gain")};
    const NoisePlayer::Values defaults = names.Get();
    std::mt19937 random(64);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int index = 0; index < kDraws; ++index)
    {
        std::array<NoisePlayer::Values, 2> ends{defaults, defaults};
        for (NoisePlayer::Values& values : ends)
        {
            for (const int parameter : own)
                values[static_cast<std::size_t>(parameter)] = draw(random);
        }
        // The high-pass switches on or off, and the low-pass after it is on in half the draws at least.
        const bool on = index % 2 == 0;
        ends[0][kHighPassAt] = on ? 0.0 : 1.0;
        ends[1][kHighPassAt] = on ? 1.0 : 0.0;
        if (index % 4 < 2)
            ends[0][kLowPassAt] = ends[1][kLowPassAt] = 1.0;
        for (const int blockLength : {32, 512, 4096})
        {
            SCOPED_TRACE("draw " + std::to_string(index) + " in blocks of " + std::to_string(blockLength));
            const PlayedChange change = PlayWholeChange(ends[0], ends[1], blockLength, kSeconds);
            double played = 0.0;
            double held = 0.0;
            for (int channel = 0; channel < 2; ++channel)
            {
                played = std::max(played, Peak(change.played[channel]));
                held = std::max({held, Peak(change.before[channel]), Peak(change.after[channel])});
            }
            EXPECT_LE(played, held * 1.01);
        }
    }
}
} // namespace

namespace
{
// A high-pass of 84 dB an octave at Q 2.66 that leaps from 2,479 Hz to 156 Hz takes up the memory of its new design
// from what it heard. On eight channels at 192 kHz that replay takes longer than a block of 32 frames lasts, so it
// goes on over the blocks after it while the design heard plays on, sample for sample as though nothing had moved, and
// then the new design fades in over a block, after which the band-pass plays as an instance that had it all along.
// In stereo at 48 kHz in blocks of 512 the leap is heard from its own block. The same under a low-pass that resonates
// at Q 20 at 3 kHz, which takes up the leap after itself and so replays its own memory too.
TEST(BandPass, TakesUpAFarLeapOverTheBlocksAfterItWhereItsReplayOutlastsTheBlock)
{
    constexpr double kAlike = 2e-5; ///< -80 dB of the noise
    const struct
    {
        int channels;
        double rate;
        int block;
        bool spreads;
        bool lowPass;
    } cases[] = {{8, 192000.0, 32, true, false},
                 {2, 48000.0, 512, false, false},
                 {8, 192000.0, 32, true, true},
                 {2, 48000.0, 512, false, true}};
    for (const auto& [channels, rate, block, spreads, lowPass] : cases)
    {
        SCOPED_TRACE(std::to_string(channels) + " channels at " + std::to_string(rate) +
                     (lowPass ? " under a low-pass" : ""));
        const int changeAt = static_cast<int>(rate) / 2 / block * block;
        const int frames = changeAt + static_cast<int>(rate) / 4;
        const Signal noise = Noise(frames, 0.2f, 31);
        const auto play = [&](const char* from, const char* to) {
            Rig rig;
            rig.Set("HPEnable", 1);
            rig.Set("HPSlope", 7);
            rig.Set("HPQ", 2.66);
            rig.Type("HPF", from);
            rig.Set("LPEnable", lowPass ? 1 : 0);
            rig.Type("LPF", "3000");
            rig.Set("LPQ", 20.0);
            rig.Prepare(channels, rate);
            const Signal first(noise.begin(), noise.begin() + changeAt);
            const Signal second(noise.begin() + changeAt, noise.end());
            Signal played = rig.Process(first, block)[channels - 1];
            rig.Type("HPF", to);
            const Signal rest = rig.Process(second, block)[channels - 1];
            played.insert(played.end(), rest.begin(), rest.end());
            return played;
        };
        const Signal played = play("2479", "156");
        const Signal before = play("2479", "2479");
        const Signal after = play("156", "156");
        int heardFrom = changeAt;
        while (heardFrom < frames && played[heardFrom] == before[heardFrom])
            ++heardFrom;
        if (spreads)
        {
            EXPECT_GE(heardFrom, changeAt + block);
            EXPECT_LT(heardFrom, changeAt + static_cast<int>(0.02 * rate));
        }
        else
        {
            EXPECT_LT(heardFrom, changeAt + block);
        }
        const auto from = [](const Signal& signal, int start) { return std::span(signal).subspan(start); };
        EXPECT_LE(MostBeyond(from(played, changeAt), from(before, changeAt), from(after, changeAt)), kAlike);
        const int fadedBy = (heardFrom / block + 1) * block;
        double apart = 0.0;
        for (int i = fadedBy; i < frames; ++i)
            apart = std::max(apart, std::abs(static_cast<double>(played[i]) - after[i]));
        EXPECT_LE(apart, kAlike);
    }
}
} // namespace
