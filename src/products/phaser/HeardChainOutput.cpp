/*
 * Keeps the last frames of two lanes' inputs and corners, and runs them through all-pass stages
 * again to find the memory that a chain would hold had it heard them. Record() fills the history,
 * Replay() starts from rest, and ReplayPart() does the work for both a whole replay and one split
 * into parts. The replays share one scratch output, whose content doesn't matter afterwards.
 */
#include "products/phaser/HeardChainOutput.h"

#include "dsp/primitives/LoopCeiling.h"

#include <algorithm>

namespace
{
/// How long a chain listens back at least, in seconds: 62 stages near 120 Hz take a quarter of a second to pass the
/// signal on.
constexpr double kHeardSeconds = 0.2;
/// How far back a replay of the recent frames reaches, in seconds: longer than the transient of a chain of stages near
/// 300 Hz takes to pass them all.
constexpr double kRecentSeconds = 0.1;
} // namespace

void HeardChainOutput::Prepare(double sampleRate)
{
    // Each length is at least one frame. At 48 kHz there is room for 48000 frames, of which 9600
    // are kept at first, and a recent replay takes up to 4800.
    const auto frames = static_cast<std::size_t>(std::max(1.0, sampleRate * kLongestHeardSeconds));
    heard_.Prepare(kCorners + 2, static_cast<int>(frames));
    shortest_ = std::min(frames, static_cast<std::size_t>(std::max(1.0, sampleRate * kHeardSeconds)));
    keep_ = shortest_;
    for (std::vector<float>& corners : retuned_)
        corners.assign(frames, 0.0f);
    // Two doubles a frame, one for each lane.
    wet_.assign(2 * frames, 0.0);
    recent_ = static_cast<std::size_t>(std::max(1.0, sampleRate * kRecentSeconds));
    retunedCount_ = 0;
}

void HeardChainOutput::GoOnFrom(const HeardChainOutput& other)
{
    if (this == &other)
        return;
    heard_.ShareFrom(other.heard_);
    for (std::size_t lane = 0; lane < retuned_.size(); ++lane)
    {
        if (retuned_[lane].size() != other.retuned_[lane].size())
            retuned_[lane].assign(other.retuned_[lane].size(), 0.0f);
    }
    if (wet_.size() != other.wet_.size())
        wet_.assign(other.wet_.size(), 0.0);
    recent_ = other.recent_;
    shortest_ = other.shortest_;
    keep_ = other.keep_;
    // The count comes over without the corners it counts, so a retuned replay needs them written
    // here first.
    retunedCount_ = other.retunedCount_;
}

void HeardChainOutput::Record(const AllPassChainLane (&lanes)[2], int frames) noexcept
{
    // The order has to match kInputs and kCorners: inputs at 0 and 1, corners at 2 and 3.
    const std::array<const float*, kCorners + 2> channels{lanes[0].input, lanes[1].input, lanes[0].corner,
                                                          lanes[1].corner};
    heard_.Record(channels.data(), frames);
}

bool HeardChainOutput::Replay(AllPassChainMemory& memory, int stageCount, double feedback,
                              const LoopDCBlocker::Tuning* offsetBlocker, std::array<bool, 2> retuned,
                              Reach reach) noexcept
{
    const std::size_t kept = GetKept();
    // One retuned lane sets the length for both, as the lanes run over the same frames; `reach`
    // then has no say.
    const std::size_t count = std::min(retuned[0] || retuned[1] ? retunedCount_ : CountWithin(reach), kept);
    if (count == 0)
        return false;
    AllPassChainMemory replayed{};
    // Corners given anew run on from the oldest frame.
    const auto cornersOf = [&](std::size_t lane) { return retuned[lane] ? retuned_[lane].data() : nullptr; };
    ReplayPart(replayed, count, count, stageCount, feedback, offsetBlocker, {cornersOf(0), cornersOf(1)});
    memory = replayed;
    return true;
}

void HeardChainOutput::ReplayPart(AllPassChainMemory& memory, std::size_t back, std::size_t count, int stageCount,
                                  double feedback, const LoopDCBlocker::Tuning* offsetBlocker,
                                  std::array<const float*, 2> corners) noexcept
{
    const auto from = static_cast<int>(back);
    const std::array<InputHistory::Stretch, 2> inputs{heard_.GetLast(kInputs, from), heard_.GetLast(kInputs + 1, from)};
    const std::array<InputHistory::Stretch, 2> kept{heard_.GetLast(kCorners, from), heard_.GetLast(kCorners + 1, from)};
    // The frames in their two runs, the older first, as far as `count` reaches.
    std::size_t done = 0;
    // With runs of 7 and 3 frames and a count of 9, the first pass takes 7 frames and the second
    // 2, reading given corners on from index 7.
    for (std::size_t run = 0; run < inputs[0].size() && done < count; ++run)
    {
        const std::size_t length = std::min(inputs[0][run].size(), count - done);
        if (length == 0)
            continue;
        const auto cornersOf = [&](std::size_t lane) {
            return corners[lane] != nullptr ? corners[lane] + done : kept[lane][run].data();
        };
        // Only the memory is wanted, so the lanes have no output, and each run overwrites `wet_`
        // from its start.
        const AllPassChainBlock block{
            .lanes = {{inputs[0][run].data(), cornersOf(0), nullptr}, {inputs[1][run].data(), cornersOf(1), nullptr}},
            .wet = wet_.data(),
            .stageCount = stageCount,
            .feedback = feedback,
            .loopScale = LoopCeiling::ScaleForGain(feedback, feedback),
            .offsetBlocker = offsetBlocker,
            .mix = nullptr};
        AllPassChainProcess(block, memory, static_cast<std::int32_t>(length));
        done += length;
    }
}

void HeardChainOutput::KeepFor(std::size_t frames) noexcept
{
    // The upper bound is raised to `shortest_` because std::clamp needs its bounds in order. At 48
    // kHz, asking for 1000 frames still keeps 9600.
    keep_ = std::clamp(frames, shortest_, std::max(static_cast<std::size_t>(heard_.GetLength()), shortest_));
}
