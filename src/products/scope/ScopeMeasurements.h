#pragma once

#include "dsp/levels/YPeakMeasurer.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "products/scope/PhaseScopeGrid.h"

/// What the stereo scope's editor shows.
struct ScopeMeasurements
{
    // Of the input
    PhaseScopeGrid grid;
    YPeakCollector midSidePeaks;

    // Of the output, before its gain
    YPeakMeasurer peaks;
    YLoudnessMeasurer loudness{YLoudnessMeasurer::Mode::Momentary, true};

    void Prepare(int channelCount, double sampleRate);
    void MeasureInput(const float* left, const float* right, int frames);
    void MeasureOutput(int channel, std::span<const float> samples);
};
