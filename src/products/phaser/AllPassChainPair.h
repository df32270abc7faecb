#pragma once

#include "dsp/primitives/AllPassChain.h"
#include "dsp/primitives/StageSwitch.h"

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

    /// Stages that join start from silence.
    void SetStageCount(int count) noexcept;
    void Reset() noexcept;

    /// Runs the lanes' inputs through the chain into `wet`; with a `mix`, also writes the lanes' dry/wet outputs. The
    /// chain's output, which the feedback takes back, is bounded for the loop's gain, and at a feedback of +1 it goes
    /// back through a LoopDCBlocker, which joins from rest.
    void Process(const AllPassChainLane (&lanes)[2], double feedback, const AllPassChainMix* mix,
                 std::span<Frame> wet) noexcept;

private:
    AllPassChainMemory memory_{};
    int stageCount_ = 0;
    LoopDCBlocker::Tuning offsetBlocker_;
    StageSwitch blocksOffsets_; ///< whether the last block's feedback passed the offset blocker
};
