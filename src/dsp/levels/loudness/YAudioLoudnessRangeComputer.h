#pragma once

#include "dsp/levels/loudness/YGatedLoudnessComputer.h"

#include <atomic>
#include <vector>

/// The loudness range of EBU Tech 3342, from blocks of 3 s that start every 0.375 s.
/// A new computer is prepared for one channel at 44100 Hz. Feeding allocates only after eight hours of sound.
class YAudioLoudnessRangeComputer : public YGatedLoudnessComputer
{
public:
    YAudioLoudnessRangeComputer();

    /// The powers at the 10th and the 95th percentile; 0 while no block has passed the gates. Any thread.
    double GetLowPower() const noexcept { return lowPower_.load(std::memory_order_relaxed); }
    double GetHighPower() const noexcept { return highPower_.load(std::memory_order_relaxed); }

    /// The distance between the two in LU. Any thread.
    double GetRange() const noexcept;

private:
    BlockGeometry GetBlockGeometry(double sampleRate) const noexcept override;
    void AddBlockPower(double power) override;
    void ClearResults() noexcept override;

    std::vector<double> powers_; ///< of the blocks above the absolute gate, ascending
    std::atomic<double> lowPower_ = 0.0;
    std::atomic<double> highPower_ = 0.0;
};
