#include "plugin/equalizer/YRepetitionShareSearch.h"

#include "BandSections.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using YAudioFilters::Filter;
using YAudioFilters::FilterType;

// Every round of a band's bound, as it scales what the round before found: sharp and gentle peaks and shelves, lifts
// and cuts, including first sections that pass the bound alone, where the share is 0 with the sign that the first
// such point gives it; at the even points and at the warped ones.
TEST(RepetitionShareSearch, FindsBitForBitWhatCheckingEveryPointFinds)
{
    for (const auto spacing : {YRepetitionShareSearch::Spacing::Even, YRepetitionShareSearch::Spacing::Warped})
    {
        const auto search = std::make_unique<YRepetitionShareSearch>(spacing);
        constexpr int kBands = 150;
        constexpr int kRounds = 8;
        std::mt19937 random(43);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        int scaled = 0;
        int again = 0;
        int zeros = 0;
        int negativeZeros = 0;
        for (int band = 0; band < kBands; ++band)
        {
            const FilterType type = std::array{FilterType::Peak, FilterType::LowShelf, FilterType::HighShelf}[band % 3];
            const bool sharpest = band % 4 == 0; // whose first shelf may pass the bound alone
            const double gainDb = (unit(random) < 0.5 ? -24.0 : 24.0) * (sharpest ? 1.0 : 0.3 + 0.7 * unit(random));
            const double frequency = 20.0 * std::pow(1000.0, unit(random));
            const double q = sharpest ? kMaxBandQ : BandWidthToQ(0.4 * unit(random) * unit(random));
            const double depth = (unit(random) < 0.2 ? -1.0 : 1.0) * (0.7 + 0.3 * unit(random));
            const double semitones = 1.0 + 11.0 * unit(random) * unit(random);
            const double rate = std::array{44100.0, 48000.0, 96000.0, 192000.0}[band / 3 % 4];
            std::vector<Filter<double>> sections = DesignBand(type, gainDb, frequency, q, depth, semitones, rate);

            search->Prepare(sections, rate);
            int likely = -1;
            for (int round = 0; round < kRounds; ++round)
            {
                const double expected = search->CheckEveryPoint(sections);
                const double share = search->Find(sections, likely);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(share), std::bit_cast<std::uint64_t>(expected))
                    << static_cast<int>(spacing) << " band " << band << ", round " << round << ": " << share << " for "
                    << expected;
                if (share >= 1.0)
                    break;
                scaled += round == 0;
                again += round == 1;
                zeros += share == 0.0;
                negativeZeros += share == 0.0 && std::signbit(share);
                likely = search->GetDecisivePoint();
                for (auto& section : std::span(sections).subspan(1))
                    section.Design(type, section.GetGain() * share, section.GetFrequency(), rate, q);
            }
        }
        EXPECT_GT(scaled, kBands / 3);
        EXPECT_GT(again, 0);
        EXPECT_GT(negativeZeros, 0);
        EXPECT_GT(zeros, negativeZeros);
    }
}
