#pragma once

#include "dsp/levels/YPeakCollector.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"

#include <span>

/// What the analyzer's "Meters" panel shows: the sample peak of each channel and the loudness after ITU-R BS.1770,
/// short-term at first, with every mode running so that the meter's menu can switch among them. Any thread may read.
struct DrovikMeters
{
    YPeakCollector peaks;
    YLoudnessMeasurer loudness{YLoudnessMeasurer::Mode::ShortTerm, true};

    void Prepare(int channelCount, double sampleRate);
    void Process(std::span<const float* const> channels, int frames);
    /// As Process() with every channel silent.
    void ProcessSilence(int channelCount, int frames) noexcept;
};
