#pragma once

#include "core/threads/YPublished.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/levels/YTruePeakMeasurer.h"
#include "dsp/primitives/DenormalGuard.h"

/// The sample peak and the true peak of each channel of guarded samples, as linear levels: 0 for silence.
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
        samplePeaks.Raise(slot, GuardedPeak(samples));
        truePeaks.Raise(slot, ShownPeak(oversampler_.Process(channel, samples)));
    }

private:
    YTruePeakMeasurer oversampler_;
};
