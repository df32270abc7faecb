#pragma once

#include "dsp/levels/YPeakMeasurer.h"
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"

/// What the loudness analyzer's six meters show. Any thread may read them.
struct LoudnessMeasurements
{
    YPeakMeasurer peaks;
    YLoudnessMeasurer momentary{YLoudnessMeasurer::Mode::Momentary};
    YLoudnessMeasurer shortTerm{YLoudnessMeasurer::Mode::ShortTerm};
    YLoudnessMeasurer integrated{YLoudnessMeasurer::Mode::Integrated};
    YAudioLoudnessRangeComputer range;

    /// Restarts the running windows; the integrated loudness and the range go on.
    void Prepare(int channelCount, double sampleRate);

    void Process(std::span<const float* const> channels, int frames);

    /// Process() without the peaks.
    void ProcessLoudness(std::span<const float* const> channels, int frames);
};
