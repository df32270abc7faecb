#include "products/analyzer/DrovikMeters.h"

#include "dsp/primitives/FloatArrays.h"

#include <algorithm>

void DrovikMeters::Prepare(int channelCount, double sampleRate)
{
    loudness.Prepare(sampleRate, channelCount);
}

void DrovikMeters::Process(std::span<const float* const> channels, int frames)
{
    // The meters show at most this many; the rest are not measured.
    const int shown = std::min(static_cast<int>(channels.size()), kMaxChannelsPerGroup);
    for (int channel = 0; channel < shown; ++channel)
    {
        peaks.Add(channel, MaxAbs(channels[channel], frames));
        loudness.ProcessChannel(channel, std::span(channels[channel], frames));
    }
}

void DrovikMeters::ProcessSilence(int channelCount, int frames) noexcept
{
    // Silence raises no peak; the loudness falls as its windows fill with it.
    const int shown = std::min(channelCount, kMaxChannelsPerGroup);
    for (int channel = 0; channel < shown; ++channel)
        loudness.ProcessSilence(channel, frames);
}
