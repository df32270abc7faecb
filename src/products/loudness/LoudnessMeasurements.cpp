#include "products/loudness/LoudnessMeasurements.h"

#include <algorithm>

void LoudnessMeasurements::Prepare(int channelCount, double sampleRate)
{
    peaks.Prepare(sampleRate);
    for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
        measurer->Prepare(sampleRate, channelCount);
    range.Prepare(sampleRate, channelCount);

    channelCount_ = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    weighting_.Prepare(sampleRate, channelCount_);
    for (int channel = 0; channel < channelCount_; ++channel)
        weighted_[channel].resize(kRunLength);
}

void LoudnessMeasurements::Process(std::span<const float* const> channels, int frames)
{
    for (int channel = 0; channel < std::ssize(channels); ++channel)
        peaks.Process(channel, std::span(channels[channel], frames));
    ProcessLoudness(channels, frames);
}

void LoudnessMeasurements::ProcessLoudness(std::span<const float* const> channels, int frames)
{
    if (channelCount_ == 0 || channels.empty())
        return;
    for (int start = 0; start < frames; start += kRunLength)
        ProcessRun(channels.first(std::min<std::size_t>(channels.size(), channelCount_)), start,
                   std::min(kRunLength, frames - start));
}

void LoudnessMeasurements::ProcessRun(std::span<const float* const> channels, int start, int frames)
{
    const auto count = static_cast<int>(channels.size());
    const auto samplesOf = [&](int channel) { return std::span(channels[channel] + start, frames); };
    const auto weightedOf = [&](int channel) { return std::span(weighted_[channel]).first(frames); };
    int channel = 0;
    for (; channel + 1 < count; channel += 2)
        weighting_.ProcessPair(channel, {samplesOf(channel), samplesOf(channel + 1)},
                               {weightedOf(channel), weightedOf(channel + 1)});
    if (channel < count)
        weighting_.Process(channel, samplesOf(channel), weightedOf(channel));

    std::array<const float*, kMaxChannelsPerGroup> weighted{};
    for (channel = 0; channel < count; ++channel)
    {
        weighted[channel] = weighted_[channel].data();
        for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
            measurer->ProcessChannel(channel, samplesOf(channel), weightedOf(channel));
    }
    range.AddWeightedSamples(std::span(weighted).first(channels.size()), frames);
}
