#pragma once

#include "dsp/delay/InputHistory.h"
#include "dsp/primitives/AllPassChain.h"

#include <algorithm>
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
    /// How long it listens back at most, in seconds, where its loop's echoes take longer to fall (KeepFor()): a replay
    /// from rest over less than the loop remembers leaves out the echoes of all that came before, as at 74 stages near
    /// 3 kHz under a feedback of -0.4 dB, whose echoes take a second to fall by 40 dB, where a fade into a chain that
    /// replayed a fifth of a second played louder than either setting.
    static constexpr double kLongestHeardSeconds = 1.0;

    HeardChainOutput() = default;
    HeardChainOutput(const HeardChainOutput&) = delete;
    HeardChainOutput& operator=(const HeardChainOutput&) = delete;

    /// Goes on as `other` would: reads what `other` kept from `other` itself, which goes on hearing its own blocks
    /// alike, and keeps only what it hears from here on (InputHistory::ShareFrom()), and takes none of the room that a
    /// replay fills before it reads it, so that a twin that takes over a chain's running state copies none of a
    /// history of up to a second. `other` must outlive this one's replays. Allocates only where `other` was prepared
    /// for more frames than this one.
    void GoOnFrom(const HeardChainOutput& other);

    /// Allocates for the most frames that it keeps at `sampleRate`, and starts from silence.
    void Prepare(double sampleRate);

    /// Keeps as many of the last frames as a loop whose echoes take `frames` to fall remembers, for every replay from
    /// here on: 0.2 s at least, and no more than Prepare() made room for. The frames beyond stay until they drop out,
    /// so that a loop that comes to remember longer replays them.
    void KeepFor(std::size_t frames) noexcept;

    /// Takes up a block of the lanes' inputs and corners, before the chain runs it, since it may write its output in
    /// place of its input.
    void Record(const AllPassChainLane (&lanes)[2], int frames) noexcept;

    /// How far back a replay reaches: over the recent frames, as far as corners that the settings as they stand give
    /// anew can stand for what a chain heard, where those settings may have moved not long before (or over as many
    /// frames as they held still for, where that is longer); or over every frame kept, where the corners follow what
    /// was heard itself, or the LFO ran at one offset all along.
    enum class Reach
    {
        Recent,
        Whole
    };

    /// Replays the frames kept, from rest, through a chain of `stageCount` stages with the feedback `feedback` and
    /// its offset blocker `offsetBlocker` (see AllPassChainBlock), into `memory`: those within `reach`, or where a lane
    /// that `retuned` names hears the corners written last into GetRetunedCorners() in place of those it kept, as far
    /// back as those reach. Returns false, changing nothing, where no frame is kept.
    bool Replay(AllPassChainMemory& memory, int stageCount, double feedback, const LoopDCBlocker::Tuning* offsetBlocker,
                std::array<bool, 2> retuned = {}, Reach reach = Reach::Recent) noexcept;

    /// Replays, into `memory` as it stands, `count` of the frames kept from the `back`-th last on, the oldest first,
    /// through a chain of `stageCount` stages with the feedback `feedback` and its offset blocker `offsetBlocker`: each
    /// lane at the `count` corners that `corners` gives it from that frame on, or where that is null, at those it kept.
    /// A replay from rest over many frames thus runs in parts, each where the last one ended. `back` is at most
    /// GetKept(), and `count` at most `back`.
    void ReplayPart(AllPassChainMemory& memory, std::size_t back, std::size_t count, int stageCount, double feedback,
                    const LoopDCBlocker::Tuning* offsetBlocker, std::array<const float*, 2> corners) noexcept;

    /// How many frames a replay within `reach` takes (GetRetunedCorners()).
    std::size_t GetReplayLength(Reach reach, std::size_t steadyFrames = 0) const noexcept
    {
        return CountWithin(reach, steadyFrames);
    }
    /// How many of the last frames a replay takes at most (KeepFor()).
    std::size_t GetKept() const noexcept { return std::min(static_cast<std::size_t>(heard_.GetKept()), keep_); }
    /// What it keeps, each lane's input and then each lane's corners, over which a replay in parts keeps its place; a
    /// replay reaches no further back than GetKept().
    const InputHistory& GetHistory() const noexcept { return heard_; }

    /// Room for `count` corners of a lane, at most GetKept(), for a caller that replays in parts (ReplayPart()).
    std::span<float> GetPartCorners(int lane, std::size_t count) noexcept
    {
        return std::span(retuned_[lane]).first(count);
    }

    /// Room for the corners at which a lane is to replay the frames kept instead of those it heard, as a chain whose
    /// LFO stands elsewhere would have heard them: as many as the frames kept within `reach`, the oldest first, for
    /// the caller to fill. Within Reach::Recent, as many as the `steadyFrames` last too, over which the settings that
    /// give the corners anew held still.
    std::span<float> GetRetunedCorners(int lane, Reach reach = Reach::Recent, std::size_t steadyFrames = 0) noexcept
    {
        retunedCount_ = CountWithin(reach, steadyFrames);
        return std::span(retuned_[lane]).first(retunedCount_);
    }

    /// Forgets every frame, as after Prepare().
    void Clear() noexcept
    {
        heard_.Clear();
        retunedCount_ = 0;
    }

private:
    /// The channels of `heard_`: each lane's input, then each lane's corners.
    static constexpr int kInputs = 0;
    static constexpr int kCorners = 2;

    InputHistory heard_;
    std::array<std::vector<float>, 2> retuned_; ///< each lane's corners for a replay, the oldest first
    std::vector<double> wet_;                   ///< what the replay gives, which nothing hears
    std::size_t recent_ = 0;                    ///< the most frames that a replay of Reach::Recent takes
    std::size_t shortest_ = 0;                  ///< the fewest frames that a replay may reach back (KeepFor())
    std::size_t keep_ = 0;                      ///< the most, at the loop's memory as it stands
    std::size_t retunedCount_ = 0;              ///< of the corners written last into GetRetunedCorners()

    std::size_t CountWithin(Reach reach, std::size_t steadyFrames = 0) const noexcept
    {
        const std::size_t kept = GetKept();
        return reach == Reach::Whole ? kept : std::min(kept, std::max(recent_, steadyFrames));
    }
};
