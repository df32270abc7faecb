#pragma once

#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/FilterResponse.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <array>
#include <span>

/// Keeps a peak or shelf band's repetitions from adding up beyond twice a band's range, or beyond what its first
/// section gives alone: 17 shelves of +24 dB would make +408 dB, which no float holds.
///
/// Finding by how much to scale the repetitions is the costly part of designing a band, and hosts may move a
/// parameter before every block. So the bound remembers what it found for each band as it was asked for, and a band
/// asked for as the last time only takes those gains again. Peaks that cannot reach the bound are told apart before
/// any search, and a search works out once what its rounds have in common.
class YHarmonicsBound
{
public:
    static constexpr int kMaxSections = 1 + BandHarmonics::kMaxCount;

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

    /// What one band was asked for last, and the gains that the bound gave it.
    struct Found
    {
        bool IsAskedAgain(std::span<const YAudioFilters::Filter<double>> sections, double rate) const noexcept;

        std::array<SectionDesign, kMaxSections> asked;
        std::array<double, kMaxSections> gainsDb{};
        std::size_t count = 0;
        double sampleRate = 0.0; ///< 0 while nothing is remembered, or what is is not whole
    };

    /// A frequency that a search checks, with what the first section, which it leaves alone, gives there.
    struct GridPoint
    {
        YAudioFilters::ResponsePoint point;
        double firstDb = 0.0;
    };

    /// Room for the finest grid up to rates of about 1 MHz; beyond, the points that do not fit are worked out anew in
    /// each round.
    static constexpr int kMaxGridPoints = 2048;

    void Bound(std::span<YAudioFilters::Filter<double>> sections, double sampleRate);
    double FindRepetitionShare(std::span<const YAudioFilters::Filter<double>> sections, double sampleRate) const;
    void LayGrid(std::span<const YAudioFilters::Filter<double>> sections, double sampleRate);
    GridPoint GetGridPoint(int index, std::span<const YAudioFilters::Filter<double>> sections, double sampleRate) const;

    std::array<Found, YEqualizerBase::kBandCount> found_;
    std::array<GridPoint, kMaxGridPoints> grid_;
    int gridSize_ = 0;    ///< points that the search checks, whether they fit or not
    int gridSpacing_ = 0; ///< of those, the ones spread over the spectrum; each section's own frequency follows
};
