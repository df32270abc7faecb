/*
 * Hands each block of audio to the meters' measurers. The input goes to the goniometer's grid and
 * to the mid and side peaks; the output goes to the peak measurer and, weighted in runs, to the
 * loudness. Prepare() must come first: until then channelCount_ is 0 and the loudness gets
 * nothing.
 */
#include "products/scope/ScopeMeasurements.h"

#include "dsp/primitives/DenormalGuard.h"

#include <algorithm>
#include <cmath>

void ScopeMeasurements::Prepare(int channelCount, double sampleRate)
{
    peaks.Prepare(sampleRate);
    loudness.Prepare(sampleRate, channelCount);
    // Bounds every later index into weighted_, an array of fixed size.
    channelCount_ = std::clamp(channelCount, 0, kMaxChannelsPerGroup);
    weighting_.Prepare(sampleRate, channelCount_);
    for (int channel = 0; channel < channelCount_; ++channel)
        weighted_[channel].resize(kRunLength);
}

void ScopeMeasurements::MeasureInput(const float* left, const float* right, int frames)
{
    grid.FeedSamples(left, right, frames);

    float sum = 0.0f;
    float difference = 0.0f;
    for (int i = 0; i < frames; ++i)
    {
        sum = std::max(sum, std::abs(left[i] + right[i]));
        difference = std::max(difference, std::abs(left[i] - right[i]));
    }
    // Halved once after the loop rather than for each sample. A frame of 0.8 and 0.4 gives a mid
    // of 0.6 and a side of 0.2.
    midSidePeaks.Raise(0, ShownPeak(0.5f * sum));
    midSidePeaks.Raise(1, ShownPeak(0.5f * difference));
}

void ScopeMeasurements::MeasureOutput(std::span<const float* const> channels, int frames)
{
    for (std::size_t channel = 0; channel < channels.size(); ++channel)
        peaks.Process(static_cast<int>(channel), std::span(channels[channel], frames));

    const std::size_t count = std::min<std::size_t>(channels.size(), channelCount_);
    // The buffers hold one run, so longer blocks are split without allocating: 20000 frames go as
    // 8192, 8192 and 3616.
    for (int start = 0; start < frames; start += kRunLength)
    {
        const int length = std::min(kRunLength, frames - start);
        std::array<const float*, kMaxChannelsPerGroup> samples{};
        std::array<float*, kMaxChannelsPerGroup> weighted{};
        for (std::size_t channel = 0; channel < count; ++channel)
        {
            samples[channel] = channels[channel] + start;
            weighted[channel] = weighted_[channel].data();
        }
        weighting_.ProcessChannels(std::span(samples).first(count), std::span(weighted).first(count), length);
        for (std::size_t channel = 0; channel < count; ++channel)
            loudness.ProcessChannel(static_cast<int>(channel), std::span(samples[channel], length),
                                    std::span(weighted[channel], length));
    }
}

void ScopeMeasurements::MeasureSilence(int frames) noexcept
{
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        // The weighting starts from silence again, as the measurer's own would.
        weighting_.Reset(channel);
        loudness.ProcessSilence(channel, frames);
    }
}
