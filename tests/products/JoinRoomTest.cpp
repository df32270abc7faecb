// The blocks that join a move without a step allocate nothing on the audio thread: a band-pass's twin that waits for
// a new slope to settle, the equalizer's repetitions that come in over the host's block, a modulator's targets that
// glide after a host changed its settings, the automatic gain that follows an effect turned far louder, the wave
// shaper's DC blocker under a glide of the curve and over the blocks after a move at a high rate, the frequency
// shifter's loop that starts anew where its shift leaps under feedback, the phaser's twin that takes over chains
// under their longest loop at a switch and a new shape mode, and the wave shaper's fades and joins, the band-pass's new
// slope and the phaser's twin in the longest blocks that an effect makes room for and in a host's longer ones. And so
// do the blocks of every parameter of every product moved by a host.

#include "CountedAllocations.h"
#include "EveryParameterPlaces.h"
#include "EveryProduct.h"

#include "products/bandpass/QuorvelTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/freqshifter/PirrowenTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "products/waveshaper/OndrevelTraits.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
/// Long enough for every join below to end, the band-pass's longest warm-up included.
constexpr int kJoinBlocks = 200;
/// Longer than any block that an effect makes room for, as both interfaces let a host give.
constexpr int kLongerThanPrepared = 20000;

using Settings = std::vector<std::pair<const char*, double>>;

struct Case
{
    const char* name;
    const YProductTraits& traits;
    Settings from;
    Settings to;
    /// The parameter that LFO 1 drives, if any; the running modulator cuts the blocks into pieces.
    const char* driven = nullptr;
    double rate = kRate;
    int warmBlocks = 8; ///< before the move
    int blockLength = CountedBlocks::kBlock;
};

const Case kCases[] = {
    {"BandPassSlopeThatTheTwinWaitsFor",
     kQuorvelTraits,
     {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Slope", 0.1}, {"Gain", 0.5}},
     {{"High-pass filter - Slope", 1.0}, {"Gain", 0.6}}},
    {"BandPassSlopeAndQBesideAModulator",
     kQuorvelTraits,
     {{"Low-pass filter - Low-pass filter", 1.0}, {"Low-pass filter - Slope", 0.2}, {"LFO 1 - Enabled", 1.0}},
     {{"Low-pass filter - Q", 0.5}, {"Low-pass filter - Slope", 0.6}, {"LFO 1 - MaxValue", 0.2}},
     "Gain"},
    {"EqualizerRepetitionsComingIn",
     kTolvanetTraits,
     {{"Equalizer band 4 - Gain 4", 0.8}, {"Equalizer band 4 - Harmonics 4", 0.5}},
     {{"Equalizer band 4 - Harmonics 4", 0.1}}},
    {"AutomaticGainFollowingARise",
     kOndrevelTraits,
     {{"Automatic gain control", 1.0}, {"Input gain", 0.0}},
     {{"Input gain", 1.0}}},
    {"CurveGlidingUnderTheDcBlocker",
     kOndrevelTraits,
     {{"DC blocker", 1.0}, {"Asymmetric", 1.0}, {"Shape - Point 2 Y", 1.0}},
     {{"Shape - Point 2 Y", 0.6}}},
    // At 192 kHz the blocker's replay outlasts a block of 512 frames: the old settings play on while it settles over
    // the blocks after the move, and the control takes up what it gives, once the history has filled.
    {"ShaperMoveSettlingOverTheBlocksAfterIt",
     kOndrevelTraits,
     {{"DC blocker", 1.0}, {"Automatic gain control", 1.0}, {"Asymmetric", 1.0}, {"Shape - Point 2 Y", 1.0}},
     {{"Shape - Point 2 Y", 0.6}, {"Input gain", 0.6}},
     nullptr,
     192000.0,
     120},
    // Blocks as long as an effect makes room for: a move fades from what the old settings play, joins the old curve or
    // lets a new slope settle, in work space that only such a block takes.
    {"MixFadingUnderTheAutomaticGainInLongBlocks",
     kOndrevelTraits,
     {{"Automatic gain control", 1.0}, {"Dry/wet", 0.3}, {"Shape - Point 2 Y", 0.7}},
     {{"Dry/wet", 0.8}},
     nullptr,
     kRate,
     8,
     ProductRig::kLongestBlock},
    {"CurveJoinedInLongBlocks",
     kOndrevelTraits,
     {{"Shape - Point 2 Y", 1.0}},
     {{"Shape - Point 2 Y", 0.6}},
     nullptr,
     kRate,
     8,
     ProductRig::kLongestBlock},
    {"BandPassSlopeInLongBlocks",
     kQuorvelTraits,
     {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Slope", 0.1}},
     {{"High-pass filter - Slope", 1.0}},
     nullptr,
     kRate,
     8,
     ProductRig::kLongestBlock},
    // Blocks longer still, which the adapter plays in pieces.
    {"MixFadingUnderTheAutomaticGainInBlocksLongerThanPrepared",
     kOndrevelTraits,
     {{"Automatic gain control", 1.0}, {"Dry/wet", 0.3}, {"Shape - Point 2 Y", 0.7}},
     {{"Dry/wet", 0.8}},
     nullptr,
     kRate,
     8,
     kLongerThanPrepared},
    {"BandPassSlopeInBlocksLongerThanPrepared",
     kQuorvelTraits,
     {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Slope", 0.1}},
     {{"High-pass filter - Slope", 1.0}},
     nullptr,
     kRate,
     8,
     kLongerThanPrepared},
    {"PhaserTwinInBlocksLongerThanPrepared",
     kYelvaroTraits,
     {{"Mode", 1.0}, {"Feedback", 0.98}, {"Shape mode", 0.0}},
     {{"Mode", 0.0}, {"Shape mode", 0.5}, {"Dry/wet", 0.6}},
     nullptr,
     kRate,
     8,
     kLongerThanPrepared},
    {"ShifterLoopStartingAnew",
     kPirrowenTraits,
     {{"Feedback", 0.5}, {"Prefiltering", 0.0}, {"Shift", 0.6}},
     {{"Shift", 0.4}}},
    {"PhaserTwinUnderTheLongestLoop",
     kYelvaroTraits,
     {{"Mode", 1.0}, {"Feedback", 0.98}, {"Min frequency", 0.0}, {"Max frequency", 0.0}, {"Shape mode", 0.0}},
     {{"Invert feedback polarity", 1.0}, {"Shape mode", 0.5}, {"Dry/wet", 0.6}}},
};

class JoinRoom : public testing::TestWithParam<Case>
{
protected:
    /// The allocations of `blocks` blocks of a tone.
    int Play(ProductRig& rig, int blocks) { return blocks_.Play(rig, blocks); }

    TestModule module_;
    CountedBlocks blocks_{GetParam().rate, 0.2, GetParam().blockLength};
};

TEST_P(JoinRoom, BlocksThatJoinAMoveAllocateNothing)
{
    const Case& c = GetParam();
    ProductRig rig(c.traits, c.rate);
    for (const auto& [name, value] : c.from)
        rig.Set(name, value);
    if (c.driven != nullptr)
        rig.DriveByLFO(c.driven);
    Play(rig, c.warmBlocks);
    // There and back, the second while the first may still join.
    for (const Settings* settings : {&c.to, &c.from})
    {
        for (const auto& [name, value] : *settings)
            rig.Set(name, value);
        EXPECT_EQ(Play(rig, 2), 0) << "the blocks of the move to " << settings->front().first;
    }
    EXPECT_EQ(Play(rig, kJoinBlocks), 0) << "the blocks after it";
}

INSTANTIATE_TEST_SUITE_P(Products, JoinRoom, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });
} // namespace

namespace
{
/// Each parameter of a product, one at a time, moved by a host after a warm-up to each place that the surveys of
/// every parameter put it at, and back, in blocks of 512 frames and in the longest that an effect makes room for.
class EveryParameterJoinRoom : public testing::TestWithParam<const YProductTraits*>
{
protected:
    static constexpr int kBlockLengths[] = {CountedBlocks::kBlock, ProductRig::kLongestBlock};
    /// About 0.2 s, over which every product has warmed up on the tone.
    static constexpr int kWarmFrames = 9600;
    /// What is counted after each move's block: about 0.17 s, past a twin's fade over the host's block and past what
    /// the block's settings start beside it.
    static constexpr int kHeardFrames = 8192;
    static constexpr std::size_t kShownFaults = 20;

    TestModule module_;
};

TEST_P(EveryParameterJoinRoom, BlocksOfEachMoveAndAfterItAllocateNothing)
{
    std::vector<std::string> faults;
    for (const int blockLength : kBlockLengths)
    {
        ProductRig rig(*GetParam(), kRate);
        CountedBlocks blocks(kRate, 0.2, blockLength);
        const auto BlocksOf = [&](int frames) { return std::max(1, (frames + blockLength - 1) / blockLength); };
        blocks.Play(rig, BlocksOf(kWarmFrames));
        const int heardBlocks = 1 + BlocksOf(kHeardFrames);
        const int count = rig->GetParameterCount();
        for (const auto& [id, values] :
             EveryParameterPlaces(count, [&](int id) { return rig->GetParameterName(id).ToUtf8(); }))
        {
            const double before = rig->GetParameter(id);
            for (const double value : values)
            {
                for (const double to : {value, before})
                {
                    rig->SetParameter(id, to);
                    if (const int allocations = blocks.Play(rig, heardBlocks);
                        allocations > 0 && faults.size() < kShownFaults)
                        faults.push_back(rig->GetParameterID(id).ToUtf8() + (to == value ? " to " : " back to ") +
                                         std::to_string(to) + " in blocks of " + std::to_string(blockLength) + ": " +
                                         std::to_string(allocations) + " allocations");
                }
            }
        }
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, EveryParameterJoinRoom, testing::ValuesIn(kEveryProduct),
                         [](const auto& test) { return std::string(test.param->name); });
} // namespace
