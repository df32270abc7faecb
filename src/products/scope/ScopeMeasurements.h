#pragma once

#include "dsp/levels/YPeakMeasurer.h"
#include "dsp/levels/loudness/YKWeighting.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "products/scope/PhaseScopeGrid.h"

#include <array>
#include <vector>

/// What the stereo scope's editor shows.
struct ScopeMeasurements
{
    // Of the input
    PhaseScopeGrid grid;
    YPublishedPeaks<kMaxChannelsPerGroup> midSidePeaks;

    // Of the output, before its gain
    YPeakMeasurer peaks;
    YLoudnessMeasurer loudness{YLoudnessMeasurer::Mode::Momentary, true};

    /// Allocates.
    void Prepare(int channelCount, double sampleRate);
    void MeasureInput(const float* left, const float* right, int frames);
    void MeasureOutput(std::span<const float* const> channels, int frames);

    /// Lets silence into the loudness of every channel.
    void MeasureSilence(int frames) noexcept;

private:
    /// The loudness takes its samples in runs of at most this many frames.
    static constexpr int kRunLength = 8192;

    /// Both channels at once, for the loudness.
    YKWeighting weighting_;
    std::array<std::vector<float>, kMaxChannelsPerGroup> weighted_;
    int channelCount_ = 0;
};
