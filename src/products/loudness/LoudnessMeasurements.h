#pragma once

#include "dsp/levels/YPeakMeasurer.h"
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"
#include "dsp/levels/loudness/YKWeighting.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"

#include <array>
#include <vector>

/// What the loudness analyzer's six meters show. Any thread may read them.
struct LoudnessMeasurements
{
    YPeakMeasurer peaks;
    YLoudnessMeasurer momentary{YLoudnessMeasurer::Mode::Momentary};
    YLoudnessMeasurer shortTerm{YLoudnessMeasurer::Mode::ShortTerm};
    YLoudnessMeasurer integrated{YLoudnessMeasurer::Mode::Integrated};
    YAudioLoudnessRangeComputer range;

    /// Restarts the running windows; the integrated loudness and the range go on. Allocates.
    void Prepare(int channelCount, double sampleRate);

    void Process(std::span<const float* const> channels, int frames);

    /// Process() without the peaks.
    void ProcessLoudness(std::span<const float* const> channels, int frames);

private:
    /// The four loudness measurements take their samples in runs of at most this many frames.
    static constexpr int kRunLength = 8192;

    void ProcessRun(std::span<const float* const> channels, int start, int frames);

    /// One K-weighting for all four, which would each filter the same samples.
    YKWeighting weighting_;
    std::array<std::vector<float>, kMaxChannelsPerGroup> weighted_;
    int channelCount_ = 0;
};
