#include "products/phaser/AllPassChainPair.h"

#include "dsp/primitives/LoopCeiling.h"

#include <algorithm>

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
    const AllPassChainBlock block{.lanes = {lanes[0], lanes[1]},
                                  .wet = wet.front().data(),
                                  .stageCount = stageCount_,
                                  .feedback = feedback,
                                  .loopScale = LoopCeiling::ScaleForGain(feedback),
                                  .mix = mix};
    AllPassChainProcess(block, memory_, static_cast<std::int32_t>(wet.size()));
}
