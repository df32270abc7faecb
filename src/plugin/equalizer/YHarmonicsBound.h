#pragma once

#include "dsp/filters/iir/Filter.h"
#include "plugin/equalizer/BandPoint.h"

#include <array>
#include <span>

/// Keeps a peak or shelf band's repetitions from adding up beyond twice a band's range, or beyond what its first
/// section gives alone: 17 shelves of +24 dB would make +408 dB, which no float holds.
///
/// Finding by how much to scale the repetitions is the costly part of designing a band, and hosts may move a
/// parameter before every block. So each band keeps a bound of its own, which remembers what it found for the band as
/// it was asked for; a band asked for as the last time only takes those gains again. Peaks that cannot reach the
/// bound are told apart before any search.
class YHarmonicsBound
{
public:
    static constexpr int kMaxSections = 1 + BandHarmonics::kMaxCount;

    /// Scales the gains of all but the first of the band's sections, as designed at that rate, where they need it.
    void Apply(std::span<YAudioFilters::Filter<double>> band, double sampleRate);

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

    bool IsAskedAgain(std::span<const YAudioFilters::Filter<double>> band, double sampleRate) const noexcept;

    std::array<SectionDesign, kMaxSections> asked_;
    std::array<double, kMaxSections> boundedGainsDb_{};
    std::size_t count_ = 0;
    double sampleRate_ = 0.0; ///< 0 while nothing is remembered, or what is is not whole
};
