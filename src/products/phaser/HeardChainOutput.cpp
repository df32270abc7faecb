#include "products/phaser/HeardChainOutput.h"

#include "dsp/primitives/LoopCeiling.h"

#include <algorithm>
#include <utility>

namespace
{
/// How long a chain listens back, in seconds: 62 stages near 120 Hz take a quarter of a second to pass the signal on.
constexpr double kHeardSeconds = 0.2;
/// How far back a replay of the recent frames reaches, in seconds: longer than the transient of a chain of stages near
/// 300 Hz takes to pass them all.
constexpr double kRecentSeconds = 0.1;
} // namespace

void HeardChainOutput::Prepare(double sampleRate)
{
    const auto frames = static_cast<std::size_t>(std::max(1.0, sampleRate * kHeardSeconds));
    for (Lane& lane : lanes_)
    {
        lane.input.assign(frames, 0.0f);
        lane.corner.assign(frames, 0.0f);
    }
    for (std::vector<float>& corners : retuned_)
        corners.assign(frames, 0.0f);
    wet_.assign(2 * frames, 0.0);
    recent_ = static_cast<std::size_t>(std::max(1.0, sampleRate * kRecentSeconds));
    next_ = 0;
    kept_ = 0;
    retunedCount_ = 0;
}

void HeardChainOutput::Record(const AllPassChainLane (&lanes)[2], int frames) noexcept
{
    const std::size_t length = wet_.size() / 2;
    if (length == 0 || frames < 1)
        return;
    const auto count = static_cast<std::size_t>(frames);
    // Only the last frames of a block longer than the ring are kept.
    const std::size_t skipped = count > length ? count - length : 0;
    for (std::size_t i = skipped; i < count; ++i)
    {
        for (std::size_t lane = 0; lane < 2; ++lane)
        {
            lanes_[lane].input[next_] = lanes[lane].input[i];
            lanes_[lane].corner[next_] = lanes[lane].corner[i];
        }
        next_ = next_ + 1 == length ? 0 : next_ + 1;
    }
    kept_ = std::min(length, kept_ + (count - skipped));
}

bool HeardChainOutput::Replay(AllPassChainMemory& memory, int stageCount, double feedback,
                              const LoopDCBlocker::Tuning* offsetBlocker, std::array<bool, 2> retuned) noexcept
{
    const std::size_t count = std::min(retuned[0] || retuned[1] ? retunedCount_ : CountWithin(Reach::Recent), kept_);
    if (count == 0)
        return false;
    const std::size_t length = wet_.size() / 2;
    const std::size_t oldest = (next_ + length - count) % length;
    AllPassChainMemory replayed{};
    // The ring in its two runs, the older first; corners given anew run on from the oldest frame.
    const std::size_t firstRun = std::min(count, length - oldest);
    std::size_t done = 0;
    for (const auto& [start, run] : {std::pair{oldest, firstRun}, std::pair{std::size_t{0}, count - firstRun}})
    {
        if (run == 0)
            continue;
        const auto corners = [&](std::size_t lane) {
            return retuned[lane] ? retuned_[lane].data() + done : lanes_[lane].corner.data() + start;
        };
        const AllPassChainBlock block{.lanes = {{lanes_[0].input.data() + start, corners(0), nullptr},
                                                {lanes_[1].input.data() + start, corners(1), nullptr}},
                                      .wet = wet_.data(),
                                      .stageCount = stageCount,
                                      .feedback = feedback,
                                      .loopScale = LoopCeiling::ScaleForGain(feedback, feedback),
                                      .offsetBlocker = offsetBlocker,
                                      .mix = nullptr};
        AllPassChainProcess(block, replayed, static_cast<std::int32_t>(run));
        done += run;
    }
    memory = replayed;
    return true;
}
