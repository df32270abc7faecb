#include "products/waveshaper/OndrevelAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/StageJoin.h"
#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr std::array kModeNames{"Linear", "Squared", "Cubic", "Logarithmic"};
constexpr double kDcBlockerFrequency = 20.0;
/// The damping of the slower pole pair of the blocker's fourth-order Butterworth high-pass, sin(pi / 8).
constexpr double kDcBlockerSlowestDamping = 0.3826834323650898;
/// What the DC blocker switched on runs unheard for: 12 time constants of its slower poles (0.25 s), by which what it
/// started from has died away to 1e-5.
constexpr double kDcBlockerSettleSeconds =
    12.0 / (2.0 * std::numbers::pi * kDcBlockerFrequency * kDcBlockerSlowestDamping);
/// What it then fades in over.
constexpr int kDcBlockerFadeFrames = 1024;
/// How long a glide of the settings plays at most before the automatic gain control follows it.
constexpr double kFollowSeconds = 0.01;
/// The settings of the block's `frame`, held.
ShapingRamps HeldAt(const YBlockRamp& inputGain, const YBlockRamp& mix, int frame) noexcept
{
    return {.inputGain = {.start = inputGain.At(frame)}, .mix = {.start = mix.At(frame)}};
}
} // namespace

bool OndrevelAudioEffectPlugin::SameCurve(const YEnvelope& a, const YEnvelope& b)
{
    return a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY &&
           std::ranges::equal(a.points, b.points);
}

OndrevelAudioEffectPlugin::OndrevelAudioEffectPlugin()
{
    parameters_[kDryWet].SetReal({.name = "Dry/wet",
                                  .identifier = "Depth",
                                  .help = "<name>Dry/wet</name> defines how powerful the effect is, thus this is the "
                                          "ratio between dry and wet signals.",
                                  .defaultValue = 0.5,
                                  .text = ParameterTextPercent,
                                  .flags = {.updatesAll = false}});
    parameters_[kInputGain].SetReal(GainOptions(
        "Input gain", "gain", "<name>Input gain</name> defines power modification applied on the incoming signal."));
    parameters_[kOutputGain].SetReal(
        GainOptions("Output gain", "outputgain",
                    "<name>Output gain</name> defines power modification applied on the output signal."));
    parameters_[kOutputGain].flags.outputGain = true;
    parameters_[kMode].SetList(
        {.name = "Mode",
         .identifier = "shapingmode",
         .help = "<name>Mode</name> defines the way the waveshaping graph is understood. There is no comparison in "
                 "sound, however first modes have lower CPU consumption than the latter. Also the units on the "
                 "waveshaping graph are correct for squared mode only.",
         .names = kModeNames,
         .orderKey = 1});
    DescribeSwitches();
    shapeParameter_ = {
        .kind = YSpecialParameterKind::EnvelopeGraph, .name = "Shape", .object = &shape_, .orderKey = 61};

    description_.parameters = parameters_;
    description_.specialParameters = {&shapeParameter_, 1};
    ResetShape();
}

void OndrevelAudioEffectPlugin::DescribeSwitches()
{
    parameters_[kAutomaticGain].SetSwitch(
        {.name = "Automatic gain control",
         .identifier = "AGC",
         .help = "<name>Automatic gain control</name> (AGC) enables automatic adjustment of the output volume so that "
                 "it matches the input volume. Note that since this is a nonlinear operation, it may cause some "
                 "distortion on its own. Also note that it takes some time for the AGC to adjust the volume when "
                 "settings have been changed.",
         .orderKey = 62,
         .flags = {.randomizable = false}});
    parameters_[kAsymmetric].SetSwitch(
        {.name = "Asymmetric",
         .identifier = "Asymmetric",
         .help = "<name>Asymmetric</name> lets you edit the whole curve - above and below 0. From a technical point of "
                 "view, symmetric waveshaping can only generate odd harmonics, while asymmetric version can also "
                 "generate even harmonics, hence it is useful to simulate behaviour of analog devices.",
         .orderKey = 76,
         .flags = {.randomizable = false}});
    parameters_[kDcBlocker].SetSwitch(
        {.name = "DC blocker",
         .identifier = "DCBlocker",
         .help = "<name>DC blocker</name> activates the integrated DC blocker that should remove any signal offset, "
                 "which can especially be caused by asymmetric waveshaping.",
         .orderKey = 76,
         .flags = {.randomizable = false}});
}

void OndrevelAudioEffectPlugin::ResetShape()
{
    shape_.points.Clear();
    shape_.SetLine(0.0, 1.0);
}

void OndrevelAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    automaticGain_.Setup(sampleRate, channelCount);
    compensated_ = false;
    unheard_ = 0;
    YAudioFilters::DesignHighPassCascade(dcBlocker_, kDcBlockerFrequency, sampleRate);
    for (int channel = 0; channel < channelCount; ++channel)
    {
        dcBlockerStates_[channel].Prepare(dcBlocker_);
        settledStates_[channel].Prepare(dcBlocker_);
        dryStates_[channel].Prepare(dcBlocker_);
        wetStates_[channel].Prepare(dcBlocker_);
    }
    const auto settleFrames = static_cast<int>(std::ceil(kDcBlockerSettleSeconds * sampleRate));
    history_.Prepare(channelCount, settleFrames);
    for (int channel = 0; channel < channelCount; ++channel)
        settledOutput_[channel].assign(static_cast<std::size_t>(settleFrames), 0.0f);
    playedShape_ = nullptr;
    followOwed_ = false;
    followedFrames_ = 0;
    // The blocker starts from rest together with its memories of the dry and the wet signal, as a new effect's would.
    heldFrames_ = history_.GetLength();
    blocksDc_ = false;
    dcBlockerStart_.Stop();
    played_ = false;
    lastShaped_ = {};
    curveBuilt_ = curveHeard_ = joinsCurve_ = false;
    targetGlide_.underWay = rampsShape_ = false;
    lag_ = {};
    curveTakenAtOnce_ = false;
    ReserveCurves(shape_.points.GetCount());
    BuildCurve();
    heardCurve_ = curve_;
    heardShape_ = builtShape_;
}

void OndrevelAudioEffectPlugin::ReserveCurves(int pointCount)
{
    const int room = std::max(pointCount, kRoomForPoints);
    for (YEnvelopeComputer* curve :
         {&curve_, &heardCurve_, &targetCurve_, &glideFromCurve_, &lagFromCurve_, &lagToCurve_})
        curve->Reserve(room);
    for (YEnvelope* shape : {&shape_, &builtShape_, &heardShape_, &targetShape_, &lagFromShape_, &lagToShape_})
        shape->points.Reserve(room);
}

void OndrevelAudioEffectPlugin::OnShapeEdited()
{
    const YLockGuard guard(GetLock());
    MakeRoomForShape();
    MarkParametersChanged();
}

void OndrevelAudioEffectPlugin::MakeRoomForShape()
{
    ReserveCurves(shape_.points.GetCount());
    AskRoomToCopy();
}

void OndrevelAudioEffectPlugin::OnParameterChanged(int index)
{
    // The points arrive one by one, so the curve is built once, before the next block.
    if (index < 0)
        MarkParametersChanged();
}

void OndrevelAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    BuildCurve();
}

void OndrevelAudioEffectPlugin::OnRampTargets()
{
    const YLockGuard guard(GetLock());
    targetShape_ = shape_;
    targetCurve_.Build(targetShape_);
    targetGlide_.underWay = false;
    rampsShape_ = !SameCurve(targetShape_, builtShape_);
}

void OndrevelAudioEffectPlugin::BuildCurve()
{
    if (curveBuilt_ && SameCurve(shape_, builtShape_))
        return;
    // A curve built anew takes over over the next block: a glide of a point builds one at each piece of the host's
    // block, and each taken at once would step.
    if (!joinsCurve_)
    {
        heardCurve_ = curve_;
        heardShape_ = builtShape_;
        joinsCurve_ = curveHeard_;
    }
    curve_.Build(shape_);
    builtShape_ = shape_;
    curveBuilt_ = true;
}

void OndrevelAudioEffectPlugin::ShapeChannel(ShapeKernel shape, const ShapingRamps& ramps, std::span<const float> input,
                                             std::span<float> output, bool joins)
{
    if (!joins)
    {
        shape(curve_, ramps, input, output.data());
        return;
    }
    // The old curve first, since the output may be the input.
    const std::span<float> heard = heardShaping_.Get(static_cast<int>(input.size()));
    shape(heardCurve_, ramps, input, heard.data());
    shape(curve_, ramps, input, output.data());
    StageJoin(static_cast<int>(input.size())).Fade(std::span<const float>(heard), output);
}

void OndrevelAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    const YXMLArchive graph = archive.SubItem("graph");
    if (archive.IsStoring())
        graph.GetItem().Clear();
    shape_.Serialize(graph);
    if (shape_.points.GetCount() < 2)
        ResetShape();
    if (archive.IsLoading())
        MakeRoomForShape();
}

void OndrevelAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    goesOnFromCopy_ = false;
    const int channelCount = GetChannelCount();
    const bool compensates = parameters_[kAutomaticGain].IsOn();
    const bool blocksDc = parameters_[kDcBlocker].IsOn();
    const bool switchesDcBlocker = std::exchange(blocksDc_, blocksDc) != blocksDc;
    SwitchDcBlocker(blocksDc);
    if (compensates)
        automaticGain_.MeasureInput(std::span(inputs, channelCount), frames);

    const YBlockRamp outputGain = GetGainRamp(parameters_[kOutputGain], frames);
    Moves moves = ShapeBlock(inputs, outputs, frames, outputGain, compensates);
    bool gainAlone = false;
    if (compensates)
        gainAlone = FadeOutputGain(outputs, frames, outputGain, moves) && !switchesDcBlocker;
    else if (moves.fadesTogether && moves.fades)
        FadeWithOutputGains(outputs, frames);
    else
        ApplyOutputGain(outputs, frames, outputGain, moves.inputGain);
    if (compensates && !moves.judged && SettingsMoveAtPiece(frames) && !gainAlone)
        automaticGain_.FollowSettingsChange();
    if (compensates)
        automaticGain_.MeasureOutputAndCompensate(std::span(outputs, channelCount), frames);
    else
        automaticGain_.Release(std::span(outputs, channelCount), frames);
    compensated_ = compensates;
    unheard_ = std::max(unheard_ - frames, 0);
}

OndrevelAudioEffectPlugin::Moves OndrevelAudioEffectPlugin::ShapeBlock(const float* const* inputs,
                                                                       float* const* outputs, int frames,
                                                                       const YBlockRamp& outputGainRamp,
                                                                       bool compensates)
{
    const double outputGain = outputGainRamp.At(frames);
    Moves moves;
    BlockShaping block = TakeBlockShaping(frames, compensates, moves);
    // A lag settles the blocker beside the old settings while nothing else would take the new ones up: with the
    // blocker gone or the automatic gain control come, the block fades from what the lag played.
    const bool lags = block.blocking && (!lag_.lagging || lag_.measures == compensates);
    if (GetHostBlock().done == 0)
        StartFadeTogether(block, outputGainRamp, compensates, frames);
    moves.fadesTogether = fadeTogether_.inHostBlock && frames > 0;
    const auto [target, targetShape] = GetBlockTarget(block.shape);
    if (lag_.lagging && lags)
        return PlayLag(target, *targetShape, inputs, outputs, frames, outputGain);
    const bool dropsLag = DropLag(block.from, moves, frames);
    const Shaping& lagsFrom = block.takenAtOnce ? block.played : block.from;
    if ((block.blocking || ((compensates || moves.fadesTogether) && rampsShape_)) && RampsToOfferedTargets())
    {
        if (lags && !targetGlide_.underWay && frames > 0 &&
            StartsLag(lagsFrom, target, *targetShape, frames, compensates))
            return PlayLag(target, *targetShape, inputs, outputs, frames, outputGain);
        GlideToTargets(block.from, block.shape, inputs, outputs, frames, block.blocking, compensates, moves);
        heldFrames_ = 0;
        if (dcBlockerStart_.Advance(frames))
            dcBlockerHeard_ = true;
        return moves;
    }
    if (FollowMove(block, lags ? &lagsFrom : nullptr, target, *targetShape, {outputGain, compensates}, frames, moves) ==
        AfterMove::Lags)
        return PlayLag(target, *targetShape, inputs, outputs, frames, outputGain);
    // Kept before the channels are shaped, since an output may be its input.
    history_.Record(inputs, frames);
    // Under the automatic gain control a move fades between the two settings, which the control's gains follow.
    moves.fades = (block.blocking || compensates || dropsLag || moves.fadesTogether) && moves.shaping;
    // A fade together comes whole or in pieces of its own, each from the settings on the way where it starts to
    // those where it ends.
    if (moves.fadesTogether)
        fadeTogether_ = {.inHostBlock = true,
                         .fromGain = outputGainRamp.start,
                         .toGain = outputGain,
                         .progress = {.length = frames}};
    ShapeChannels(block, inputs, outputs, frames, moves.fades);
    if (compensates && moves.fades)
        FollowFade(block.takenAtOnce ? 1 : frames, 0, moves);
    const bool holds = (!moves.shaping || block.mixAlone) && dcBlockerHeard_;
    heldFrames_ = holds ? std::min(heldFrames_ + frames, history_.GetLength()) : 0;
    if (dcBlockerStart_.Advance(frames))
        dcBlockerHeard_ = true;
    return moves;
}

OndrevelAudioEffectPlugin::BlockShaping OndrevelAudioEffectPlugin::TakeBlockShaping(int frames, bool compensates,
                                                                                    Moves& moves)
{
    BlockShaping block{.shape =
                           GetShapeKernel(parameters_[kMode].GetItem<ShapingMode>(), parameters_[kAsymmetric].IsOn())};
    block.inputGain = GetGainRamp(parameters_[kInputGain], frames);
    block.mix = parameters_[kDryWet].real.TakeRamp(frames);
    block.ramps = {.inputGain = GainGlide::FromRamp(block.inputGain, frames), .mix = block.mix};
    block.joinsCurve = std::exchange(joinsCurve_, false);
    curveHeard_ = true;
    block.blocking = dcBlockerHeard_ || dcBlockerStart_.IsUnderWay();
    const ShapeKernel playedShape = std::exchange(playedShape_, block.shape);
    const bool shapeMoves = playedShape != nullptr && playedShape != block.shape;
    // Taken at once with the curve and the gains, a mode faded in from the old one through the blocker, or under the
    // automatic gain control, would play it on the new curve at the new gains, which neither setting does, and louder
    // than both. Without either a mode is taken at once anyway. Under the control alone, where the mode stays, nothing
    // of the shaping moves: the block follows no move, whose replay costs more than the rest of a short block.
    block.takenAtOnce = shapingTakenAtOnce_.Take() && (block.blocking || (compensates && shapeMoves));
    moves = {.shaping = frames > 0 && (block.inputGain.moving || block.mix.moving || block.joinsCurve ||
                                       block.takenAtOnce || shapeMoves),
             .inputGain = block.inputGain.moving};
    block.mixAlone =
        block.mix.moving && !block.inputGain.moving && !block.joinsCurve && !block.takenAtOnce && !shapeMoves;
    block.from = {.shape = playedShape != nullptr && !block.takenAtOnce ? playedShape : block.shape,
                  .curve = block.joinsCurve ? &heardCurve_ : &curve_,
                  .held = HeldAt(block.inputGain, block.mix, 0)};
    block.to = {.shape = block.shape, .curve = &curve_, .held = HeldAt(block.inputGain, block.mix, frames)};
    // Settings taken at once beside a twin's fade, which plays the old ones, may lag as well: the old settings that it
    // plays on are those that the last block ended at, which the records no longer hold.
    block.played = {.shape = playedShape != nullptr ? playedShape : block.shape,
                    .curve = std::exchange(curveTakenAtOnce_, false) ? &heardCurve_ : &curve_,
                    .held = std::exchange(playedHeld_, block.to.held)};
    return block;
}

void OndrevelAudioEffectPlugin::StartFadeTogether(const BlockShaping& block, const YBlockRamp& outputGainRamp,
                                                  bool compensates, int frames)
{
    const bool curveMoves = block.joinsCurve || (rampsShape_ && RampsToOfferedTargets());
    fadeTogether_ = {.inHostBlock =
                         !block.blocking && !compensates && !block.takenAtOnce &&
                         MoveTogether(block.mix.moving, block.inputGain.moving, outputGainRamp.moving, curveMoves),
                     .fromGain = outputGainRamp.start,
                     .toGain = GetGain(parameters_[kOutputGain]),
                     .progress = {.length = GetFramesLeftInHostBlock(frames)}};
}

bool OndrevelAudioEffectPlugin::DropLag(Shaping& from, Moves& moves, int frames)
{
    if (!std::exchange(lag_.lagging, false))
        return false;
    // Midway through the fade, from the end that it is nearer.
    const bool nearerTo = lag_.fading && 2 * lag_.fade.done >= lag_.fade.length;
    for (int channel = 0; nearerTo && channel < GetChannelCount(); ++channel)
        dcBlockerStates_[channel].CopyFrom(settledStates_[channel]);
    from = nearerTo ? GetLagTo() : GetLagFrom();
    lag_.fading = false;
    moves.shaping = frames > 0;
    return true;
}

OndrevelAudioEffectPlugin::AfterMove OndrevelAudioEffectPlugin::FollowMove(const BlockShaping& block,
                                                                           const Shaping* lagsFrom,
                                                                           const Shaping& target,
                                                                           const YEnvelope& targetShape, BlockEnd end,
                                                                           int frames, Moves& moves)
{
    // A glide of the curve comes in many pieces, and each would replay the last quarter of a second. The automatic gain
    // control alone follows it at the piece that ends the host's block or kFollowSeconds since it last followed, and
    // the glide meanwhile plays no further than that from settings that it has followed.
    const bool compensates = end.compensates;
    const bool moved = moves.shaping || followOwed_;
    followedFrames_ = moved ? followedFrames_ + frames : 0;
    const bool follows = GetFramesLeftInHostBlock(frames) == frames ||
                         followedFrames_ >= static_cast<int>(std::ceil(kFollowSeconds * GetSampleRate()));
    followOwed_ = false;
    if (moved && block.blocking && !compensates && block.mixAlone && SettleOnMix(block.to.held.mix.start))
        moves.followed = false;
    else if (moved && lagsFrom != nullptr && StartsLag(*lagsFrom, target, targetShape, frames, compensates))
        return AfterMove::Lags;
    else if (moved && (block.blocking || (compensates && follows)))
        moves.Take(SettleOn(block.to, block.blocking, compensates ? end.outputGain : 0.0, frames));
    else
        followOwed_ = moved && compensates;
    if (moves.followed || !followOwed_)
        followedFrames_ = 0;
    return AfterMove::Shapes;
}

void OndrevelAudioEffectPlugin::ShapeChannels(const BlockShaping& block, const float* const* inputs,
                                              float* const* outputs, int frames, bool fades)
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span input(inputs[channel], frames);
        const std::span output(outputs[channel], frames);
        if (fades)
        {
            ShapeMovingChannel(channel, block.from, block.to, StageJoin(block.takenAtOnce ? 1 : frames), input, output);
            if (!block.blocking)
                continue;
            dcBlockerStates_[channel].CopyFrom(settledStates_[channel]);
            FollowDryAndWet(channel, block.to, {}, frames);
            continue;
        }
        ShapeChannel(block.shape, block.ramps, input, output, block.joinsCurve);
        if (block.blocking)
            FollowDryAndWet(channel, block.to, output, frames);
        BlockDc(channel, output);
    }
}

void OndrevelAudioEffectPlugin::SwitchDcBlocker(bool blocksDc) noexcept
{
    const bool startsFromRest = !played_;
    played_ = true;
    if (!blocksDc || startsFromRest)
    {
        dcBlockerStart_.Stop();
        dcBlockerHeard_ = blocksDc;
        return;
    }
    if (dcBlockerHeard_ || dcBlockerStart_.IsUnderWay())
        return;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        dcBlockerStates_[channel].StartFromConstant(dcBlocker_, lastShaped_[channel]);
        dryStates_[channel].Reset();
        wetStates_[channel].Reset();
    }
    const auto settle = static_cast<int>(std::ceil(kDcBlockerSettleSeconds * GetSampleRate()));
    dcBlockerStart_.Start(settle, kDcBlockerFadeFrames);
}

int OndrevelAudioEffectPlugin::GetDcBlockerStartFrames() const noexcept
{
    return static_cast<int>(std::ceil(kDcBlockerSettleSeconds * GetSampleRate())) + kDcBlockerFadeFrames;
}

void OndrevelAudioEffectPlugin::BlockDc(int channel, std::span<float> samples) noexcept
{
    if (!samples.empty())
        lastShaped_[channel] = samples.back();
    BlockDc(dcBlockerStates_[channel], samples);
}

void OndrevelAudioEffectPlugin::BlockDc(YIIRFilterStates<kDcBlockerSections>& states, std::span<float> samples) noexcept
{
    if (dcBlockerHeard_)
    {
        YAudioFilters::ProcessCascade(dcBlocker_, states, samples, samples);
        return;
    }
    if (!dcBlockerStart_.IsUnderWay())
        return;
    // In pieces through a buffer of its own, so that no block, however long, allocates.
    std::array<float, kDcBlockerPiece> blocked;
    for (std::size_t done = 0; done < samples.size(); done += blocked.size())
    {
        const std::span<float> piece = samples.subspan(done, std::min(blocked.size(), samples.size() - done));
        const std::span<float> through = std::span(blocked).first(piece.size());
        YAudioFilters::ProcessCascade(dcBlocker_, states, piece, through);
        for (std::size_t i = 0; i < piece.size(); ++i)
        {
            const double share = dcBlockerStart_.ShareAt(static_cast<int>(done + i));
            piece[i] = static_cast<float>(piece[i] + (through[i] - piece[i]) * share);
        }
    }
}
