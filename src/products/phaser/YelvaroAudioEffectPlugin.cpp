#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "products/phaser/SweepMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace
{
constexpr double kDefaultHz = 2.0;
constexpr int kTailLength = 1024;

/// Hosts list these after the others.
constexpr int kColorOrderKey = 57;
constexpr int kShapeModeOrderKey = 509;

constexpr std::array kShapeModeNames{"Linear", "Squared", "Logarithmic"};

/// The lowest corner that the loop's delay is taken from, as a share of half the sample rate: below the lowest that the
/// sweep's ends reach at any rate.
constexpr double kLowestCorner = 1e-6;

using SweepMapping::EndMove;
using SweepMapping::GlidesAlong;
using SweepMapping::KeepSwing;
using SweepMapping::MapLinearly;
using SweepMapping::MoveOf;
using SweepMapping::RampBetween;
using SweepMapping::ScaleAndShift;

/// What a lane plays of the wet signal `wet`, saturated by `saturation`, beside its input, at the dry/wet `dryWet`
/// (both shares, 0..1).
double Played(const YWetSaturator& saturator, double wet, float input, double dryWet, double saturation) noexcept
{
    const double dry = double{input} + kDenormalGuard;
    return dryWet * saturator.SaturateBy(wet, saturation) + (1.0 - dryWet) * dry;
}
} // namespace

YelvaroAudioEffectPlugin::YelvaroAudioEffectPlugin()
{
    parameters_[kDryWet].SetReal({.name = "Dry/wet",
                                  .identifier = "Depth",
                                  .help = "<name>Dry/wet</name> defines how powerful the effect is, thus this is the "
                                          "ratio between dry and wet signals.",
                                  .defaultValue = 0.4,
                                  .text = ParameterTextPercent,
                                  .flags = {.updatesAll = false}});
    DescribeSweepParameters();
    DescribeChainParameters();
    SetUpModulation(parameters_, kRate, kDefaultHz, kSync);
}

void YelvaroAudioEffectPlugin::DescribeSweepParameters()
{
    parameters_[kMinFrequency].SetReal(
        {.name = "Min frequency",
         .identifier = "MinFreq",
         .help = "<name>Min frequency</name> defines minimal phaser oscillator frequency.",
         .minimum = kLog20Hz,
         .maximum = kLog20kHz,
         .defaultValue = std::log10(400.0),
         .text = ParameterTextFrequencyLog,
         .flags = {.updatesAll = false}});
    parameters_[kMaxFrequency].SetReal(
        {.name = "Max frequency",
         .identifier = "MaxFreq",
         .help = "<name>Max frequency</name> defines maximal phaser oscillator frequency.",
         .minimum = kLog20Hz,
         .maximum = kLog20kHz,
         .defaultValue = std::log10(2000.0),
         .text = ParameterTextFrequencyLog,
         .flags = {.updatesAll = false}});
    DescribePhaseDifference(parameters_[kPhaseDifference], 0.5, true);
    parameters_[kShapeMode].SetList({.name = "Shape mode",
                                     .identifier = "ShapeMode",
                                     .help = "<name>Shape mode</name> controls the sweep shape, thus how the phasing "
                                             "frequency changes. It is driven by the LFO shape.",
                                     .names = kShapeModeNames,
                                     .orderKey = kShapeModeOrderKey});
}

void YelvaroAudioEffectPlugin::DescribeChainParameters()
{
    parameters_[kFeedback].SetReal({.name = "Feedback",
                                    .identifier = "feedback",
                                    .help = "<name>Feedback</name> defines phase signal feedback.",
                                    .defaultValue = 0.7,
                                    .text = ParameterTextVolumeSquared});
    parameters_[kStageCount].SetInteger(
        {.name = "Mode",
         .identifier = "delays",
         .help = "<name>Mode</name> defines number of phaser delays which changes the sound character.",
         .minimum = 1,
         .maximum = AllPassChainPair::kMaxStages,
         .defaultValue = 10});
    parameters_[kSaturation].SetReal(
        {.name = "Saturation",
         .identifier = "Saturation",
         .help = "<name>Saturation</name> controls amount of saturation applied on the phasing signal.",
         .text = ParameterTextPercent,
         .orderKey = kColorOrderKey});
    parameters_[kInvertFeedback].SetSwitch(
        {.name = "Invert feedback polarity",
         .identifier = "InvertFeedback",
         .help = "<name>Invert feedback polarity</name> inverts the phase of the feedback signal.",
         .orderKey = kColorOrderKey});
}

void YelvaroAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    YModulationPluginBase::Prepare(channelCount, sampleRate);
    for (AllPassChainPair& chain : chains_)
        chain.Prepare(sampleRate);
    for (OldOffsets& old : oldOffsets_)
        old = {};
    endsFade_ = {};
    steadyCornersFrames_ = 0;
    lags_ = {};
    growths_ = {};
    remapPending_ = false;
    remapLags_ = {};
    shapeLags_ = {};
    rateTakenAtOnce_ = false;
    heardWave_ = GetHeardShape().GetWaveStamp();
    feedbackGlide_.Reset();
    // Only the pairs of channels in use keep what they heard.
    for (std::size_t pair = 0; pair < heard_.size(); ++pair)
        heard_[pair].Prepare(static_cast<int>(2 * pair) < channelCount ? sampleRate : 0.0);
    TakeStageCount();
    ends_.Prepare(sampleRate, parameters_[kMinFrequency].GetReal(), parameters_[kMaxFrequency].GetReal());
    mappedMode_ = parameters_[kShapeMode].GetItem<ShapeMode>();
    invertedHeard_ = parameters_[kInvertFeedback].IsOn();
}

void YelvaroAudioEffectPlugin::ResetChains() noexcept
{
    for (AllPassChainPair& chain : chains_)
        chain.Reset();
    for (HeardChainOutput& heard : heard_)
        heard.Clear();
    for (OldOffsets& old : oldOffsets_)
        old.underWay = false;
    endsFade_ = {};
    lags_ = {};
    growths_ = {};
    steadyCornersFrames_ = 0;
    remapPending_ = false;
    remapLags_ = {};
    shapeLags_ = {};
}

void YelvaroAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;
    YModulationPluginBase::OnParametersChanged();
}

void YelvaroAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    YModulationPluginBase::CopyRunningState(from);
    // The stages' memory, their count, which a new one fades from, and the feedback's offset blocker.
    const auto& other = static_cast<const YelvaroAudioEffectPlugin&>(from);
    chains_ = other.chains_;
    for (std::size_t pair = 0; pair < heard_.size(); ++pair)
        heard_[pair].GoOnFrom(other.heard_[pair]);
    oldOffsets_ = other.oldOffsets_;
    endsFade_ = other.endsFade_;
    steadyCornersFrames_ = other.steadyCornersFrames_;
    lags_ = other.lags_;
    growths_ = other.growths_;
    remapPending_ = other.remapPending_;
    remappedFrom_ = other.remappedFrom_;
    remappedInverted_ = other.remappedInverted_;
    invertedHeard_ = other.invertedHeard_;
    rateTakenAtOnce_ = other.rateTakenAtOnce_;
    heardWave_ = other.heardWave_;
    remapLags_ = other.remapLags_;
    shapeLags_ = other.shapeLags_;
    // The shape that lagging chains play on under is copied only where one does.
    if (std::ranges::any_of(lags_, [](const Lag& lag) { return lag.lagging && lag.readsLeavingShape; }))
        leavingShape_ = other.leavingShape_;
    expectedPhase_ = other.expectedPhase_;
    ends_.GoOnFrom(other.ends_);
    feedbackGlide_ = other.feedbackGlide_;
}

bool YelvaroAudioEffectPlugin::HearsStepOf(int index) const noexcept
{
    if (index != kInvertFeedback)
        return YModulationPluginBase::HearsStepOf(index);
    const YParameterDescription::Real& feedback = parameters_[kFeedback].real;
    return feedback.value != 0.0 || feedback.rampOrigin != 0.0 || feedback.glide.block != nullptr ||
           feedbackGlide_.GetHeard() != 0.0;
}

YEffectShape::BesideSwitch YelvaroAudioEffectPlugin::GetShapeBesideSwitch() const noexcept
{
    // Over a host's block as long as the last one. Joined at other new settings, the old shape would play them where
    // neither setting does.
    return ShapeMovesAlone() && !RemapsAtOnce(GetHostBlock().length) ? YEffectShape::BesideSwitch::Joined
                                                                     : YEffectShape::BesideSwitch::TakenAtOnce;
}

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

void YelvaroAudioEffectPlugin::AfterLoad()
{
    YModulationPluginBase::AfterLoad();
    TakeStageCount();
}

void YelvaroAudioEffectPlugin::CommitParameterValues()
{
    YModulationPluginBase::CommitParameterValues();
    const ShapeMode heardMode = std::exchange(mappedMode_, parameters_[kShapeMode].GetItem<ShapeMode>());
    const bool remapped = heardMode != mappedMode_;
    const bool inverted = parameters_[kInvertFeedback].IsOn();
    const bool flipped = std::exchange(invertedHeard_, inverted) != inverted;
    if (!EndsGlidesOnCommit())
    {
        TakeStageCount();
        return;
    }
    // What a lagging chain settles on was heard under the settings before.
    for (Lag& lag : lags_)
    {
        lag.stageCount = -1;
        if (!lag.fading)
            lag.targetEnds = {parameters_[kMinFrequency].GetReal(), parameters_[kMaxFrequency].GetReal()};
    }
    feedbackGlide_.Land(parameters_[kFeedback].real.value);
    ends_.Land(parameters_[kMinFrequency].GetReal(), parameters_[kMaxFrequency].GetReal());
    // Stages that come in with settings taken at once start from what those would have played, the sweep's new ends
    // and all, not from the corners that the chain heard.
    TakeStageCount(true, remapped || flipped || remapPending_);
    // A new shape mode moves every stage's corner at once, and the stages would ring from where the old one left them,
    // louder than either mode plays: every chain takes up what it would hold had it always swept so. The LFO's
    // settings taken with it, its shape above all, are heard from the next block on: what the chains hold is taken up
    // there, from the sweep as it then runs, not from the old one's corners mapped anew. So too where the feedback's
    // polarity turns: the loop would ring on from what it took back at the other polarity, beyond both, beside the
    // twin's fade.
    if ((remapped || flipped) && !remapPending_)
    {
        remappedFrom_ = heardMode;
        remappedInverted_ = inverted != flipped;
    }
    remapPending_ = remapPending_ || remapped || flipped;
    rateTakenAtOnce_ = true;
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

void YelvaroAudioEffectPlugin::ProcessModulated(const float* const* inputs, float* const* outputs, int frames)
{
    dryWetEnds_ = parameters_[kDryWet].real.TakeRampEnds(frames);
    saturationEnds_ = parameters_[kSaturation].real.TakeRampEnds(frames);
    const WetMix wetMix{.dryWet = RampBetween(dryWetEnds_, frames), .saturation = RampBetween(saturationEnds_, frames)};
    saturator_.SetAmount(wetMix.saturation);
    difference_ = parameters_[kPhaseDifference].real.TakeRampEnds(frames);
    minFrequencyEnds_ = parameters_[kMinFrequency].real.TakeRampEnds(frames);
    maxFrequencyEnds_ = parameters_[kMaxFrequency].real.TakeRampEnds(frames);
    minFrequency_ = RampBetween(minFrequencyEnds_, frames);
    maxFrequency_ = RampBetween(maxFrequencyEnds_, frames);
    // Every replay of what the chains heard reaches back as far as their loop remembers.
    const int echoFall = GetEchoFallLength();
    for (HeardChainOutput& heard : heard_)
        heard.KeepFor(static_cast<std::size_t>(echoFall));
    const YBlockRamp root =
        feedbackGlide_.Take(parameters_[kFeedback].real, frames, GetFramesLeftInHostBlock(frames), echoFall);
    const double sign = parameters_[kInvertFeedback].IsOn() ? -1.0 : 1.0;
    const double feedbackFrom = sign * root.start * root.start;
    const double feedbackTo = sign * root.At(frames) * root.At(frames);
    const AllPassChainMix mix{.start = wetMix.dryWet.start, .step = wetMix.dryWet.step};
    const std::span phased = phased_.Get(frames);
    TakeUpShape(frames, feedbackFrom != 0.0 || feedbackTo != 0.0);
    TakeUpRate();
    TakeUpRemapped(feedbackFrom, frames);
    RenderCorners(frames, feedbackFrom, feedbackFrom != 0.0 || feedbackTo != 0.0);
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        // A last channel without a partner fills both lanes.
        const int last = std::min(first + 1, GetChannelCount() - 1);
        const AllPassChainLane lanes[2] = {{inputs[first], corners_[first].data(), outputs[first], scales_[first]},
                                           {inputs[last], corners_[last].data(), outputs[last], scales_[last]}};

        // Without saturation the chain mixes as it goes, which costs it next to nothing. A new count of stages fades
        // the chain of the old count into that of the new one over the block.
        const int pair = first / 2;
        AllPassChainPair& chain = chains_[pair];
        HeardChainOutput& heard = heard_[pair];
        const int stageCount = parameters_[kStageCount].GetInteger();
        const AllPassChainLane movedLanes[2] = {
            {inputs[first], toCorners_[first].data(), outputs[first], toScales_[first]},
            {inputs[last], toCorners_[last].data(), outputs[last], toScales_[last]}};
        // A lagging chain takes its new count with the fade into what settled for it.
        if (chain.GetStageCount() != stageCount && !lags_[pair].lagging)
        {
            const Growth growth = std::exchange(growths_[pair], {});
            if (growth.atOnce && stageCount > chain.GetStageCount())
                Grow(pair, growth.retuned, feedbackFrom);
            else if (growth.atOnce && growth.retuned)
                Shrink(pair, feedbackFrom, GetFramesLeftInHostBlock(frames));
        }
        if (chain.GetStageCount() != stageCount && !lags_[pair].lagging)
        {
            // A new count takes a moving offset at once: the old count's chain fades out beside it.
            oldOffsets_[pair].underWay = false;
            chain.ProcessJoin(movedLanes, feedbackFrom, feedbackTo, stageCount, heard, phased, leaving_.Get(frames));
            heard.Record(movedLanes, frames);
            MixSaturated(movedLanes, last - first + 1, wetMix, phased);
            continue;
        }
        const YPhaseFade& offsetFade = offsets_[last].fades ? offsets_[last] : offsets_[first];
        const YPhaseFade& fade = endsFade_.shares.fades ? endsFade_.shares : offsetFade;
        const Lag& lag = lags_[pair];
        if (fade.fades)
        {
            const std::span leaving = leaving_.Get(frames);
            FadeOffsets(pair, {first, last}, lanes, movedLanes, feedbackFrom, feedbackTo, fade, phased, leaving);
            MixFade(lanes, last - first + 1, wetMix, fade, lag, leaving, phased);
            continue;
        }
        oldOffsets_[pair].underWay = false;
        // Before the chain, which may write its output in place of its input.
        heard.Record(lanes, frames);
        const double turn = GetReadingTurn(pair);
        const bool mixesAsItGoes = !saturator_.IsActive() && !(lag.lagging && lag.holdsMix);
        chain.Process(lanes, turn * feedbackFrom, turn * feedbackTo, mixesAsItGoes ? &mix : nullptr, phased);
        if (!mixesAsItGoes)
            MixSaturated(lanes, last - first + 1, lag.lagging && lag.holdsMix ? lag.GetHeldMix() : wetMix, phased);
    }
    // A lagging chain that reads the LFO at the rate it ran at keeps its place on that sweep.
    for (Lag& lag : lags_)
    {
        for (double& reading : lag.reading)
            reading += lag.readingStep * frames;
    }
    const bool cornersMoved = difference_.moving || minFrequency_.moving || maxFrequency_.moving;
    steadyCornersFrames_ = cornersMoved ? 0 : steadyCornersFrames_ + static_cast<std::size_t>(frames);
}

void YelvaroAudioEffectPlugin::MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix,
                                            std::span<const AllPassChainPair::Frame> phased) const noexcept
{
    for (int lane = 0; lane < laneCount; ++lane)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            const int frame = static_cast<int>(i);
            lanes[lane].output[i] = static_cast<float>(Played(saturator_, phased[i][lane], lanes[lane].input[i],
                                                              mix.dryWet.At(frame), mix.saturation.At(frame)));
        }
    }
}

void YelvaroAudioEffectPlugin::HoldMix(int pair) noexcept
{
    Lag& lag = lags_[pair];
    lag.holdsMix = dryWetEnds_.moving || saturationEnds_.moving;
    lag.heldDryWet = dryWetEnds_.start.Value();
    lag.heldSaturation = saturationEnds_.start.Value();
}

void YelvaroAudioEffectPlugin::MixFade(const AllPassChainLane (&lanes)[2], int laneCount, const WetMix& mix,
                                       const YPhaseFade& fade, const Lag& lag,
                                       std::span<const AllPassChainPair::Frame> leaving,
                                       std::span<AllPassChainPair::Frame> phased) const noexcept
{
    // The chain that plays on stands for the settings before the move, and the one that takes up the new offsets or
    // ends for those after it: a dry/wet or saturation that glides over the same shares stands at its old setting in
    // the first and at its new one in the second, so that each sample lies between what the two settings give. A fade
    // of the wet signal under the saturation as it glides would carry the new chain at the old saturation, which
    // raises it, far louder than the new settings play it, and step beyond a fade between them.
    const auto alongside = [&fade](const YParameterDescription::Real::RampEnds& ends) {
        const EndMove move = MoveOf(ends);
        return move.moving && move.firstShare == fade.firstShare && move.lastShare == std::min(fade.lastShare, 1.0)
                   ? std::optional<EndMove>(move)
                   : std::nullopt;
    };
    const std::optional<EndMove> dryWet = alongside(dryWetEnds_);
    const std::optional<EndMove> saturation = alongside(saturationEnds_);
    const bool held = lag.lagging && lag.holdsMix;
    const YAudioFilters::FadeShares shares = fade.SharesOver(static_cast<int>(phased.size()));
    if (!dryWet && !saturation && !held)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            for (std::size_t lane = 0; lane < 2; ++lane)
                phased[i][lane] =
                    YAudioFilters::DelayFade::Mix(leaving[i][lane], phased[i][lane], shares.At(static_cast<int>(i)));
        }
        MixSaturated(lanes, laneCount, mix, phased);
        return;
    }
    for (int lane = 0; lane < laneCount; ++lane)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            const int frame = static_cast<int>(i);
            const float input = lanes[lane].input[i];
            const double amount = mix.saturation.At(frame);
            const double oldDryWet = held ? lag.heldDryWet : dryWet ? dryWet->from : mix.dryWet.At(frame);
            const double oldSaturation = held ? lag.heldSaturation : saturation ? saturation->from : amount;
            const double old = Played(saturator_, leaving[i][lane], input, oldDryWet, oldSaturation);
            const double moved = Played(saturator_, phased[i][lane], input, dryWet ? dryWet->to : mix.dryWet.At(frame),
                                        saturation ? saturation->to : amount);
            lanes[lane].output[i] = static_cast<float>(YAudioFilters::DelayFade::Mix(old, moved, shares.At(frame)));
        }
    }
}

int YelvaroAudioEffectPlugin::GetEchoFallLength() const noexcept
{
    // An echo goes round the loop in the chain's delay, which is longest at the lowest frequencies: 1 / w samples a
    // stage of corner w, and the sweep's lower end, as heard or as set, has the lowest corner.
    const double root = feedbackGlide_.GetSlowerFalling(parameters_[kFeedback].real);
    const SweepEnds::Corners& heard = ends_.GetHeard();
    const SweepEnds::Corners set =
        ends_.HeldCorners(parameters_[kMinFrequency].GetReal(), parameters_[kMaxFrequency].GetReal());
    const double lowest = std::clamp(std::min({heard.from, heard.to, set.from, set.to}), kLowestCorner, 1.0);
    return LoopGlide::GetEchoFallLength(root * root, GetLongestChain() / lowest, GetSampleRate());
}

int YelvaroAudioEffectPlugin::GetLongestChain() const noexcept
{
    // Where a new count fades in, the old one still sounds.
    return std::max(chains_.front().GetStageCount(), parameters_[kStageCount].GetInteger());
}

void YelvaroAudioEffectPlugin::RenderHeardCorners(double offset, double logFrom, double logTo, std::span<float> corners,
                                                  std::size_t back) const noexcept
{
    // The LFO over the frames before the block, as it would have run at that offset, mapped as the sweep stands now.
    const double increment = GetIncrement();
    const std::size_t from = back > 0 ? back : corners.size();
    double phase = GetPhase() + offset - static_cast<double>(from) * increment;
    phase -= std::floor(phase);
    const YShapeJoin& shape = GetHeardShape();
    shape.Read(corners, phase, increment);
    if (shape.IsJoining() && !corners.empty())
        KeepSwing(corners, shape.GetSwing(0), shape.GetSwing(static_cast<int>(corners.size()) - 1));
    for (float& value : corners)
        value = std::clamp(value, -1.0f, 1.0f);
    MapHeld(GetShapeMode(), logFrom, logTo, corners);
}

void YelvaroAudioEffectPlugin::RenderCorners(int frames, double feedback, bool ringing)
{
    // Each channel's LFO at the offset that its phase difference puts it at, and where that or the song's phase moves,
    // at the offset that it moves to too.
    const int channelCount = GetChannelCount();
    for (int channel = 0; channel < channelCount; ++channel)
    {
        offsets_[channel] = YPhaseFade::Sum(
            FadePhase(difference_, [channel](double cycles) { return channel * cycles; }), GetSongFade());
    }
    DeferOffsets(frames, feedback);
    std::array<std::span<float>, 2 * kMaxChannels> rendered;
    std::array<ShapeMode, 2 * kMaxChannels> modes{};
    std::array<YBlockRamp, kMaxChannels> readings{};
    std::array<bool, 2 * kMaxChannels> joined{}; ///< the corners read from the shape as it sounds
    std::size_t count = 0;
    for (int channel = 0; channel < channelCount; ++channel)
    {
        YPhaseFade& offset = offsets_[channel];
        corners_[channel] = cornerBuffers_[channel].Get(frames);
        // A slow move sweeps the stages no faster than the LFO itself, which glides them at every block: the chain
        // follows it as it goes, where a fade would replay all that the chain heard.
        const double way = SoundingCycles(offset.to - offset.from) * (offset.lastShare - offset.firstShare);
        const bool lagging = lags_[channel / 2].lagging;
        if (!lagging && GlidesAlong(offset, GetSampleRate(), frames))
        {
            const double step = way / frames;
            readings[channel] = {.start =
                                     offset.from + SoundingCycles(offset.to - offset.from) * offset.firstShare + step,
                                 .step = step};
            offset = {.from = offset.to, .to = offset.to};
        }
        else
            readings[channel] = {.start = offset.from, .step = lagging ? lags_[channel / 2].readingStep : 0.0};
        const bool leaving = lagging && lags_[channel / 2].readsLeavingShape;
        if (leaving)
            ReadLeavingShape(readings[channel], corners_[channel]);
        else
            GenerateLfoBlock(readings[channel], corners_[channel]);
        joined[count] = !leaving;
        modes[count] = GetReadingMode(channel);
        rendered[count++] = corners_[channel];
        toCorners_[channel] = corners_[channel];
        if (offset.fades)
        {
            toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
            GenerateLfoBlock({.start = offset.to}, toCorners_[channel]);
            joined[count] = true;
            modes[count] = GetShapeMode();
            rendered[count++] = toCorners_[channel];
        }
    }
    const YShapeJoin& shape = GetHeardShape();
    if (shape.IsJoining())
    {
        const YShapeJoin::JoinedSwing first = shape.GetSwing(0);
        const YShapeJoin::JoinedSwing last = shape.GetSwing(frames - 1);
        for (std::size_t k = 0; k < count; ++k)
        {
            if (joined[k])
                KeepSwing(rendered[k], first, last);
        }
    }
    scales_ = {};
    toScales_ = {};
    if (FadesEnds(frames, ringing))
    {
        MapAcrossEndsFade(frames, std::span(readings).first(static_cast<std::size_t>(channelCount)));
        return;
    }
    count = MapEndsLags(std::span(rendered).first(count), std::span(modes).first(count));
    const std::span channels = std::span(rendered).first(count);
    if (ends_.Glides(minFrequency_, maxFrequency_))
    {
        std::array<std::span<float>, 2 * kMaxChannels> scales;
        for (std::size_t k = 0; k < count; ++k)
            scales[k] = scaleBuffers_[k].Get(frames);
        if (!ends_.Map(GetShapeMode(), std::span(modes).first(count), minFrequency_, maxFrequency_, GetLongestChain(),
                       channels, std::span(scales).first(count)))
            return;
        // In the order rendered: each channel's corners, then those at the offset that it moves to, if it moves.
        std::size_t k = 0;
        for (int channel = 0; channel < channelCount; ++channel)
        {
            if (LagsOnEnds(channel / 2))
                continue;
            scales_[channel] = scales[k++].data();
            toScales_[channel] = offsets_[channel].fades ? scales[k++].data() : scales_[channel];
        }
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        MapHeld(modes[k], minFrequency_.start, maxFrequency_.start, channels[k]);
}

std::size_t YelvaroAudioEffectPlugin::MapEndsLags(std::span<std::span<float>> rendered,
                                                  std::span<ShapeMode> modes) const noexcept
{
    // In the order rendered: each channel's corners, then those at the offset that it moves to, if it moves.
    std::size_t kept = 0;
    std::size_t k = 0;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const Lag& lag = lags_[channel / 2];
        const int parts = offsets_[channel].fades ? 2 : 1;
        for (int part = 0; part < parts; ++part, ++k)
        {
            if (!LagsOnEnds(channel / 2))
            {
                rendered[kept] = rendered[k];
                modes[kept++] = modes[k];
                continue;
            }
            const LogEnds& ends = part == 0 ? lag.readingEnds : lag.targetEnds;
            MapHeld(modes[k], ends.min, ends.max, rendered[k]);
        }
    }
    return kept;
}

void YelvaroAudioEffectPlugin::MapAcrossEndsFade(int frames, std::span<const YBlockRamp> readings)
{
    // Each channel's corners at the offset that it fades from, or its one offset, are mapped between the old ends, and
    // those at the offset that it fades to between the new ones.
    const YShapeJoin& shape = GetHeardShape();
    for (std::size_t channel = 0; channel < readings.size(); ++channel)
    {
        if (!offsets_[channel].fades)
        {
            toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
            std::ranges::copy(corners_[channel], toCorners_[channel].begin());
        }
        // The chains at the old ends read the LFO at the rate that it ran at before the fade.
        if (endsFade_.readingStep != 0.0)
        {
            GenerateLfoBlock({.start = readings[channel].start + endsFade_.readingAhead,
                              .step = readings[channel].step + endsFade_.readingStep},
                             corners_[channel]);
            if (shape.IsJoining())
                KeepSwing(corners_[channel], shape.GetSwing(0), shape.GetSwing(frames - 1));
        }
        MapHeld(GetShapeMode(), endsFade_.fromMin, endsFade_.fromMax, corners_[channel]);
        MapHeld(GetShapeMode(), endsFade_.toMin, endsFade_.toMax, toCorners_[channel]);
    }
    endsFade_.readingAhead += endsFade_.readingStep * frames;
}

void YelvaroAudioEffectPlugin::MapHeld(ShapeMode mode, double logFrom, double logTo,
                                       std::span<float> values) const noexcept
{
    // The stages turn the phase by 90 degrees at about 2 / pi of this "frequency". Stored settings are tuned to that.
    const auto [from, to] = ends_.HeldCorners(logFrom, logTo);
    const int frames = static_cast<int>(values.size());
    switch (mode)
    {
    case ShapeMode::Linear:
        MapLinearly(values, from, to);
        break;
    case ShapeMode::Squared:
        MapLinearly(values, 0.0, 1.0);
        VecSqrF32InPlace(values.data(), frames);
        ScaleAndShift(values, static_cast<float>(to - from), static_cast<float>(from));
        break;
    case ShapeMode::Logarithmic:
        MapLinearly(values, logFrom, logTo);
        ScaleCopy(values.data(), values.data(), frames, std::numbers::ln10_v<float>);
        VecExpF32(values.data(), values.data(), frames);
        ScaleCopy(values.data(), values.data(), frames, static_cast<float>(ends_.GetPerHertz()));
        break;
    }
}

void YelvaroAudioEffectPlugin::ProcessSilence(int frames)
{
    YModulationPluginBase::ProcessSilence(frames);
    ResetChains();
}

int YelvaroAudioEffectPlugin::GetTailLength()
{
    return kTailLength;
}
