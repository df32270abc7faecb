#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/delay/LoopEchoes.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"
#include "products/phaser/SweepMapping.h"

#include <algorithm>
#include <cmath>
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

using SweepMapping::RampBetween;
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

void YelvaroAudioEffectPlugin::AfterLoad()
{
    YModulationPluginBase::AfterLoad();
    // Loaded values left underived reach the chains as a host's change, from the count that they play.
    if (!LeavesLoadedUnderived())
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
    // Echoes that fall by kEchoFall within one round leave the chain no ringing that a new shape would meet: the
    // stages' memory follows the joined shape as without a feedback, where a lag's memory, settled from rest over as
    // many frames as those echoes take, would not have heard slow stages pass on what they heard.
    const bool rings = !(LoopEchoes::FallWithinARound(feedbackFrom, LoopGlide::kEchoFall) &&
                         LoopEchoes::FallWithinARound(feedbackTo, LoopGlide::kEchoFall));
    TakeUpShape(frames, rings);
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

void YelvaroAudioEffectPlugin::ProcessSilence(int frames)
{
    YModulationPluginBase::ProcessSilence(frames);
    ResetChains();
}

int YelvaroAudioEffectPlugin::GetTailLength()
{
    return kTailLength;
}
