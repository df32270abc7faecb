/*
 * Builds the K-weighting as a cascade of two filter sections and runs it over channels singly or
 * in pairs. All channels share one design, but each has its own memory, so a channel's blocks must
 * arrive in order and Prepare() must come first.
 */
#include "dsp/levels/loudness/YKWeighting.h"

#include <algorithm>
#include <cmath>

void SetupKWeightingFilter(YIIRFilterSet<2>& filters, double sampleRate)
{
    using YAudioFilters::FilterType;
    auto& [head, lowCut] = filters.sections;
    head.Design(FilterType::HighShelf, 4.0, 1501.5, sampleRate, 0.7072);
    lowCut.Design(FilterType::HighPass, 0.0, 38.05, sampleRate, 0.5);

    // The recommendation's high-pass has the numerator 1, -2, 1, which is this much above unity gain.
    constexpr double kLowCutGainDb = 0.0432;
    // The factor is 10^(0.0432 / 20), about 1.005.
    lowCut.Scale(std::pow(10.0, kLowCutGainDb / 20.0));
    filters.count = 2;
}

void YKWeighting::Prepare(double sampleRate, int channelCount)
{
    SetupKWeightingFilter(filters_, sampleRate);
    // There are only kMaxChannelsPerGroup states, so channels beyond that get none and must not be
    // processed.
    for (int channel = 0; channel < std::min(channelCount, kMaxChannelsPerGroup); ++channel)
        states_[channel].Prepare(filters_);
}

void YKWeighting::Process(int channel, std::span<const float> input, std::span<float> output)
{
    YAudioFilters::ProcessCascade(filters_, states_[channel], input, output);
}

void YKWeighting::ProcessPair(int channel, const std::array<std::span<const float>, 2>& inputs,
                              const std::array<std::span<float>, 2>& outputs)
{
    // Uses the state after `channel` too, so `channel` must not be the last one.
    YAudioFilters::ProcessCascadePair(filters_, {&states_[channel], &states_[channel + 1]}, inputs, outputs);
}

void YKWeighting::ProcessChannels(std::span<const float* const> inputs, std::span<float* const> outputs, int frames)
{
    const auto count = static_cast<int>(std::min(inputs.size(), outputs.size()));
    const auto input = [&](int channel) { return std::span(inputs[channel], frames); };
    const auto output = [&](int channel) { return std::span(outputs[channel], frames); };
    int channel = 0;
    // Five channels run as the pairs 0 and 1, 2 and 3, and then channel 4 alone below.
    for (; channel + 1 < count; channel += 2)
        ProcessPair(channel, {input(channel), input(channel + 1)}, {output(channel), output(channel + 1)});
    if (channel < count)
        Process(channel, input(channel), output(channel));
}

void YKWeighting::CopyFrom(const YKWeighting& other)
{
    filters_ = other.filters_;
    for (std::size_t channel = 0; channel < states_.size(); ++channel)
        states_[channel].CopyFrom(other.states_[channel]);
}
