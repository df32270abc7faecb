#include "plugin/equalizer/YEqualizerProcessor.h"

#include "core/threads/YLockGuard.h"
#include "dsp/filters/iir/FilterResponse.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>

using YAudioFilters::FilterType;

namespace
{
bool HasGain(FilterType type)
{
    return YAudioFilters::GetFilterTypeProperties(type).usesGain;
}

/// Whether a band's section of that number (0 is the band itself) sounds.
bool IsSwitchedOn(const BandPoint& band, int section)
{
    return section == 0 || band.harmonics.switches[section - 1] != 0;
}
} // namespace

void YEqualizerProcessor::ChannelState::Reset() noexcept
{
    bands.Reset();
    lowCut.Reset();
    highCut.Reset();
}

YEqualizerProcessor::YEqualizerProcessor()
{
    sections_.count = lowCut_.count = highCut_.count = 0;
}

void YEqualizerProcessor::UpdateFilters()
{
    constexpr double kMinDepth = 1e-20;

    const YLockGuard guard(GetLock());
    sections_.count = lowCut_.count = highCut_.count = 0;
    filtersChanged_ = true;
    if (!(sampleRate_ > 0.0))
        return;

    if (listening.toFrequency)
    {
        AddSection(FilterType::BandPass, 0.0, listening.frequency, BandWidthToQ(listening.width));
        return;
    }

    const bool alone = listening.IsBandAlone();
    if (!alone)
        DesignCutFilters();
    for (int index = 0; index < kBandCount && depth_ > kMinDepth; ++index)
    {
        // The section list has room only for what the ranges allow, whoever wrote the fields.
        BandPoint band = bands[index];
        band.Constrain();
        if (band.enabled && !alone)
            DesignBandSections(band);
        else if (band.enabled && index == std::min(listening.band, kBandCount - 1))
            DesignBandAlone(band);
    }
}

void YEqualizerProcessor::DesignCutFilters()
{
    // Within 1 Hz of its end of the range a filter is off.
    constexpr double kLowestLowCut = 21.0;
    constexpr double kHighestHighCut = 19999.0;

    if (lowCut)
    {
        if (const double frequency = std::pow(10.0, lowCut->logFrequency); frequency >= kLowestLowCut)
            YAudioFilters::DesignHighPassCascade(lowCut_, frequency, sampleRate_, static_cast<int>(lowCut->slope));
    }
    if (highCut)
    {
        if (const double frequency = std::pow(10.0, highCut->logFrequency); frequency <= kHighestHighCut)
            YAudioFilters::DesignLowPassCascade(highCut_, frequency, sampleRate_, static_cast<int>(highCut->slope));
    }
}

void YEqualizerProcessor::DesignBandSections(const BandPoint& band)
{
    if (HasGain(band.type))
    {
        DesignHarmonics(band);
        return;
    }
    for (int section = 0; section <= band.order; ++section)
    {
        if (IsSwitchedOn(band, section))
            AddSection(band.type, depth_ * band.y, band.GetFrequency(), band.GetQ());
    }
}

void YEqualizerProcessor::DesignHarmonics(const BandPoint& band)
{
    constexpr double kMinGainDb = 0.001;
    constexpr double kNarrowing = 0.1; // overtones crowd together on a logarithmic scale

    const BandHarmonics& harmonics = band.harmonics;
    const int firstSection = sections_.count;
    const double ratio = std::exp2(harmonics.semitones / BandHarmonics::kOctave);
    const double fundamental = band.GetFrequency();
    double frequency = fundamental;
    double gainDb = depth_ * band.y;
    double q = band.GetQ();

    for (int section = 0; section <= harmonics.maxCount; ++section)
    {
        if (IsSwitchedOn(band, section))
            AddSection(band.type, gainDb, frequency, q);

        gainDb *= harmonics.depth;
        if (harmonics.linear)
        {
            frequency = fundamental * std::pow(section + 2, ratio - 1.0);
            q += (kMaxBandQ - q) * kNarrowing;
        }
        else
        {
            frequency *= ratio;
        }
        if (std::abs(gainDb) < kMinGainDb || frequency >= sampleRate_ / 2.0)
            break;
    }
    BoundHarmonics(firstSection);
}

void YEqualizerProcessor::BoundHarmonics(int firstSection)
{
    // Repetitions that overlap add up: 17 shelves of +24 dB would make +408 dB, which no float holds. A band's
    // sections together stay within twice a band's own range, or within what its first section gives alone.
    constexpr double kMaxCascadeDb = 2.0 * BandPoint::kMaxGain;
    constexpr int kGridPoints = 256;
    constexpr double kLowestHz = 10.0;

    const std::span<YAudioFilters::Filter<double>> band(sections_.sections.data() + firstSection,
                                                        sections_.count - firstSection);
    double gainSum = 0.0;
    for (const auto& section : band)
        gainSum += std::abs(section.GetGain());
    if (band.size() < 2 || gainSum <= kMaxCascadeDb)
        return;

    // The response in dB is close to linear in the sections' gains in dB, so scaling the repetitions by `share`
    // turns first + rest into first + share * rest. Check a logarithmic grid and each section's own frequency.
    const double highestHz = 0.5 * sampleRate_;
    double share = 1.0;
    const auto check = [&](double frequency) {
        const double firstDb =
            20.0 * std::log10(YAudioFilters::GetMagnitudeResponse(band.first(1), frequency, sampleRate_));
        const double restDb =
            20.0 * std::log10(YAudioFilters::GetMagnitudeResponse(band.subspan(1), frequency, sampleRate_));
        const double limitDb = std::max(kMaxCascadeDb, std::abs(firstDb));
        if (std::abs(firstDb + restDb) > limitDb)
            share = std::min(share, (std::copysign(limitDb, restDb) - firstDb) / restDb);
    };
    for (int point = 0; point < kGridPoints; ++point)
        check(kLowestHz * std::pow(highestHz / kLowestHz, point / (kGridPoints - 1.0)));
    for (const auto& section : band)
        check(section.GetFrequency());

    share = std::clamp(share, 0.0, 1.0);
    for (auto& section : band.subspan(1))
        section.Design(section.GetType(), section.GetGain() * share, section.GetFrequency(), sampleRate_,
                       section.GetQ());
}

void YEqualizerProcessor::DesignBandAlone(const BandPoint& band)
{
    const double gainDb = depth_ * band.y;
    if (HasGain(band.type) || band.type == FilterType::Notch)
    {
        // Raised by the direct signal that is then taken away, so that what remains has the band's own gain.
        const double raisedDb = 20.0 * std::log10(std::pow(10.0, 0.05 * gainDb) + 1.0);
        AddSection(band.type, raisedDb, band.GetFrequency(), band.GetQ()).SubtractDirectSignal();
        return;
    }
    for (int section = 0; section <= band.order; ++section)
        AddSection(band.type, std::abs(gainDb), band.GetFrequency(), band.GetQ());
}

YAudioFilters::Filter<double>& YEqualizerProcessor::AddSection(FilterType type, double gainDb, double frequency,
                                                               double q)
{
    YAudioFilters::Filter<double>& section = sections_.sections[sections_.count++];
    section.Design(type, gainDb, frequency, sampleRate_, q);
    return section;
}

void YEqualizerProcessor::PrepareChannel(ChannelState& state) const
{
    state.bands.Prepare(sections_);
    if (lowCut)
        state.lowCut.Prepare(lowCut_);
    if (highCut)
        state.highCut.Prepare(highCut_);
}

void YEqualizerProcessor::ProcessChannel(ChannelState& state, std::span<const float> input,
                                         std::span<float> output) const
{
    const auto run = [&](const auto& filters, auto& states) {
        YAudioFilters::ProcessCascade(filters, states, input, output);
        if (filters.count > 0)
            input = output.first(input.size());
    };
    run(sections_, state.bands);
    run(lowCut_, state.lowCut);
    run(highCut_, state.highCut);

    if (input.data() != output.data())
        VecCopyF32(input.data(), output.data(), static_cast<std::int32_t>(input.size()));
}

void YEqualizerProcessor::ProcessChannels(std::span<ChannelState> states, const float* const* inputs,
                                          float* const* outputs, int frames) const
{
    const auto frameCount = static_cast<std::size_t>(frames);
    const auto input = [&](std::size_t channel) { return std::span(inputs[channel], frameCount); };
    const auto output = [&](std::size_t channel) { return std::span(outputs[channel], frameCount); };

    std::size_t channel = 0;
    for (; channel + 1 < states.size(); channel += 2)
    {
        const std::size_t other = channel + 1;
        const bool apart = !YAudioFilters::BlocksOverlap(output(channel), output(other)) &&
                           !YAudioFilters::BlocksOverlap(output(channel), input(other)) &&
                           !YAudioFilters::BlocksOverlap(input(channel), output(other));
        if (apart)
        {
            ProcessChannelPair({&states[channel], &states[other]}, {input(channel), input(other)},
                               {output(channel), output(other)});
            continue;
        }
        ProcessChannel(states[channel], input(channel), output(channel));
        ProcessChannel(states[other], input(other), output(other));
    }
    if (channel < states.size())
        ProcessChannel(states[channel], input(channel), output(channel));
}

void YEqualizerProcessor::ProcessChannelPair(const std::array<ChannelState*, 2>& states, Inputs inputs,
                                             const Outputs& outputs) const
{
    const auto run = [&](const auto& filters, auto member) {
        YAudioFilters::ProcessCascadePair(filters, {&(states[0]->*member), &(states[1]->*member)}, inputs, outputs);
        if (filters.count > 0)
            inputs = {outputs[0], outputs[1]};
    };
    run(sections_, &ChannelState::bands);
    run(lowCut_, &ChannelState::lowCut);
    run(highCut_, &ChannelState::highCut);

    for (int channel = 0; channel < 2; ++channel)
    {
        if (inputs[channel].data() != outputs[channel].data())
            VecCopyF32(inputs[channel].data(), outputs[channel].data(),
                       static_cast<std::int32_t>(inputs[channel].size()));
    }
}
