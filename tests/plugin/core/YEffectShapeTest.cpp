#include "plugin/core/effect/YEffectShape.h"

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 32;
constexpr double kIncrement = 440.0 / kRate;

/// Plays its shape at 440 Hz, joining every change that automation asks for, beside a switch too.
class ShapedTone : public YAudioEffectPlugin
{
public:
    void Process(const YBlockTime&, const float* const*, float* const* outputs, int frames) override
    {
        joinStarts.push_back(shape.TakeUp(YEffectShape::Joins::Automation, besideSwitch));
        shape.GetHeard().Read(std::span(outputs[0], frames), phase_, kIncrement);
        shape.Advance(frames);
    }

    YEffectShape shape{*this};
    std::vector<bool> joinStarts; ///< whether each block started a join
    YEffectShape::BesideSwitch besideSwitch = YEffectShape::BesideSwitch::Joined;

private:
    void Prepare(int, double sampleRate) override { shape.Prepare(YShapeJoin::GetStandardLength(sampleRate)); }

    double phase_ = 0.0;
};

/// A tone whose shape, skewed by `skew`, costs more than a short block's share of time to make.
std::unique_ptr<ShapedTone> MakeCostlyTone(double skew = 0.8)
{
    auto tone = std::make_unique<ShapedTone>();
    YSignalGenerator& generator = tone->shape.GetGenerator();
    generator.smoothness = 0.5;
    generator.operations.fullSkew = skew;
    generator.RecalculateTable();
    tone->PrepareForProcessing(1, kRate);
    return tone;
}

std::vector<float> Play(ShapedTone& tone, int blocks)
{
    std::vector<float> played(static_cast<std::size_t>(blocks * kBlock));
    for (int block = 0; block < blocks; ++block)
    {
        const std::array outputs{played.data() + block * kBlock};
        tone.TakeHostBlockPiece(kBlock, kBlock);
        tone.Process(YBlockTime(), nullptr, outputs.data(), kBlock);
    }
    return played;
}

void MoveShape(ShapedTone& tone, double skew = -0.3)
{
    tone.shape.GetGenerator().operations.fullSkew = skew;
    tone.shape.GetGenerator().changedFlag = true;
}

/// A costly tone that played `blocks` and then had its shape moved beside a switch, whose joins it takes at once.
std::unique_ptr<ShapedTone> MoveBesideSwitchAfter(int blocks)
{
    auto tone = MakeCostlyTone();
    Play(*tone, blocks);
    MoveShape(*tone);
    tone->TakeJoinsAtOnce();
    return tone;
}

/// The block of the first join that the tone started after `from` blocks, or -1.
int FindJoinStart(const ShapedTone& tone, int from)
{
    const auto start = std::find(tone.joinStarts.begin() + from, tone.joinStarts.end(), true);
    return start == tone.joinStarts.end() ? -1 : static_cast<int>(start - tone.joinStarts.begin());
}
} // namespace

// Beside a switch, where the twin's work shares the block, a new shape that is to be joined and costs more than the
// block's share of time is made in pieces over the blocks after it, while the wave heard plays on; its join then
// starts as that of the same change asked for once the table is made, sample for sample.
TEST(EffectShape, JoinsAShapeMadeInPiecesBesideASwitchOnceItIsMade)
{
    constexpr int kSettling = 100;
    constexpr int kAfter = 200;
    const auto pieces = MoveBesideSwitchAfter(kSettling);
    const std::vector<float> played = Play(*pieces, kAfter);
    const int made = FindJoinStart(*pieces, kSettling) - kSettling;
    const double longest = pieces->shape.GetLongestMakingSeconds() * kRate / kBlock;
    ASSERT_GT(made, 1);
    ASSERT_LE(made, longest);

    const auto whole = MakeCostlyTone();
    Play(*whole, kSettling + made);
    MoveShape(*whole);
    const std::vector<float> later = Play(*whole, kAfter - made);
    EXPECT_TRUE(whole->joinStarts.at(kSettling + made));
    const std::vector<float> held = Play(*MakeCostlyTone(), kSettling + made);
    for (int i = 0; i < made * kBlock; ++i)
        ASSERT_EQ(played[i], held[kSettling * kBlock + i]) << i;
    for (int i = made * kBlock; i < std::ssize(played); ++i)
        ASSERT_EQ(played[i], later[i - made * kBlock]) << i;
}

// Away from a switch the block has its time to itself, and the join starts at once, as ever.
TEST(EffectShape, JoinsAShapeAtOnceAwayFromASwitch)
{
    const auto tone = MakeCostlyTone();
    Play(*tone, 10);
    MoveShape(*tone);
    Play(*tone, 1);
    EXPECT_TRUE(tone->joinStarts.back());
}

// A host that moves the shape in every block after the switch starts the table again each time: it is made whole, and
// joined, once the blocks whose shares would have made it have passed, rather than the join waiting for ever.
TEST(EffectShape, JoinsAShapeMadeInPiecesThatKeepsMovingWithinTheLongestMaking)
{
    constexpr int kSettling = 100;
    constexpr int kAfter = 200;
    const auto tone = MoveBesideSwitchAfter(kSettling);
    for (int block = 0; block < kAfter; ++block)
    {
        Play(*tone, 1);
        MoveShape(*tone, -0.3 + 0.5 * (block + 1.0) / kAfter);
    }
    const int start = FindJoinStart(*tone, kSettling);
    ASSERT_GT(start, kSettling + 1);
    EXPECT_LE(start - kSettling, tone->shape.GetLongestMakingSeconds() * kRate / kBlock);
}

// A switch that takes the settings at once while a table to be joined is made in pieces takes that table with them,
// whole, as it takes any shape at once: the shape does not lag the other settings into a join of its own.
TEST(EffectShape, TakesAShapeMadeInPiecesToBeJoinedAtOnceWithALaterSwitchThatTakesTheRestAtOnce)
{
    const auto pieces = MoveBesideSwitchAfter(10);
    Play(*pieces, 1);
    ASSERT_EQ(FindJoinStart(*pieces, 10), -1);
    pieces->besideSwitch = YEffectShape::BesideSwitch::TakenAtOnce;
    pieces->TakeJoinsAtOnce();
    const std::vector<float> taken = Play(*pieces, 1);
    const std::vector<float> after = Play(*pieces, 100);
    EXPECT_EQ(FindJoinStart(*pieces, 10), -1);

    // The same tone with the new shape from the start, at the same phase.
    const auto reference = MakeCostlyTone(-0.3);
    Play(*reference, 11);
    EXPECT_EQ(Play(*reference, 1), taken);
    EXPECT_EQ(Play(*reference, 100), after);
}
