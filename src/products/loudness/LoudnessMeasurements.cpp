/*
 * Feeds each block to the peak measurement and to the four loudness measurements. Prepare() must
 * come first, as it sets the channel count and sizes the buffers for the weighted samples.
 * Process() gives the peaks the whole block, then cuts it into runs that fit those buffers; each
 * run is weighted once and the result shared by all loudness measurers.
 */
#include "products/loudness/LoudnessMeasurements.h"

#include <algorithm>

void LoudnessMeasurements::Prepare(int channelCount, double sampleRate)
{
    peaks.Prepare(sampleRate);
    for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
        measurer->Prepare(sampleRate, channelCount);
    range.Prepare(sampleRate, channelCount);

    // A negative count becomes 0, which turns ProcessLoudness() off; a larger one is cut to the
    // size of the pointer arrays in ProcessRun().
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
    // A block of two and a half runs gives two full runs and a last one of half the length.
    // Channels beyond the prepared count are left out: with 2 prepared, a block of 4 passes on its
    // first 2.
    for (int start = 0; start < frames; start += kRunLength)
        ProcessRun(channels.first(std::min<std::size_t>(channels.size(), channelCount_)), start,
                   std::min(kRunLength, frames - start));
}

void LoudnessMeasurements::ProcessRun(std::span<const float* const> channels, int start, int frames)
{
    std::array<const float*, kMaxChannelsPerGroup> samples{};
    std::array<float*, kMaxChannelsPerGroup> weighted{};
    std::array<const float*, kMaxChannelsPerGroup> filtered{};
    const std::size_t count = channels.size();
    for (std::size_t channel = 0; channel < count; ++channel)
    {
        // Only the input moves on by start; the weighted samples overwrite the same buffers from
        // their beginning in each run.
        samples[channel] = channels[channel] + start;
        weighted[channel] = weighted_[channel].data();
        filtered[channel] = weighted[channel];
    }
    // Has to precede the measurers, which read the weighted buffers it fills.
    weighting_.ProcessChannels(std::span(samples).first(count), std::span(weighted).first(count), frames);

    const std::array measurers{&momentary, &shortTerm, &integrated};
    for (int channel = 0; channel < static_cast<int>(count); ++channel)
        YLoudnessMeasurer::ProcessChannel(measurers, channel, std::span(samples[channel], frames),
                                          std::span(weighted[channel], frames));
    range.AddWeightedSamples(std::span(filtered).first(count), frames);
}
