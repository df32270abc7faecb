#pragma once

#include "dsp/filters/fir/YFIRLowPass.h"
#include "dsp/levels/BlockOperations.h"

#include <array>
#include <span>

/// Finds the peaks between the samples of up to eight channels, by raising them to at least 192 kHz.
class YTruePeakMeasurer
{
public:
    /// Starts from silence. Allocates.
    void Prepare(double sampleRate);

    /// The largest magnitude of the signal in a block, linear. The filter makes it 768 oversampled samples late.
    /// Before Prepare(), and from 192 kHz on, it is the largest sample.
    float Process(int channel, std::span<const float> samples) noexcept;

    int GetFactor() const noexcept { return factor_; }

private:
    static constexpr int kFilterBlockLength = 512;

    int factor_ = 1;
    YFIRLowPass filter_{kFilterBlockLength};
    std::array<YFFTBlockBuffer, kMaxChannelsPerGroup> channels_;
};
