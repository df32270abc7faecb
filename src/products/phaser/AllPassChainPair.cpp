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
    // A stage settled on a level s passes it on as it is, t = m - c s = s, and so keeps m = (1 + c) s.
    for (int stage = stageCount_; stage < count; ++stage)
    {
        for (std::size_t lane = 0; lane < lastCoefficients_.size(); ++lane)
            memory_.stages[stage][lane] = (1.0 + lastCoefficients_[lane]) * memory_.lastOutput[lane];
    }
    stageCount_ = count;
}

void AllPassChainPair::SetStageCount(int count, HeardChainOutput& heard, double feedback, std::array<bool, 2> retuned,
                                     HeardChainOutput::Reach reach) noexcept
{
    count = std::clamp(count, 0, kMaxStages);
    if (count > stageCount_ &&
        heard.Replay(memory_, count, feedback, feedback >= 1.0 ? &offsetBlocker_ : nullptr, retuned, reach))
        stageCount_ = count;
    else
        SetStageCount(count);
}

void AllPassChainPair::Reset() noexcept
{
    memory_ = {};
}

void AllPassChainPair::TakeUp(HeardChainOutput& heard, double feedback, std::array<bool, 2> retuned) noexcept
{
    // A lane whose corners stay as they were already holds what it heard: a replay from rest over the frames kept,
    // shorter than the memory of slow stages with their feedback, would only start it anew.
    AllPassChainMemory replayed = memory_;
    heard.Replay(replayed, stageCount_, feedback, feedback >= 1.0 ? &offsetBlocker_ : nullptr, retuned);
    TakeSettled(replayed, retuned, stageCount_);
}

void AllPassChainPair::ReplayPart(HeardChainOutput& heard, AllPassChainMemory& settling, std::size_t back,
                                  std::size_t count, int stageCount, double feedback,
                                  std::array<const float*, 2> corners) const noexcept
{
    heard.ReplayPart(settling, back, count, std::clamp(stageCount, 0, kMaxStages), feedback,
                     feedback >= 1.0 ? &offsetBlocker_ : nullptr, corners);
}

void AllPassChainPair::TakeSettled(const AllPassChainMemory& settled, std::array<bool, 2> retuned,
                                   int stageCount) noexcept
{
    stageCount = std::clamp(stageCount, 0, kMaxStages);
    if (stageCount != stageCount_)
    {
        // Neither lane's own memory belongs to the new count.
        retuned = {true, true};
        stageCount_ = stageCount;
    }
    for (std::size_t lane = 0; lane < retuned.size(); ++lane)
    {
        if (!retuned[lane])
            continue;
        for (int stage = 0; stage < stageCount_; ++stage)
            memory_.stages[stage][lane] = settled.stages[stage][lane];
        memory_.lastOutput[lane] = settled.lastOutput[lane];
        memory_.blockedInput[lane] = settled.blockedInput[lane];
        memory_.blockedOutput[lane] = settled.blockedOutput[lane];
    }
}

void AllPassChainPair::Process(const AllPassChainLane (&lanes)[2], double feedback, const AllPassChainMix* mix,
                               std::span<Frame> wet) noexcept
{
    Run(lanes, {.first = feedback}, mix, wet);
}

void AllPassChainPair::Run(const AllPassChainLane (&lanes)[2], const Glide& feedback, const AllPassChainMix* mix,
                           std::span<Frame> wet) noexcept
{
    if (wet.empty())
        return;
    // The stages pass DC as it is, so at +1 the loop would keep for ever whatever offset the input brings. At -1 it
    // halves an offset, and below unity an offset dies away by itself: the loop sounds untouched there.
    const bool holdsOffsets = feedback.first >= 1.0;
    if (blocksOffsets_.TurnsOn(holdsOffsets))
    {
        std::ranges::fill(memory_.blockedInput, 0.0);
        std::ranges::fill(memory_.blockedOutput, 0.0);
    }
    const double last = feedback.first + feedback.step * static_cast<double>(wet.size() - 1);
    const AllPassChainBlock block{.lanes = {lanes[0], lanes[1]},
                                  .wet = wet.front().data(),
                                  .stageCount = stageCount_,
                                  .feedback = feedback.first,
                                  .feedbackStep = feedback.step,
                                  .loopScale = LoopCeiling::ScaleForGain(feedback.first, last),
                                  .offsetBlocker = holdsOffsets ? &offsetBlocker_ : nullptr,
                                  .mix = mix};
    AllPassChainProcess(block, memory_, static_cast<std::int32_t>(wet.size()));
    for (std::size_t lane = 0; lane < lastCoefficients_.size(); ++lane)
    {
        const double corner = lanes[lane].corner[wet.size() - 1];
        lastCoefficients_[lane] = (1.0 - corner) / (1.0 + corner);
    }
}

void AllPassChainPair::Process(const AllPassChainLane (&lanes)[2], double from, double to, const AllPassChainMix* mix,
                               std::span<Frame> wet) noexcept
{
    if (from == to)
        return Process(lanes, to, mix, wet);
    // Frame i takes the feedback from + (to - from) (i + 1) / frames, so that the last frame ends where the glide does.
    // Only that one can reach +1, the most there is, where the loop keeps offsets: it runs by itself, through the
    // offset blocker.
    const int frames = static_cast<int>(wet.size());
    const double step = (to - from) / frames;
    const int below = to >= 1.0 ? frames - 1 : frames;
    Run(lanes, {.first = from + step, .step = step}, mix, wet.first(below));
    if (below == frames)
        return;
    const auto rest = [below](const AllPassChainLane& lane) {
        return AllPassChainLane{lane.input + below, lane.corner + below, lane.output + below,
                                lane.memoryScale != nullptr ? lane.memoryScale + below : nullptr};
    };
    const AllPassChainLane last[2] = {rest(lanes[0]), rest(lanes[1])};
    const AllPassChainMix lastMix =
        mix != nullptr ? AllPassChainMix{mix->start + below * mix->step, mix->step} : AllPassChainMix{};
    Process(last, to, mix != nullptr ? &lastMix : nullptr, wet.subspan(below));
}

void AllPassChainPair::ProcessJoin(const AllPassChainLane (&lanes)[2], double from, double to, int count,
                                   HeardChainOutput& heard, std::span<Frame> wet, std::span<Frame> spare) noexcept
{
    AllPassChainPair leaving = *this;
    leaving.Process(lanes, from, to, nullptr, spare);
    SetStageCount(count, heard, from);
    Process(lanes, from, to, nullptr, wet);
    const double share = 1.0 / static_cast<double>(wet.size());
    for (std::size_t i = 0; i < wet.size(); ++i)
    {
        const double entered = static_cast<double>(i + 1) * share;
        for (std::size_t lane = 0; lane < 2; ++lane)
            wet[i][lane] = spare[i][lane] + (wet[i][lane] - spare[i][lane]) * entered;
    }
}
