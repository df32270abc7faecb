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

void AllPassChainPair::Process(const AllPassChainLane (&lanes)[2], double from, double to, const AllPassChainMix* mix,
                               std::span<Frame> wet) noexcept
{
    if (from == to)
        return Process(lanes, to, mix, wet);
    const int frames = static_cast<int>(wet.size());
    for (int start = 0; start < frames; start += kGlideStep)
    {
        const int length = std::min(kGlideStep, frames - start);
        const AllPassChainLane pieces[2] = {{lanes[0].input + start, lanes[0].corner + start, lanes[0].output + start},
                                            {lanes[1].input + start, lanes[1].corner + start, lanes[1].output + start}};
        const AllPassChainMix pieceMix =
            mix != nullptr ? AllPassChainMix{mix->start + start * mix->step, mix->step} : AllPassChainMix{};
        // Each piece takes the feedback of its last frame, so that the last piece ends where the glide does.
        const double feedback = from + (to - from) * (start + length) / frames;
        Process(pieces, feedback, mix != nullptr ? &pieceMix : nullptr, wet.subspan(start, length));
    }
}

void AllPassChainPair::ProcessJoin(const AllPassChainLane (&lanes)[2], double from, double to, int count,
                                   std::span<Frame> wet, std::span<Frame> spare) noexcept
{
    AllPassChainPair leaving = *this;
    leaving.Process(lanes, from, to, nullptr, spare);
    SetStageCount(count);
    Process(lanes, from, to, nullptr, wet);
    const double share = 1.0 / static_cast<double>(wet.size());
    for (std::size_t i = 0; i < wet.size(); ++i)
    {
        const double entered = static_cast<double>(i + 1) * share;
        for (std::size_t lane = 0; lane < 2; ++lane)
            wet[i][lane] = spare[i][lane] + (wet[i][lane] - spare[i][lane]) * entered;
    }
}
