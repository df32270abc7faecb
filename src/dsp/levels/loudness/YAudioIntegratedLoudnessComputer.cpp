/*
 * Keeps the block powers of the last hour and, with each new block, publishes the mean of those
 * above both gates through an atomic that readers poll.
 */
#include "dsp/levels/loudness/YAudioIntegratedLoudnessComputer.h"

#include "core/math/Rounding.h"
#include "dsp/levels/loudness/Loudness.h"

#include <algorithm>

namespace
{
constexpr size_t kBlocksPerHour = 36000;
constexpr int kHopsPerBlock = 4;
constexpr double kRelativeGate = 0.15848931924611134; ///< -8 LU
} // namespace

YAudioIntegratedLoudnessComputer::YAudioIntegratedLoudnessComputer() : history_(kBlocksPerHour)
{
    Prepare(kDefaultSampleRate, 1);
}

auto YAudioIntegratedLoudnessComputer::GetBlockGeometry(double sampleRate) const noexcept -> BlockGeometry
{
    // Dividing first keeps the block a whole number of hops: at 11025 Hz, 4410 samples give hops
    // of 1102 and a block of 4408.
    const int hop = TruncateToInt(sampleRate * kMomentarySeconds) / kHopsPerBlock;
    return {kHopsPerBlock * hop, (kHopsPerBlock - 1) * hop};
}

void YAudioIntegratedLoudnessComputer::AddBlockPower(double power)
{
    history_.Add(power);
    // The stricter gate decides.
    const auto [sum, count] = history_.SumAbove(std::max(kAbsoluteGatePower, GetGatedMean() * kRelativeGate));
    power_.store(count > 0 ? sum / static_cast<double>(count) : 0.0, std::memory_order_relaxed);
}

void YAudioIntegratedLoudnessComputer::ClearResults() noexcept
{
    history_.Clear();
    power_.store(0.0, std::memory_order_relaxed);
}
