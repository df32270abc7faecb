#include "products/utility/OrvanelAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The DC blocker's memory settled on a new quality by replaying the recent input over the blocks after the move, while
// the old chain plays on.

void OrvanelAudioEffectPlugin::SettleDcQuality() noexcept
{
    dcQuality_ = parameters_[kDcQuality].GetReal();
}

void OrvanelAudioEffectPlugin::SettleDcBlockers(const ChainShape& shape, const Ramps& ramps, double quality) noexcept
{
    if (!BeginDcSettle(shape, ramps, quality, {}, ReplayPace::AtOnce))
        return;
    ContinueDcSettle(std::numeric_limits<long long>::max());
    TakeSettledMemories();
}

void OrvanelAudioEffectPlugin::RefillLinesAtOnce(const ChainShape& shape, const Ramps& ramps, double quality,
                                                 const ReplayTakes& takes) noexcept
{
    if (!BeginDcSettle(shape, ramps, quality, takes, ReplayPace::AtOnce))
        return;
    ContinueDcSettle(std::numeric_limits<long long>::max());
    TakeSettledMemories();
}

void OrvanelAudioEffectPlugin::TakeSettledMemories() noexcept
{
    const DcSettle& settle = dcSettle_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        Memory& memory = memories_[channel];
        if (settle.stageCount > 0)
        {
            memory.dcBlocker = settle.blockers[channel];
            memory.dcLevels.reset();
        }
        if (settle.started.rms)
        {
            memory.meanSquare = settle.meanSquares[channel];
            memory.startsRms = false;
        }
        if (settle.started.envelope)
            memory.envelope = settle.envelopes[channel];
    }
    dcQuality_ = settle.quality;
}

OrvanelAudioEffectPlugin::DcSettlePlan OrvanelAudioEffectPlugin::PlanDcSettle(const ChainShape& shape, double quality,
                                                                              const ReplayTakes& takes,
                                                                              ReplayPace pace) const noexcept
{
    const auto [fillsLines, started, retaken] = takes;
    DcSettlePlan plan{.stageCount = GetDcStages(shape)};
    // The detectors started hear all that left the lines over the recent input, and those retaken all that reached
    // them.
    plan.started = {.rms = IsOn(shape, kRms) && ((fillsLines && started.rms) || retaken.rms),
                    .envelope = IsOn(shape, kEnvelope) && ((fillsLines && started.envelope) || retaken.envelope)};
    const int reach = GetReplayReach(pace);
    const int settling = plan.stageCount > 0 ? std::min(reach, DCBlockerState::GetSettleFrames(quality)) : 0;
    const bool hears = plan.started.rms || plan.started.envelope;
    // The blocker settles before what it gives the lines that they keep: started on the oldest of them, its start
    // would come out of the line.
    const int lines = fillsLines ? std::min(reach, delays_[0].GetCount() + settling) : settling;
    // The detectors hear as much of what left the lines as the blocker's longest settle, where the lines are shorter,
    // or as they take to settle from rest, where that is longer.
    const int heard = std::min(
        reach, std::max({lines, DCBlockerState::kLongestSettle, hears ? GetDetectorSettleFrames(plan.started) : 0}));
    const bool replays = plan.stageCount > 0 || fillsLines || hears;
    plan.frames = replays ? (hears ? heard : lines) : 0;
    return plan;
}

bool OrvanelAudioEffectPlugin::BeginDcSettle(const ChainShape& shape, const Ramps& ramps, double quality,
                                             const ReplayTakes& takes, ReplayPace pace) noexcept
{
    const DcSettlePlan plan = PlanDcSettle(shape, quality, takes, pace);
    const bool fillsLines = takes.fillsLines;
    const int frames = plan.frames;
    DcSettle& settle = dcSettle_;
    settle.stageCount = plan.stageCount;
    settle.fillsLines = fillsLines;
    settle.started = plan.started;
    settle.meanSquares = {};
    settle.envelopes = {};
    settle.detectors = HoldDetectors(stages_);
    settle.cursor.Stop();
    if (fillsLines)
    {
        // What the history does not reach back to came before the first block, when the lines were silent.
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            delays_[channel].Silence();
        startsLines_ = false;
    }
    if (frames == 0)
        return false;
    if (settle.stageCount > 0)
        settlesDcBlocker_ = false;
    settle.replaying = false;
    // A replay of all that a history keeps that keeps all goes back to the first block since the preparation, which the
    // blocker met at rest.
    settle.fromRest = recentInput_.KeepsAll() && frames == recentInput_.GetKept();
    settle.quality = quality;
    settle.shape = shape;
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
    const bool intoLines = settle.fillsLines || settle.started.rms || settle.started.envelope;
    const long long perFrame = std::max(channels * (settle.stageCount + (intoLines ? kLineReplayWork : 0)), 1);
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
        for (int channel = 0; !settle.replaying && channel < channels; ++channel)
            settle.blockers[channel].Restart(settle.stageCount, settle.fromRest, levelled[channel][0]);
        settle.replaying = true;
        if (intoLines)
            ReplayIntoLines(levelled.data(), run);
        else
            DCBlockerState::Replay(std::span(blockers).first(static_cast<std::size_t>(channels)), levelled.data(), run,
                                   settle.quality);
        cursor.Advance(run, perFrame);
    }
    cursor.Stop();
    return true;
}

void OrvanelAudioEffectPlugin::ReplayIntoLines(float* const* levelled, int frames) noexcept
{
    const DcSettle& settle = dcSettle_;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        // The samples as the chain's blocker gives them, rounded at each stage.
        if (settle.stageCount > 0)
            dcSettle_.blockers[channel].Process(std::span(levelled[channel], frames), settle.stageCount,
                                                settle.quality);
    }
    ApplyChannelSwitches(settle.shape, levelled, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span samples(levelled[channel], frames);
        if (settle.fillsLines)
            delays_[channel].ProcessInPlace(samples);
        if (!settle.started.rms && !settle.started.envelope)
            continue;
        // What leaves the line, which the detectors that the new chain starts hear, in the chain's order.
        if (IsOn(settle.shape, kRms))
            DetectRms(samples, dcSettle_.meanSquares[channel], settle.detectors.rmsLength, settle.detectors.rmsHold);
        if (settle.started.envelope)
            DetectEnvelope(samples, dcSettle_.envelopes[channel], settle.detectors.attack, settle.detectors.release);
    }
}

int OrvanelAudioEffectPlugin::GetDetectorSettleFrames(Started detectors) const noexcept
{
    const auto longest = [this](bool on, Parameter first, Parameter second) {
        return on ? std::max(parameters_[first].GetReal(), parameters_[second].GetReal()) : 0.0;
    };
    const double seconds =
        std::max(longest(detectors.rms, kRmsLength, kRmsHold), longest(detectors.envelope, kAttack, kRelease));
    return static_cast<int>(std::ceil(kDetectorTimeConstants * seconds * GetSampleRate()));
}

int OrvanelAudioEffectPlugin::GetReplayReach(ReplayPace pace) const noexcept
{
    const int kept = recentInput_.GetKept();
    return pace == ReplayPace::AtOnce ? std::min(kept, DCBlockerState::kLongestSettle) : kept;
}

int OrvanelAudioEffectPlugin::GetLonePlay(int channelCount, double sampleRate, int replayed) noexcept
{
    // A frame of the replay costs at most that of every channel through every stage and into the lines. Each frame
    // that the old chain plays alone grants at least its share of the block's work, less the rounding of the block's
    // share, and at least twice that cost, so that the replay gains on the history that the wait lengthens.
    const double cost = std::max(channelCount, 1) * (DCBlockerState::kMaxStages + kLineReplayWork);
    const double pace = std::max(std::floor((ReplayCursor::GetBlockWork(1, sampleRate) - 1.0) / cost), 2.0);
    return static_cast<int>(std::ceil(replayed / (pace - 1.0)));
}

int OrvanelAudioEffectPlugin::GetLongestLonePlay(int channelCount, double sampleRate, int history) noexcept
{
    return std::max(GetLonePlay(channelCount, sampleRate, history), DCBlockerState::kLongestSettle);
}

bool OrvanelAudioEffectPlugin::FitsLonePlay(const DcSettlePlan& plan) const noexcept
{
    return joined_.playedAlone + GetLonePlay(GetChannelCount(), GetSampleRate(), plan.frames) <= longestLonePlay_;
}

long long OrvanelAudioEffectPlugin::GetDcSettleWork(int frames) const noexcept
{
    // At least twice what the block adds to the history on every channel through every stage and into the lines, so
    // that the replay gains on it whatever the rate.
    const long long least = 2LL * frames * kMaxChannels * (DCBlockerState::kMaxStages + kLineReplayWork);
    return ReplayCursor::GetBlockShare(frames, GetSampleRate(), least);
}
