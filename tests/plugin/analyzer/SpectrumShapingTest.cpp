/*
 * Checks the steps that turn spectrum points into what a display draws. ShapeSpectrum changes the
 * points in place by slope, gain, smoothing and bars, MapSpectrumToDisplay turns levels into
 * heights where 1 is 0 dB, and the sampler and the colour stops then read single places and
 * levels. The tests share no state and compare with values worked out by hand.
 */
#include "plugin/analyzer/display/SpectrumShaping.h"

#include "dsp/filters/fir/YGaussianFilter.h"
#include "support/SoundMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
constexpr int kPoints = 4096;

std::vector<float> Flat(float value = 1.0f)
{
    return std::vector<float>(kPoints, value);
}

TEST(SpectrumShaping, SlopeRisesFromTheLowestPointByOctaves)
{
    struct Case
    {
        double slope;
        double lastPointDecibels;
    };
    // 9.9658 is log2(1000), the octaves in a thousandfold range, and the last point lies at
    // 4095/4096 of it. A slope of 3 dB thus ends near 29.89 dB, while 0.00005 adds about 0.0005
    // dB, well inside the tolerance.
    for (const Case& c :
         {Case{3.0, 3.0 * 9.9658 * 4095.0 / 4096.0}, Case{-6.0, -6.0 * 9.9658 * 4095.0 / 4096.0}, Case{0.00005, 0.0}})
    {
        std::vector<float> points = Flat();
        ShapeSpectrum(points, {.slope = c.slope});
        EXPECT_FLOAT_EQ(points.front(), 1.0f) << c.slope;
        EXPECT_NEAR(sound::ToDecibels(points.back()), c.lastPointDecibels, 0.01) << c.slope;
    }
}

TEST(SpectrumShaping, GainAndBarsGroupTheLargestValue)
{
    std::vector<float> points(kPoints);
    std::iota(points.begin(), points.end(), 1.0f);
    // 20 dB multiplies by ten. 4096 / 30 is 136.53, so the first group ends at index 135, whose
    // value 136 becomes 1360, and the second ends at the value 273, which becomes 2730.
    ShapeSpectrum(points, {.gain = 20.0, .bars = GetViewTypeBars(1)});

    // Thirty bars of about 136 points, each at the top of its group and ten times as loud.
    EXPECT_EQ(GetViewTypeBars(0), 0);
    EXPECT_EQ(GetViewTypeBars(2), 10);
    EXPECT_FLOAT_EQ(points[0], 1360.0f);
    EXPECT_FLOAT_EQ(points[135], 1360.0f);
    EXPECT_FLOAT_EQ(points[136], 2730.0f);
    EXPECT_FLOAT_EQ(points.back(), 40960.0f);
    EXPECT_EQ(std::ranges::count(points, 1360.0f), 136);
}

TEST(SpectrumShaping, SmoothingPadsWithTheEdgesAndKeepsPeaksWhenMaximized)
{
    YGaussianFilter smoothing;
    smoothing.SetWidth(400.0);

    // Energy only at the lowest frequencies must not reach the highest, as a circular kernel would carry it.
    std::vector<float> low(kPoints, 0.0f);
    std::fill_n(low.begin(), 40, 1.0f);
    std::vector<float> circular(kPoints);
    smoothing.Apply(low, circular, YGaussianFilter::Padding::Circular);
    ShapeSpectrum(low, {.smoothing = &smoothing});
    EXPECT_GT(circular.back(), 0.01f);
    EXPECT_LT(low.back(), 1e-6f);
    EXPECT_GT(low.front(), 0.05f);

    // A flat line stays flat to its ends.
    std::vector<float> flat = Flat(0.5f);
    ShapeSpectrum(flat, {.smoothing = &smoothing});
    EXPECT_NEAR(flat.front(), 0.5f, 1e-4f);
    EXPECT_NEAR(flat.back(), 0.5f, 1e-4f);

    // The maximized form keeps a single peak's height, and widens it by the kernel's weights.
    YGaussianFilter narrow;
    narrow.SetWidth(40.0);
    std::vector<float> peak(kPoints, 0.0f);
    peak[2000] = 1.0f;
    ShapeSpectrum(peak, {.smoothing = &narrow, .maximizedSmoothing = true});
    EXPECT_NEAR(peak[2000], 1.0f, 1e-5f);
    // At half the width from the centre the kernel's weight is e^-1, so the peak leaves about
    // 0.368 there.
    EXPECT_NEAR(peak[2020], std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(peak[1980], std::exp(-1.0f), 1e-3f);
}

TEST(SpectrumShaping, DisplayRunsFromTheLowestLevelToZeroDecibels)
{
    const std::vector<float> points{1.0f, 0.5f, 1e-3f, 0.0f, 2.0f};
    std::vector<float> display(points.size());
    // The height is 1 + dB / 60 here, so 0.5 at -6.02 dB lands near 0.9. Heights are not clamped:
    // silence counts as -200 dB and goes to -2.33, and a level of 2 goes above 1.
    MapSpectrumToDisplay(points, display, -60.0);
    EXPECT_NEAR(display[0], 1.0f, 1e-5f);
    EXPECT_NEAR(display[1], 1.0f - 6.0206f / 60.0f, 1e-4f);
    EXPECT_NEAR(display[2], 0.0f, 1e-4f);
    EXPECT_NEAR(display[3], 1.0f - 200.0f / 60.0f, 1e-4f) << "silence falls to the floor, not to -infinity";
    EXPECT_GT(display[4], 1.0f);

    std::vector<float> normalized{0.25f, 0.5f};
    NormalizeSpectrum(normalized, 0.5f);
    EXPECT_EQ(normalized, (std::vector<float>{0.5f, 1.0f}));
    // A reference this close to zero leaves the values as they are, instead of blowing them up.
    NormalizeSpectrum(normalized, 1e-7f);
    EXPECT_EQ(normalized, (std::vector<float>{0.5f, 1.0f}));
}

TEST(SpectrumShaping, SamplerKeepsNarrowPeaksWhenPointsShareAPixel)
{
    std::vector<float> display(101, 0.0f);
    display[50] = 1.0f;
    struct Case
    {
        double pointsPerPixel;
        int halfWidth;
        double place;
        float value;
    };
    // Place 0.495 is position 49.5 of 0 to 100. A half width of -1 blends the two neighbours to
    // 0.5, and 0 takes point 50. With 4, position 46 reaches up to point 50 and finds the peak,
    // while 45 stops at 49.
    for (const Case& c : {Case{1.0, -1, 0.495, 0.5f}, Case{2.0, 0, 0.495, 1.0f}, Case{8.0, 4, 0.46, 1.0f},
                          Case{8.0, 4, 0.45, 0.0f}, Case{1.0, -1, 2.0, 0.0f}})
    {
        const YSpectrumSampler sampler(display, c.pointsPerPixel);
        EXPECT_EQ(sampler.GetHalfWidth(), c.halfWidth);
        EXPECT_NEAR(sampler(c.place), c.value, 1e-5f) << c.pointsPerPixel << " at " << c.place;
    }
}

TEST(SpectrumShaping, LevelsBlendBetweenTheColourStops)
{
    const YColorStops stops{YColor::FromRGB(0, 0, 0, 0), YColor::FromRGB(255, 0, 0), YColor::FromRGB(0, 255, 0),
                            YColor::FromRGB(0, 0, 255), YColor::FromRGB(255, 255, 255)};
    EXPECT_EQ(BlendColorStops(stops, -1.0f), stops[0]);
    // The stops lie 0.2 apart, so 0.2 is stop 1 and 0.3 is half way to stop 2. Blended channels
    // peak at 254, even right at a stop.
    EXPECT_EQ(BlendColorStops(stops, 0.2f), YColor::FromRGB(254, 0, 0, 254));
    EXPECT_EQ(BlendColorStops(stops, 0.3f), YColor::FromRGB(127, 126, 0, 254));
    EXPECT_EQ(BlendColorStops(stops, 0.7f), YColor::FromRGB(126, 126, 254, 254));
    for (const float top : {0.8f, 0.9f, 2.0f})
        EXPECT_EQ(BlendColorStops(stops, top), YColor::FromRGB(254, 254, 254, 254)) << "the last fifth is stop 4";
}
} // namespace
