#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include <algorithm>
#include <utility>

// What the chains take up of settings taken at once: a new count of stages, shape mode, feedback polarity, LFO rate or
// shape, at once from a replay of what they heard where it fits the host's block, or over a lag where it does not.

bool YelvaroAudioEffectPlugin::RemapsAtOnce(int frames) const noexcept
{
    // As TakeUpRemapped() replays.
    const auto count = static_cast<double>(parameters_[kStageCount].GetInteger());
    const double budget = GetReplayBudget(std::max(1, frames));
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        if (lags_[pair].lagging || static_cast<double>(heard_[pair].GetKept()) * count > budget)
            return false;
    }
    return true;
}

void YelvaroAudioEffectPlugin::TakeUpShape(int frames, bool ringing) noexcept
{
    const YShapeJoin& shape = GetHeardShape();
    const bool reshaped = std::exchange(heardWave_, shape.GetWaveStamp()) != shape.GetWaveStamp();
    if (reshaped && shape.IsJoining())
    {
        LagOnShape(ringing);
        return;
    }
    if (!rateTakenAtOnce_ || !reshaped || shape.IsJoining() || !RemapsAtOnce(GetFramesLeftInHostBlock(frames)))
        return;
    if (!remapPending_)
    {
        remappedFrom_ = mappedMode_;
        remappedInverted_ = invertedHeard_;
    }
    remapPending_ = true;
}

void YelvaroAudioEffectPlugin::TakeUpRate() noexcept
{
    rateLagStep_ = 0.0;
    if (!std::exchange(rateTakenAtOnce_, false) || GetIncrement() == GetPlayedIncrement() || GetSongFade().fades)
        return;
    // A chain whose replay outlasts the block plays on at the old rate while it lags (StartsModeLag()).
    rateLagStep_ = GetPlayedIncrement() - GetIncrement();
    if (!remapPending_)
    {
        remappedFrom_ = mappedMode_;
        remappedInverted_ = invertedHeard_;
    }
    remapPending_ = true;
}

void YelvaroAudioEffectPlugin::TakeStageCount(bool retuned, bool remapped) noexcept
{
    // A chain that grows while the feedback glides takes up what it would hold at the feedback that it hears.
    const double root = feedbackGlide_.IsUnderWay() ? feedbackGlide_.GetHeard() : parameters_[kFeedback].GetReal();
    const double feedback = (parameters_[kInvertFeedback].IsOn() ? -1.0 : 1.0) * root * root;
    const int count = parameters_[kStageCount].GetInteger();
    // The next host's block is taken to be as long as the last one.
    const int hostBlock = std::max(1, GetHostBlock().length);
    const bool synchronised = parameters_[kSync + int{YAudioPluginHostSync::kSwitch}].IsOn();
    for (std::size_t pair = 0; pair < chains_.size(); ++pair)
    {
        AllPassChainPair& chain = chains_[pair];
        const bool grows = count > chain.GetStageCount();
        growths_[pair] = {};
        if (remapped)
            continue;
        // What the chain heard is replayed at the corners that the sweep gives where the next block begins, which an
        // LFO synchronised to the song knows only there. A chain that grows replays all that it kept (Grow()).
        const auto replayed = static_cast<double>(heard_[pair].GetReplayLength(HeardChainOutput::Reach::Whole));
        if ((grows && replayed * count > GetReplayBudget(hostBlock)) ||
            (retuned && synchronised && count != chain.GetStageCount()))
        {
            growths_[pair] = {.atOnce = true, .retuned = retuned};
            continue;
        }
        if (retuned && count < chain.GetStageCount())
        {
            // Where the replay would outlast the block, the chain shrinks over a lag (StartsCountLag()).
            if (!Shrink(static_cast<int>(pair), feedback, hostBlock))
                growths_[pair] = {.atOnce = true, .retuned = true};
            continue;
        }
        if (grows)
            Grow(static_cast<int>(pair), retuned, feedback);
        else
            chain.SetStageCount(count);
    }
}

void YelvaroAudioEffectPlugin::RetuneHeard(int pair, HeardChainOutput::Reach reach) noexcept
{
    const double difference = parameters_[kPhaseDifference].GetReal();
    const int first = 2 * pair;
    const int channels[2] = {first, std::min(first + 1, GetChannelCount() - 1)};
    // A lagging chain plays on where it lags.
    const Lag& lag = lags_[pair];
    const LogEnds ends = lag.lagging && lag.readsEnds
                             ? lag.readingEnds
                             : LogEnds{parameters_[kMinFrequency].GetReal(), parameters_[kMaxFrequency].GetReal()};
    for (int lane = 0; lane < 2; ++lane)
        RenderHeardCorners(lag.lagging ? lag.reading[lane] : channels[lane] * difference, ends.min, ends.max,
                           heard_[pair].GetRetunedCorners(lane, reach));
}

void YelvaroAudioEffectPlugin::TakeUpRemapped(double feedback, int frames) noexcept
{
    if (!std::exchange(remapPending_, false))
        return;
    const int count = parameters_[kStageCount].GetInteger();
    const double budget = GetReplayBudget(GetFramesLeftInHostBlock(frames));
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        AllPassChainPair& chain = chains_[pair];
        Lag& lag = lags_[pair];
        growths_[pair] = {};
        // A lagging chain plays on as it does, and its memory settles anew for the mode; one whose fade is under way
        // lags on once it ends, in the mode that it settled for (DeferOffsets()).
        if (lag.lagging)
        {
            if (!lag.fading)
            {
                lag.retuned = {true, true};
                lag.stageCount = -1;
            }
            continue;
        }
        // The replay runs through the count as it stands, whichever the chain had.
        const auto kept = static_cast<double>(heard_[pair].GetKept());
        if (kept * count > budget)
        {
            remapLags_[pair] = true;
            continue;
        }
        RetuneHeard(pair, HeardChainOutput::Reach::Whole);
        if (count > chain.GetStageCount())
        {
            chain.SetStageCount(count, heard_[pair], feedback, {true, true});
            continue;
        }
        chain.SetStageCount(count);
        chain.TakeUp(heard_[pair], feedback, {true, true});
    }
}

void YelvaroAudioEffectPlugin::Grow(int pair, bool retuned, double feedback) noexcept
{
    // Slow stages under a loud feedback take far longer than the recent frames to pass on what they hear: new ones
    // that took up a replay from rest over those alone rang on with its start, louder than either count.
    constexpr HeardChainOutput::Reach kWhole = HeardChainOutput::Reach::Whole;
    if (retuned)
        RetuneHeard(pair, kWhole);
    chains_[pair].SetStageCount(parameters_[kStageCount].GetInteger(), heard_[pair], feedback, {retuned, retuned},
                                kWhole);
}

bool YelvaroAudioEffectPlugin::Shrink(int pair, double feedback, int frames) noexcept
{
    const int count = parameters_[kStageCount].GetInteger();
    const auto replayed = static_cast<double>(heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent));
    if (replayed * count > GetReplayBudget(frames))
        return false;
    AllPassChainPair& chain = chains_[pair];
    chain.SetStageCount(count);
    RetuneHeard(pair);
    chain.TakeUp(heard_[pair], feedback, {true, true});
    return true;
}
