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
        peaks.Process(channel, std::span(channels[channel], frames));
    ProcessLoudness(channels, frames);
}

void LoudnessMeasurements::ProcessLoudness(std::span<const float* const> channels, int frames)
{
    for (int channel = 0; channel < std::ssize(channels); ++channel)
    {
        for (YLoudnessMeasurer* measurer : {&momentary, &shortTerm, &integrated})
            measurer->ProcessChannel(channel, std::span(channels[channel], frames));
    }
    range.AddSamples(channels, frames);
}
