/*
 * Narrows a signal to a band by running it through a low pass and then a high pass, each with its
 * own memory per channel. Update() turns the settings into running edges and designed filters, and
 * Process() goes by that result alone, so changed settings are heard only after another Update().
 */
#include "products/compressor/SideChainFilter.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>

namespace
{
constexpr double kQ = 1.0;
} // namespace

void SideChainFilter::Prepare(int channelCount)
{
    for (Edge* edge : {&lowPass_, &highPass_})
    {
        // `channelCount` may be at most the size of `states`, as first() requires.
        for (YIIRFilterState& state : std::span(edge->states).first(channelCount))
            state.Prepare(edge->filter);
    }
}

void SideChainFilter::Update(double sampleRate)
{
    // The comparisons are strict, so a limit at its end of the range costs no filter: enabled with
    // 100 and 20000, only the high pass runs.
    lowPass_.SetActive(enabled && maxFrequency < kHighestFrequency);
    if (lowPass_.IsActive())
        lowPass_.filter.Design(YAudioFilters::FilterType::LowPass, 0.0, maxFrequency, sampleRate, kQ);
    highPass_.SetActive(enabled && minFrequency > kLowestFrequency);
    if (highPass_.IsActive())
        highPass_.filter.Design(YAudioFilters::FilterType::HighPass, 0.0, minFrequency, sampleRate, kQ);
}

void SideChainFilter::Edge::SetActive(bool on) noexcept
{
    // Memory is cleared only as an edge turns on, so moving the frequency of a running one keeps
    // its state.
    if (active.TurnsOn(on))
        std::ranges::for_each(states, &YIIRFilterState::Reset);
}

void SideChainFilter::Process(int channel, std::span<const float> input, std::span<float> output)
{
    for (Edge* edge : {&lowPass_, &highPass_})
    {
        if (edge->IsActive())
        {
            edge->states[channel].Process(edge->filter, input, output);
            AddDenormalGuard(output);
            // The second edge then filters what the first wrote. With neither active, `output` is
            // never written.
            input = output;
        }
    }
}

void SideChainFilter::Reset() noexcept
{
    for (Edge* edge : {&lowPass_, &highPass_})
        std::ranges::for_each(edge->states, &YIIRFilterState::Reset);
}

void SideChainFilter::CopyFrom(const SideChainFilter& other)
{
    enabled = other.enabled;
    minFrequency = other.minFrequency;
    maxFrequency = other.maxFrequency;
    play = other.play;
    for (const auto edge : {&SideChainFilter::lowPass_, &SideChainFilter::highPass_})
    {
        const Edge& from = other.*edge;
        Edge& to = this->*edge;
        to.active = from.active;
        to.filter = from.filter;
        for (std::size_t channel = 0; channel < to.states.size(); ++channel)
            to.states[channel].CopyFrom(from.states[channel]);
    }
}

void SideChainFilter::Serialize(YXMLArchive archive)
{
    if (archive.IsLoading())
    {
        // A setting that the archive leaves untouched ends at its default, not at its previous
        // value.
        enabled = play = false;
        minFrequency = kLowestFrequency;
        maxFrequency = kHighestFrequency;
    }
    archive.Attribute("SideChainEnable", enabled);
    archive.Attribute("SideChainMinFrequency", minFrequency);
    archive.Attribute("SideChainMaxFrequency", maxFrequency);
    archive.Attribute("SideChainPlay", play);
    // A loaded 5 becomes 20.
    minFrequency = std::clamp(minFrequency, kLowestFrequency, kHighestFrequency);
    maxFrequency = std::clamp(maxFrequency, kLowestFrequency, kHighestFrequency);
}
