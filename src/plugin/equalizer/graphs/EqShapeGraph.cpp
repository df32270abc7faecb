/*
 * Computes an equalizer's response curve from a private copy of its filter sections.
 * TakeSnapshot() fills the copy under the equalizer's lock, and the call operator then evaluates
 * it point by point without locking.
 */
#include "plugin/equalizer/graphs/EqShapeGraph.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "dsp/filters/iir/FilterResponse.h"

#include <algorithm>
#include <cmath>

namespace
{
template <std::size_t N>
int CopySections(std::span<const YAudioFilters::Filter<double>> from, std::array<YAudioFilters::Filter<double>, N>& to)
{
    const std::size_t count = std::min(from.size(), N);
    std::copy_n(from.begin(), count, to.begin());
    return static_cast<int>(count);
}
} // namespace

void EqShapeGraph::TakeSnapshot()
{
    // The lock comes before the first assignment, and one lock covers all four reads, so sample
    // rate and sections belong together.
    GuardEntry("EqShapeGraph::Paint", [&] {
        const YLockGuard guard(equalizer->GetLock());
        sampleRate = equalizer->GetSampleRate();
        sectionCount = CopySections(equalizer->GetSections(), sections);
        lowCutCount = CopySections(equalizer->GetLowCutSections(), lowCut);
        highCutCount = CopySections(equalizer->GetHighCutSections(), highCut);
    });
}

double EqShapeGraph::operator()(double x) const
{
    if (!HasContent() || !(sampleRate > 0.0))
        return 0.0;
    const double frequency = std::pow(10.0, x);
    const auto response = [&](const auto& filters, int count) {
        return YAudioFilters::GetMagnitudeResponse(std::span(filters).first(static_cast<std::size_t>(count)), frequency,
                                                   sampleRate);
    };
    // The three groups run in series, so their magnitudes multiply; a product of 2 gives about
    // 6.02 dB.
    const double magnitude =
        response(sections, sectionCount) * response(lowCut, lowCutCount) * response(highCut, highCutCount);
    return 20.0 * std::log10(magnitude);
}
