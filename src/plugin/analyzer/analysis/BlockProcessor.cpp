#include "plugin/analyzer/analysis/BlockProcessor.h"

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>

std::unique_ptr<BlockProcessor> BlockProcessor::Create(Kind kind)
{
    switch (kind)
    {
    case kAverage:
        return std::make_unique<BlockProcessorAverage>();
    case kAverageInfinite:
        return std::make_unique<BlockProcessorAverageInfinite>();
    case kMaximum:
        return std::make_unique<BlockProcessorMaximum>();
    default:
        return std::make_unique<BlockProcessorMaximumInfinite>();
    }
}

void BlockProcessorAverageInfinite::Configure(const Format& format)
{
    if (std::ssize(sum_) == format.binCount)
        return;
    sum_.resize(format.binCount);
    Reset();
}

void BlockProcessorAverageInfinite::Reset() noexcept
{
    std::ranges::fill(sum_, 0.0f);
    frameCount_ = 0;
}

void BlockProcessorAverageInfinite::AddFrame(std::span<const float> frame) noexcept
{
    VecAddF32InPlace(frame.data(), sum_.data(), static_cast<int>(sum_.size()));
    ++frameCount_;
}

void BlockProcessorAverageInfinite::GetResult(std::span<float> result) const noexcept
{
    if (frameCount_ == 0)
    {
        std::ranges::fill(result, kLogMagnitudeFloor);
        return;
    }
    const auto share = static_cast<float>(1.0 / static_cast<double>(frameCount_));
    ScaleCopy(result.data(), sum_.data(), static_cast<int>(sum_.size()), share);
}

void BlockProcessorAverage::Configure(const Format& format)
{
    if (std::ssize(sum_) == format.binCount && averagedFrames_ == format.averagedFrames)
        return;

    const int maxSlots = std::max(kMaxHistoryValues / format.binCount, 1);
    const int framesPerSlot = (format.averagedFrames - 1) / maxSlots + 1;
    const int slotCount = (format.averagedFrames - 1) / framesPerSlot + 1;
    // No average takes more slots than it has frames, nor more than fit.
    const int longestSlotCount = std::min(std::max(format.longestAveragedFrames, format.averagedFrames), maxSlots);
    history_.reserve(static_cast<std::size_t>(longestSlotCount) * format.binCount);
    history_.resize(static_cast<std::size_t>(slotCount) * format.binCount);
    sum_.resize(format.binCount);
    averagedFrames_ = format.averagedFrames;
    framesPerSlot_ = framesPerSlot;
    slotCount_ = slotCount;
    Reset();
}

void BlockProcessorAverage::Reset() noexcept
{
    BlockProcessorAverageInfinite::Reset();
    slot_ = 0;
    framesInSlot_ = 0;
}

void BlockProcessorAverage::AddFrame(std::span<const float> frame) noexcept
{
    const auto binCount = static_cast<int>(sum_.size());
    float* const slot = history_.data() + sum_.size() * slot_;
    if (frameCount_ == std::int64_t{slotCount_} * framesPerSlot_)
    {
        VecSubF32InPlace(slot, sum_.data(), binCount);
        frameCount_ -= framesPerSlot_;
    }
    BlockProcessorAverageInfinite::AddFrame(frame);

    if (framesInSlot_ == 0)
        std::ranges::copy(frame, slot);
    else
        VecAddF32InPlace(frame.data(), slot, binCount);
    if (++framesInSlot_ == framesPerSlot_)
    {
        framesInSlot_ = 0;
        slot_ = (slot_ + 1) % slotCount_;
    }
}

void BlockProcessorMaximumInfinite::Configure(const Format& format)
{
    if (std::ssize(held_) != format.binCount)
        held_.assign(format.binCount, kEmpty);
}

void BlockProcessorMaximumInfinite::Reset() noexcept
{
    std::ranges::fill(held_, kEmpty);
}

void BlockProcessorMaximumInfinite::AddFrame(std::span<const float> frame) noexcept
{
    VecMaxEveryF32InPlace(frame.data(), held_.data(), static_cast<int>(held_.size()));
}

void BlockProcessorMaximumInfinite::GetResult(std::span<float> result) const noexcept
{
    std::ranges::copy(held_, result.begin());
}

void BlockProcessorMaximum::Configure(const Format& format)
{
    BlockProcessorMaximumInfinite::Configure(format);
    fallPerBlock_ = static_cast<float>(1.0 / format.blocksPerSecond);
}

void BlockProcessorMaximum::AddFrame(std::span<const float> frame) noexcept
{
    VecAddConstF32InPlace(-fallPerBlock_, held_.data(), static_cast<int>(held_.size()));
    BlockProcessorMaximumInfinite::AddFrame(frame);
}
