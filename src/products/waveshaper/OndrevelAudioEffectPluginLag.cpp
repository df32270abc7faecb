#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include <algorithm>
#include <array>
#include <cmath>

// Settling the DC blocker on a move over the blocks after it, while the old settings play on (Lag).

namespace
{
/// The work (ReplayCursor) of a sample of a Lag's replay through the curve read in each mode and the blocker's two
/// sections, by ShapingMode.
constexpr std::array<long long, 4> kLagSampleWork{14, 18, 52, 52};
/// The work of a sample of the replay that the automatic gain control measures as well.
constexpr long long kLagMeasureWork = 8;
/// The least share of work of a block that a Lag's replay takes, in the frames that the block adds to the history:
/// enough to gain on it whatever the rate.
constexpr long long kLagLeastShare = 4;
/// The least of the recent input that the automatic gain control alone measures the new settings' loudness over: the
/// lead that its weighting runs for first (YGainCompensationMeter::FollowSettingsTo()), 35 ms, and 20 ms after it.
constexpr double kLeastSecondsToMeasure = 0.055;
} // namespace

std::pair<OndrevelAudioEffectPlugin::Shaping, const YEnvelope*> OndrevelAudioEffectPlugin::GetBlockTarget(
    ShapeKernel shape) noexcept
{
    // The records hold where the block's glides of them end, as the shape's targets do.
    const bool toTargets = RampsToOfferedTargets() && rampsShape_;
    const Shaping target{.shape = shape,
                         .curve = toTargets ? &targetCurve_ : &curve_,
                         .held = {.inputGain = {.start = GetGain(parameters_[kInputGain])},
                                  .mix = {.start = parameters_[kDryWet].real.value}}};
    return {target, toTargets ? &targetShape_ : &builtShape_};
}

int OndrevelAudioEffectPlugin::GetFramesToMeasure(int frames) noexcept
{
    const auto mode = static_cast<std::size_t>(parameters_[kMode].GetItem<ShapingMode>());
    const long long frameWork = (kLagSampleWork[mode] + kLagMeasureWork) * std::max(1, GetChannelCount());
    const int hostFrames = std::max(GetHostBlock().length, frames);
    const long long share = ReplayCursor::GetBlockShare(hostFrames, GetSampleRate(), 0);
    // At least what the control measures after its weighting's lead, so that it judges the move itself rather than
    // being told of it: the loudness of a leap told is found only as it plays.
    const auto least = static_cast<long long>(std::ceil(kLeastSecondsToMeasure * GetSampleRate()));
    return static_cast<int>(std::min<long long>(history_.GetKept(), std::max(share / frameWork, least)));
}

bool OndrevelAudioEffectPlugin::StartsLag(const Shaping& from, const Shaping& to, const YEnvelope& toShape, int frames,
                                          bool measures) noexcept
{
    const auto mode = static_cast<std::size_t>(parameters_[kMode].GetItem<ShapingMode>());
    const long long sampleWork = kLagSampleWork[mode] + (measures ? kLagMeasureWork : 0);
    const long long work = sampleWork * std::max(1, GetChannelCount()) * history_.GetKept();
    if (work <= ReplayCursor::GetBlockShare(GetFramesLeftInHostBlock(frames), GetSampleRate(), 0))
        return false;
    if (from.curve != &lagFromCurve_)
    {
        lagFromCurve_ = *from.curve;
        lagFromShape_ = from.curve == &heardCurve_ ? heardShape_ : builtShape_;
    }
    lag_.fromShape = from.shape;
    lag_.fromHeld = from.held;
    // The lag has the automatic gain control follow what it settles on.
    followOwed_ = false;
    followedFrames_ = 0;
    SettleLagOn(to, toShape, measures);
    lag_.waited = 0;
    return true;
}

void OndrevelAudioEffectPlugin::SettleLagOn(const Shaping& to, const YEnvelope& toShape, bool measures) noexcept
{
    if (to.curve != &lagToCurve_)
    {
        lagToCurve_ = *to.curve;
        lagToShape_ = toShape;
    }
    const auto mode = static_cast<std::size_t>(parameters_[kMode].GetItem<ShapingMode>());
    lag_.toShape = to.shape;
    lag_.toHeld = to.held;
    lag_.cost = (kLagSampleWork[mode] + (measures ? kLagMeasureWork : 0)) * std::max(1, GetChannelCount());
    lag_.measures = measures;
    if (measures)
        automaticGain_.BeginSettled();
    // A history that keeps all goes back to the first block since the preparation, which the blocker met at rest.
    lag_.fromRest = history_.KeepsAll();
    lag_.started = false;
    lag_.lagging = true;
    lag_.fading = false;
    lag_.owed = false;
    lag_.replay.Start(history_.GetRecorded() - history_.GetKept());
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        settledStates_[channel].Reset();
}

bool OndrevelAudioEffectPlugin::ContinueLag(int frames, double outputGain)
{
    const int channelCount = GetChannelCount();
    ReplayCursor& replay = lag_.replay;
    replay.Grant(ReplayCursor::GetBlockShare(frames, GetSampleRate(), kLagLeastShare * frames * lag_.cost));
    const Shaping to = GetLagTo();
    // Each channel's piece in the room that SettleOn() plays into, so that the control measures all of them at once.
    const auto most = static_cast<long long>(std::min(kDcBlockerPiece, settledOutput_[0].size()));
    std::array<const float*, kMaxChannels> pieces{};
    while (replay.GetLeft(history_) > 0)
    {
        const auto run = static_cast<int>(replay.Next(history_, lag_.cost, most));
        if (run == 0)
            return false;
        const int back = replay.GetBack(history_);
        for (int channel = 0; channel < channelCount; ++channel)
        {
            const std::span<float> through = std::span(settledOutput_[channel]).first(static_cast<std::size_t>(run));
            history_.CopyLast(channel, back, 0, through);
            to.shape(*to.curve, to.held, through, through.data());
            if (!lag_.started && !lag_.fromRest)
                settledStates_[channel].StartFromConstant(dcBlocker_, through.front());
            YAudioFilters::ProcessCascade(dcBlocker_, settledStates_[channel], through, through);
            if (lag_.measures)
                GainGlide{.start = outputGain}.Apply(through);
            pieces[channel] = through.data();
        }
        if (lag_.measures)
            automaticGain_.SettleFurther(std::span(pieces).first(static_cast<std::size_t>(channelCount)), run);
        lag_.started = true;
        replay.Advance(run, lag_.cost);
    }
    return true;
}

void OndrevelAudioEffectPlugin::JudgeLag(double outputGain)
{
    const YGainCompensationMeter::Settled settled = automaticGain_.TakeSettled();
    lag_.followedGain = settled == YGainCompensationMeter::Settled::Taken ? outputGain : 0.0;
    lag_.judged = settled != YGainCompensationMeter::Settled::Untold;
}

OndrevelAudioEffectPlugin::Moves OndrevelAudioEffectPlugin::PlayLag(const Shaping& target, const YEnvelope& targetShape,
                                                                    const float* const* inputs, float* const* outputs,
                                                                    int frames, double outputGain)
{
    Lag& lag = lag_;
    const bool newer = target.shape != lag.toShape || target.held.inputGain.start != lag.toHeld.inputGain.start ||
                       target.held.mix.start != lag.toHeld.mix.start || !SameCurve(targetShape, lagToShape_);
    // A newer move settles anew on the newest settings while the old ones play on, so that it is heard no later than
    // after a lag of its own. Started anew at each, a replay under a host that moves at every block would never end: so
    // once the move that began the lag has waited for as long as the history reaches back, and in the fade, a newer
    // move waits for the fade, after which the newest is settled on.
    if (newer && !lag.fading && lag.waited < history_.GetLength())
        SettleLagOn(target, targetShape, lag.measures);
    else
        lag.owed = lag.owed || newer;
    lag.waited += frames;
    // Caught up with what came before this block, the settled blocker plays it on beside the one heard.
    if (!lag.fading && ContinueLag(frames, outputGain) && GetHostBlock().done == 0)
    {
        lag.fading = true;
        lag.fade.Start(GetFramesLeftInHostBlock(frames));
        lag.followedGain = 0.0;
        lag.judged = true;
        if (lag.measures)
            JudgeLag(outputGain);
    }
    // Where the control could not tell what the new settings play, it follows them from the fade's first piece and
    // its last, as a move told.
    const bool tells = lag.fading && lag.measures && !lag.judged;
    if (tells && lag.fade.done == 0)
        automaticGain_.FollowSettingsChange();
    // Kept before the channels are shaped, since an output may be its input.
    history_.Record(inputs, frames);
    const Shaping from = GetLagFrom();
    const Shaping to = GetLagTo();
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span input(inputs[channel], frames);
        const std::span output(outputs[channel], frames);
        if (lag.fading)
        {
            ShapeMovingChannel(channel, from, to, StageJoin(lag.fade.length, lag.fade.done), input, output,
                               lag.followedGain);
            FollowDryAndWet(channel, to, {}, frames);
            continue;
        }
        from.shape(*from.curve, from.held, input, output.data());
        FollowDryAndWet(channel, from, output, frames);
        BlockDc(channel, output);
    }
    heldFrames_ = 0;
    if (dcBlockerStart_.Advance(frames))
        dcBlockerHeard_ = true;
    // The control hears the old settings alone as they play, and the fade as FollowFade() tells it.
    Moves moves{.shaping = lag.fading,
                .followed = lag.fading && lag.followedGain > 0.0,
                .judged = true,
                .fades = lag.fading && lag.measures};
    if (moves.fades)
        FollowFade(lag.fade.length, lag.fade.done, moves);
    if (!lag.fading)
        return moves;
    const bool begun = lag.fade.done > 0;
    lag.fade.MoveOn(frames);
    if (!lag.fade.IsUnderWay())
    {
        if (tells && begun)
            automaticGain_.FollowSettingsChange();
        EndLagFade(target, targetShape);
    }
    return moves;
}

void OndrevelAudioEffectPlugin::EndLagFade(const Shaping& target, const YEnvelope& targetShape) noexcept
{
    // The blocker runs on from what it settled on.
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        dcBlockerStates_[channel].CopyFrom(settledStates_[channel]);
    lag_.fading = false;
    lag_.lagging = false;
    if (!lag_.owed)
        return;
    // What moved while the fade ran settles from the settings faded to.
    lagFromCurve_ = lagToCurve_;
    lagFromShape_ = lagToShape_;
    lag_.fromShape = lag_.toShape;
    lag_.fromHeld = lag_.toHeld;
    SettleLagOn(target, targetShape, lag_.measures);
    lag_.waited = 0;
}

OndrevelAudioEffectPlugin::Shaping OndrevelAudioEffectPlugin::GetLagFrom() noexcept
{
    return {.shape = lag_.fromShape, .curve = &lagFromCurve_, .held = lag_.fromHeld};
}

OndrevelAudioEffectPlugin::Shaping OndrevelAudioEffectPlugin::GetLagTo() noexcept
{
    return {.shape = lag_.toShape, .curve = &lagToCurve_, .held = lag_.toHeld};
}
