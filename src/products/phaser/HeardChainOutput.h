#pragma once

#include "dsp/primitives/AllPassChain.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

/// What a pair of phaser chains heard over the last frames, their input and their stages' corner at each, from which a
/// chain of another count of stages takes up the memory that it would have had had it held that count: stages that
/// join settled on the last level, or from silence, would swing away from the signal, and with the feedback the stages
/// that stay would hear otherwise too, which would play louder than the chain of either count. Audio thread, apart
/// from Prepare().
class HeardChainOutput
{
public:
    /// Allocates for the frames that it keeps at `sampleRate`, and starts from silence.
    void Prepare(double sampleRate);

    /// Takes up a block of the lanes' inputs and corners, before the chain runs it, since it may write its output in
    /// place of its input.
    void Record(const AllPassChainLane (&lanes)[2], int frames) noexcept;

    /// Replays the frames kept, from rest, through a chain of `stageCount` stages with the feedback `feedback` and
    /// its offset blocker `offsetBlocker` (see AllPassChainBlock), into `memory`. Each lane that `retuned` names hears
    /// the corners written into GetRetunedCorners() in place of those it kept. Returns false, changing nothing, where
    /// no frame is kept.
    bool Replay(AllPassChainMemory& memory, int stageCount, double feedback, const LoopDCBlocker::Tuning* offsetBlocker,
                std::array<bool, 2> retuned = {}) noexcept;

    /// Room for the corners at which a lane is to replay the frames kept instead of those it heard, as a chain whose
    /// LFO stands elsewhere would have heard them: as many as the frames kept, the oldest first, for the caller to
    /// fill.
    std::span<float> GetRetunedCorners(int lane) noexcept { return std::span(retuned_[lane]).first(kept_); }

    /// Forgets every frame, as after Prepare().
    void Clear() noexcept { kept_ = 0; }

private:
    /// Each lane's ring, whose oldest frame is at `next_` once it is full.
    struct Lane
    {
        std::vector<float> input;
        std::vector<float> corner;
    };

    std::array<Lane, 2> lanes_;
    std::array<std::vector<float>, 2> retuned_; ///< each lane's corners for a replay, the oldest first
    std::vector<double> wet_;                   ///< what the replay gives, which nothing hears
    std::size_t next_ = 0;
    std::size_t kept_ = 0;
};
