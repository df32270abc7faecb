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

YAudioIntegratedLoudnessComputer::YAudioIntegratedLoudnessComputer()
{
    history_.reserve(kBlocksPerHour);
    Prepare(kDefaultSampleRate, 1);
}

auto YAudioIntegratedLoudnessComputer::GetBlockGeometry(double sampleRate) const noexcept -> BlockGeometry
{
    const int hop = TruncateToInt(sampleRate * kMomentarySeconds) / kHopsPerBlock;
    return {kHopsPerBlock * hop, (kHopsPerBlock - 1) * hop};
}

void YAudioIntegratedLoudnessComputer::AddBlockPower(double power)
{
    if (history_.size() < kBlocksPerHour)
    {
        history_.push_back(power);
    }
    else
    {
        history_[oldest_] = power;
        oldest_ = (oldest_ + 1) % kBlocksPerHour;
    }

    const double gate = std::max(kAbsoluteGatePower, GetGatedMean() * kRelativeGate);
    double sum = 0.0;
    int count = 0;
    for (const double block : history_)
    {
        if (block > gate)
        {
            sum += block;
            ++count;
        }
    }
    power_.store(count > 0 ? sum / count : 0.0, std::memory_order_relaxed);
}

void YAudioIntegratedLoudnessComputer::ClearResults() noexcept
{
    history_.clear();
    oldest_ = 0;
    power_.store(0.0, std::memory_order_relaxed);
}
