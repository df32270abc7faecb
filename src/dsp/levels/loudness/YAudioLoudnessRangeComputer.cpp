/*
 * Keeps the block powers that pass the absolute gate in ascending order, and after each insertion
 * reads two percentiles from those that also pass the relative gate. The results go out through
 * atomics, so readers never touch the vector.
 */
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"

#include "core/math/Rounding.h"
#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>

namespace
{
constexpr size_t kBlocksPerHour = 9600;
constexpr size_t kReservedHours = 8;
constexpr int kHopsPerBlock = 8;
constexpr double kRelativeGate = 0.01; ///< -20 LU
constexpr size_t kLowPercentile = 10;
constexpr size_t kHighPercentile = 95;
} // namespace

YAudioLoudnessRangeComputer::YAudioLoudnessRangeComputer()
{
    powers_.reserve(kReservedHours * kBlocksPerHour);
    Prepare(kDefaultSampleRate, 1);
}

// Without gated blocks both powers are 0 and meet the same floor, so the range is 0.
double YAudioLoudnessRangeComputer::GetRange() const noexcept
{
    return PowerToLUFS(GetHighPower()) - PowerToLUFS(GetLowPower());
}

auto YAudioLoudnessRangeComputer::GetBlockGeometry(double sampleRate) const noexcept -> BlockGeometry
{
    // At 44100 Hz a block has 132300 samples, of which 115762 overlap the next.
    const int length = RoundHalfUpToInt(sampleRate * kShortTermSeconds);
    return {length, (kHopsPerBlock - 1) * length / kHopsPerBlock};
}

void YAudioLoudnessRangeComputer::AddBlockPower(double power)
{
    if (!(power > kAbsoluteGatePower))
        return;
    // The sorted order lets the gate be a binary search and a percentile a plain index.
    powers_.insert(std::ranges::upper_bound(powers_, power), power);

    const std::span<const double> gated(std::ranges::upper_bound(powers_, GetGatedMean() * kRelativeGate),
                                        powers_.end());
    const auto percentile = [gated](size_t percent) {
        // Of 40 blocks, these are indices 4 and 38.
        return gated.empty() ? 0.0 : gated[gated.size() * percent / 100];
    };
    lowPower_.store(percentile(kLowPercentile), std::memory_order_relaxed);
    highPower_.store(percentile(kHighPercentile), std::memory_order_relaxed);
}

void YAudioLoudnessRangeComputer::ClearResults() noexcept
{
    powers_.clear();
    lowPower_.store(0.0, std::memory_order_relaxed);
    highPower_.store(0.0, std::memory_order_relaxed);
}
