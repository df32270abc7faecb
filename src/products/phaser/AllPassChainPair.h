#pragma once

#include "dsp/primitives/AllPassChain.h"
#include "dsp/primitives/StageSwitch.h"
#include "products/phaser/HeardChainOutput.h"

#include <array>
#include <span>

/// The phaser's first-order all-pass stages and their feedback, for two channels.
class AllPassChainPair
{
public:
    static constexpr int kMaxStages = kAllPassChainMaxStages;

    /// The two channels' wet signal at one instant.
    struct alignas(16) Frame : std::array<double, 2>
    {
    };

    /// Starts from silence.
    void Prepare(double sampleRate) noexcept;

    /// Stages that join go on settled on the level that the chain gave last, at the stages' last corner, as though
    /// the chain had held it: from silence they would take the signal up anew, a slow swing that reaches the output
    /// through the stages' delay once a fade into the new count has ended.
    void SetStageCount(int count) noexcept;
    /// The same, but that a chain of more stages starts from what it would hold had it heard what `heard` kept within
    /// `reach`, with the feedback `feedback`: with the feedback the stages that stay would have heard otherwise too.
    /// Each lane that `retuned` names replays the corners given it there, as TakeUp() does.
    void SetStageCount(int count, HeardChainOutput& heard, double feedback, std::array<bool, 2> retuned = {},
                       HeardChainOutput::Reach reach = HeardChainOutput::Reach::Recent) noexcept;
    void Reset() noexcept;

    /// Takes up, in each lane that `retuned` names, the memory that the lane would hold had it heard what `heard` kept
    /// at the corners given it there (HeardChainOutput::GetRetunedCorners()) with the feedback `feedback`: as where a
    /// lane's LFO has moved elsewhere, a chain that had always run there. The other lane, and both where nothing is
    /// kept, keep their own memory.
    void TakeUp(HeardChainOutput& heard, double feedback, std::array<bool, 2> retuned) noexcept;

    /// Replays `count` of the frames that `heard` kept, from the `back`-th last on, into `settling` as it stands,
    /// through `stageCount` stages, each lane at the corners that `corners` gives it or at those kept
    /// (HeardChainOutput::ReplayPart()): a memory that settles over several blocks, as TakeUp() takes one up at once.
    void ReplayPart(HeardChainOutput& heard, AllPassChainMemory& settling, std::size_t back, std::size_t count,
                    int stageCount, double feedback, std::array<const float*, 2> corners) const noexcept;
    /// Takes the memory `settled` of a chain of `stageCount` stages in each lane that `retuned` names, and the other
    /// lane keeps its own; in both where the count is another than this chain's, which it takes too.
    void TakeSettled(const AllPassChainMemory& settled, std::array<bool, 2> retuned, int stageCount) noexcept;

    /// Runs the lanes' inputs through the chain into `wet`; with a `mix`, also writes the lanes' dry/wet outputs. The
    /// chain's output, which the feedback takes back, is bounded for the loop's gain, and at a feedback of +1 it goes
    /// back through a LoopDCBlocker, which joins from rest.
    void Process(const AllPassChainLane (&lanes)[2], double feedback, const AllPassChainMix* mix,
                 std::span<Frame> wet) noexcept;

    /// The same with a feedback that glides from `from` to `to` over the block, frame by frame.
    void Process(const AllPassChainLane (&lanes)[2], double from, double to, const AllPassChainMix* mix,
                 std::span<Frame> wet) noexcept;

    /// The same where the chain takes `count` stages from this block on: the chain of the stages it had and the chain
    /// of the new count both hear the block, each with its own feedback, and `wet` fades from the first into the
    /// second, as long as `spare`. The new count is taken up from `heard` (SetStageCount()), which must not hold this
    /// block yet. No output is written; the new count holds after the block.
    void ProcessJoin(const AllPassChainLane (&lanes)[2], double from, double to, int count, HeardChainOutput& heard,
                     std::span<Frame> wet, std::span<Frame> spare) noexcept;

    int GetStageCount() const noexcept { return stageCount_; }

private:
    /// The feedback at a run's first frame, and what it moves by from one frame to the next.
    struct Glide
    {
        double first;
        double step = 0.0;
    };

    void Run(const AllPassChainLane (&lanes)[2], const Glide& feedback, const AllPassChainMix* mix,
             std::span<Frame> wet) noexcept;

    AllPassChainMemory memory_{};
    /// Each lane's stage coefficient (1 - w) / (1 + w) at the last frame that the chain ran, for the corner w.
    std::array<double, 2> lastCoefficients_{};
    int stageCount_ = 0;
    LoopDCBlocker::Tuning offsetBlocker_;
    StageSwitch blocksOffsets_; ///< whether the last block's feedback passed the offset blocker
};
