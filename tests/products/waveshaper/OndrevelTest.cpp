#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/special/SpecialParameterAdapters.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>
#include <memory>
#include <utility>

namespace
{
using namespace sound;
using Rig = EffectRig<OndrevelAudioEffectPlugin>;
constexpr double kRate = 48000.0;

void LoadLine(Rig& rig, double first, double second)
{
    YEnvelope shape;
    shape.SetLine(first, second);
    YXMLItem state;
    shape.Serialize(YXMLArchive::Storing(state).SubItem("graph"));
    rig->Load(state);
    rig.Set("Depth", 1.0);
}

TEST(WaveShaper, StartsAsTheIdentityInEveryMode)
{
    for (int variant = 0; variant < 8; ++variant)
    {
        Rig rig;
        rig.Set("shapingmode", variant / 2);
        rig.Set("Asymmetric", variant % 2);
        rig.Prepare();
        EXPECT_TRUE(SignalsMatch(rig.Process(Noise(500))[1], Noise(500), 1e-6)) << variant;
    }
}

TEST(WaveShaper, ReadsItsCurveOnTheScaleOfTheMode)
{
    const float expected[] = {0.25f, 0.125f, 0.0625f, 0.271553f};
    for (const int mode : {0, 1, 2, 3})
    {
        Rig rig;
        LoadLine(rig, 0.0, 0.5);
        rig.Set("shapingmode", mode);
        rig.Prepare();
        EXPECT_TRUE(SignalsMatch(rig.Process({0.5f, -0.5f})[0], Signal{expected[mode], -expected[mode]}, 1e-6)) << mode;
    }
}

TEST(WaveShaper, PlaysAShapeThatTheHostAutomates)
{
    Rig rig;
    rig.Set("Depth", 1.0);
    rig.Prepare();
    YAudioPluginAutomation host;
    AddSpecialParameterAdapters(host, *rig, rig->GetDescription().specialParameters[0], false);
    host.NumberParameters();

    // The line's end drops from 1 to 0.5, so that every level is halved.
    host.SetParameter(host.GetParameterIndexByName("Shape - Point 2 Y"), 0.5);
    EXPECT_TRUE(SignalsMatch(rig.Process({0.5f, -0.25f})[0], Signal{0.25f, -0.125f}, 1e-6));
}

// The input gain rises by 48 dB in one block as the output gain falls by as much. Ramped evenly in amplitude, the two
// would meet at +36 dB in the middle of the block; evenly in decibels they cancel at every sample.
TEST(WaveShaper, TradesItsGainsWithinABlockWithoutASwell)
{
    Rig rig;
    rig.Set("Depth", 0.0);
    rig.Set("gain", -24.0);
    rig.Set("outputgain", 24.0);
    rig.Prepare();
    rig.Set("gain", 24.0);
    rig.Set("outputgain", -24.0);
    const Signal input = Noise(512, 0.5f);
    EXPECT_TRUE(SignalsMatch(rig.Process(input, 512)[0], input, 1e-5));
    EXPECT_TRUE(SignalsMatch(rig.Process(input, 512)[0], input, 1e-5)) << "and held";
}

// A curve that lifts quiet samples towards 0.8, heard more as the mix rises in one block while the output gain falls
// by 12 dB. Each gliding on its own line, the two would multiply beyond both ends where the mix has risen by more than
// the gain has fallen (0.760 against 0.733 at sample 76); faded from the one setting to the other at their gains,
// each sample lies between the two.
TEST(WaveShaper, MovesItsMixAndOutputGainTogetherWithinEitherSetting)
{
    struct Setting
    {
        double mix;
        double outputGain; ///< dB
    };
    constexpr Setting kBefore{0.1, 12.0};
    constexpr Setting kAfter{0.9, 0.0};
    const auto prepared = [](const Setting& setting) {
        auto rig = std::make_unique<Rig>();
        LoadLine(*rig, 0.8, 1.0);
        rig->Set("Depth", setting.mix);
        rig->Set("outputgain", setting.outputGain);
        rig->Prepare();
        return rig;
    };
    const Signal input = Noise(512, 0.05f);
    const Signal old = prepared(kBefore)->Process(input, 512)[0];
    const Signal fresh = prepared(kAfter)->Process(input, 512)[0];
    const auto moving = prepared(kBefore);
    moving->Process(input, 512);
    moving->Set("Depth", kAfter.mix);
    moving->Set("outputgain", kAfter.outputGain);
    const Signal moved = moving->Process(input, 512)[0];
    for (std::size_t i = 0; i < moved.size(); ++i)
        ASSERT_LE(std::abs(moved[i]), std::max(std::abs(old[i]), std::abs(fresh[i])) * (1.0f + 1e-5f)) << i;
    EXPECT_NEAR(moved.back(), fresh.back(), 1e-6);
}

// The automatic gain control has brought an input gain of +20 dB back to the input's level when it is turned off in
// the block in which the gain returns to 0 dB. Its gain returns to 1 across that block as the input gain falls, so the
// level holds, where it would otherwise begin 20 dB louder, at the old gain without the control.
TEST(WaveShaper, TurnsItsAutomaticGainOffWithoutAJump)
{
    Rig rig;
    rig.Set("Depth", 0.0);
    rig.Set("gain", 20.0);
    rig.Set("AGC", 1);
    rig.Prepare(2, kRate);
    const Signal input = Noise(static_cast<int>(kRate), 0.25f);
    rig.Process(input, 512);

    rig.Set("AGC", 0);
    rig.Set("gain", 0.0);
    const Signal block(input.begin(), input.begin() + 512);
    EXPECT_TRUE(SignalsMatch(rig.Process(block, 512)[0], block, 0.01 * Peak(block)));
    EXPECT_EQ(rig.Process(block, 512)[0], block) << "then left alone";
}

// The automatic gain control has lifted both gains of -20 dB by 40 dB when it is turned off and both return to 0 dB;
// turned on again two blocks later it measures what these settings play, and keeps the level of the input, where the
// quiet output that it measured before would lift the first blocks by up to 14 dB.
TEST(WaveShaper, TurnsItsAutomaticGainOnAgainAtTheLevelOfTheNewSettings)
{
    constexpr int kBlock = 512;
    Rig rig;
    rig.Set("gain", -20.0);
    rig.Set("outputgain", -20.0);
    rig.Set("AGC", 1);
    rig.Prepare(1, kRate);
    // It lifts only once it has settled, and then gradually.
    const double seconds =
        YGainCompensationMeter::kSettlingSeconds + 41.0 / YGainCompensationMeter::kLiftDecibelsPerSecond;
    const Signal input = Noise(static_cast<int>(seconds * kRate), 0.35f);
    const Signal lifted = rig.Process(input, kBlock)[0];
    ASSERT_GT(Peak(std::span(lifted).last(kBlock)), 0.5 * Peak(input)) << "lifted back to the input";

    rig.Set("AGC", 0);
    rig.Set("gain", 0.0);
    rig.Set("outputgain", 0.0);
    const Signal blocks(input.begin(), input.begin() + 4 * kBlock);
    rig.Process(Signal(blocks.begin(), blocks.begin() + 2 * kBlock), kBlock);
    rig.Set("AGC", 1);
    const Signal output = rig.Process(blocks, kBlock)[0];
    for (int block = 0; block < 4; ++block)
    {
        const auto at = [block](const Signal& signal) { return std::span(signal).subspan(block * kBlock, kBlock); };
        EXPECT_LE(Peak(at(output)), 1.2 * Peak(at(blocks))) << "block " << block;
    }
}

// With the input gain at +12 dB, the automatic gain control turned on lowers a 440 Hz tone by 12 dB: it glides there
// from the gain just heard, whether or not it ran before, where it fell at once, a step of three quarters of the
// tone's peak.
TEST(WaveShaper, GlidesTheGainOfItsAutomaticGainControlTurnedOn)
{
    constexpr int kBlock = 512;
    const Signal input = Sine(440.0, kRate, 16 * kBlock, 0.2);
    const Signal before(input.begin(), input.begin() + 8 * kBlock);
    const Signal after(input.begin() + 8 * kBlock, input.end());
    for (const bool ranBefore : {false, true})
    {
        SCOPED_TRACE(ranBefore ? "again" : "for the first time");
        Rig rig;
        rig.Set("Depth", 0.0);
        rig.Set("gain", 12.0);
        rig.Set("AGC", ranBefore ? 1 : 0);
        rig.Prepare(1, kRate);
        rig.Process(before, kBlock);
        rig.Set("AGC", 0);
        Signal played = rig.Process(before, kBlock)[0];
        const double ownStep = LargestStep(played);
        rig.Set("AGC", 1);
        const Signal lowered = rig.Process(after, kBlock)[0];
        EXPECT_LT(Peak(std::span(lowered).last(kBlock)), 0.5 * Peak(played)) << "lowered";
        played.insert(played.end(), lowered.begin(), lowered.end());
        EXPECT_LE(LargestStep(played), ownStep * 1.01) << "the tone's own is " << ownStep;
    }
}

// With the automatic gain control on, the input gain leaps from 0 to +24 dB in one block, gliding over it, under a
// 440 Hz tone. The control's gain falls by more than 6 dB: it glides down, following the louder output, so that the
// block is no louder than the block before as heard or itself at the gain it ends on, and steps no more than a fade
// from its start gain to its end gain, where a gain that fell at once stepped by most of the tone's peak and a plain
// ramp played above both.
TEST(WaveShaper, GlidesTheAutomaticGainDownWithoutABurstWhenTheInputGainLeaps)
{
    for (const int frames : {32, 512, 4096})
    {
        SCOPED_TRACE(testing::Message() << frames << " frames");
        const int settled = 3 * static_cast<int>(kRate) / frames * frames;
        const Signal input = Sine(440.0, kRate, settled + frames, 0.2);
        // The same with the control off: what it scales.
        const auto played = [&](bool controlled) {
            Rig rig;
            rig.Set("AGC", controlled ? 1 : 0);
            rig.Prepare(1, kRate);
            Signal output = rig.Process(Signal(input.begin(), input.begin() + settled), frames)[0];
            rig.Set("gain", 24.0);
            const Signal block = rig.Process(Signal(input.begin() + settled, input.end()), frames)[0];
            output.insert(output.end(), block.begin(), block.end());
            return output;
        };
        const Signal output = played(true);
        const Signal unscaled = played(false);

        const std::span before = std::span(output).subspan(settled - frames, frames);
        const std::span block = std::span(output).last(frames);
        const std::span shaped = std::span(unscaled).last(frames);
        const double startGain = before.back() / unscaled[settled - 1];
        const double endGain = block.back() / shaped.back();
        const double louder = std::max(Peak(before), endGain * Peak(shaped));
        EXPECT_LE(Peak(block), louder * 1.0001) << "against " << Peak(before) << " and " << endGain * Peak(shaped);
        const double ownStep = std::max(LargestStep(before), endGain * LargestStep(shaped));
        // A fade from the block at the gain it starts on to the block at the gain it ends on, which passes the peak of
        // the tone that grows under it at a gain a little above the last. The fall holds the peaks of the shaped waves,
        // whose slopes grow on after their peaks no longer do, so late in the block they pass zero a little steeper
        // than at its end.
        const double fade = (startGain - endGain) * Peak(shaped) / frames;
        EXPECT_LE(LargestStep(std::span(output).last(2 * frames)), ownStep * 1.08 + fade)
            << "the tone's own is " << ownStep;
    }
}

// With the automatic gain control on, the input gain leaps from 0 to +24 dB in one block, gliding over it, under a
// 440 Hz tone. The control's windows take 0.4 s to fill with the louder output, but it follows what the new setting
// would have played over the last quarter of a second at once: nothing plays louder than the output settled before or
// after, at any block size, where a gain that followed the windows alone played the blocks after the leap louder. In
// stereo at 96 kHz a block of 32 frames leaves time to replay only part of that quarter of a second, yet enough to
// measure: told of the leap instead, the control played it 0.2236 loud against 0.2000.
TEST(WaveShaper, PlaysALeapOfItsInputGainNoLouderThanEitherSettingUnderItsAutomaticGain)
{
    constexpr double kMost = 1.01;
    constexpr std::pair<double, int> kFormats[] = {{kRate, 1}, {96000.0, 2}};
    for (const auto& [rate, channels] : kFormats)
    {
        for (const int frames : {32, 512, 4096})
        {
            SCOPED_TRACE(testing::Message() << frames << " frames at " << rate << " Hz");
            const int settled = 3 * static_cast<int>(rate) / frames * frames;
            const Signal input = Sine(440.0, rate, 2 * settled, 0.2);
            Rig rig;
            rig.Set("AGC", 1);
            rig.Prepare(channels, rate);
            const Signal before = rig.Process(Signal(input.begin(), input.begin() + settled), frames)[0];
            rig.Set("gain", 24.0);
            const Signal after = rig.Process(Signal(input.begin() + settled, input.end()), frames)[0];
            const auto settledFrames = static_cast<std::size_t>(rate / 10.0);
            const double louder =
                std::max(Peak(std::span(before).last(settledFrames)), Peak(std::span(after).last(settledFrames)));
            EXPECT_LE(Peak(after), louder * kMost) << "against " << louder;
        }
    }
}

// The automatic gain control is turned on in an instance that never had it on, and in one that had it on and off
// before: both start from the gain that the output was just heard at, 1, and play the same, where a control that has
// never scaled would fade the block in from silence.
TEST(WaveShaper, TurnsItsAutomaticGainOnFromTheGainJustHeardWhetherOrNotItWasOnBefore)
{
    constexpr int kBlock = 512;
    const Signal input = Noise(8 * kBlock, 0.35f);
    const Signal before(input.begin(), input.begin() + 4 * kBlock);
    const Signal after(input.begin() + 4 * kBlock, input.end());
    Rig never;
    Rig again;
    for (Rig* rig : {&never, &again})
    {
        rig->Set("Depth", 0.0);
        rig->Prepare(1, kRate);
    }
    again.Set("AGC", 1);
    again.Process(before, kBlock);
    again.Set("AGC", 0);
    again.Process(before, kBlock);
    never.Process(before, kBlock);
    never.Set("AGC", 1);
    again.Set("AGC", 1);

    const Signal output = never.Process(after, kBlock)[0];
    EXPECT_EQ(output, again.Process(after, kBlock)[0]);
    const auto first = [](const Signal& signal) { return std::span(signal).first(kBlock); };
    EXPECT_TRUE(SignalsMatch(first(output), first(after), 0.01 * Peak(after)));
}

TEST(WaveShaper, BlocksTheOffsetOfAnAsymmetricCurveAndRestoresTheLoudness)
{
    Rig rig;
    LoadLine(rig, 0.5, 1.0);
    rig.Set("Asymmetric", 1);
    rig.Prepare();
    const Signal tone = Sine(1000.0, kRate, 240000, 0.5);
    EXPECT_NEAR(Mean(rig.Process(tone)[0]), 0.5, 1e-4);

    rig.Set("DCBlocker", 1);
    rig.Set("AGC", 1);
    const Signal output = rig.Process(tone)[0];
    EXPECT_NEAR(Mean(Settled(output)), 0.0, 1e-4);
    EXPECT_NEAR(ToneLevel(Settled(output), 1000.0, kRate), -6.02, 0.05);
}

/// Plays `input` through the asymmetric line from 0.5 to 1, which adds 0.5, with the DC blocker switched at each of
/// `switches`, a sample, in turn, starting on.
Signal PlayDcBlocker(const Signal& input, std::initializer_list<std::size_t> switches, int blockSize)
{
    Rig rig;
    LoadLine(rig, 0.5, 1.0);
    rig.Set("Asymmetric", 1);
    rig.Set("DCBlocker", 1);
    rig.Prepare();
    Signal output;
    std::size_t start = 0;
    bool on = true;
    for (auto next = switches.begin();; ++next)
    {
        const std::size_t end = next == switches.end() ? input.size() : *next;
        const Signal played = rig.Process(Signal(input.begin() + start, input.begin() + end), blockSize)[0];
        output.insert(output.end(), played.begin(), played.end());
        if (next == switches.end())
            return output;
        on = !on;
        rig.Set("DCBlocker", on ? 1 : 0);
        start = end;
    }
}

TEST(WaveShaper, SwitchesItsDcBlockerOnBetweenBothSettings)
{
    // Switched off after it has settled on another offset, and on again, the blocker plays on without it until it has
    // settled on the signal unheard, and then fades in: each sample lies between what the two settings give held,
    // however the host cuts its blocks, and after the fade it plays as a blocker that ran all along. From rest, or
    // from the offset that it held, it would swing past both.
    constexpr std::size_t kOff = 12000;
    constexpr std::size_t kOn = 24000;
    constexpr std::size_t kTail = 4096; // where the fade is long over
    constexpr double kBetween = 1e-5;   // -100 dB of the tone
    Signal input = Mix(Sine(1000.0, kRate, kOff, 0.5), Constant(kOff, 0.4f));
    const Signal tone = Sine(1000.0, kRate, 36000, 0.5);
    input.insert(input.end(), tone.begin(), tone.end());
    for (const int blockSize : {512, 4096, 8192})
    {
        const Signal off = PlayDcBlocker(input, {kOff}, blockSize);
        const Signal on = PlayDcBlocker(input, {}, blockSize);
        const Signal moved = PlayDcBlocker(input, {kOff, kOn}, blockSize);
        const auto fromMove = [](const Signal& signal) { return std::span(signal).subspan(kOn); };
        EXPECT_LE(MostBeyond(fromMove(moved), fromMove(off), fromMove(on)), kBetween) << blockSize;
        const auto tail = [](const Signal& signal) { return std::span(signal).last(kTail); };
        EXPECT_TRUE(SignalsMatch(tail(moved), tail(on), kBetween)) << blockSize;
    }
}

TEST(WaveShaper, SwitchesItsDcBlockerOnInALongBlockWithoutAllocating)
{
    constexpr int kLongBlock = 16384;
    Rig rig;
    LoadLine(rig, 0.5, 1.0);
    rig.Set("Asymmetric", 1);
    rig.Prepare();
    const Rig::Channels input(2, Sine(1000.0, kRate, kLongBlock, 0.5));
    Rig::Channels output(2, Signal(kLongBlock));
    // Off, then switched on: settling, fading in, and heard alone.
    for (int block = 0; block < 3; ++block)
    {
        EXPECT_TRUE(DoesNotAllocate([&] { rig.Process(input, output, kLongBlock); })) << block;
        rig.Set("DCBlocker", 1);
    }
}
} // namespace
