#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <limits>

// The DC blocker's memory settled on a new quality by replaying the recent input over the blocks after the move, while
// the old chain plays on.

void OrvanelAudioEffectPlugin::SettleDcQuality() noexcept
{
    dcQuality_ = parameters_[kDcQuality].GetReal();
}

void OrvanelAudioEffectPlugin::SettleDcBlockers(const ChainShape& shape, const Ramps& ramps, double quality) noexcept
{
    if (!BeginDcSettle(shape, ramps, quality))
        return;
    ContinueDcSettle(std::numeric_limits<long long>::max());
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        memories_[channel].dcBlocker = dcSettle_.blockers[channel];
        memories_[channel].dcLevels.reset();
    }
}

bool OrvanelAudioEffectPlugin::BeginDcSettle(const ChainShape& shape, const Ramps& ramps, double quality) noexcept
{
    DcSettle& settle = dcSettle_;
    settle.stageCount = GetDcStages(shape);
    const int frames = std::min(recentInput_.GetKept(), DCBlockerState::GetSettleFrames(quality));
    settle.cursor.Stop();
    if (settle.stageCount == 0 || frames == 0)
        return false;
    settlesDcBlocker_ = false;
    settle.started = false;
    // A history that keeps all goes back to the first block since the preparation, which the blocker met at rest.
    settle.fromRest = recentInput_.KeepsAll();
    settle.quality = quality;
    // The levels where the block starts, held over the replay.
    settle.levels = ramps;
    for (const RampSource& source : kRampSources)
        settle.levels.*source.ramp = YBlockRamp{.start = (ramps.*source.ramp).start};
    settle.levels.joint = {};
    settle.cursor.Start(recentInput_.GetRecorded() - frames);
    return true;
}

bool OrvanelAudioEffectPlugin::ContinueDcSettle(long long work) noexcept
{
    DcSettle& settle = dcSettle_;
    const int channels = GetChannelCount();
    const long long perFrame = std::max(channels * settle.stageCount, 1);
    std::array<const float*, kMaxChannels> input{};
    std::array<float*, kMaxChannels> levelled{};
    std::array<DCBlockerState*, kMaxChannels> blockers{};
    for (int channel = 0; channel < channels; ++channel)
    {
        input[channel] = replayInput_[channel].data();
        levelled[channel] = replayLevels_[channel].data();
        blockers[channel] = &settle.blockers[channel];
    }
    ReplayCursor& cursor = settle.cursor;
    cursor.Grant(work);
    while (cursor.GetLeft(recentInput_) > 0)
    {
        const auto run = static_cast<int>(cursor.Next(recentInput_, perFrame, kReplayRun));
        if (run == 0)
            return false;
        const int back = cursor.GetBack(recentInput_);
        for (int channel = 0; channel < channels; ++channel)
            recentInput_.CopyLast(channel, back, 0, std::span(replayInput_[channel]).first(run));
        ApplyLevels(settle.levels, input.data(), levelled.data(), run);
        for (int channel = 0; !settle.started && channel < channels; ++channel)
            settle.blockers[channel].Restart(settle.stageCount, settle.fromRest, levelled[channel][0]);
        settle.started = true;
        DCBlockerState::Replay(std::span(blockers).first(static_cast<std::size_t>(channels)), levelled.data(), run,
                               settle.quality);
        cursor.Advance(run, perFrame);
    }
    cursor.Stop();
    return true;
}

long long OrvanelAudioEffectPlugin::GetDcSettleWork(int frames) const noexcept
{
    // At least twice what the block adds to the history on every channel through every stage, so that the replay gains
    // on it whatever the rate.
    const long long least = 2LL * frames * kMaxChannels * DCBlockerState::kMaxStages;
    return ReplayCursor::GetBlockShare(frames, GetSampleRate(), least);
}
