#pragma once

#include "dsp/filters/iir/Filter.h"
#include "plugin/equalizer/YEqualizerBase.h"
#include "plugin/equalizer/YRepetitionShareSearch.h"

#include <array>
#include <span>

/// Keeps a peak or shelf band's repetitions from adding up beyond twice a band's range, or beyond what its first
/// section gives alone: 17 shelves of +24 dB would make +408 dB, which no float holds.
///
/// Finding by how much to scale the repetitions is the costly part of designing a band, and hosts may move a
/// parameter before every block. So the bound remembers what it found for each band as it was asked for, and a band
/// asked for as the last time only takes those gains again. Peaks that cannot reach the bound are told apart before
/// any search, and a search looks closely only where the share may be decided.
class YHarmonicsBound
{
public:
    static constexpr int kMaxSections = 1 + BandHarmonics::kMaxCount;
    /// In dB, up and down: what a band's repetitions may add up to, unless its first section alone gives more.
    static constexpr double kMostDb = 2.0 * BandPoint::kMaxGain;

    /// Sharp sections close together are far from linear: a bump moves and narrows as its gain falls, and may then
    /// meet another's. So the search runs again on what it scaled, up to this many times, and the repetitions go if
    /// it still fails.
    static constexpr int kRounds = 8;

    /// Scales the gains of all but the first of a band's sections, as designed at that rate, where they need it.
    void Apply(int band, std::span<YAudioFilters::Filter<double>> sections, double sampleRate);

private:
    /// What a section was designed from.
    struct SectionDesign
    {
        YAudioFilters::FilterType type = YAudioFilters::FilterType::Peak;
        double gainDb = 0.0;
        double frequency = 0.0;
        double q = 0.0;

        bool operator==(const SectionDesign&) const = default;
    };

    using Decisions = std::array<int, kRounds>;

    static constexpr Decisions NoDecisions()
    {
        Decisions none{};
        none.fill(-1);
        return none;
    }

    /// What one band was asked for last, and the gains that the bound gave it.
    struct Found
    {
        bool IsAskedAgain(std::span<const YAudioFilters::Filter<double>> sections, double rate) const noexcept;

        std::array<SectionDesign, kMaxSections> asked;
        std::array<double, kMaxSections> gainsDb{};
        std::size_t count = 0;
        double sampleRate = 0.0; ///< 0 while nothing is remembered, or what is is not whole

        /// Where each round of the band's last search decided: a band moved a little decides close by.
        Decisions decisions = NoDecisions();
    };

    void Bound(std::span<YAudioFilters::Filter<double>> sections, double sampleRate, Decisions& decisions);

    std::array<Found, YEqualizerBase::kBandCount> found_;
    YRepetitionShareSearch evenSearch_;
    YRepetitionShareSearch warpedSearch_{YRepetitionShareSearch::Spacing::Warped};
};
