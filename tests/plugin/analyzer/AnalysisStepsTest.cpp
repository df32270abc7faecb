/*
 * Runs the analysis steps on small spectra whose results can be worked out by hand: processors
 * that gather frames over time, filters that reshape one spectrum in place, and a grid that turns
 * FFT bins into logarithmically spaced points. Frames hold the same value in each bin, so Read
 * looks at just the last one.
 */
#include "plugin/analyzer/analysis/BlockProcessor.h"
#include "plugin/analyzer/analysis/SpectrumFilters.h"
#include "plugin/analyzer/analysis/YFrequencyGrid.h"
#include "support/SoundMeasurement.h"

#include <cmath>

namespace
{
using Values = std::vector<float>;

float Read(const BlockProcessor& processor, int binCount = 4)
{
    Values result(binCount);
    processor.GetResult(result);
    return result.back();
}

float Add(BlockProcessor& processor, float value, int binCount = 4)
{
    processor.AddFrame(Values(binCount, value));
    return Read(processor, binCount);
}

TEST(BlockProcessors, GatherFramesEachInItsWay)
{
    // The results follow the inputs 1, 2, 3, 4, -10 over a length of 3. The bounded average ends
    // at (3 + 4 - 10) / 3 = -1 and the infinite one at 0 / 5 = 0; the bounded maximum falls from 4
    // by just 0.1.
    const struct
    {
        BlockProcessor::Kind kind;
        float empty;
        Values results;
        bool survivesNewLength;
    } cases[] = {
        {BlockProcessor::kAverage, -23.02585f, {1.0f, 1.5f, 2.0f, 3.0f, -1.0f}, false},
        {BlockProcessor::kAverageInfinite, -23.02585f, {1.0f, 1.5f, 2.0f, 2.5f, 0.0f}, true},
        {BlockProcessor::kMaximum, -400.0f, {1.0f, 2.0f, 3.0f, 4.0f, 3.9f}, true},
        {BlockProcessor::kMaximumInfinite, -400.0f, {1.0f, 2.0f, 3.0f, 4.0f, 4.0f}, true},
    };
    for (const auto& [kind, empty, results, survivesNewLength] : cases)
    {
        SCOPED_TRACE(kind);
        const auto processor = BlockProcessor::Create(kind);
        processor->Configure({4, 3, 10.0});
        EXPECT_EQ(Read(*processor), empty);
        Values seen;
        for (const float value : {1.0f, 2.0f, 3.0f, 4.0f, -10.0f})
            seen.push_back(Add(*processor, value));
        EXPECT_TRUE(sound::SignalsMatch(seen, results, 1e-6));

        // Configuring the same format again keeps what was gathered; a shorter length empties only
        // the bounded average.
        processor->Configure({4, 3, 10.0});
        EXPECT_EQ(Read(*processor), seen.back());
        processor->Configure({4, 2, 10.0});
        EXPECT_EQ(Read(*processor), survivesNewLength ? seen.back() : empty);
        processor->Reset();
        EXPECT_EQ(Read(*processor), empty);
        EXPECT_EQ(Add(*processor, -7.0f), -7.0f);
    }
}

TEST(BlockProcessors, ABoundedHistoryStillSpansTheAveragingTime)
{
    // There is room for 32 of the 96 frames.
    constexpr int kBins = BlockProcessorAverage::kMaxHistoryValues / 32;
    BlockProcessorAverage average;
    average.Configure({kBins, 96, 10.0});
    const Values zeros(kBins, 0.0f);
    const Values ones(kBins, 1.0f);
    for (int frame = 0; frame < 96 + 48; ++frame)
        average.AddFrame(frame < 96 ? zeros : ones);
    EXPECT_FLOAT_EQ(Read(average, kBins), 0.5f);
    // Three frames share each of the 32 places. The new frame pushes out a whole place of three
    // zeros, which leaves 49 ones among 96 - 3 + 1 = 94 frames.
    EXPECT_FLOAT_EQ(Add(average, 1.0f, kBins), 49.0f / 94.0f);
}

TEST(SpectrumFilters, IsolationKeepsOnlyClearPeaksAboveTheThreshold)
{
    const Values measured{9, 1, 2, 8, 2, 1, 2, 7, 3, 4, 0.01f, 0.02f, 0.05f, 0.02f, 0.01f, 5, 6};
    Values expected = measured;
    for (float& value : expected)
        value *= 0.001f;
    expected[3] = 8.0f;

    Values values = measured;
    IsolatePeaks(values, 0.0, -40.0);
    EXPECT_EQ(values, measured);
    IsolatePeaks(values, 0.5, -40.0);
    EXPECT_TRUE(sound::SignalsMatch(values, expected, 1e-8));
}

TEST(SpectrumFilters, DeharmonizingLeavesTheFundamentalAtThePeakLevel)
{
    // Harmonic h of bin j is taken at bin 1 + (j - 1) * h.
    Values values(64, 0.0f);
    Values work(64);
    // Bin 6 has its harmonics at 11, 16 and 21. They are stronger than it, so it must rise to
    // their 0.5 while they go to zero.
    values[6] = 0.25f;
    values[11] = values[16] = values[21] = 0.5f;
    const Values measured = values;
    Deharmonize(values, 0.0, work);
    EXPECT_EQ(values, measured);

    Values expected(64, 0.0f);
    expected[6] = 0.5f;
    Deharmonize(values, 1.0, work);
    EXPECT_TRUE(sound::SignalsMatch(values, expected, 1e-7));

    values.assign(64, 1e-6f);
    Deharmonize(values, 1.0, work);
    EXPECT_EQ(values, Values(64, 1e-6f));
}

TEST(FrequencyGrid, InterpolatesLevelsBelowAndLosesNoPeakAbove)
{
    YFrequencyGrid grid;
    grid.SetAnalysis(4096, 40960.0, 20.0, 20000.0, 1024);
    // Bins are 40960 / 4096 = 10 Hz apart, so this curve is exp(-0.001 * f), a straight line in
    // level. Blending amplitudes instead of levels would miss point 300 by about 6e-6, more than
    // the tolerance.
    Values bins(2048);
    for (int bin = 0; bin < 2048; ++bin)
        bins[bin] = std::exp(-0.01f * static_cast<float>(bin));
    bins[1500] = 5.0f;

    Values points(1024);
    grid.Interpolate(bins, points);
    EXPECT_NEAR(grid.GetFrequencies()[0], 20.0 * std::pow(1000.0, 0.5 / 1024), 1e-5);
    EXPECT_NEAR(points[300], std::exp(-0.001 * grid.GetFrequencies()[300]), 1e-6);
    // Near 15 kHz a point spans about ten bins, and the lone peak must still reach exactly one
    // point at full height.
    EXPECT_EQ(std::ranges::count(points, 5.0f), 1);
}
} // namespace
