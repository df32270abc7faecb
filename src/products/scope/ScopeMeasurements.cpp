#include "products/scope/ScopeMeasurements.h"

#include <algorithm>
#include <cmath>

void ScopeMeasurements::Prepare(int channelCount, double sampleRate)
{
    peaks.Prepare(sampleRate);
    loudness.Prepare(sampleRate, channelCount);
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
    midSidePeaks.Add(0, 0.5f * sum);
    midSidePeaks.Add(1, 0.5f * difference);
}

void ScopeMeasurements::MeasureOutput(int channel, std::span<const float> samples)
{
    peaks.Process(channel, samples);
    loudness.ProcessChannel(channel, samples);
}
