// The wave shaper's DC blocker under a glide of the curve that the host's automation cuts into pieces.

#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace sound;
constexpr double kRate = 44100.0;
constexpr std::size_t kMoveAt = 44544; ///< a block edge after a second, which the DC blocker has settled on
constexpr std::size_t kLength = kMoveAt + 16384;
/// Where the glide has long ended: the blocker plays on as one that heard the new settings all along.
constexpr std::size_t kTail = 4096;
constexpr double kBetween = 1e-5; // -100 dB of the offset that the curve makes
constexpr int kPieces = 32;       ///< the automation protection's shortest step, and its default
constexpr int kWhole = 2048;      ///< its longest, which leaves a shorter block whole

/// A setting in the host's 0..1.
using Setting = std::pair<const char*, double>;

/// Where a run moves, and how long it plays.
struct Timing
{
    double rate = kRate;
    std::size_t moveAt = kMoveAt;
    std::size_t length = kLength;
    int laterBlocks = 1; ///< after the move, before the later settings
};

/// The left output of a 100 Hz tone at -6 dBFS through the asymmetric line, which Point 2 Y lowers to an offset, with
/// the DC blocker on, in blocks of `blockSize`: `before` is set from the start, `moves` at the timing's move and
/// `later` its blocks after that. The ramps of the points cut each block into pieces of `pieces` (the automation
/// protection's step).
Signal Play(int blockSize, const std::vector<Setting>& before, const std::vector<Setting>& moves,
            const std::vector<Setting>& later = {}, int pieces = kPieces, const Timing& timing = {})
{
    ProductRig rig(kOndrevelTraits, timing.rate);
    rig->SetMaxLFOBlockSize(pieces);
    for (const auto& [name, value] : {Setting{"Dry/wet", 1.0}, Setting{"Asymmetric", 1.0}, Setting{"DC blocker", 1.0}})
        rig.Set(name, value);
    for (const auto& [name, value] : before)
        rig.Set(name, value);
    const Signal input = Sine(100.0, timing.rate, timing.length, 0.5);
    Signal output;
    const auto play = [&](std::size_t from, std::size_t to) {
        const Signal played = rig.Process(Signal(input.begin() + from, input.begin() + to), blockSize);
        output.insert(output.end(), played.begin(), played.end());
    };
    const std::size_t laterAt = timing.moveAt + static_cast<std::size_t>(blockSize * timing.laterBlocks);
    play(0, timing.moveAt);
    for (const auto& [name, value] : moves)
        rig.Set(name, value);
    play(timing.moveAt, laterAt);
    for (const auto& [name, value] : later)
        rig.Set(name, value);
    play(laterAt, timing.length);
    return output;
}

/// The most that a sample lies beyond every one of `held` at its place.
double MostBeyondAll(std::span<const float> signal, const std::vector<Signal>& held)
{
    double most = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i)
    {
        const auto [low, high] = std::ranges::minmax(held, {}, [i](const Signal& one) { return one[i]; });
        most = std::max({most, static_cast<double>(signal[i] - high[i]), static_cast<double>(low[i] - signal[i])});
    }
    return most;
}

/// The first sample from which `signal` stays within kBetween of `heard`.
std::size_t HeardFrom(std::span<const float> signal, std::span<const float> heard)
{
    std::size_t from = signal.size();
    while (from > 0 && std::abs(signal[from - 1] - heard[from - 1]) <= kBetween)
        --from;
    return from;
}

Signal FromMove(const Signal& signal, std::size_t moveAt = kMoveAt)
{
    return Signal(signal.begin() + static_cast<std::ptrdiff_t>(moveAt), signal.end());
}

std::span<const float> Tail(const Signal& signal)
{
    return std::span(signal).last(kTail);
}

// Point 2 Y from 1 to 0.6 lowers the asymmetric line by 0.2 with a slope of 0.8. The host's block, which the ramp of
// the point cuts into pieces, fades from the old curve through the blocker as it ran to the new one through a blocker
// settled on it, once for the whole block: each sample lies between what the two settings give held, and the blocker
// then plays on as one that heard the new curve all along. An input gain or a mix that the host moves in the same block
// stands at its new value from the block's first piece on, where the fade takes the settings it goes to.
TEST(WaveShaperBlockerGlides, FadeOnceAcrossTheHostsBlockBetweenBothSettings)
{
    TestModule module;
    const Setting lowered{"Shape - Point 2 Y", 0.6};
    const std::vector<std::vector<Setting>> cases{
        {lowered}, {lowered, {"Input gain", 0.6}}, {lowered, {"Dry/wet", 0.4}}};
    for (const std::vector<Setting>& moves : cases)
    {
        for (const int blockSize : {512, kWhole})
        {
            SCOPED_TRACE(std::string(moves.back().first) + " in blocks of " + std::to_string(blockSize));
            const Signal moved = Play(blockSize, {}, moves);
            const std::vector<Signal> held{FromMove(Play(blockSize, {}, {})), FromMove(Play(blockSize, moves, {}))};
            EXPECT_LE(MostBeyondAll(FromMove(moved), held), kBetween);
            EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held[1]), kBetween));
            EXPECT_TRUE(SignalsMatch(moved, Play(blockSize, {}, moves, {}, kWhole), kBetween))
                << "as a block that comes whole";
        }
    }
}

// The mix alone moves under the lowered line, whose offset it scales: the blocker takes up the new mix at once from
// its memory and that of the dry signal alone, which it keeps beside, in place of replaying its recent input. Each
// sample lies between what the two mixes give held, and the blocker plays on as one that heard the new mix all along,
// towards either end and from a mix so small that the wet signal's memory is told from the replay.
TEST(WaveShaperBlockerGlides, TakeUpAMoveOfTheMixAloneAsOneThatHeardItAllAlong)
{
    TestModule module;
    const Setting lowered{"Shape - Point 2 Y", 0.6};
    for (const auto& [from, to] :
         {std::pair{1.0, 0.4}, std::pair{0.3, 1.0}, std::pair{0.6, 0.0}, std::pair{0.001, 0.8}})
    {
        for (const int blockSize : {32, 512})
        {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to) + " in blocks of " +
                         std::to_string(blockSize));
            const Signal moved = Play(blockSize, {lowered, {"Dry/wet", from}}, {{"Dry/wet", to}}, {}, kWhole);
            const std::vector<Signal> held{FromMove(Play(blockSize, {lowered, {"Dry/wet", from}}, {}, {}, kWhole)),
                                           FromMove(Play(blockSize, {lowered, {"Dry/wet", to}}, {}, {}, kWhole))};
            EXPECT_LE(MostBeyondAll(FromMove(moved), held), kBetween);
            EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held[1]), kBetween));
        }
    }
}

// A Mode switched in one block has a twin fade from the old mode over 10 ms, across the next block of 256 frames too,
// in which the point glides: both instances glide to it, each through its own blocker, and land on it together.
TEST(WaveShaperBlockerGlides, GlideInBothSettingsOfATwinsFade)
{
    TestModule module;
    constexpr int kBlock = 256;
    const Setting logarithmic{"Mode", 1.0};
    const Setting lowered{"Shape - Point 2 Y", 0.6};
    const Signal moved = Play(kBlock, {}, {logarithmic}, {lowered});
    std::vector<Signal> held;
    for (const auto& before : std::vector<std::vector<Setting>>{{}, {logarithmic}, {lowered}, {logarithmic, lowered}})
        held.push_back(FromMove(Play(kBlock, before, {})));
    EXPECT_LE(MostBeyondAll(FromMove(moved), held), kBetween);
    EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held.back()), kBetween));
    EXPECT_TRUE(SignalsMatch(moved, Play(kBlock, {}, {logarithmic}, {lowered}, kWhole), kBetween))
        << "as blocks that come whole";
}

// A Mode or the symmetry switched in the block in which the host moves the point: the effect takes both at once and
// plays them through a blocker settled on them, and the twin plays the old settings, so that its fade lies between
// the two. Where the effect faded in the new mode from the old one, that ran on the new curve, which neither setting
// plays: 0.0041 beyond both for a Mode, 0.0022 for the symmetry.
TEST(WaveShaperBlockerGlides, TakeASwitchAtOnceWithThePointThatMovesBesideIt)
{
    TestModule module;
    constexpr int kBlock = 256;
    const Setting lowered{"Shape - Point 2 Y", 0.6};
    for (const Setting& switched : {Setting{"Mode", 1.0}, Setting{"Asymmetric", 0.0}})
    {
        SCOPED_TRACE(switched.first);
        const Signal moved = Play(kBlock, {}, {switched, lowered});
        const std::vector<Signal> held{FromMove(Play(kBlock, {}, {})), FromMove(Play(kBlock, {switched, lowered}, {}))};
        EXPECT_LE(MostBeyondAll(FromMove(moved), held), kBetween);
        EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held.back()), kBetween));
    }
}
// At 96 kHz in blocks of 32 frames the blocker's replay of its last quarter of a second outlasts the block's share of
// time several times over: the old settings play on through the blocker as it ran while one settles on the new ones
// over the blocks after the move, which then fade in across a block. Each sample lies between what the two settings
// give held, the old ones alone are heard in the block of the move, and some milliseconds on the blocker plays on as
// one that heard the new settings all along. A move that comes while the replay runs is settled on after it.
TEST(WaveShaperBlockerGlides, SettleAMoveThatOutlastsItsBlockOverTheBlocksAfterIt)
{
    TestModule module;
    constexpr int kBlock = 32;
    constexpr Timing kHighRate{.rate = 96000.0, .moveAt = 49152, .length = 49152 + 32768};
    const Setting lowered{"Shape - Point 2 Y", 0.6};
    const Setting cubic{"Mode", 0.7};
    const auto fromMove = [&](const Signal& signal) { return FromMove(signal, kHighRate.moveAt); };
    // A host's block of 128 frames, which the point's ramp cuts into pieces of 32, settles once on where it ends.
    const std::vector<std::pair<std::vector<Setting>, int>> cases{
        {{{"Input gain", 0.6}}, kBlock}, {{lowered}, kBlock}, {{lowered, {"Dry/wet", 0.4}}, kBlock}, {{lowered}, 128}};
    for (const auto& [moves, block] : cases)
    {
        SCOPED_TRACE(moves.back().first + std::string(" in blocks of ") + std::to_string(block));
        const Signal moved = fromMove(Play(block, {}, moves, {}, kPieces, kHighRate));
        const std::vector<Signal> held{fromMove(Play(block, {}, {}, {}, kPieces, kHighRate)),
                                       fromMove(Play(block, moves, {}, {}, kPieces, kHighRate))};
        EXPECT_LE(MostBeyondAll(moved, held), kBetween);
        const auto first = static_cast<std::size_t>(block);
        EXPECT_TRUE(SignalsMatch(std::span(moved).first(first), std::span(held[0]).first(first), kBetween))
            << "the old settings play on in the block of the move";
        EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held[1]), kBetween));
    }
    // Of the gain, and of the mode, which the effect takes at once beside the twin's fade from an instance that copied
    // the replay under way and goes on with it: the blocker settles on the newest settings anew, so that they are heard
    // no later than where a lag that they began themselves, from the first move's settings held, has them heard.
    const Timing later{
        .rate = kHighRate.rate, .moveAt = kHighRate.moveAt, .length = kHighRate.length, .laterBlocks = 3};
    for (const Setting& newer : {Setting{"Input gain", 0.6}, cubic})
    {
        SCOPED_TRACE(std::string("then ") + newer.first);
        const Signal moved = Play(kBlock, {}, {lowered}, {newer}, kPieces, later);
        std::vector<Signal> held;
        for (const auto& before : std::vector<std::vector<Setting>>{{}, {lowered}, {lowered, newer}})
            held.push_back(fromMove(Play(kBlock, before, {}, {}, kPieces, later)));
        EXPECT_LE(MostBeyondAll(fromMove(moved), held), kBetween);
        EXPECT_TRUE(SignalsMatch(Tail(moved), Tail(held.back()), kBetween));
        const Signal alone = fromMove(Play(kBlock, {lowered}, {}, {newer}, kPieces, later));
        EXPECT_LE(HeardFrom(fromMove(moved), held.back()), HeardFrom(alone, held.back()));
    }
}
} // namespace
