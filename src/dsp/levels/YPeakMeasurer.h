#pragma once

#include "core/threads/YPublished.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/levels/YTruePeakMeasurer.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"

/// The sample peak and the true peak of each channel, as linear levels.
class YPeakMeasurer
{
public:
    YPublishedPeaks<kMaxChannelsPerGroup> samplePeaks;
    YPublishedPeaks<kMaxChannelsPerGroup> truePeaks;

    /// Allocates.
    void Prepare(double sampleRate) { oversampler_.Prepare(sampleRate); }

    /// The samples are the guarded copies of the input: what they carry of silence is measured as silence.
    void Process(int channel, std::span<const float> samples) noexcept
    {
        const auto slot = static_cast<std::size_t>(channel);
        samplePeaks.Raise(slot, ShownPeak(MaxAbs(samples.data(), static_cast<int>(samples.size()))));
        truePeaks.Raise(slot, ShownPeak(oversampler_.Process(channel, samples)));
    }

private:
    YTruePeakMeasurer oversampler_;
};
