/*
 * Compares the drawn equalizer curve with what the processor does to sound. An impulse is sent
 * through the filters, and the gain of the result at a frequency is set against the curve at that
 * frequency's base-10 logarithm. The curve works on a copy, so each change needs UpdateFilters and
 * then TakeSnapshot, in that order, before it shows.
 */
#include "plugin/equalizer/graphs/EqShapeGraph.h"
#include "core/threads/YLock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace
{
using YAudioFilters::FilterType;

constexpr double kRate = 48000.0;

/// The gain in dB at a frequency of a response measured as the transform of its impulse response.
double MeasureDb(std::span<const float> impulseResponse, double frequency)
{
    // The phase advance per sample. The sum is the transform at this one frequency, which need not
    // fit a whole number of periods. An untouched impulse gives a sum of 1, so 0 dB.
    const double step = 2.0 * std::numbers::pi * frequency / kRate;
    std::complex<double> sum;
    for (std::size_t n = 0; n < impulseResponse.size(); ++n)
        sum += static_cast<double>(impulseResponse[n]) * std::polar(1.0, -step * static_cast<double>(n));
    return 20.0 * std::log10(std::abs(sum));
}

// Each call starts from a fresh channel state, so no earlier tail leaks into the measurement. The
// length must be at least 1, and the samples are processed in place.
std::vector<float> ImpulseResponse(YEqualizerProcessor& equalizer, std::size_t length)
{
    YEqualizerProcessor::ChannelState state;
    equalizer.PrepareChannel(state);
    std::vector<float> samples(length, 0.0f);
    samples[0] = 1.0f;
    equalizer.ProcessChannel(state, samples, samples);
    return samples;
}

/// 50 frequencies spread over the audible range.
std::vector<double> TestFrequencies()
{
    std::vector<double> frequencies;
    // Evenly spaced by ratio: index 0 gives 25 Hz and index 49 gives 18000 Hz, both ends included.
    for (int index = 0; index < 50; ++index)
        frequencies.push_back(25.0 * std::pow(18000.0 / 25.0, index / 49.0));
    return frequencies;
}

class EqShapeGraphTest : public testing::Test
{
protected:
    EqShapeGraphTest()
    {
        equalizer.SetLock(&lock);
        equalizer.SetSampleRate(kRate);
    }

    YLock lock;
    YEqualizerProcessor equalizer;
    EqShapeGraph shape{equalizer};
};

TEST_F(EqShapeGraphTest, TheCurveIsTheResponseThatIsHeard)
{
    // Random bands of every type, gains within the band's range; each round is a setting of its own.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 4; ++round)
    {
        for (BandPoint& band : equalizer.bands)
        {
            band.enabled = unit(random) < 0.85;
            band.type = static_cast<FilterType>(random() % YAudioFilters::kBandFilterTypeCount);
            band.x = BandPoint::kMinX + unit(random) * (BandPoint::kMaxX - BandPoint::kMinX);
            band.y = (2.0 * unit(random) - 1.0) * BandPoint::kMaxGain;
            band.width = unit(random);
            band.order = static_cast<int>(random() % 3);
        }
        equalizer.UpdateFilters();
        shape.TakeSnapshot();

        // Long enough for the narrowest band at 20 Hz to have died away.
        const std::vector<float> response = ImpulseResponse(equalizer, 1u << 18);
        for (double frequency : TestFrequencies())
        {
            const double drawn = shape(std::log10(frequency));
            const double heard = MeasureDb(response, frequency);
            // Deep in a notch a tiny difference in amplitude is many decibels, so below -60 dB the
            // measurement only has to be low as well. The 5 dB between the limits leaves room at
            // the border.
            if (drawn > -60.0)
                EXPECT_NEAR(drawn, heard, 0.05) << "round " << round << " at " << frequency << " Hz";
            else
                EXPECT_LT(heard, -55.0) << "round " << round << " at " << frequency << " Hz";
        }
    }
}

TEST_F(EqShapeGraphTest, IsFlatWithoutBandsAndKeepsItsCopyUntilTheNextPainting)
{
    for (BandPoint& band : equalizer.bands)
        band.enabled = false;
    equalizer.UpdateFilters();
    shape.TakeSnapshot();
    EXPECT_FALSE(shape.HasContent());
    EXPECT_EQ(shape(3.0), 0.0);

    equalizer.bands[2] = {.x = 3.0, .y = 12.0};
    equalizer.UpdateFilters();
    // The filters have changed but the snapshot has not, so the curve must still be flat.
    EXPECT_EQ(shape(3.0), 0.0);
    shape.TakeSnapshot();
    // 3.0 is 1000 Hz, the band's centre, where a peak reaches its full gain.
    EXPECT_NEAR(shape(3.0), 12.0, 1e-9);

    // At a dry/wet of 0 no band sounds, so the curve is flat again.
    equalizer.SetDepth(0.0f);
    equalizer.UpdateFilters();
    shape.TakeSnapshot();
    EXPECT_EQ(shape(3.0), 0.0);
}

TEST_F(EqShapeGraphTest, TheCutFiltersAreOnTheCurve)
{
    for (BandPoint& band : equalizer.bands)
        band.enabled = false;
    equalizer.lowCut = {std::log10(200.0), YAudioFilters::HighPassSlope::Db24};
    equalizer.UpdateFilters();
    shape.TakeSnapshot();
    ASSERT_TRUE(shape.HasContent());
    const std::vector<float> response = ImpulseResponse(equalizer, 1u << 16);
    for (double frequency : {50.0, 200.0, 1000.0})
        EXPECT_NEAR(shape(std::log10(frequency)), MeasureDb(response, frequency), 0.01) << frequency;
    // At its corner the cut passes 1/√2 of the amplitude, and 20 * log10(1/√2) is -3.01 dB.
    EXPECT_NEAR(shape(std::log10(200.0)), -3.01, 0.05);
}
} // namespace
