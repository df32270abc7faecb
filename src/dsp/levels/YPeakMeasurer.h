#pragma once

#include "dsp/levels/YPeakCollector.h"
#include "dsp/levels/YTruePeakMeasurer.h"
#include "dsp/primitives/FloatArrays.h"

/// The sample peak and the true peak of each channel, as linear levels.
class YPeakMeasurer
{
public:
    YPeakCollector samplePeaks;
    YPeakCollector truePeaks;

    /// Allocates.
    void Prepare(double sampleRate) { oversampler_.Prepare(sampleRate); }

    void Process(int channel, std::span<const float> samples) noexcept
    {
        samplePeaks.Add(channel, MaxAbs(samples.data(), static_cast<int>(samples.size())));
        truePeaks.Add(channel, oversampler_.Process(channel, samples));
    }

private:
    YTruePeakMeasurer oversampler_;
};
