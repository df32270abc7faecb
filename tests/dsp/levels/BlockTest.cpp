#include "dsp/levels/BlockOperations.h"
#include "dsp/levels/YAudioBlockProcessor.h"
#include "dsp/levels/YMovingAverage.h"
#include "dsp/levels/YSaturationCurve.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace sound;

TEST(BlockOperations, ConvertToMidSideAndBackInPlace)
{
    Signal first{1, 3};
    Signal second{0, -1};
    ConvertToMidSide(first, second, first, second);
    EXPECT_EQ(Concatenate({first, second}), (Signal{0.5f, 1, 0.5f, 2}));
    ConvertFromMidSide(first, second, first, second);
    EXPECT_EQ(Concatenate({first, second}), (Signal{1, 3, 0, -1}));
}

TEST(BlockOperations, RampTheirGain)
{
    const Signal twos = Constant(4, 2.0f);
    Signal result(4);
    ScaleWithRamp(result, twos, 1.0f, 0.0f);
    EXPECT_EQ(result, twos);
    ScaleWithRamp(result, result, 0.0f, 0.25f);
    EXPECT_EQ(result, Ramp(4, 0.0f, 0.5f));
    AddRamped(result, twos, 1.0f, 0.25f);
    AddRamped(result, twos, -1.0f, 0.0f);
    EXPECT_EQ(result, Ramp(4));
}

TEST(BlockOperations, ResampleAndNormalize)
{
    Signal result(5);
    ResampleLinear(result, Signal{2, 6, 2});
    EXPECT_EQ(result, (Signal{2, 4, 6, 4, 2}));
    NormalizeToUnitRange(result, result);
    EXPECT_EQ(result, (Signal{0, 0.5f, 1, 0.5f, 0}));
    ResampleLinear(result, Noise(5));
    EXPECT_EQ(result, Noise(5));
    ResampleLinear(result, Signal{3});
    NormalizeToUnitRange(result, result);
    EXPECT_EQ(result, Constant(5, 3.0f));
}

TEST(YMovingAverage, IsTheMeanOfTheLastValuesHoweverTheyArrive)
{
    YMovingAverage average;
    average.SetLength(100.9);
    Signal history = Silence(100);
    ProcessInBlocks(Noise(6000), [&](std::span<float> block) {
        if (block.size() == 7)
            std::ranges::for_each(block, [&](float value) { average.Push(value); });
        else
            average.Push(block);
        history.insert(history.end(), block.begin(), block.end());
        // A whole window that arrives at once is summed in single precision.
        EXPECT_NEAR(average.GetMean(), Mean(std::span(history).last(100)), 1e-7);
    });
}

TEST(YMovingAverage, RecoversFromAValueThatSwampsItsSum)
{
    YMovingAverage average;
    average.SetLength(10.0);
    for (const float huge : {1e30f, INFINITY})
    {
        average.Push(huge);
        for (int i = 0; i < 20; ++i)
            average.Push(0.25f);
        EXPECT_EQ(average.GetMean(), 0.25);
    }
}

TEST(YMovingAverage, TakesSquaresTogetherWithTheBitsOfOneByOne)
{
    // Three windows of lengths whose rings end apart, and blocks as long as a window or longer.
    constexpr double kLengths[] = {1000.0, 370.0, 2500.0};
    std::array<YMovingAverage, 3> alone;
    std::array<YMovingAverage, 3> together;
    for (std::size_t i = 0; i < alone.size(); ++i)
    {
        alone[i].SetLength(kLengths[i]);
        together[i].SetLength(kLengths[i]);
    }
    const std::array averages{&together[0], &together[1], &together[2]};
    constexpr std::size_t kBlocks[] = {1, 999, 36, 370, 300, 13, 2600};
    // Levels from -180 dB to +60 dB, whose squares no double sums exactly, so a run that ended elsewhere would show.
    Signal input = Noise(20000, 0.9f, 5);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = std::ldexp(input[i], static_cast<int>(i * 7919 % 41) - 30);
    for (std::size_t start = 0, block = 0; start < input.size(); ++block)
    {
        const std::span<const float> part =
            std::span(input).subspan(start, std::min(kBlocks[block % std::size(kBlocks)], input.size() - start));
        for (YMovingAverage& average : alone)
            average.PushSquares(part);
        YMovingAverage::PushSquares(averages, part);
        for (std::size_t i = 0; i < alone.size(); ++i)
            ASSERT_EQ(together[i].GetSum(), alone[i].GetSum()) << i << " " << start;
        start += part.size();
    }
}

TEST(YMovingAverage, GoesOnFromACopyAsTheOneItCopied)
{
    // A copy takes only what the other has written, and clears only what it wrote itself: a window that the other
    // has not yet filled over one that this one filled further, or one that came round over a fresh one, or one whose
    // zeros a scale of NaN has touched, goes on with every value that will leave it.
    struct Case
    {
        int copiedPushes;
        int ownPushes;
        double copiedScale;
    };
    constexpr Case kCases[] = {
        {30, 90, 1.0}, {0, 90, 1.0}, {90, 30, 1.0}, {250, 0, 1.0}, {30, 250, 0.5}, {30, 0, NAN},
    };
    const Signal values = Noise(400);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.copiedPushes << " over " << c.ownPushes << ", scaled " << c.copiedScale);
        YMovingAverage copied;
        YMovingAverage copy;
        copied.SetLength(100.0);
        copy.SetLength(100.0);
        copied.Push(std::span(values).first(static_cast<std::size_t>(c.copiedPushes)));
        copied.Scale(c.copiedScale);
        copy.Push(std::span(values).last(static_cast<std::size_t>(c.ownPushes)));
        copy.CopyFrom(copied);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(copy.GetMeanOfLast(100)),
                  std::bit_cast<std::uint64_t>(copied.GetMeanOfLast(100)));
        for (int i = 0; i < 150; ++i)
        {
            copied.Push(values[static_cast<std::size_t>(i)]);
            copy.Push(values[static_cast<std::size_t>(i)]);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(copy.GetSum()), std::bit_cast<std::uint64_t>(copied.GetSum()));
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(copy.GetMeanOfLast(100)),
                  std::bit_cast<std::uint64_t>(copied.GetMeanOfLast(100)));
    }
}

TEST(YMovingAverage, ClearsEveryValueThatItHolds)
{
    // Part of the window, all of it once it came round, or all that a scale of NaN has touched, and what a window
    // made shorter or longer holds.
    struct Case
    {
        int pushes;
        double scale;
        double length;
    };
    constexpr Case kCases[] = {
        {30, 1.0, 100.0}, {130, 1.0, 100.0}, {30, NAN, 100.0}, {90, 1.0, 40.0}, {90, 1.0, 160.0}};
    const Signal values = Noise(200);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.pushes << " pushed, scaled " << c.scale << ", length " << c.length);
        YMovingAverage average;
        average.SetLength(100.0);
        average.Push(std::span(values).first(static_cast<std::size_t>(c.pushes)));
        average.Scale(c.scale);
        if (c.length == 100.0)
            average.Clear();
        else
            average.SetLength(c.length);
        EXPECT_EQ(average.GetMeanOfLast(average.GetLength()), 0.0);
        for (int i = 0; i < average.GetLength(); ++i)
            average.Push(1.0f);
        EXPECT_EQ(average.GetSum(), average.GetLength());
    }
}

TEST(YMovingAverage, CopiedAgainFromTheSameWindowGoesOnAsAFreshCopy)
{
    // Copied again, a window takes only the places that either pushed to since the last copy, as long as nothing but
    // pushes into part of either changed it: across the ring's end, beyond a whole window, or where a scale, a clear,
    // a whole window pushed at once or a copy of another came between, it goes on as a fresh copy of the other would.
    enum class Between
    {
        Pushes,
        ScaledLastThere,
        ScaledHere,
        ClearedHere,
        WholeWindowThere,
        CopiedAnother,
    };
    struct Case
    {
        int theirPushes;
        int ownPushes;
        Between between;
    };
    constexpr Case kCases[] = {
        {0, 0, Between::Pushes},
        {30, 90, Between::Pushes},
        {90, 30, Between::Pushes},
        {75, 0, Between::Pushes},
        {0, 75, Between::Pushes},
        {250, 10, Between::Pushes},
        {20, 20, Between::ScaledLastThere},
        {20, 20, Between::ScaledHere},
        {20, 20, Between::ClearedHere},
        {20, 20, Between::WholeWindowThere},
        {20, 20, Between::CopiedAnother},
    };
    constexpr std::size_t kLength = 100;
    const Signal theirs = Noise(600, 1.0f, 3);
    const Signal mine = Noise(600, 1.0f, 4);
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.theirPushes << " and " << c.ownPushes << ", between "
                                        << static_cast<int>(c.between));
        YMovingAverage copied;
        YMovingAverage copy;
        YMovingAverage another;
        for (YMovingAverage* average : {&copied, &copy, &another})
            average->SetLength(static_cast<double>(kLength));
        // The copy starts 30 places into the ring, so that the pushes after it come round its end.
        copied.Push(std::span(theirs).first(130));
        another.Push(std::span(mine).first(50));
        copy.CopyFrom(copied);
        copied.Push(std::span(theirs).subspan(130, static_cast<std::size_t>(c.theirPushes)));
        copy.Push(std::span(mine).first(static_cast<std::size_t>(c.ownPushes)));
        if (c.between == Between::ScaledLastThere)
            copied.ScaleLast(60, 0.5);
        if (c.between == Between::ScaledHere)
            copy.ScaleLast(5, 2.0);
        if (c.between == Between::ClearedHere)
            copy.Clear();
        if (c.between == Between::WholeWindowThere)
            copied.Push(std::span(theirs).subspan(400, kLength));
        if (c.between == Between::CopiedAnother)
            copy.CopyFrom(another);
        copy.CopyFrom(copied);
        YMovingAverage fresh;
        fresh.SetLength(static_cast<double>(kLength));
        fresh.CopyFrom(copied);
        for (std::size_t i = 0; i < 150; ++i)
        {
            for (YMovingAverage* average : {&copied, &copy, &fresh})
                average->Push(theirs[500 - i]);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(copy.GetSum()), std::bit_cast<std::uint64_t>(fresh.GetSum())) << i;
            if (i % 30 == 0)
            {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(copy.GetMeanOfLast(static_cast<int>(kLength))),
                          std::bit_cast<std::uint64_t>(fresh.GetMeanOfLast(static_cast<int>(kLength))))
                    << i;
            }
        }
    }
}

namespace
{
/// Checks that every block it completes holds exactly the samples that its place in the input gives.
class BlockChecker : public YAudioBlockProcessor
{
public:
    BlockChecker(const Signal& input, int blockLength, int keptLength) : input_(input)
    {
        PrepareBlocks(1, blockLength, keptLength);
    }

    int blocks = 0;

private:
    void ProcessBlock() override
    {
        const std::span<const float> expected =
            std::span(input_).subspan(static_cast<std::size_t>(blocks) * GetHop(), GetBlockLength());
        EXPECT_TRUE(std::ranges::equal(GetBlock(0), expected)) << blocks;
        ++blocks;
    }

    const Signal& input_;
};
} // namespace

TEST(YAudioBlockProcessor, KeepsTheSamplesOfOverlappingBlocksInOrder)
{
    // Hops that move the blocks in their storage and hops that cannot, and blocks that share nothing.
    const Signal input = Noise(5000, 1.0f, 9);
    for (const auto& [length, kept] : {std::pair{40, 28}, {40, 30}, {40, 0}, {10, 9}, {64, 48}})
    {
        BlockChecker checker(input, length, kept);
        ProcessInBlocks(input, [&](std::span<float> block) {
            checker.AddSamples(std::array<const float*, 1>{block.data()}, static_cast<int>(block.size()));
        });
        EXPECT_EQ(checker.blocks, (5000 - length) / (length - kept) + 1) << length << " " << kept;
    }
}

TEST(YSaturationCurve, RisesSmoothlyToOneInEveryKind)
{
    YSaturationCurve curve;
    for (int kind = 0; kind <= 7; ++kind)
    {
        for (const double threshold : {0.0, 0.5, 1.0})
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", threshold " << threshold);
            curve.Setup(static_cast<YSaturationCurve::Kind>(kind), threshold);
            for (double x = 0.0; x < 0.99; x += 0.01)
                ASSERT_LT(curve.Evaluate(x), curve.Evaluate(x + 0.01));
            EXPECT_NEAR(curve.Evaluate(1.0 - 1e-9), 1.0, 1e-8);
            EXPECT_EQ(curve.Evaluate(-1.2), -1.0);
            if (threshold == 0.5)
            {
                EXPECT_NEAR((curve.Evaluate(0.5 + 1e-6) - curve.Evaluate(0.5)) / 1e-6, curve.Evaluate(0.25) * 4, 1e-4);
            }
        }
    }

    const double atHalf[] = {0.7071067812, 0.7059453721, 0.75, 0.8, 0.9205842034, 0.9285714286, 0.8936011392};
    for (int kind = 0; kind < 7; ++kind)
    {
        curve.Setup(static_cast<YSaturationCurve::Kind>(kind), 0.0);
        EXPECT_NEAR(curve.Evaluate(-0.5), -atHalf[kind], 1e-6) << kind;
    }
}

TEST(YSaturationCurve, AddsEvenHarmonicsWithinWhatFullScaleGives)
{
    YSaturationCurve curve;
    curve.Setup(YSaturationCurve::Kind::TangentApproximation, 0.0);
    // At -0.5 the curve gives -0.928571, which changes the sample by 0.428571.
    EXPECT_NEAR(curve.EvaluateWithEvenHarmonics(-0.5, 1.0), -0.928571 + 0.428571 * 0.428571, 1e-6);
    EXPECT_NEAR(curve.EvaluateWithEvenHarmonics(0.5, 0.5), 0.928571 + 0.5 * 0.428571 * 0.428571, 1e-6);

    // However loud the sample, the result lies where the curve's swing from -1 to 1 takes it.
    double highest = 0.0;
    for (double x = 0.0; x <= 1.0; x += 1e-3)
        highest = std::max(highest, curve.EvaluateWithEvenHarmonics(x, 1.0));
    for (const double loud : {1.0, 1.5, 10.0, 1e30})
    {
        EXPECT_EQ(curve.EvaluateWithEvenHarmonics(loud, 1.0), 1.0) << loud;
        EXPECT_EQ(curve.EvaluateWithEvenHarmonics(-loud, 1.0), -1.0) << loud;
    }
    EXPECT_LT(highest, 1.2);
}
