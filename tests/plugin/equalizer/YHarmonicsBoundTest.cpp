#include "plugin/equalizer/YHarmonicsBound.h"

#include "BandSections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using YAudioFilters::Filter;
using YAudioFilters::FilterType;

namespace
{
constexpr double kBoundDb = YHarmonicsBound::kMostDb;

/// The bound as the plain search gives it: every point checked in every round, at the even points until they hold and
/// at the warped ones from then on, and each section designed anew. Returns whether it scaled the repetitions.
bool BoundPlainly(std::span<Filter<double>> sections, double rate, YRepetitionShareSearch& even,
                  YRepetitionShareSearch& warped)
{
    double gainSum = 0.0;
    bool overshoots = false;
    for (const auto& section : sections)
    {
        gainSum += std::abs(section.GetGain());
        overshoots =
            overshoots || (section.GetType() != FilterType::Peak && section.GetQ() > YAudioFilters::kButterworthQ);
    }
    if (sections.size() < 2 || (gainSum <= kBoundDb && !overshoots))
        return false;

    YRepetitionShareSearch* search = &even;
    search->Prepare(sections, rate);
    for (int round = 0; round <= YHarmonicsBound::kRounds; ++round)
    {
        double share = round < YHarmonicsBound::kRounds ? search->CheckEveryPoint(sections) : 0.0;
        if (share >= 1.0 && search == &even)
        {
            search = &warped;
            search->Prepare(sections, rate);
            share = search->CheckEveryPoint(sections);
        }
        if (share >= 1.0)
            return round > 0;
        for (auto& section : sections.subspan(1))
            section.Design(section.GetType(), section.GetGain() * share, section.GetFrequency(), rate, section.GetQ());
    }
    return true;
}

bool SameDesigns(std::span<const Filter<double>> bounded, std::span<const Filter<double>> plain)
{
    return std::ranges::equal(bounded, plain, [](const auto& one, const auto& other) {
        return one.GetCoefficients() == other.GetCoefficients() && one.GetGain() == other.GetGain();
    });
}
} // namespace

// What the bound adds to the plain search, the peaks it clears before any search, what it remembers for a band and the
// sections it designs again for another gain, changes nothing: every design is the plain one, bit for bit, as a band
// is asked for the first time, again, and moved a little.
TEST(HarmonicsBound, DesignsBitForBitWhatThePlainSearchDesigns)
{
    constexpr int kBands = 120;
    const auto bound = std::make_unique<YHarmonicsBound>();
    const auto even = std::make_unique<YRepetitionShareSearch>();
    const auto warped = std::make_unique<YRepetitionShareSearch>(YRepetitionShareSearch::Spacing::Warped);
    std::mt19937 random(47);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int scaled = 0;
    int peaksScaled = 0;
    int peaksLeft = 0;
    for (int band = 0; band < kBands; ++band)
    {
        const FilterType type = std::array{FilterType::Peak, FilterType::Peak, FilterType::LowShelf,
                                           FilterType::HighShelf}[static_cast<std::size_t>(band % 4)];
        const double gainDb = (unit(random) < 0.5 ? -24.0 : 24.0) * (0.3 + 0.7 * unit(random));
        const double frequency = 20.0 * std::pow(1000.0, unit(random));
        const double q = unit(random) < 0.4 ? kMaxBandQ : BandWidthToQ(unit(random));
        const double depth = (unit(random) < 0.2 ? -1.0 : 1.0) * (0.7 + 0.3 * unit(random));
        const double semitones = 1.0 + 11.0 * unit(random) * unit(random);
        const double rate = std::array{44100.0, 48000.0, 96000.0}[static_cast<std::size_t>(band / 4 % 3)];
        const int slot = band % YEqualizerBase::kBandCount;

        for (const double movedDb : {0.0, 0.0, 1e-9, 0.0})
        {
            std::vector<Filter<double>> bounded =
                DesignBand(type, gainDb + movedDb, frequency, q, depth, semitones, rate);
            std::vector<Filter<double>> plain = bounded;
            bound->Apply(slot, bounded, rate);
            const bool plainScaled = BoundPlainly(plain, rate, *even, *warped);
            ASSERT_TRUE(SameDesigns(bounded, plain)) << "band " << band << ", moved by " << movedDb << " dB";
            if (movedDb == 0.0)
                continue;
            scaled += plainScaled;
            peaksScaled += plainScaled && type == FilterType::Peak;
            peaksLeft += !plainScaled && type == FilterType::Peak;
        }
    }
    EXPECT_GT(scaled, kBands / 4);
    EXPECT_GT(peaksScaled, kBands / 20);
    EXPECT_GT(peaksLeft, kBands / 10);
}
