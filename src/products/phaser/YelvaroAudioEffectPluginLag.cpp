#include "products/phaser/SweepMapping.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/WaveOscillator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Chains that play on at the LFO's old offsets, rate or shape mode, at the feedback's old polarity or at the sweep's
// old ends, while a memory settles on what the new ones would have played over the blocks after the move; and the
// fades from such a chain, or from one at the old offsets or ends, into the chain that takes up the new ones.

namespace
{
/// A replay of what a pair's chains heard runs both channels through a stage at once: a frame of it through a stage is
/// this many samples through a stage. A tenth of a second through 100 stages would take a block of 32 frames well past
/// its length; the chain plays on at its old offsets while the replay settles over the blocks that follow.
constexpr int kChannelsOfAPair = 2;

/// What a frame of a lag's replay costs beside its stages, as a count of stages: each frame reads both lanes' corners
/// from the LFO, maps them to the stages' frequency and closes the loop, work that takes as long as a few stages.
constexpr int kFrameWorkInStages = 5;
/// What a stage of a replay takes for a frame of a pair, in ReplayCursor's units of work (ReplayCursor::
/// kWorkPerSecond), as measured: more than the two samples through a stage that the block's budget counts it as.
constexpr double kPairStageWork = 3.1;
/// The most of a block's work (ReplayCursor::GetBlockWork()) that lags' replays take up at what they cost: half the
/// block's time, at the fifth of it that the work stands for, so that the chains heard, a twin's and the rest of the
/// block fit beside them. Through a few stages the block's budget, which counts stages alone, pays for more than the
/// whole block at high rates on many channels.
constexpr double kLagWorkOfBlock = 2.5;

/// The shortest fade from a lagging chain into the memory that settled for it, in seconds: what settled heard no more
/// than the frames kept, while a slow chain under a loud feedback remembers far longer, so the two chains differ by
/// more than a chain that always ran so would, and over a host's block of 32 frames at 192 kHz, a sixth of a
/// millisecond, the fade between them steps beyond a fade between the settings.
constexpr double kShortestLagFadeSeconds = 0.002;

using SweepMapping::EndMove;
using SweepMapping::GlidesAlong;
using SweepMapping::MoveOf;
using SweepMapping::ReadsAlike;
} // namespace

void YelvaroAudioEffectPlugin::FadeOffsets(int pair, std::array<int, 2> channels, const AllPassChainLane (&lanes)[2],
                                           const AllPassChainLane (&movedLanes)[2], double feedbackFrom,
                                           double feedbackTo, const YPhaseFade& fade,
                                           std::span<AllPassChainPair::Frame> phased,
                                           std::span<AllPassChainPair::Frame> leaving)
{
    // A channel whose offset moves would sweep its stages through the whole of the sweep within the block, past the
    // resonance of the feedback: the chain as it stands plays on at the old offsets, while the chain takes up what it
    // would hold had it run at the new ones all along, and the wet signal fades from the first into the second across
    // the host's block. Where the sweep's ends move, so do both lanes' corners, to the new ends.
    AllPassChainPair& chain = chains_[pair];
    HeardChainOutput& heard = heard_[pair];
    OldOffsets& old = oldOffsets_[pair];
    Lag& lag = lags_[pair];
    if (lag.fading && (!old.underWay || fade.firstShare <= 0.0))
    {
        old.chain = chain;
        chain.TakeSettled(lag.settling, lag.retuned, lag.stageCount);
        old.underWay = true;
    }
    else if (!old.underWay || fade.firstShare <= 0.0)
    {
        old.chain = chain;
        // Where the song's phase alone moved, the LFO ran at one offset all along, and the new one stands for all that
        // the chain kept; where the phase difference or the sweep's ends move, it stands for as long as the old
        // difference and ends held still, which slow stages under a loud feedback remember beyond the recent frames.
        const bool endsMove = endsFade_.shares.fades;
        const auto reach =
            difference_.moving || endsMove ? HeardChainOutput::Reach::Recent : HeardChainOutput::Reach::Whole;
        const double logFrom = endsMove ? endsFade_.toMin : minFrequency_.start;
        const double logTo = endsMove ? endsFade_.toMax : maxFrequency_.start;
        std::array<bool, 2> retuned{};
        for (std::size_t lane = 0; lane < retuned.size(); ++lane)
        {
            const YPhaseFade& offset = offsets_[channels[lane]];
            retuned[lane] = offset.fades || endsMove;
            if (retuned[lane])
                RenderHeardCorners(offset.to, logFrom, logTo,
                                   heard.GetRetunedCorners(static_cast<int>(lane), reach, steadyCornersFrames_));
        }
        chain.TakeUp(heard, feedbackFrom, retuned);
        old.underWay = true;
    }
    const int frames = static_cast<int>(phased.size());
    // The chain that a lag fades out of plays on at the polarity that it ran at.
    const double turn = GetReadingTurn(pair);
    old.chain.Process(lanes, turn * feedbackFrom, turn * feedbackTo, nullptr, leaving);
    heard.Record(movedLanes, frames);
    chain.Process(movedLanes, feedbackFrom, feedbackTo, nullptr, phased);
    if (fade.lastShare >= 1.0)
        old.underWay = false;
}

bool YelvaroAudioEffectPlugin::FadesEnds(int frames, bool ringing) noexcept
{
    const EndMove low = MoveOf(minFrequencyEnds_);
    const EndMove high = MoveOf(maxFrequencyEnds_);
    const EndsFade before = std::exchange(endsFade_, {});
    const bool goesOn = before.underWay && before.toMin == low.to && before.toMax == high.to;
    if (!(low.moving || high.moving))
        return false;
    // Both ends move over the same shares of the block, or one alone.
    if (low.moving && high.moving && (low.firstShare != high.firstShare || low.lastShare != high.lastShare))
        return false;
    const EndMove& move = low.moving ? low : high;
    // An offset that fades beside them fades over the same shares, into the chain that takes up the new ends.
    const auto fadesApart = [&move](const YPhaseFade& offset) {
        return offset.fades &&
               (offset.firstShare != move.firstShare || std::min(offset.lastShare, 1.0) != move.lastShare);
    };
    const bool starts = move.firstShare <= 0.0;
    if (starts && (!ringing || ends_.GetHeard() != ends_.HeldCorners(low.from, high.from)))
        return false;
    if (!starts && !goesOn)
        return false;
    if (starts && TakesEndsOverOffsetLags({low.from, high.from}, {low.to, high.to}))
        return false;
    const int stageCount = parameters_[kStageCount].GetInteger();
    const double budget = GetReplayBudget(GetFramesLeftInHostBlock(frames));
    bool fits = true;
    bool offsetsFade = false;
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const int last = std::min(first + 1, GetChannelCount() - 1);
        if (lags_[pair].lagging || fadesApart(offsets_[first]) || fadesApart(offsets_[last]) ||
            chains_[pair].GetStageCount() != stageCount)
            return false;
        offsetsFade = offsetsFade || offsets_[first].fades || offsets_[last].fades;
        if (!starts)
            continue;
        // As FadeOffsets() replays.
        const std::size_t length = heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent, steadyCornersFrames_);
        if (oldOffsets_[pair].underWay)
            return false;
        fits = fits && static_cast<double>(length) * stageCount <= budget;
    }
    if (!fits)
    {
        // A lag at the new ends reads each channel at the offset that it stands at: beside one that moves, they glide.
        if (!offsetsFade)
            StartsEndsLag({low.from, high.from}, {low.to, high.to});
        return false;
    }
    endsFade_ = {.fromMin = low.from,
                 .fromMax = high.from,
                 .toMin = low.to,
                 .toMax = high.to,
                 .shares = {.firstShare = move.firstShare, .lastShare = move.lastShare, .fades = true},
                 .readingStep = !starts               ? before.readingStep
                                : GetSongFade().fades ? 0.0
                                                      : GetPlayedIncrement() - GetIncrement(),
                 .readingAhead = starts ? 0.0 : before.readingAhead,
                 .underWay = move.lastShare < 1.0};
    // The chains hold what the new ends give from the fade's start on.
    ends_.Land(low.to, high.to);
    return true;
}

bool YelvaroAudioEffectPlugin::TakesEndsOverOffsetLags(const LogEnds& from, const LogEnds& to) noexcept
{
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        if (!offsetLagsStarted_[first / 2])
            return false;
    }
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        Lag& lag = lags_[first / 2];
        lag.retuned = {true, true};
        lag.readingEnds = from;
        lag.targetEnds = to;
        lag.readsEnds = true;
        // What settled in this piece heard the old ends.
        lag.settling = {};
        StartReplay(first / 2,
                    heard_[first / 2].GetReplayLength(HeardChainOutput::Reach::Recent, steadyCornersFrames_));
    }
    ends_.Land(to.min, to.max);
    return true;
}

bool YelvaroAudioEffectPlugin::StartsEndsLag(const LogEnds& from, const LogEnds& to) noexcept
{
    // The replay starts with the next host's block, at the pace of every lag (GetLagBlocks()), and the fade lies across
    // the block in which it ends or beyond. Every pair records every block the effect plays, and all are cleared
    // together, so that each replays as many frames as the first and takes as many blocks at its even share.
    const int stageCount = parameters_[kStageCount].GetInteger();
    const int hostBlock = std::max(1, GetHostBlock().length);
    const std::size_t length = heard_.front().GetReplayLength(HeardChainOutput::Reach::Recent, steadyCornersFrames_);
    // What the next block's replay finds: the frames replayed, and those that the block under way adds.
    const long long blocks = GetLagBlocks(static_cast<long long>(length) + hostBlock, hostBlock, stageCount);
    const double lagLength = static_cast<double>(blocks * hostBlock + GetLagFadeLength(hostBlock));
    if (ends_.GetGlideLength(to.min, to.max, stageCount) <= lagLength)
        return false;
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const std::array<int, 2> channels{first, std::min(first + 1, GetChannelCount() - 1)};
        const std::array<double, 2> reading = GetOffsetsFrom(channels);
        Lag& lag = lags_[pair];
        lag = LagAsSet(reading, reading, {true, true}, stageCount);
        lag.readingEnds = from;
        lag.targetEnds = to;
        lag.readsEnds = true;
        StartReplay(pair, heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent, steadyCornersFrames_));
        HoldMix(pair);
    }
    // The chains' memory settles at the new ends from here on, and other pieces hear them as set.
    ends_.Land(to.min, to.max);
    return true;
}

double YelvaroAudioEffectPlugin::GetReadingTurn(int pair) const noexcept
{
    const Lag& lag = lags_[pair];
    return lag.lagging && lag.readsInverted != parameters_[kInvertFeedback].IsOn() ? -1.0 : 1.0;
}

ShapeMode YelvaroAudioEffectPlugin::GetReadingMode(int channel) const noexcept
{
    const Lag& lag = lags_[channel / 2];
    return lag.lagging ? lag.readingMode : GetShapeMode();
}

void YelvaroAudioEffectPlugin::DeferOffsets(int frames, double feedback) noexcept
{
    const double jump = TakePhaseJump(frames);
    offsetLagsStarted_ = {};
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const std::array<int, 2> channels{first, std::min(first + 1, GetChannelCount() - 1)};
        Lag& lag = lags_[pair];
        if (lag.lagging)
        {
            // A jump of the LFO's phase leaves a lagging chain where it stood on the sweep, and its settling memory
            // too.
            for (std::size_t lane = 0; lane < 2; ++lane)
            {
                lag.reading[lane] -= jump;
                lag.target[lane] -= jump;
            }
            if (SettlesNothing(pair))
            {
                lag = {};
                continue;
            }
        }
        else if (!StartsModeLag(pair, channels) && !StartsShapeLag(pair, channels) &&
                 !StartsLag(pair, channels, frames) && !StartsCountLag(pair, channels, frames))
            continue;
        // Settings taken at once beside a lag: its memory settles on what they would have played.
        if (!lag.fading && std::exchange(growths_[pair], {}).retuned &&
            parameters_[kStageCount].GetInteger() != chains_[pair].GetStageCount())
            lag.retuned = {true, true};
        if (lag.fading && !lag.fade.IsUnderWay() && !LagsOnAfterFade(pair, channels, frames))
            continue;
        if (!lag.fading)
            SettleTowardsFade(pair, frames, feedback);
        PlayLagOffsets(pair, channels, frames);
    }
}

double YelvaroAudioEffectPlugin::TakePhaseJump(int frames) noexcept
{
    const double jump = SoundingCycles(GetPhase() - expectedPhase_);
    const double next = GetPhase() + frames * GetIncrement();
    expectedPhase_ = next - std::floor(next);
    return jump;
}

bool YelvaroAudioEffectPlugin::SettlesNothing(int pair) const noexcept
{
    // A count that has come back to the chain's own before its lag ends leaves nothing to settle.
    const Lag& lag = lags_[pair];
    return !lag.fading && !lag.readsEnds && parameters_[kStageCount].GetInteger() == chains_[pair].GetStageCount() &&
           lag.readingMode == GetShapeMode() && lag.readingStep == 0.0 &&
           lag.readsInverted == parameters_[kInvertFeedback].IsOn() && !lag.readsLeavingShape &&
           ReadsAlike(lag.reading[0], lag.target[0]) && ReadsAlike(lag.reading[1], lag.target[1]);
}

bool YelvaroAudioEffectPlugin::LagsOnAfterFade(int pair, std::array<int, 2> channels, int frames) noexcept
{
    // The fade ended with the last piece: the chain plays where it settled, and settles anew where the offsets have
    // moved on since.
    Lag& lag = lags_[pair];
    lag.reading = lag.target;
    lag.readingStep = 0.0;
    lag.readingMode = lag.settledMode;
    lag.readsInverted = parameters_[kInvertFeedback].IsOn();
    lag.readsEnds = false;
    lag.holdsMix = false;
    lag.readsLeavingShape = false;
    lag.fading = false;
    lag.stageCount = -1;
    const bool remaps = lag.readingMode != GetShapeMode();
    if (!remaps && ReadsAlike(lag.reading[0], offsets_[channels[0]].to) &&
        ReadsAlike(lag.reading[1], offsets_[channels[1]].to))
    {
        lag.lagging = false;
        for (const int channel : channels)
            offsets_[channel] = {.from = offsets_[channel].to, .to = offsets_[channel].to};
        // A count that has moved on since lags anew.
        if (!StartsCountLag(pair, channels, frames))
            return false;
    }
    lag.target = GetOffsetsTo(channels);
    for (std::size_t lane = 0; lane < 2; ++lane)
        lag.retuned[lane] = remaps || !ReadsAlike(lag.target[lane], lag.reading[lane]);
    return true;
}

void YelvaroAudioEffectPlugin::SettleTowardsFade(int pair, int frames, double feedback) noexcept
{
    Settle(pair, frames, feedback);
    // The fade waits for a host's block to begin, so that it starts with one whichever pieces it comes in, and lies
    // across it, or across kShortestLagFadeSeconds where that is longer.
    Lag& lag = lags_[pair];
    if (lag.stageCount == parameters_[kStageCount].GetInteger() && lag.replay.GetLeft(heard_[pair].GetHistory()) == 0 &&
        GetHostBlock().done == 0)
    {
        lag.fading = true;
        lag.recounts = lag.stageCount != chains_[pair].GetStageCount();
        lag.settledMode = GetShapeMode();
        lag.fade.Start(GetLagFadeLength(GetFramesLeftInHostBlock(frames)));
    }
}

void YelvaroAudioEffectPlugin::PlayLagOffsets(int pair, std::array<int, 2> channels, int frames) noexcept
{
    Lag& lag = lags_[pair];
    YPhaseFade fade{};
    if (lag.fading)
    {
        fade = {.firstShare = lag.fade.Share(), .lastShare = lag.fade.ShareAfter(frames)};
        lag.fade.MoveOn(frames);
    }
    for (std::size_t lane = 0; lane < 2; ++lane)
    {
        fade.from = lag.reading[lane];
        fade.to = lag.fading ? lag.target[lane] : lag.reading[lane];
        fade.fades = lag.fading && (lag.retuned[lane] || lag.recounts);
        offsets_[channels[lane]] = fade;
    }
}

bool YelvaroAudioEffectPlugin::StartsCountLag(int pair, std::array<int, 2> channels, int frames) noexcept
{
    // Where an offset moves too, the chain of the new count takes it at once (ProcessJoin()).
    const int count = parameters_[kStageCount].GetInteger();
    const int chainCount = chains_[pair].GetStageCount();
    if (count == chainCount || oldOffsets_[pair].underWay || offsets_[channels[0]].fades || offsets_[channels[1]].fades)
        return false;
    // As Grow() replays, or Shrink(), which only a count taken with settings taken at once lowers so.
    const bool grows = count > chainCount;
    if (!grows && !growths_[pair].atOnce)
        return false;
    const std::size_t length =
        heard_[pair].GetReplayLength(grows ? HeardChainOutput::Reach::Whole : HeardChainOutput::Reach::Recent);
    if (static_cast<double>(length) * count <= GetReplayBudget(GetFramesLeftInHostBlock(frames)))
        return false;
    const bool retuned = std::exchange(growths_[pair], {}).retuned;
    const std::array<double, 2> reading = GetOffsetsFrom(channels);
    lags_[pair] = LagAsSet(reading, reading, {retuned, retuned}, count);
    // The memory settles over all that the chain kept: slow stages take far longer than the recent frames to pass on
    // what they heard, and new ones that took up a replay from rest over those alone rang on with its start.
    StartReplay(pair, heard_[pair].GetReplayLength(HeardChainOutput::Reach::Whole));
    return true;
}

bool YelvaroAudioEffectPlugin::StartsModeLag(int pair, std::array<int, 2> channels) noexcept
{
    if (!std::exchange(remapLags_[pair], false))
        return false;
    // The memory settles from rest over all that the chain kept (Settle()), as TakeUpRemapped() takes it up at once.
    lags_[pair] = {.reading = GetOffsetsFrom(channels),
                   .target = GetOffsetsTo(channels),
                   .retuned = {true, true},
                   .readingStep = rateLagStep_,
                   .lagging = true,
                   .readingMode = remappedFrom_,
                   .readsInverted = remappedInverted_};
    return true;
}

void YelvaroAudioEffectPlugin::LagOnShape(bool ringing) noexcept
{
    // Beside other moves the chain under the old shape would play on at settings that neither shape stands for, and
    // the moves' own fades and lags wait for no lag.
    bool alone = !remapPending_ && !endsFade_.underWay && GetIncrement() == GetPlayedIncrement() &&
                 !GetSongFade().fades && !feedbackGlide_.IsUnderWay() && !dryWetEnds_.moving &&
                 !saturationEnds_.moving && !difference_.moving && !minFrequencyEnds_.moving &&
                 !maxFrequencyEnds_.moving;
    // A record whose step changes nothing heard, as the synchronisation's length while it is off, moves nothing beside
    // the shape.
    for (std::size_t index = 0; index < parameters_.size(); ++index)
    {
        const int record = static_cast<int>(index);
        alone = alone && (parameters_[index].GetEditorValue() == GetHeardSetting(record) || !HearsStepOf(record));
    }
    if (!ringing || !alone)
        return;
    const int count = parameters_[kStageCount].GetInteger();
    bool readsLeaving = false;
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const Lag& lag = lags_[pair];
        if (lag.fading || oldOffsets_[pair].underWay || chains_[pair].GetStageCount() != count || growths_[pair].atOnce)
            return;
        readsLeaving = readsLeaving || (lag.lagging && lag.readsLeavingShape);
    }
    // Chains that lag on a shape already play on under the one that they lag from. The join starts from what was heard.
    if (!readsLeaving)
        std::copy_n(GetHeardShape().GetJoinedFrom(), leavingShape_.size(), leavingShape_.begin());
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        Lag& lag = lags_[pair];
        if (!lag.lagging)
        {
            shapeLags_[pair] = true;
            continue;
        }
        // A lagging chain plays on as it does, and its memory settles anew under the new shape.
        lag.readsLeavingShape = true;
        lag.retuned = {true, true};
        lag.stageCount = -1;
    }
    LandShapeJoin();
}

bool YelvaroAudioEffectPlugin::StartsShapeLag(int pair, std::array<int, 2> channels) noexcept
{
    if (!std::exchange(shapeLags_[pair], false))
        return false;
    // The new shape stands for all that the chain kept: the memory settles from rest over it (Settle()).
    Lag& lag = lags_[pair];
    lag = LagAsSet(GetOffsetsFrom(channels), GetOffsetsTo(channels), {true, true}, -1);
    lag.readsLeavingShape = true;
    HoldMix(pair);
    return true;
}

void YelvaroAudioEffectPlugin::ReadLeavingShape(const YBlockRamp& reading, std::span<float> corners) const noexcept
{
    WaveOscillator oscillator{.wave = leavingShape_.data(),
                              .length = kWaveLength,
                              .phase = GetPhase() + reading.start,
                              .increment = GetIncrement() + reading.step};
    const auto frames = static_cast<std::int32_t>(corners.size());
    WaveOscillatorRead(oscillator, corners.data(), frames);
    ClampFloats(corners.data(), frames, -1.0f, 1.0f);
}

int YelvaroAudioEffectPlugin::StartAnewUnheard()
{
    // A new shape made in pieces moves the corners only once it is made.
    int left = 0;
    for (int first = 0; first < GetChannelCount(); first += 2)
        left = std::max(left, GetLagLeft(first / 2));
    return YModulationPluginBase::StartAnewUnheard() + left;
}

double YelvaroAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    // A replay of `frames` through `stages` in blocks of `length` frames, each granting `per` frames, ends within
    // frames / (per - length) blocks. per is 2.6 blocks' length at the least, at 192 kHz through 100 stages in four
    // pairs, so per / (per - length) stays below the factor of 2 taken here at every rate.
    const double rate = GetSampleRate();
    const double pairs = (GetChannelCount() + 1) / 2;
    const double replay = HeardChainOutput::kLongestHeardSeconds * kChannelsOfAPair * std::max(1.0, pairs) *
                          AllPassChainPair::kMaxStages * rate / ReplayCursor::kWorkPerSecond;
    const double block = rate > 0.0 ? std::max(1, GetHostBlock().length) / rate : 0.0;
    const double fade = std::max(block, kShortestLagFadeSeconds);
    return YModulationPluginBase::GetLongestUnheardStart() + 2.0 * (replay + block + fade);
}

bool YelvaroAudioEffectPlugin::MayStartLag(int pair) const noexcept
{
    const int count = parameters_[kStageCount].GetInteger();
    const double budget = GetReplayBudget(std::max(1, GetHostBlock().length));
    if (static_cast<double>(heard_[pair].GetKept()) * count <= budget)
        return false;
    const bool recounts = count != chains_[pair].GetStageCount();
    const bool rated = GetIncrement() != GetPlayedIncrement();
    const bool differs = parameters_[kPhaseDifference].GetEditorValue() != GetHeardSetting(kPhaseDifference);
    return recounts || remapPending_ || rated || differs || GetSongFade().fades;
}

int YelvaroAudioEffectPlugin::GetLagLeft(int pair) const noexcept
{
    const Lag& lag = lags_[pair];
    const bool lagging = lag.lagging;
    if (!lagging && !MayStartLag(pair))
        return 0;
    // Taken as a lag from rest over all that the chain kept, which one that is under way, its settings taken at once
    // anew, starts over; one that fades already may lag anew once it has faded.
    const int length = std::max(1, GetHostBlock().length);
    const auto historyFrames = static_cast<long long>(heard_[pair].GetKept());
    const long long blocks = GetLagBlocks(historyFrames, length, parameters_[kStageCount].GetInteger());
    const long long settled = blocks * length + GetLagFadeLength(length);
    const long long fading = lagging && lag.fading ? lag.fade.Left() + length : 0;
    return static_cast<int>(std::min<long long>(fading + settled, std::numeric_limits<int>::max()));
}

double YelvaroAudioEffectPlugin::GetReplayBudget(int frames) const noexcept
{
    const int pairs = (GetChannelCount() + 1) / 2;
    return ReplayCursor::GetBlockWork(frames, GetSampleRate()) / kChannelsOfAPair / std::max(1, pairs);
}

long long YelvaroAudioEffectPlugin::GetLagFrames(int frames, int stageCount) const noexcept
{
    // The block's budget counts a frame through a stage as a pair's two samples; its share of the time pays for each
    // frame at what its stages and its own work measure. Both are shared evenly between the pairs.
    const long long stages = std::max(1, stageCount);
    const long long paid = std::max(static_cast<long long>(GetReplayBudget(frames)), 1LL) / stages;
    const int pairs = (GetChannelCount() + 1) / 2;
    const double rate = GetSampleRate();
    const double lagWork =
        rate > 0.0 ? kLagWorkOfBlock * ReplayCursor::GetBlockWork(frames, rate) / std::max(1, pairs) : 0.0;
    const double frameWork = static_cast<double>(stages + kFrameWorkInStages) * kPairStageWork;
    const auto timed = static_cast<long long>(lagWork / frameWork);
    return std::max(std::min(paid, timed), 1LL);
}

long long YelvaroAudioEffectPlugin::GetLagBlocks(long long historyFrames, int length, int stageCount) const noexcept
{
    // The history gains a block's length as the replay gains `per`: the replay reaches its end in the block after the
    // first (historyFrames - per) / (per - length) blocks, rounded up. One that gains nothing on it is counted a block
    // a frame, longer than any lag.
    const long long per = GetLagFrames(length, stageCount);
    if (historyFrames <= per)
        return 1;
    return per > length ? (historyFrames - length - 1) / (per - length) + 1 : historyFrames + 1;
}

int YelvaroAudioEffectPlugin::GetLagFadeLength(int length) const noexcept
{
    return std::max(length, static_cast<int>(std::ceil(kShortestLagFadeSeconds * GetSampleRate())));
}

bool YelvaroAudioEffectPlugin::StartsLag(int pair, std::array<int, 2> channels, int frames) noexcept
{
    const AllPassChainPair& chain = chains_[pair];
    const YPhaseFade& fade = offsets_[channels[1]].fades ? offsets_[channels[1]] : offsets_[channels[0]];
    if (!fade.fades || (oldOffsets_[pair].underWay && fade.firstShare > 0.0) ||
        chain.GetStageCount() != parameters_[kStageCount].GetInteger())
        return false;
    std::array<bool, 2> retuned{};
    for (std::size_t lane = 0; lane < 2; ++lane)
    {
        const YPhaseFade& offset = offsets_[channels[lane]];
        if (GlidesAlong(offset, GetSampleRate(), frames))
            return false;
        retuned[lane] = offset.fades;
    }
    // As FadeOffsets() replays.
    const auto reach = difference_.moving ? HeardChainOutput::Reach::Recent : HeardChainOutput::Reach::Whole;
    const std::size_t length = heard_[pair].GetReplayLength(reach, steadyCornersFrames_);
    const double cost = static_cast<double>(length) * chain.GetStageCount();
    if (cost <= GetReplayBudget(GetFramesLeftInHostBlock(frames)))
        return false;
    lags_[pair] = LagAsSet(GetOffsetsFrom(channels), GetOffsetsTo(channels), retuned, chain.GetStageCount());
    StartReplay(pair, length);
    HoldMix(pair);
    offsetLagsStarted_[pair] = true;
    return true;
}

YelvaroAudioEffectPlugin::Lag YelvaroAudioEffectPlugin::LagAsSet(std::array<double, 2> reading,
                                                                 std::array<double, 2> target,
                                                                 std::array<bool, 2> retuned,
                                                                 int stageCount) const noexcept
{
    return {.reading = reading,
            .target = target,
            .retuned = retuned,
            .stageCount = stageCount,
            .lagging = true,
            .readingMode = GetShapeMode(),
            .readsInverted = parameters_[kInvertFeedback].IsOn()};
}

void YelvaroAudioEffectPlugin::StartReplay(int pair, std::size_t frames) noexcept
{
    // What a lagging chain hears at its old offsets from here on is for its settling memory to hear too.
    const InputHistory& history = heard_[pair].GetHistory();
    lags_[pair].replay.Start(history.GetRecorded() - static_cast<long long>(frames));
}

void YelvaroAudioEffectPlugin::Settle(int pair, int frames, double feedback) noexcept
{
    const AllPassChainPair& chain = chains_[pair];
    HeardChainOutput& heard = heard_[pair];
    Lag& lag = lags_[pair];
    const int stageCount = parameters_[kStageCount].GetInteger();
    if (lag.stageCount != stageCount)
    {
        // A new count, or settings taken at once: from rest over all that the chain kept.
        lag.settling = {};
        StartReplay(pair, heard.GetKept());
        lag.stageCount = stageCount;
    }
    // At least a frame a piece.
    const long long stages = std::max(1, lag.stageCount);
    ReplayCursor& replay = lag.replay;
    replay.Grant(GetLagFrames(frames, lag.stageCount) * stages);
    const InputHistory& history = heard.GetHistory();
    const auto count = static_cast<std::size_t>(replay.Next(history, stages, history.GetKept()));
    if (count == 0)
        return;
    const auto back = static_cast<std::size_t>(replay.GetBack(history));
    std::array<const float*, 2> corners{};
    for (std::size_t lane = 0; lane < 2; ++lane)
    {
        if (!lag.retuned[lane])
            continue;
        const std::span<float> part = heard.GetPartCorners(static_cast<int>(lane), count);
        const LogEnds ends = lag.readsEnds ? lag.targetEnds : LogEnds{minFrequency_.start, maxFrequency_.start};
        RenderHeardCorners(lag.target[lane], ends.min, ends.max, part, back);
        corners[lane] = part.data();
    }
    chain.ReplayPart(heard, lag.settling, back, count, lag.stageCount, feedback, corners);
    replay.Advance(static_cast<long long>(count), stages);
}
