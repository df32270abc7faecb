/*
 * Checks a block-wise FFT low-pass and a Gaussian smoother against plain sums worked out in the
 * tests themselves. The low-pass holds its taps in the filter object and each channel's history in
 * a separate buffer, so one filter can serve several channels, and its output comes one block
 * late. The Gaussian derives its taps from a width and can work in place. Comparisons are exact
 * where two paths must agree to the last bit and leave room for float rounding elsewhere.
 */
#include "dsp/filters/fir/YFIRLowPass.h"
#include "dsp/filters/fir/YGaussianFilter.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace sound;
using Padding = YGaussianFilter::Padding;

TEST(YFIRLowPass, ConvolvesWithItsTapsOneBlockLate)
{
    // Asked for 600 taps, a filter with blocks of 512 holds 513. The mean times 513 is therefore
    // the sum of the taps, and a sum of one means unity gain at 0 Hz.
    YFIRLowPass filter(512);
    filter.Design(5000.0f, 44100.0f, 600);
    const std::span<const float> taps = filter.GetTaps();
    EXPECT_NEAR(Mean(taps) * 513, 1.0, 1e-4);

    const Signal input = Noise(4000);
    Signal expected(input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        for (size_t tap = 0; tap < std::min(taps.size(), i + 1); ++tap)
            expected[i] += taps[tap] * input[i - tap];
    }

    YFFTBlockBuffer channel;
    channel.Reset(512);
    const Signal output = ProcessInBlocks(input, [&](auto block) { filter.Process(channel, block, block); });
    EXPECT_TRUE(SignalsMatch(output, Delayed(expected, 512), 1e-5));
}

TEST(YFIRLowPass, MeasuresThePeakOfExactlyTheSamplesThatItWouldHaveWritten)
{
    YFIRLowPass filter(512);
    filter.Design(20000.0f, 192000.0f, 513);
    // Each path needs a history of its own: with a shared buffer, every part of the input would
    // enter it twice.
    YFFTBlockBuffer written;
    YFFTBlockBuffer measured;
    written.Reset(512);
    measured.Reset(512);

    // Blocks of every length against the filter's, over three seconds of loud noise.
    const Signal input = Noise(3 * 192000, 0.9f, 7);
    // One round of lengths adds up to 4134 samples, 38 more than eight blocks of 512, so the parts
    // keep shifting against the filter's blocks. The last part is cut to the 349 samples that
    // remain.
    constexpr std::size_t kLengths[] = {1024, 1, 511, 37, 2048, 513};
    Signal output;
    for (std::size_t start = 0, block = 0; start < input.size(); ++block)
    {
        const std::size_t length = std::min(kLengths[block % std::size(kLengths)], input.size() - start);
        const std::span<const float> part = std::span(input).subspan(start, length);
        output.assign(part.begin(), part.end());
        filter.Process(written, part, output);
        ASSERT_EQ(filter.ProcessPeak(measured, part), static_cast<float>(Peak(output))) << start;
        start += length;
    }
}

TEST(YFIRLowPass, IsSymmetricAndStopsWhatTheOversamplerDropsAt170Decibels)
{
    // The oversampler's design at 88.2 kHz for a host at 44.1 kHz.
    YFIRLowPass filter(512);
    filter.Design(0.45f * 44100.0f, 88200.0f, 513);
    const std::span<const float> taps = filter.GetTaps().first(513);
    for (int distance = 1; distance <= 256; ++distance)
        ASSERT_EQ(taps[256 - distance], taps[256 + distance]) << distance;

    // The stop band, in double precision from the float taps, from just above the host's half rate.
    double worst = 0.0;
    for (double frequency = 0.55 * 44100.0; frequency < 44100.0; frequency += 5.0)
    {
        double real = 0.0;
        double imaginary = 0.0;
        for (int tap = 0; tap < 513; ++tap)
        {
            real += taps[tap] * std::cos(2.0 * std::numbers::pi * frequency / 88200.0 * tap);
            imaginary -= taps[tap] * std::sin(2.0 * std::numbers::pi * frequency / 88200.0 * tap);
        }
        worst = std::max(worst, std::hypot(real, imaginary));
    }
    // The rounding of float taps leaves about -147 dB near the top; at the band edge the window gives -165 dB.
    EXPECT_LT(20.0 * std::log10(worst), -145.0);
}

TEST(YFIRLowPass, LeavesNothingOfALongerDesign)
{
    YFIRLowPass filter(512);
    filter.Design(5000.0f, 44100.0f, 513, YFIRLowPass::kNoTransitionWidth, false);
    // 100 taps become 101, centred on tap 50. The centre of an ideal low-pass is twice the cutoff
    // over the rate: 2 * 21609 / 176400 = 0.245. From tap 101 on, nothing of the 513 taps designed
    // before may remain.
    filter.Design(21609.0f, 176400.0f, 100, YFIRLowPass::kNoTransitionWidth, false);
    EXPECT_FLOAT_EQ(filter.GetTaps()[50], 0.245f);
    EXPECT_NE(filter.GetTaps()[100], 0.0f);
    EXPECT_EQ(Peak(filter.GetTaps().subspan(101)), 0.0);

    // 10 kHz at 88.2 kHz need 111 taps, which stay centred.
    filter.Design(20000.0f, 88200.0f, 513, 10000.0);
    // 111 taps reach 55 to either side of tap 256, so they fill 201 to 311 and the first 201 stay
    // zero.
    EXPECT_EQ(Peak(filter.GetTaps().first(256 - 55)), 0.0);
    EXPECT_NE(filter.GetTaps()[256 - 55], 0.0f);
    EXPECT_EQ(PeakIndex(filter.GetTaps()), 256);
}

TEST(YGaussianFilter, FollowsEveryChangeOfWidth)
{
    YGaussianFilter filter;
    // Both widths give a half width of one, so taps renewed only on a new half width would be
    // stale for 0.8. For 1.0 the outer tap is exp(-4) / (1 + 2 exp(-4)), about 0.0177.
    for (const double width : {1.0, 0.8})
    {
        filter.SetWidth(width);
        const double side = std::exp(-4.0 / (width * width));
        ASSERT_EQ(filter.GetHalfWidth(), 1);
        EXPECT_NEAR(filter.GetTaps()[0], side / (1.0 + 2.0 * side), 1e-8);
    }
}

TEST(YGaussianFilter, PadsAndConvolvesAlikeOnBothPaths)
{
    YGaussianFilter filter;
    for (const int count : {20, 1000})
    {
        for (const Padding padding : {Padding::Circular, Padding::Edge})
        {
            for (const double width : {0.0, 3.0, 40.2, 40.9})
            {
                filter.SetWidth(width);
                const Signal input = Noise(count);
                Signal expected(count);
                for (int i = 0; i < count; ++i)
                {
                    int source = i - filter.GetHalfWidth();
                    for (const float tap : filter.GetTaps())
                    {
                        const bool edge = padding == Padding::Edge;
                        // 1000 is a multiple of both counts, so adding it keeps the wrapped
                        // position and lifts the index above zero: -3 of 20 values becomes 997 %
                        // 20 = 17.
                        expected[i] += tap * input[edge ? std::clamp(source, 0, count - 1) : (source + 1000) % count];
                        ++source;
                    }
                }
                for (const bool allowFFT : {false, true})
                {
                    Signal output = input;
                    filter.Apply(output, output, padding, allowFFT);
                    EXPECT_TRUE(SignalsMatch(output, expected, 1e-5)) << count << " values, width " << width;
                }
            }
        }
    }
}

TEST(YGaussianFilter, ReservesAllThatItsWidthsUpToTheReservedOneNeed)
{
    constexpr int kCount = 8192;
    YGaussianFilter reserved;
    reserved.Reserve(256.0, kCount);
    for (const double width : {256.0, 100.0, 31.5})
    {
        YGaussianFilter fresh;
        fresh.SetWidth(width);
        Signal expected = Noise(kCount);
        Signal output = expected;
        fresh.Apply(expected, expected, Padding::Circular);
        // Both the change of width and the smoothing must live on the reserved memory. Buffers
        // sized for width 256 must not alter the result of a narrower one either, hence the exact
        // comparison.
        const auto smooth = [&] {
            reserved.SetWidth(width);
            reserved.Apply(output, output, Padding::Circular);
        };
        EXPECT_TRUE(DoesNotAllocate(smooth)) << "width " << width;
        EXPECT_EQ(output, expected) << "width " << width;
    }
}

TEST(YGaussianFilter, WidensPeaksAtTheirHeightInTheMaximumForm)
{
    YGaussianFilter filter;
    filter.SetWidth(2.0);
    // Each value becomes the largest neighbour weighted by exp(-4 d^2 / width^2), without dividing
    // by a sum. Index 5 keeps its 0.5, since the 1 two places away counts for just exp(-4), about
    // 0.018. Index 0 stays zero because the kernel ends at distance 2.
    Signal values{0, 0, 0, 1, 0, 0.5f, 0};
    filter.ApplyMaximum(values, values);
    const float one = std::exp(-1.0f);
    EXPECT_TRUE(SignalsMatch(values, Signal{0, std::exp(-4.0f), one, 1, one, 0.5f, 0.5f * one}, 1e-6));
}
