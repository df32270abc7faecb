/*
 * Sets the bounds that ResponseTurns derives from a section against the power sampled densely over
 * the same stretch of frequencies. Each section is designed first, since ResponseTurns is built
 * from it; Between then takes the places of the two ends together with the powers there. Smaller
 * tests cover sections whose rounding share is infinite, and the path from a frequency through its
 * place back to a ResponsePoint.
 */
#include "dsp/filters/iir/ResponseTurns.h"
#include "dsp/filters/iir/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace YAudioFilters;

TEST(ResponseTurns, BoundsThePowerBetweenAnyTwoFrequenciesAndReachesItsEnds)
{
    constexpr int kSamples = 4000;
    // The generator runs on through all sections, so adding or reordering cases changes the
    // stretches that later ones draw.
    std::mt19937 random(7);
    for (const double rate : {44100.0, 192000.0})
    {
        for (const FilterType type :
             {FilterType::Peak, FilterType::LowShelf, FilterType::HighShelf, FilterType::AllPass})
        {
            for (const auto& [gainDb, frequency, q] :
                 {std::tuple(24.0, 20.0, 20.0), std::tuple(-24.0, 20.0, 20.0), std::tuple(12.0, 1000.0, 5.0),
                  std::tuple(-6.0, 1000.0, 0.3), std::tuple(24.0, 18000.0, 20.0), std::tuple(3.0, 150.0, 0.7)})
            {
                Filter<double> section;
                section.Design(type, gainDb, frequency, rate, q);
                const ResponseTurns turns(section);
                const double rounding = turns.GetRoundingShare();
                // The checks below widen the bounds by this share, so an infinite one would let
                // any power pass.
                ASSERT_LT(rounding, 1e-4) << static_cast<int>(type) << " at " << frequency;

                // Stretches of all widths: one holding the section's own frequency, and some drawn at random.
                std::uniform_real_distribution<double> octave(std::log2(10.0), std::log2(rate / 2.0));
                // The first stretch must stay first, as the tighter check below goes by its index.
                // Its top is held at half the rate: 18000 * 1.5 = 27000 becomes 22050 at 44100 Hz.
                std::vector<std::pair<double, double>> stretches{{frequency / 1.5, std::min(frequency * 1.5, rate / 2)},
                                                                 {10.0, rate / 2}};
                // std::minmax returns references to the two temporaries, and push_back turns them
                // into doubles before the statement ends. Kept in an auto variable they would
                // dangle.
                for (int i = 0; i < 8; ++i)
                    stretches.push_back(std::minmax(std::exp2(octave(random)), std::exp2(octave(random))));
                for (std::size_t stretch = 0; stretch < stretches.size(); ++stretch)
                {
                    const auto [low, high] = stretches[stretch];
                    const auto powerAt = [&](double f) { return GetPowerResponse(section, ResponsePoint(f, rate)); };
                    const ResponseTurns::Range range =
                        turns.Between(GetPlace(low, rate), GetPlace(high, rate), powerAt(low), powerAt(high));
                    double least = powerAt(low);
                    double greatest = least;
                    for (int i = 0; i <= kSamples; ++i)
                    {
                        // Geometric steps run from low at i = 0 to high at i = kSamples, so low
                        // and high octaves are sampled equally densely.
                        const double power = powerAt(low * std::pow(high / low, i / double{kSamples}));
                        least = std::min(least, power);
                        greatest = std::max(greatest, power);
                    }
                    SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " " << gainDb << " dB at " << frequency
                                                    << " Hz, from " << low << " to " << high << " Hz at " << rate);
                    // Samples can miss an extreme but never exceed it, so on every stretch they
                    // may only lie within the bounds.
                    EXPECT_GE(least, range.least * (1.0 - 2.0 * rounding));
                    EXPECT_LE(greatest, range.greatest * (1.0 + 2.0 * rounding));
                    if (stretch == 0) // samples close enough for the narrowest bump
                    {
                        // This stretch spans a ratio of at most 2.25, which puts samples about
                        // 0.02 percent apart, against a bandwidth of about 5 percent at a Q of 20.
                        // They come near enough to the extremes to show that the bounds are tight
                        // too.
                        EXPECT_NEAR(least / range.least, 1.0, 1e-3);
                        EXPECT_NEAR(greatest / range.greatest, 1.0, 1e-3);
                    }
                }
            }
        }
    }
}

TEST(ResponseTurns, CannotTellTheGainNextToAZeroOnTheUnitCircle)
{
    for (const FilterType type : {FilterType::Notch, FilterType::LowPass, FilterType::HighPass, FilterType::BandPass})
    {
        Filter<double> section;
        section.Design(type, 0.0, 1000.0, 48000.0, 2.0);
        // Where the power falls to zero, no finite share of it covers a rounding error.
        EXPECT_TRUE(std::isinf(ResponseTurns(section).GetRoundingShare())) << static_cast<int>(type);
    }
}

TEST(ResponsePoint, AtAPlaceIsThePointOfItsFrequency)
{
    for (const double frequency : {0.0, 1.0, 20.0, 1000.0, 12000.0, 23999.0, 24000.0})
    {
        const ResponsePoint expected(frequency, 48000.0);
        const ResponsePoint point = ResponsePoint::AtPlace(GetPlace(frequency, 48000.0));
        EXPECT_NEAR(point.cosine, expected.cosine, 1e-12) << frequency;
        // The sines get a wider tolerance because a cosine hardly moves with the angle near 0 and
        // 24000 Hz: an error of 1e-16 in it there corresponds to about 1e-8 in the sine.
        EXPECT_NEAR(point.sine, expected.sine, 1e-7) << frequency;
        EXPECT_NEAR(point.doubleCosine, expected.doubleCosine, 1e-12) << frequency;
        EXPECT_NEAR(point.doubleSine, expected.doubleSine, 1e-7) << frequency;
    }
}
