// The wave shaper's DC blocker under a glide of the curve that the host's automation cuts into pieces.

#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// The left output of a 100 Hz tone at -6 dBFS through the asymmetric line, which Point 2 Y lowers to an offset, with
/// the DC blocker on, in blocks of `blockSize`: `before` is set from the start, `moves` at kMoveAt and `later` a block
/// after that. The ramps of the points cut each block into pieces of `pieces` (the automation protection's step).
Signal Play(int blockSize, const std::vector<Setting>& before, const std::vector<Setting>& moves,
            const std::vector<Setting>& later = {}, int pieces = kPieces)
{
    ProductRig rig(kOndrevelTraits, kRate);
    rig->SetMaxLFOBlockSize(pieces);
    for (const auto& [name, value] : {Setting{"Dry/wet", 1.0}, Setting{"Asymmetric", 1.0}, Setting{"DC blocker", 1.0}})
        rig.Set(name, value);
    for (const auto& [name, value] : before)
        rig.Set(name, value);
    const Signal input = Sine(100.0, kRate, kLength, 0.5);
    Signal output;
    const auto play = [&](std::size_t from, std::size_t to) {
        const Signal played = rig.Process(Signal(input.begin() + from, input.begin() + to), blockSize);
        output.insert(output.end(), played.begin(), played.end());
    };
    const std::size_t laterAt = kMoveAt + blockSize;
    play(0, kMoveAt);
    for (const auto& [name, value] : moves)
        rig.Set(name, value);
    play(kMoveAt, laterAt);
    for (const auto& [name, value] : later)
        rig.Set(name, value);
    play(laterAt, kLength);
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

Signal FromMove(const Signal& signal)
{
    return Signal(signal.begin() + kMoveAt, signal.end());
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
} // namespace
