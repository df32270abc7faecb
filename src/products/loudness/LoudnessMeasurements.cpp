#include "products/loudness/LoudnessMeasurements.h"

void LoudnessMeasurements::Prepare(int channelCount, double sampleRate)
{
    peaks.Prepare(sampleRate);
    for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
        measurer->Prepare(sampleRate, channelCount);
    range.Prepare(sampleRate, channelCount);
}

void LoudnessMeasurements::Process(std::span<const float* const> channels, int frames)
{
    for (int channel = 0; channel < std::ssize(channels); ++channel)
    {
        const std::span samples(channels[channel], frames);
        peaks.Process(channel, samples);
        for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
            measurer->ProcessChannel(channel, samples);
    }
    range.AddSamples(channels, frames);
}
