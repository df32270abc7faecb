#include "plugin/equalizer/YHarmonicsBound.h"

#include "dsp/filters/DesignFrequency.h"
#include "dsp/filters/iir/FilterResponse.h"

#include <algorithm>
#include <cmath>
#include <optional>

using YAudioFilters::Filter;
using YAudioFilters::FilterType;

namespace
{
/// A band of peaks, and what its sections can give between two frequencies that no peak's own lies between. A peak
/// lifts or lowers the most at its own frequency, by its gain, and the less the farther away from it; so there each
/// section gives at most what it gives at the end nearer to its own frequency.
class PeakBand
{
public:
    /// Without a band of peaks, ordered by their frequencies, there is nothing to tell.
    static std::optional<PeakBand> Of(std::span<const Filter<double>> band, double sampleRate)
    {
        if (band.size() > YHarmonicsBound::kMaxSections)
            return std::nullopt;
        PeakBand peaks(band, sampleRate);
        for (std::size_t i = 0; i < band.size(); ++i)
        {
            peaks.centres_[i] = YAudioFilters::LimitDesignFrequency(band[i].GetFrequency(), sampleRate);
            if (band[i].GetType() != FilterType::Peak || (i > 0 && peaks.centres_[i] < peaks.centres_[i - 1]))
                return std::nullopt;
        }
        return peaks;
    }

    /// Whether the band keeps within the bound at every frequency, so that no search is needed. Where the sum of
    /// what the sections give at the ends of a stretch does not show that, the stretch is halved a few times; a band
    /// that this does not clear is searched.
    bool StaysWithinBound() const
    {
        const std::size_t last = band_.size() - 1;
        Reach lower = ReachAt(centres_[0]);
        if (lower.aboveDb >
            YHarmonicsBound::kMostDb) // below the lowest frequency, every section falls off towards 0 Hz
            return false;
        for (std::size_t i = 0; i < last; ++i)
        {
            const Reach upper = ReachAt(centres_[i + 1]);
            if (!Clears({centres_[i], lower}, {centres_[i + 1], upper}, kHalvings))
                return false;
            lower = upper;
        }
        return lower.belowDb <= YHarmonicsBound::kMostDb;
    }

private:
    static constexpr int kHalvings = 6;

    /// At one frequency, in dB without their signs: what the sections whose own frequency is there or below give
    /// there together, and those at or above it.
    struct Reach
    {
        double belowDb;
        double aboveDb;
    };

    struct End
    {
        double frequency;
        Reach reach;
    };

    PeakBand(std::span<const Filter<double>> band, double sampleRate) : band_(band), sampleRate_(sampleRate) {}

    Reach ReachAt(double frequency) const
    {
        const YAudioFilters::ResponsePoint point(frequency, sampleRate_);
        double below = 1.0;
        double above = 1.0;
        for (std::size_t i = 0; i < band_.size(); ++i)
        {
            const double power = YAudioFilters::GetPowerResponse(band_[i], point);
            const double factor = std::max(power, 1.0 / power);
            if (centres_[i] <= frequency)
                below *= factor;
            if (centres_[i] >= frequency)
                above *= factor;
        }
        return {10.0 * std::log10(below), 10.0 * std::log10(above)};
    }

    bool Clears(const End& lower, const End& upper, int halvings) const
    {
        if (lower.reach.belowDb + upper.reach.aboveDb <= YHarmonicsBound::kMostDb)
            return true;
        if (halvings == 0)
            return false;
        const double frequency = std::sqrt(lower.frequency * upper.frequency);
        const End middle{frequency, ReachAt(frequency)};
        return Clears(lower, middle, halvings - 1) && Clears(middle, upper, halvings - 1);
    }

    std::span<const Filter<double>> band_;
    double sampleRate_;
    std::array<double, YHarmonicsBound::kMaxSections> centres_{};
};
} // namespace

void YHarmonicsBound::Apply(int band, std::span<Filter<double>> sections, double sampleRate)
{
    if (sections.size() > kMaxSections)
    {
        Decisions none = NoDecisions();
        return Bound(sections, sampleRate, none);
    }

    Found& found = found_[static_cast<std::size_t>(band)];
    if (found.IsAskedAgain(sections, sampleRate))
    {
        // A design depends on nothing but what it is designed from, so this gives what the search gave.
        for (std::size_t i = 0; i < found.count; ++i)
        {
            Filter<double>& section = sections[i];
            if (section.GetGain() != found.gainsDb[i])
                section.Redesign(found.gainsDb[i]);
        }
        return;
    }

    found.sampleRate = 0.0;
    found.count = sections.size();
    for (std::size_t i = 0; i < found.count; ++i)
        found.asked[i] = {sections[i].GetType(), sections[i].GetGain(), sections[i].GetFrequency(), sections[i].GetQ()};
    Bound(sections, sampleRate, found.decisions);
    for (std::size_t i = 0; i < found.count; ++i)
        found.gainsDb[i] = sections[i].GetGain();
    found.sampleRate = sampleRate;
}

bool YHarmonicsBound::Found::IsAskedAgain(std::span<const Filter<double>> sections, double rate) const noexcept
{
    if (rate != sampleRate || sections.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Filter<double>& section = sections[i];
        if (asked[i] != SectionDesign{section.GetType(), section.GetGain(), section.GetFrequency(), section.GetQ()})
            return false;
    }
    return true;
}

void YHarmonicsBound::Bound(std::span<Filter<double>> sections, double sampleRate, Decisions& decisions)
{
    // Apart from a sharp shelf's bump, no section goes beyond its own gain, so their sum bounds the band.
    double gainSum = 0.0;
    bool overshoots = false;
    for (const auto& section : sections)
    {
        gainSum += std::abs(section.GetGain());
        overshoots =
            overshoots || (section.GetType() != FilterType::Peak && section.GetQ() > YAudioFilters::kButterworthQ);
    }
    if (sections.size() < 2 || (gainSum <= YHarmonicsBound::kMostDb && !overshoots))
        return;
    if (const auto peaks = PeakBand::Of(sections, sampleRate); peaks && peaks->StaysWithinBound())
        return;

    // Scaling changes neither a section's frequency nor its Q, and never the first section, so every round checks
    // the same points. Near half the rate the even points may miss a sharp bump; what holds at them is checked once
    // more at the closer points there, and the rounds go on from it at those.
    YRepetitionShareSearch* search = &evenSearch_;
    search->Prepare(sections, sampleRate);
    for (int round = 0; round <= kRounds; ++round)
    {
        double share = 0.0;
        if (round < kRounds)
        {
            int& decision = decisions[static_cast<std::size_t>(round)];
            share = search->Find(sections, decision);
            decision = search->GetDecisivePoint();
            if (share >= 1.0 && search == &evenSearch_)
            {
                search = &warpedSearch_;
                search->Prepare(sections, sampleRate);
                share = search->FindBetweenEvenPoints(sections);
            }
        }
        if (share >= 1.0)
            return;
        for (auto& section : sections.subspan(1))
            section.Redesign(section.GetGain() * share);
    }
}
