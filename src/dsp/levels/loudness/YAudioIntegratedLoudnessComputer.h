#pragma once

#include "dsp/levels/loudness/YGatedLoudnessComputer.h"
#include "dsp/levels/loudness/YGatedPowerHistory.h"

#include <atomic>

/// The gated loudness of the last hour, from blocks of 400 ms that start every 100 ms.
/// The relative gate lies 8 LU below the mean, as in the first edition of EBU R 128.
/// A new computer is prepared for one channel at 44100 Hz.
class YAudioIntegratedLoudnessComputer : public YGatedLoudnessComputer
{
public:
    YAudioIntegratedLoudnessComputer();

    /// The integrated loudness as a power; 0 while no block has passed the gates. Any thread.
    double GetPower() const noexcept { return power_.load(std::memory_order_relaxed); }

private:
    BlockGeometry GetBlockGeometry(double sampleRate) const noexcept override;
    void AddBlockPower(double power) override;
    void ClearResults() noexcept override;

    YGatedPowerHistory history_; ///< the power of each block of the last hour
    std::atomic<double> power_ = 0.0;
};
