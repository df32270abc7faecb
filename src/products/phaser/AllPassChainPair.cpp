#include "products/phaser/AllPassChainPair.h"

#include "dsp/primitives/LoopCeiling.h"

#include <algorithm>

void AllPassChainPair::Prepare(double sampleRate) noexcept
{
    offsetBlocker_ = LoopDCBlocker::Tuning::At(sampleRate);
    Reset();
}

void AllPassChainPair::SetStageCount(int count) noexcept
{
    count = std::clamp(count, 0, kMaxStages);
    for (int stage = stageCount_; stage < count; ++stage)
        std::ranges::fill(memory_.stages[stage], 0.0);
    stageCount_ = count;
}

void AllPassChainPair::Reset() noexcept
{
    memory_ = {};
}

void AllPassChainPair::Process(const AllPassChainLane (&lanes)[2], double feedback, const AllPassChainMix* mix,
                               std::span<Frame> wet) noexcept
{
    if (wet.empty())
        return;
    // The stages pass DC as it is, so at +1 the loop would keep for ever whatever offset the input brings. At -1 it
    // halves an offset, and below unity an offset dies away by itself: the loop sounds untouched there.
    const bool holdsOffsets = feedback >= 1.0;
    if (blocksOffsets_.TurnsOn(holdsOffsets))
    {
        std::ranges::fill(memory_.blockedInput, 0.0);
        std::ranges::fill(memory_.blockedOutput, 0.0);
    }
    const AllPassChainBlock block{.lanes = {lanes[0], lanes[1]},
                                  .wet = wet.front().data(),
                                  .stageCount = stageCount_,
                                  .feedback = feedback,
                                  .loopScale = LoopCeiling::ScaleForGain(feedback),
                                  .offsetBlocker = holdsOffsets ? &offsetBlocker_ : nullptr,
                                  .mix = mix};
    AllPassChainProcess(block, memory_, static_cast<std::int32_t>(wet.size()));
}
