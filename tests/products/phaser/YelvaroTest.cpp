#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "products/phaser/YelvaroTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"
#include "support/plugin/core/HeldLFO.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace
{
using namespace sound;
using Rig = EffectRig<YelvaroAudioEffectPlugin>;
constexpr double kRate = 48000.0;

/// The gain in dB of the stages at rest, with their feedback and the dry signal.
double ExpectedLevel(double frequency, double corner, int stages, double feedback, double mix)
{
    const double w = 2.0 * corner / kRate;
    const double a = (1.0 - w) / (1.0 + w);
    const std::complex<double> delay = std::polar(1.0, -2.0 * std::acos(-1.0) * frequency / kRate);
    const std::complex<double> chain = std::pow((delay - a) / (1.0 - a * delay), stages);
    return ToDecibels(std::abs(mix * chain / (1.0 - feedback * delay * chain) + (1.0 - mix)));
}

TEST(Phaser, HasTheResponseOfItsStagesAtEachChannelsCorner)
{
    const struct
    {
        int shapeMode;
        double middle;
        int stages;
        double feedback;
    } cases[] = {{0, 1200.0, 10, 0.49}, {1, 800.0, 3, -0.49}, {2, 894.427, 2, 0.49}};
    for (const auto& [shapeMode, middle, stages, feedback] : cases)
    {
        // A tempo of 0 holds the LFO: at -1, 0 and 1 for the three channels.
        Rig rig;
        HoldLFOAtItsLowest(rig);
        rig.Set("phasediff", 0.25);
        rig.Set("ShapeMode", shapeMode);
        rig.Set("delays", stages);
        rig.Set("InvertFeedback", feedback < 0.0);
        rig.Prepare(3);
        const auto responses = rig.Process(Impulse(16384));
        const double corners[] = {400.0, middle, 2000.0};
        for (int channel = 0; channel < 3; ++channel)
        {
            for (const double frequency : {150.0, 700.0, 3000.0})
            {
                EXPECT_NEAR(ResponseLevel(responses[channel], frequency, kRate),
                            ExpectedLevel(frequency, corners[channel], stages, feedback, 0.4), 0.01);
            }
        }
    }
}

TEST(Phaser, ResonatesAsLoudAsItsLoopsGainAllowsUpToTheLoopsKnee)
{
    // Held at 4,951 Hz, ten stages turn a tone of 1 kHz by whole cycles, where the loop raises it by 1 / (1 - g). Only
    // the loop's ceiling bends it, from 4 x 16 on, and the stages' memory follows that ceiling.
    constexpr double kResonantCorner = 4951.42;
    for (const auto& [root, level] : {std::pair{0.9, 2.0f}, {0.99, 1.0f}, {0.99, 0.5f}})
    {
        Rig rig;
        rig.Set("Depth", 1.0);
        rig.Set("feedback", root);
        rig.Set("MinFreq", std::log10(kResonantCorner));
        rig.Set("MaxFreq", std::log10(kResonantCorner));
        rig.Prepare(1);
        const Signal output = rig.Process(Sine(1000.0, kRate, 4 * static_cast<int>(kRate), level))[0];
        const double loopGain = 1.0 / (1.0 - root * root);
        EXPECT_NEAR(Peak(std::span(output).last(static_cast<std::size_t>(kRate))) / level, loopGain, loopGain * 1e-3)
            << root << " at " << level;
    }
}

TEST(Phaser, SaturatesTheWetSignalAndForgetsItOverSilence)
{
    Rig rig;
    rig.Set("Depth", 1.0);
    rig.Set("feedback", 0.0);
    rig.Set("Saturation", 1.0);
    rig.Prepare();
    EXPECT_NEAR(rig.Process(Constant(1000, -0.1f))[0].back(), -0.2922 + 0.1922 * 0.1922, 1e-3);
    // Beyond full scale the curve holds at 1 and adds no even harmonics, which would grow with the square.
    EXPECT_NEAR(rig.Process(Constant(1000, 5.0f))[0].back(), 1.0, 1e-6);
    rig->ProcessSilence(1);
    EXPECT_LT(Peak(rig.Process(Silence(100))[0]), 1e-12);
}

/// The phase delay in samples of `stages` all-pass stages of corner `hertz` at `frequency`.
double PhaseDelay(double frequency, double hertz, int stages)
{
    const double w = 2.0 * hertz / kRate;
    const double a = (1.0 - w) / (1.0 + w);
    const double omega = 2.0 * std::numbers::pi * frequency / kRate;
    return stages * (1.0 + 2.0 / omega * std::atan(a * std::sin(omega) / (1.0 - a * std::cos(omega))));
}

TEST(Phaser, ChangesTheDelayOfWhatItPassesByAtMostAQuarterOfASampleASampleWhileTheHostMovesTheSweepFar)
{
    // A cosine and a sine through stages alike make one complex tone, whose phase shows the stages' delay of it at
    // every frame; it moves by the share of a sample that the pitch rises or falls by. A tempo of 0 holds the LFO of
    // channel c at -1, 0, +1 and 0 for c = 0, 1, 2 and 3, and channel c + 4 alike.
    struct Ends
    {
        double min;
        double max;

        /// The corner in Hz at the LFO's share (0..1) of its swing.
        double At(int shapeMode, double share) const
        {
            const double shaped = shapeMode == 1 ? share * share : share;
            return shapeMode == 2 ? min * std::pow(max / min, share) : min + shaped * (max - min);
        }
    };
    const struct
    {
        int shapeMode;
        int stages;
        Ends from;
        Ends to;
    } cases[] = {
        {0, 10, {126.0, 126.0}, {2000.0, 2000.0}}, // which cuts the delay of a 100 Hz tone by 13 ms
        {2, 10, {2000.0, 1000.0}, {126.0, 1100.0}}, {1, 40, {400.0, 2000.0}, {500.0, 126.0}},
        {1, 10, {400.0, 2000.0}, {400.0, 2100.0}},  {0, 100, {2000.0, 126.0}, {126.0, 2000.0}},
    };
    constexpr int kBlock = 512;
    constexpr double kTone = 20.0;
    constexpr double kPeriod = kRate / kTone;
    constexpr int kSpan = 32; ///< frames over which a change of delay is read
    constexpr int kPoints = 4;
    /// How long the glide takes a sample of the delay at DC to move, at most.
    const double samplesPerSample =
        1.0 / std::log1p(SweepEnds::kFastestGlide) - 1.0 / std::log1p(-SweepEnds::kFastestGlide);
    constexpr double kShares[kPoints] = {0.0, 0.5, 1.0, 0.5};
    for (const auto& [shapeMode, stages, from, to] : cases)
    {
        Rig rig;
        HoldLFOAtItsLowest(rig);
        rig.Set("phasediff", 0.25);
        rig.Set("Depth", 1.0);
        rig.Set("feedback", 0.0);
        rig.Set("ShapeMode", shapeMode);
        rig.Set("delays", stages);
        rig.Set("MinFreq", std::log10(from.min));
        rig.Set("MaxFreq", std::log10(from.max));
        rig.Prepare(2 * kPoints);

        // Settled before the move; after it the glide, and then the settings held. The glide takes at most as long as
        // the delay at DC, N / w, takes to move as far once at the pace of the highest pitch and once at that of the
        // lowest: where the ends move apart, the channel at one end sets the pace first, and that at the other last.
        const auto dcDelay = [&](double hertz) { return stages * kRate / (2.0 * hertz); };
        const double longestMove =
            std::max(std::abs(dcDelay(to.min) - dcDelay(from.min)), std::abs(dcDelay(to.max) - dcDelay(from.max)));
        const int moveAt = kBlock * static_cast<int>(3.0 * dcDelay(126.0) / kBlock + 4.0);
        const int length =
            moveAt + kBlock * static_cast<int>((longestMove * samplesPerSample + 3.0 * dcDelay(126.0)) / kBlock + 1.0);
        const Signal tones[] = {Sine(kTone, kRate, length, 0.5, 0.25), Sine(kTone, kRate, length, 0.5)};
        const auto play = [&](int first, int last) {
            Rig::Channels input;
            for (int channel = 0; channel < 2 * kPoints; ++channel)
                input.emplace_back(tones[channel / kPoints].begin() + first, tones[channel / kPoints].begin() + last);
            return rig.Process(input, kBlock);
        };
        Rig::Channels heard = play(0, moveAt);
        rig.Set("MinFreq", std::log10(to.min));
        rig.Set("MaxFreq", std::log10(to.max));
        const Rig::Channels after = play(moveAt, length);
        for (int channel = 0; channel < 2 * kPoints; ++channel)
            heard[channel].insert(heard[channel].end(), after[channel].begin(), after[channel].end());

        for (int point = 0; point < kPoints; ++point)
        {
            // The tone's phase at the input less at the output, in samples, unwrapped.
            std::vector<double> delay(length);
            for (int frame = 0; frame < length; ++frame)
            {
                const double turned = std::atan2(heard[point + kPoints][frame], heard[point][frame]);
                const double way = 2.0 * std::numbers::pi * kTone * frame / kRate - turned;
                const double samples = way / (2.0 * std::numbers::pi) * kPeriod;
                delay[frame] =
                    frame == 0 ? samples : samples + std::round((delay[frame - 1] - samples) / kPeriod) * kPeriod;
            }
            double fastest = 0.0;
            for (int frame = moveAt - kBlock; frame + kSpan < length; ++frame)
                fastest = std::max(fastest, std::abs(delay[frame + kSpan] - delay[frame]) / kSpan);
            // Within a hundredth, which is about what the stages' memory adds to or takes from the model of its lag.
            EXPECT_LT(fastest, SweepEnds::kFastestGlide + 0.005) << stages << " stages, LFO share " << kShares[point];
            // It gets there within about the time that the fastest glide takes, and holds it.
            const double off = delay.back() - PhaseDelay(kTone, to.At(shapeMode, kShares[point]), stages);
            EXPECT_NEAR(off - std::round(off / kPeriod) * kPeriod, 0.0, 0.01)
                << stages << " stages, LFO share " << kShares[point];
        }
    }
}

/// The second channel of the phaser on a 440 Hz tone over `blocks` of a host's smallest blocks, wholly wet, set up by
/// `setUp`, with `setBlock` called with the rig and the block's index before each block.
template <typename SetUp, typename SetBlock>
Signal PlayBlocks(SetUp setUp, std::size_t blocks, SetBlock setBlock)
{
    constexpr int kBlock = 32;
    Rig rig;
    rig.Set("Depth", 1.0);
    setUp(rig);
    rig.Prepare(2);
    const Signal tone = Sine(440.0, kRate, kBlock * static_cast<int>(blocks), 0.5);
    Signal heard;
    for (std::size_t block = 0; block < blocks; ++block)
    {
        setBlock(rig, block);
        const auto first = tone.begin() + static_cast<std::ptrdiff_t>(block * kBlock);
        const Signal played = rig.Process(Rig::Channels(2, Signal(first, first + kBlock)), kBlock)[1];
        heard.insert(heard.end(), played.begin(), played.end());
    }
    return heard;
}

/// Has the settings as they stand taken at once, as a host's are where the effect fades into them from the old ones.
void TakeAtOnce(Rig& rig)
{
    const YLockGuard guard(rig->GetLock());
    rig->CommitParameterValues();
}

/// As PlayBlocks(), with the parameter `identifier` set before each block to the next of `values`; where `atOnce`, each
/// new value is taken at once (TakeAtOnce()).
template <typename SetUp>
Signal PlaySettings(SetUp setUp, const char* identifier, const std::vector<double>& values, bool atOnce = false)
{
    return PlayBlocks(
        [&](Rig& rig) {
            setUp(rig);
            rig.Set(identifier, values.front());
        },
        values.size(),
        [&](Rig& rig, std::size_t block) {
            rig.Set(identifier, values[block]);
            if (atOnce && block > 0 && values[block] != values[block - 1])
                TakeAtOnce(rig);
        });
}

/// Sets a loud resonance through `stages` stages.
void SetALoudLoop(Rig& rig, int stages = 100)
{
    rig.Set("feedback", 0.9);
    rig.Set("delays", stages);
}

/// As PlaySettings(), under a loud resonance through `stages` stages.
Signal PlayUnderALoudLoop(int stages, const char* identifier, const std::vector<double>& values, bool atOnce = false)
{
    return PlaySettings([stages](Rig& rig) { SetALoudLoop(rig, stages); }, identifier, values, atOnce);
}

/// At the most stages and a loud resonance, with the phase difference set before each block to the next of
/// `differences`.
Signal PlayPhaseDifferences(const std::vector<double>& differences)
{
    return PlayUnderALoudLoop(100, "phasediff", differences);
}

/// How far a move played beyond both settings held from `from` on, how far apart those two are, and how far it still
/// lies from the one moved to from `heardBy` on.
struct MoveBetween
{
    double beyond = 0.0;
    double apart = 0.0;
    double left = 0.0;
};

MoveBetween CompareMove(const Signal& before, const Signal& after, const Signal& moved, std::size_t from,
                        std::size_t heardBy)
{
    MoveBetween move;
    for (std::size_t i = from; i < moved.size(); ++i)
    {
        const double low = std::min(before[i], after[i]);
        const double high = std::max(before[i], after[i]);
        move.beyond = std::max({move.beyond, low - moved[i], moved[i] - high});
        move.apart = std::max(move.apart, std::abs(double{before[i]} - double{after[i]}));
        if (i >= heardBy)
            move.left = std::max(move.left, std::abs(double{moved[i]} - double{after[i]}));
    }
    return move;
}

/// What `play` gives with its setting held at `from`, held at `to`, and moved from the one to the other at block 400
/// of 800 of 32 frames, and how that lies beside the two from the move on.
struct PlayedMove
{
    static constexpr std::size_t kMoveFrame = 400 * 32;

    Signal before;
    Signal after;
    Signal moved;
    MoveBetween between;
};

template <typename Play>
PlayedMove PlayMoveOfASetting(Play play, double from, double to)
{
    constexpr std::size_t kBlocks = 2 * PlayedMove::kMoveFrame / 32;
    constexpr auto kHeardBy = PlayedMove::kMoveFrame + static_cast<std::size_t>(kRate / 100.0);
    PlayedMove move{.before = play(std::vector(kBlocks, from)), .after = play(std::vector(kBlocks, to))};
    std::vector<double> values(kBlocks, from);
    std::fill(values.begin() + kBlocks / 2, values.end(), to);
    move.moved = play(values);
    move.between = CompareMove(move.before, move.after, move.moved, PlayedMove::kMoveFrame, kHeardBy);
    return move;
}

TEST(Phaser, PlaysAHostsAutomationOfItsPhaseDifferenceWithoutAClickBeyondTheHeldSound)
{
    // A move by 0.18 degrees at every block, 0.75 cycles a second, which the LFO glides along with; by 0.72 degrees,
    // 3 cycles a second, and back by a tenth or 0.4 of a cycle at every 200th block, which fade from the old offset
    // into the new one.
    constexpr std::size_t kBlocks = 3000;
    constexpr double kFrom = 0.3;
    const double held = LargestStep(PlayPhaseDifferences(std::vector(kBlocks, kFrom)));
    for (const double perBlock : {0.0005, 0.002})
    {
        std::vector<double> automated(kBlocks);
        for (std::size_t block = 0; block < kBlocks; ++block)
            automated[block] = kFrom + perBlock * static_cast<double>(block % 200);
        const Signal heard = PlayPhaseDifferences(automated);
        ASSERT_TRUE(IsFinite(heard));
        EXPECT_LT(LargestStep(heard), 1.1 * held) << perBlock;
    }
}

TEST(Phaser, PlaysOnTheChannelWhoseLfoStaysWhereItIsWhileAnotherOnesOffsetFades)
{
    // Slow stages with a loud feedback, whose memory outlasts what a chain can replay: the first channel's LFO has no
    // offset, so a move of the phase difference leaves it as it was.
    const auto play = [](double laterDifference) {
        constexpr int kBlock = 32;
        constexpr int kBlocks = 400;
        Rig rig;
        rig.Type("MinFreq", "79 Hz");
        rig.Type("MaxFreq", "150 Hz");
        rig.Set("delays", 20);
        rig.Set("feedback", 0.78);
        rig.Set("phasediff", 0.65);
        rig.Prepare(2);
        const Signal tone = Sine(100.0, kRate, kBlock * kBlocks, 0.2);
        Signal heard;
        for (int block = 0; block < kBlocks; ++block)
        {
            if (block == kBlocks / 2)
                rig.Set("phasediff", laterDifference);
            const auto first = tone.begin() + static_cast<std::ptrdiff_t>(block * kBlock);
            const Signal played = rig.Process(Rig::Channels(2, Signal(first, first + kBlock)), kBlock)[0];
            heard.insert(heard.end(), played.begin(), played.end());
        }
        return heard;
    };
    const Signal held = play(0.65);
    const Signal moved = play(-0.15);
    double most = 0.0;
    for (std::size_t i = 0; i < held.size(); ++i)
        most = std::max(most, std::abs(double{moved[i]} - double{held[i]}));
    EXPECT_LT(most, 1e-6);
}

TEST(Phaser, PlaysOnAtTheOldOffsetWhileALongChainSettlesAtTheNewOneAndThenFadesBetweenThem)
{
    // A block of 32 frames leaves no time to replay a tenth of a second through 100 stages: the chain plays on at the
    // old offset while what it would hold at the new one settles over the blocks that follow, and then fades from the
    // one into the other across a block, within a hundredth of a second of the move.
    const PlayedMove move = PlayMoveOfASetting(PlayPhaseDifferences, 0.3, 0.7);
    ASSERT_TRUE(IsFinite(move.moved));
    EXPECT_LT(move.between.beyond, 0.01 * move.between.apart);
    EXPECT_LT(move.between.left, 0.01 * move.between.apart);
    EXPECT_LT(LargestStep(move.moved), 1.1 * std::max(LargestStep(move.before), LargestStep(move.after)));
}

TEST(Phaser, PlaysOnAtTheOldEndsWhileALongChainSettlesAtTheNewOnesAndThenFadesBetweenThem)
{
    // A block of 32 frames leaves no time to replay a fifth of a second through 100 stages, and a glide of the lower
    // end from 136 Hz to 2,153 Hz would carry the stages' corners under the loud loop for more than a second: the
    // chain plays on at the old ends while what it would hold at the new ones settles over the blocks that follow,
    // and then fades from the one into the other across a block, within a hundredth of a second of the move.
    const auto play = [](const std::vector<double>& lowerEnds) {
        return PlaySettings(
            [](Rig& rig) {
                SetALoudLoop(rig);
                rig.Type("MaxFreq", "3 kHz");
            },
            "MinFreq", lowerEnds);
    };
    for (const auto& [from, to] : {std::pair{136.0, 2153.0}, std::pair{2153.0, 136.0}})
    {
        const PlayedMove move = PlayMoveOfASetting(play, std::log10(from), std::log10(to));
        ASSERT_TRUE(IsFinite(move.moved));
        const auto moveFrame = static_cast<std::ptrdiff_t>(PlayedMove::kMoveFrame);
        EXPECT_TRUE(std::equal(move.moved.begin(), move.moved.begin() + moveFrame + 32, move.before.begin()));
        EXPECT_LT(move.between.beyond, 0.01 * move.between.apart) << from << " Hz to " << to << " Hz";
        EXPECT_LT(move.between.left, 0.01 * move.between.apart) << from << " Hz to " << to << " Hz";
        EXPECT_LT(LargestStep(move.moved),
                  1.1 * (std::max(LargestStep(move.before), LargestStep(move.after)) + move.between.apart / 32.0))
            << from << " Hz to " << to << " Hz";
    }
}

TEST(Phaser, HearsTheChainThatPlaysOnAtTheOldOffsetsUnderTheOldMixUntilItFadesIntoTheNewSettings)
{
    // The phase difference moves in one block of 32 frames under a loud loop through 100 stages, and with it the
    // dry/wet and the saturation, and in the second case the lower end from 136 Hz to 2,153 Hz too: the chain plays on
    // at the old offsets and ends while what it would hold at the new ones settles, and it stands for the old settings
    // there. Heard at the new dry/wet and saturation, its loop ringing at the old corners played beyond both.
    struct Settings
    {
        double difference;
        double lowerEnd; ///< Hz
        double dryWet;
        double saturation;
    };
    const struct
    {
        Settings from;
        Settings to;
    } cases[] = {{{0.3, 400.0, 0.3, 0.6}, {0.7, 400.0, 1.0, 0.0}}, {{0.3, 136.0, 0.3, 0.6}, {0.7, 2153.0, 1.0, 0.0}}};
    for (const auto& [from, to] : cases)
    {
        const auto set = [](Rig& rig, const Settings& settings) {
            rig.Set("phasediff", settings.difference);
            rig.Set("MinFreq", std::log10(settings.lowerEnd));
            rig.Set("Depth", settings.dryWet);
            rig.Set("Saturation", settings.saturation);
        };
        // 0 for the settings before the move, 1 for those after it.
        const auto play = [&](const std::vector<double>& sides) {
            const auto at = [&](std::size_t block) { return sides[block] == 0.0 ? from : to; };
            return PlayBlocks(
                [&](Rig& rig) {
                    SetALoudLoop(rig);
                    rig.Type("MaxFreq", "3 kHz");
                    set(rig, at(0));
                },
                sides.size(), [&](Rig& rig, std::size_t block) { set(rig, at(block)); });
        };
        const PlayedMove move = PlayMoveOfASetting(play, 0.0, 1.0);
        ASSERT_TRUE(IsFinite(move.moved));
        EXPECT_LT(move.between.beyond, 0.01 * move.between.apart) << from.lowerEnd << " Hz";
        EXPECT_LT(move.between.left, 0.01 * move.between.apart) << from.lowerEnd << " Hz";
    }
}

TEST(Phaser, FollowsAHostsAutomationOfItsSweepsEndsFromTheBlockThatItComesIn)
{
    // A move of half a per cent a block, which the ends glide through well within the time that a lag would take to
    // settle under 100 stages: the chain follows it at once rather than playing on at the old ends.
    constexpr std::size_t kBlocks = 400;
    constexpr std::size_t kFirstMoved = 200;
    const auto play = [](const std::vector<double>& lowerEnds) {
        return PlayUnderALoudLoop(100, "MinFreq", lowerEnds);
    };
    std::vector<double> automated(kBlocks, std::log10(400.0));
    for (std::size_t block = kFirstMoved; block < kBlocks; ++block)
        automated[block] = automated[block - 1] + std::log10(1.005);
    const Signal held = play(std::vector(kBlocks, automated.front()));
    const Signal moved = play(automated);
    ASSERT_TRUE(IsFinite(moved));
    const auto firstMovedFrame = static_cast<std::ptrdiff_t>(kFirstMoved * 32);
    EXPECT_TRUE(std::equal(moved.begin(), moved.begin() + firstMovedFrame, held.begin()));
    EXPECT_FALSE(std::equal(moved.begin() + firstMovedFrame, moved.begin() + firstMovedFrame + 32,
                            held.begin() + firstMovedFrame));
    EXPECT_LT(LargestStep(moved), 1.1 * LargestStep(held));
}

/// With fast stages, with the count of stages set before each block to the next of `counts`.
Signal PlayStageCounts(const std::vector<double>& counts)
{
    return PlaySettings(
        [](Rig& rig) {
            // Stages fast enough for a tenth of a second to pass through all of them many times over.
            rig.Type("MinFreq", "2 kHz");
            rig.Type("MaxFreq", "5 kHz");
            rig.Set("feedback", 0.7);
        },
        "delays", counts);
}

TEST(Phaser, PlaysOnAtTheOldCountWhileALongerChainSettlesAndThenFadesIntoIt)
{
    // A block of 32 frames leaves no time to replay a tenth of a second through 100 stages: the chain of one stage
    // plays on while what 100 would hold settles over the blocks that follow, and then fades into it across a block,
    // within a hundredth of a second of the move.
    const PlayedMove move = PlayMoveOfASetting(PlayStageCounts, 1.0, 100.0);
    ASSERT_TRUE(IsFinite(move.moved));
    constexpr std::size_t kEndOfTheBlock = PlayedMove::kMoveFrame + 31;
    EXPECT_EQ(move.moved[kEndOfTheBlock], move.before[kEndOfTheBlock]);
    EXPECT_LT(move.between.beyond, 0.01 * move.between.apart);
    EXPECT_LT(move.between.left, 0.01 * move.between.apart);
    // No more than a fade across a block between the two counts steps.
    EXPECT_LT(LargestStep(move.moved),
              1.1 * (std::max(LargestStep(move.before), LargestStep(move.after)) + move.between.apart / 32.0));
}

TEST(Phaser, GrowsSlowStagesOverALagFromAllThatTheyKeptRatherThanFromTheirRecentFrames)
{
    // Stages near 60 Hz pass what they hear on far more slowly than a tenth of a second: 72 of them that took up a
    // replay from rest over the recent frames rang on with its start, 1 % of the way between the two counts beyond
    // both. Grown over a lag in 32-frame blocks from all that the chain kept, the fade lies between the two held.
    const auto play = [](const std::vector<double>& counts) {
        return PlaySettings(
            [](Rig& rig) {
                rig.Type("MinFreq", "57 Hz");
                rig.Type("MaxFreq", "202 Hz");
                rig.Set("feedback", 0.15);
            },
            "delays", counts);
    };
    const PlayedMove move = PlayMoveOfASetting(play, 32.0, 72.0);
    ASSERT_TRUE(IsFinite(move.moved));
    EXPECT_LT(move.between.beyond, 1e-3 * move.between.apart);
    EXPECT_LT(move.between.left, 1e-3 * move.between.apart);
}

/// A loop whose echoes fall slowly: its wet share, its sweep's ends, its stages and its feedback's square root.
struct LongLoop
{
    double depth;
    const char* minFrequency;
    const char* maxFrequency;
    int stages;
    double feedback;
};

void SetUp(Rig& rig, const LongLoop& loop)
{
    rig.Set("Depth", loop.depth);
    rig.Type("MinFreq", loop.minFrequency);
    rig.Type("MaxFreq", loop.maxFrequency);
    rig.Set("delays", loop.stages);
    rig.Set("feedback", loop.feedback);
}

/// The loudest of the phaser's first channel, its LFO held at the sweep's lower end, over two seconds after its
/// feedback's square root moved from `from` to `to`, which it stood at for the two before: on a 100 Hz tone at
/// -14 dBFS in blocks of 512 frames, with a loop about a second long, 95 stages at 28 Hz.
double PlayFeedbackMove(double from, double to)
{
    constexpr int kBlock = 512;
    constexpr int kHalf = 2 * static_cast<int>(kRate) / kBlock * kBlock;
    Rig rig;
    SetUp(rig, {.depth = 0.63, .minFrequency = "28.4 Hz", .maxFrequency = "37.5 Hz", .stages = 95, .feedback = from});
    HoldLFOAtItsLowest(rig);
    rig.Prepare(1);
    const Signal tone = Sine(100.0, kRate, 2 * kHalf, 0.2);
    rig.Process(Signal(tone.begin(), tone.begin() + kHalf), kBlock);
    rig.Set("feedback", to);
    const Signal second = rig.Process(Signal(tone.begin() + kHalf, tone.end()), kBlock)[0];
    return Peak(second);
}

TEST(Phaser, GlidesItsFeedbackOverTheLoopsEchoesNoLouderThanTheSettingsOnItsWay)
{
    // From -4.45 dB to -17.1 dB: a glide over the host's block sent the echoes of the old loop back beside the new one,
    // 0.268 loud against 0.250 at the old setting, where one over the echoes' fall passes the settings on its way.
    constexpr double kFrom = 0.7742;
    constexpr double kTo = 0.3737;
    double loudest = 0.0;
    for (int step = 0; step <= 4; ++step)
    {
        const double held = kFrom + (kTo - kFrom) * step / 4.0;
        loudest = std::max(loudest, PlayFeedbackMove(held, held));
    }
    EXPECT_LT(PlayFeedbackMove(kFrom, kTo), 1.02 * loudest);
}

TEST(Phaser, PlaysOnInTheOldShapeModeWhileALongChainSettlesInTheNewOneAndThenFadesIntoIt)
{
    // A block of 32 frames leaves no time to replay all that 100 stages kept: the chain plays on as it was while what
    // it would hold had it always swept in the new mode settles over the blocks that follow, and then fades into it
    // across a block, with no step beyond a fade between the two modes.
    const auto play = [](const std::vector<double>& modes) {
        return PlayUnderALoudLoop(100, "ShapeMode", modes, true);
    };
    const PlayedMove move = PlayMoveOfASetting(play, 1.0, 0.0);
    ASSERT_TRUE(IsFinite(move.moved));
    const auto moveFrame = static_cast<std::ptrdiff_t>(PlayedMove::kMoveFrame);
    EXPECT_TRUE(std::equal(move.moved.begin(), move.moved.begin() + moveFrame + 32, move.before.begin()));
    EXPECT_LT(LargestStep(move.moved),
              1.1 * (std::max(LargestStep(move.before), LargestStep(move.after)) + move.between.apart / 32.0));
}

TEST(Phaser, TurnsItsFeedbacksPolarityBetweenWhatEitherPolarityPlaysHeld)
{
    // The polarity taken at once under a loud loop: the stages would ring on from what the loop took back at the other
    // polarity, beyond both settings beside the twin's fade. Every chain takes up what it would hold had it always run
    // at the new one: at once where the replay fits the block, and at 100 stages in 32-frame blocks over a lag in which
    // it plays on at the old polarity, and then fades.
    for (const int stages : {10, 100})
    {
        const auto play = [stages](const std::vector<double>& polarities) {
            return PlayUnderALoudLoop(stages, "InvertFeedback", polarities, true);
        };
        for (const double from : {0.0, 1.0})
        {
            const PlayedMove move = PlayMoveOfASetting(play, from, 1.0 - from);
            ASSERT_TRUE(IsFinite(move.moved));
            EXPECT_LT(move.between.beyond, 1e-4 * move.between.apart) << stages << " stages from " << from;
            EXPECT_LT(move.between.left, 1e-3 * move.between.apart) << stages << " stages from " << from;
        }
    }
}

/// As PlayBlocks(), at 100 stages in the last shape mode under a loud feedback, and where `moves`, with 10 stages in
/// the first mode taken at once, as a reset's, at PlayedMove::kMoveFrame.
Signal PlayCountAndModeTakenAtOnce(bool moves)
{
    constexpr std::size_t kMoveBlock = PlayedMove::kMoveFrame / 32;
    return PlayBlocks(
        [moves](Rig& rig) {
            rig.Set("feedback", 0.9);
            rig.Set("delays", moves ? 100 : 10);
            rig.Set("ShapeMode", moves ? 1.0 : 0.0);
        },
        2 * kMoveBlock,
        [moves](Rig& rig, std::size_t block) {
            if (!moves || block != kMoveBlock)
                return;
            rig.Set("delays", 10);
            rig.Set("ShapeMode", 0.0);
            TakeAtOnce(rig);
        });
}

TEST(Phaser, TakesUpANewShapeModeAtOnceWhereTheCountItTakesReplaysWithinTheBlock)
{
    // 100 stages lowered to 10 in another shape mode, taken at once: the replay of all that the chain kept runs through
    // the 10 it takes, well within a block of 32 frames. Counted at the 100 it had, it lagged instead, playing what the
    // old mode left in 100 stages at the new settings over the blocks after the move, where a reset from random
    // settings rang beside the twin's fade, stepping 0.0054 against 0.0033.
    const Signal held = PlayCountAndModeTakenAtOnce(false);
    const Signal moved = PlayCountAndModeTakenAtOnce(true);
    ASSERT_TRUE(IsFinite(moved));
    double most = 0.0;
    for (std::size_t i = PlayedMove::kMoveFrame; i < moved.size(); ++i)
        most = std::max(most, std::abs(double{moved[i]} - double{held[i]}));
    EXPECT_LT(most, 0.01 * Peak(held));
}

/// The second channel of the phaser on a 100 Hz tone in 32-frame blocks at 44.1 kHz, with a loop that takes a second
/// to fall by 40 dB, 74 stages near 3 kHz under a feedback of -0.4 dB, whose phase difference stands at `from` for two
/// seconds and then at `to` for two more: those two.
Signal PlayLongLoopPhaseDifference(double from, double to)
{
    constexpr int kBlock = 32;
    constexpr double kLongLoopRate = 44100.0;
    constexpr int kHalf = 2 * static_cast<int>(kLongLoopRate) / kBlock * kBlock;
    Rig rig;
    SetUp(rig, {.depth = 0.48, .minFrequency = "2979 Hz", .maxFrequency = "3460 Hz", .stages = 74, .feedback = 0.9774});
    rig.Set("rate", std::log10(0.31));
    rig.Set("phasediff", from);
    rig.Prepare(2, kLongLoopRate);
    const Signal tone = Sine(100.0, kLongLoopRate, 2 * kHalf, 0.2);
    Signal heard;
    for (int block = 0; block < 2 * kHalf / kBlock; ++block)
    {
        if (block == kHalf / kBlock)
            rig.Set("phasediff", to);
        const auto first = tone.begin() + static_cast<std::ptrdiff_t>(block * kBlock);
        const Signal played = rig.Process(Rig::Channels(2, Signal(first, first + kBlock)), kBlock)[1];
        heard.insert(heard.end(), played.begin(), played.end());
    }
    return Signal(heard.begin() + kHalf, heard.end());
}

TEST(Phaser, TakesUpAMoveOfItsPhaseDifferenceFromAllThatALongLoopRemembers)
{
    // A chain that replayed a fifth of a second from rest left out the echoes of all that came before, which such a
    // loop remembers for a second: once its fade into the new offset was over, it still played 1.8 % of the way
    // between the two settings apart from the chain that had always run there, where one that replays a second plays
    // within 0.05 %.
    const Signal moved = PlayLongLoopPhaseDifference(-0.024, 0.776);
    const Signal after = PlayLongLoopPhaseDifference(0.776, 0.776);
    const Signal before = PlayLongLoopPhaseDifference(-0.024, -0.024);
    double apart = 0.0;
    double left = 0.0;
    for (std::size_t i = moved.size() / 2; i < moved.size(); ++i)
    {
        apart = std::max(apart, std::abs(double{before[i]} - double{after[i]}));
        left = std::max(left, std::abs(double{moved[i]} - double{after[i]}));
    }
    EXPECT_LT(left, 0.005 * apart);
}

TEST(Phaser, StaysStableWhileTheLfoGlidesBeyondItsRange)
{
    // Turning the shape over at its minimum leaves an offset of -2.
    Rig rig;
    rig.Prepare(1);
    rig.Process(Silence(18000));
    rig->GetShape().operations.phase = 0.5;
    rig->GetShape().changedFlag = true;
    EXPECT_LT(Peak(rig.Process(Noise(24000, 0.01f))[0]), 0.05);
}

TEST(Phaser, TakesUpANewShapeAsAloneBesideASettingThatChangesNothingHeard)
{
    // While the LFO runs at its own rate, the synchronisation's length and type change nothing heard, nor does the
    // feedback's polarity while there is no feedback: a new shape that a host sets beside one of them plays as it does
    // alone. Under a ringing loop it lags and fades in, rather than joining over the shape's slow sweep.
    constexpr double kShapeRate = 44100.0;
    constexpr int kBlock = 32;
    constexpr int kChangeAt = 1400 * kBlock;
    const TestModule module;
    const Signal tone = Sine(100.0, kShapeRate, 3 * kChangeAt, 0.2);
    const auto play = [&](double feedback, std::vector<std::pair<const char*, double>> beside) {
        ProductRig rig(kYelvaroTraits, kShapeRate);
        rig.Set("Feedback", feedback);
        Signal played = rig.Process(Signal(tone.begin(), tone.begin() + kChangeAt), kBlock);
        rig.Set("Shape - Transformations - Phase", 0.75);
        for (const auto& [name, value] : beside)
            rig.Set(name, value);
        const Signal after = rig.Process(Signal(tone.begin() + kChangeAt, tone.end()), kBlock);
        played.insert(played.end(), after.begin(), after.end());
        return played;
    };
    const struct
    {
        double feedback;
        const char* unheard;
        double value;
    } kCases[] = {{0.9, "Synchronization - Length", 0.79},
                  {0.9, "Synchronization - Type", 0.79},
                  {0.0, "Invert feedback polarity", 1.0}};
    for (const auto& [feedback, unheard, value] : kCases)
    {
        SCOPED_TRACE(unheard);
        const Signal beside = play(feedback, {{unheard, value}});
        EXPECT_TRUE(SignalsMatch(beside, play(feedback, {}), 0.0));
    }
}

TEST(Phaser, GlidesAMoveOfTheSweepsEndsThatALagWouldNotReachSoonerAndLagsOnAFartherOne)
{
    // At 192 kHz in blocks of 32 frames the replay of what a long chain heard gains on its history by little more than
    // a block's length a block, so the history that grows while the lag runs makes the lag far longer than the frames
    // at its start alone would take. A move of the lower end that glides for a little less than the lag takes glides
    // from its block on; one that would glide for longer lags, and its block plays the old ends on as held.
    constexpr double kHighRate = 192000.0;
    constexpr int kBlock = 32;
    constexpr int kMoveBlock = 1800;
    constexpr auto kMoveFrame = static_cast<std::ptrdiff_t>(kMoveBlock * kBlock);
    const TestModule module;
    const Signal tone = Sine(440.0, kHighRate, kMoveFrame + 4 * kBlock, 0.5);
    const auto hostValue = [](double hertz) { return (std::log10(hertz) - std::log10(20.0)) / 3.0; };
    const auto play = [&](double lowerEnd) {
        ProductRig rig(kYelvaroTraits, kHighRate);
        rig.Set("Dry/wet", 1.0);
        rig.Set("Feedback", 0.9);
        rig.Set("Mode", 1.0);
        rig.Set("Max frequency", hostValue(3000.0));
        rig.Set("Min frequency", hostValue(136.0));
        Signal played = rig.Process(Signal(tone.begin(), tone.begin() + kMoveFrame), kBlock);
        rig.Set("Min frequency", hostValue(lowerEnd));
        const Signal after = rig.Process(Signal(tone.begin() + kMoveFrame, tone.end()), kBlock);
        played.insert(played.end(), after.begin(), after.end());
        return played;
    };
    const Signal held = play(136.0);
    for (const auto& [lowerEnd, glides] : {std::pair{136.0 * 1.02, true}, std::pair{136.0 * 1.03, false}})
    {
        const Signal moved = play(lowerEnd);
        ASSERT_TRUE(IsFinite(moved));
        EXPECT_TRUE(std::equal(moved.begin(), moved.begin() + kMoveFrame, held.begin()));
        EXPECT_NE(
            std::equal(moved.begin() + kMoveFrame, moved.begin() + kMoveFrame + kBlock, held.begin() + kMoveFrame),
            glides)
            << lowerEnd << " Hz";
    }
}
} // namespace
