#include "products/phaser/YelvaroAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr double kDefaultHz = 2.0;
constexpr int kTailLength = 1024;

/// Hosts list these after the others.
constexpr int kColorOrderKey = 57;
constexpr int kShapeModeOrderKey = 509;

constexpr std::array kShapeModeNames{"Linear", "Squared", "Logarithmic"};

/// How fast a channel's offset may move, in cycles a second, for its LFO to glide along with it rather than fade from
/// the old offset into the new one: no faster than the LFO sweeps at 1 Hz, as a host's automation moves it.
constexpr double kGlidingCyclesPerSecond = 1.0;

/// A replay of what a pair's chains heard runs both channels through a stage at once: a frame of it through a stage is
/// this many samples through a stage. A tenth of a second through 100 stages would take a block of 32 frames well past
/// its length; the chain plays on at its old offsets while the replay settles over the blocks that follow.
constexpr int kChannelsOfAPair = 2;

/// The lowest corner that the loop's delay is taken from, as a share of half the sample rate: below the lowest that the
/// sweep's ends reach at any rate.
constexpr double kLowestCorner = 1e-6;

/// The shortest fade from a lagging chain into the memory that settled for it, in seconds: what settled heard no more
/// than the frames kept, while a slow chain under a loud feedback remembers far longer, so the two chains differ by
/// more than a chain that always ran so would, and over a host's block of 32 frames at 192 kHz, a sixth of a
/// millisecond, the fade between them stepped beyond a fade between the settings.
constexpr double kShortestLagFadeSeconds = 0.002;

/// Offsets closer than this, in cycles, read the LFO alike.
constexpr double kSameOffset = 1e-12;

bool ReadsAlike(double a, double b) noexcept
{
    return std::abs(SoundingCycles(a - b)) <= kSameOffset;
}

/// Whether a move of a channel's offset over a piece of `frames` is slow enough for its LFO to glide along with it.
bool GlidesAlong(const YPhaseFade& offset, double sampleRate, int frames) noexcept
{
    const double way = SoundingCycles(offset.to - offset.from) * (offset.lastShare - offset.firstShare);
    return offset.fades && std::abs(way) * sampleRate <= kGlidingCyclesPerSecond * frames;
}

void ScaleAndShift(std::span<float> values, float scale, float shift) noexcept
{
    const int count = static_cast<int>(values.size());
    ScaleCopy(values.data(), values.data(), count, scale);
    VecAddConstF32InPlace(shift, values.data(), count);
}

/// The most that the join of two shapes moves a turn of its sweep by, in shares of the half swing of their mix: a join
/// of two shapes that nearly cancel, as a shape and its inverse, sweeps through the middle, which nothing brings back.
constexpr float kMostTurnShift = 1.0f;

/// How sharply the moves of a joined sweep's turns gather at them: a value moves by u^(2^kTurnSquarings) of its turn's
/// move, u^16, where u is its share of the mix's half swing from its middle.
constexpr int kTurnSquarings = 4;

/// How a joined sweep's turns are moved out to the swing between its two shapes: a value at a share u of the mix's
/// half swing from its middle moves by u^16 of the way from the mix's turn on that side to the turn between. The turns
/// reach the swing between, while the values away from them stay close to the mix, which lies between the two shapes'
/// values at each phase. An even widening of the whole swing would move a slow sweep, which stands near one phase for
/// the whole join, away from both shapes' corners there, to corners that no setting on the way holds.
struct TurnShift
{
    float centre;
    float half;      ///< of the mix's swing; never below 0
    float leastMove; ///< of the mix's least value, never above 0
    float mostMove;  ///< of its most value, never below 0
    float least;     ///< of the swing between, which no value passes
    float most;

    explicit TurnShift(const YShapeJoin::JoinedSwing& swing) noexcept
        : centre(0.5f * (swing.heard.least + swing.heard.most)),
          half(std::max(0.0f, 0.5f * (swing.heard.most - swing.heard.least))),
          leastMove(std::clamp(swing.between.least - swing.heard.least, -kMostTurnShift * half, 0.0f)),
          mostMove(std::clamp(swing.between.most - swing.heard.most, 0.0f, kMostTurnShift * half)),
          least(swing.between.least),
          most(swing.between.most)
    {
    }
};

/// Moves the turns of the LFO's values over a block, read while a new shape joins the old one, out from the swing of
/// their mix to the swing between theirs, from that at the block's first frame to that at its last (YShapeJoin::
/// GetSwing()): a mix of two shapes that turn at other phases turns short of both, and a sweep that turns short of its
/// ends dwells where no setting on the way turns, as at a resonance of the stages on a tone that none of them holds
/// so long.
void KeepSwing(std::span<float> values, const YShapeJoin::JoinedSwing& first,
               const YShapeJoin::JoinedSwing& last) noexcept
{
    const TurnShift from(first);
    const TurnShift to(last);
    const float step = values.size() > 1 ? 1.0f / static_cast<float>(values.size() - 1) : 0.0f;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const float share = static_cast<float>(i) * step;
        const auto at = [share](float a, float b) { return a + (b - a) * share; };
        const float half = at(from.half, to.half);
        if (half <= 0.0f)
            continue;
        const float u = std::clamp((values[i] - at(from.centre, to.centre)) / half, -1.0f, 1.0f);
        float weight = u;
        for (int k = 0; k < kTurnSquarings; ++k)
            weight *= weight;
        const float move = weight * (u > 0.0f ? at(from.mostMove, to.mostMove) : at(from.leastMove, to.leastMove));
        values[i] = std::clamp(values[i] + move, at(from.least, to.least), at(from.most, to.most));
    }
}

/// The ramp over a piece of `frames` from one of its ends to the other, as YParameterDescription::Real::TakeRamp()
/// gives it.
YBlockRamp RampBetween(const YParameterDescription::Real::RampEnds& ends, int frames) noexcept
{
    const double start = ends.start.Value();
    if (!ends.moving)
        return {.start = start};
    return {.start = start, .step = (ends.end.Value() - start) / frames, .moving = true};
}

/// A sweep end's move over a piece, log10 Hz: where a glide across the host's block carries it, from where the glide
/// began to where it goes, over the shares of the way that the piece covers; otherwise from where the piece starts to
/// where it ends, over the whole of it.
struct EndMove
{
    double from = 0.0;
    double to = 0.0;
    double firstShare = 0.0;
    double lastShare = 1.0;
    bool moving = false;
};

EndMove MoveOf(const YParameterDescription::Real::RampEnds& ends) noexcept
{
    if (!ends.moving)
        return {.from = ends.end.Value(), .to = ends.end.Value()};
    // The piece where the glide ends reaches its goal alone.
    const bool sameGlide = ends.start.to == ends.end.to && (ends.start.from == ends.end.from || ends.end.share >= 1.0);
    if (!sameGlide)
        return {.from = ends.start.Value(), .to = ends.end.Value(), .moving = true};
    return {.from = ends.start.from,
            .to = ends.start.to,
            .firstShare = ends.start.share,
            .lastShare = std::min(ends.end.share, 1.0),
            .moving = true};
}

/// Maps -1..1 onto `from`..`to`.
void MapLinearly(std::span<float> values, double from, double to) noexcept
{
    const auto halfSpan = static_cast<float>((to - from) * 0.5);
    ScaleAndShift(values, halfSpan, static_cast<float>(from) + halfSpan);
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
    rateTakenAtOnce_ = false;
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
    remapLags_ = other.remapLags_;
    expectedPhase_ = other.expectedPhase_;
    playedIncrement_ = other.playedIncrement_;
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
        lag.stageCount = -1;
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

void YelvaroAudioEffectPlugin::TakeUpRate() noexcept
{
    rateLagStep_ = 0.0;
    if (!std::exchange(rateTakenAtOnce_, false) || GetIncrement() == playedIncrement_ || GetSongFade().fades)
        return;
    // A chain whose replay outlasts the block plays on at the old rate while it lags (StartsModeLag()).
    rateLagStep_ = playedIncrement_ - GetIncrement();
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
        // LFO synchronised to the song knows only there.
        const auto replayed = static_cast<double>(heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent));
        if ((grows && replayed * count > GetReplayBudget(hostBlock)) ||
            (retuned && synchronised && count != chain.GetStageCount()))
        {
            growths_[pair] = {.atOnce = true, .retuned = retuned};
            continue;
        }
        if (retuned && count < chain.GetStageCount() && Shrink(static_cast<int>(pair), feedback, hostBlock))
            continue;
        if (grows && retuned)
            RetuneHeard(static_cast<int>(pair));
        chain.SetStageCount(count, heard_[pair], feedback, {retuned, retuned});
    }
}

void YelvaroAudioEffectPlugin::RetuneHeard(int pair, HeardChainOutput::Reach reach) noexcept
{
    const double difference = parameters_[kPhaseDifference].GetReal();
    const double logFrom = parameters_[kMinFrequency].GetReal();
    const double logTo = parameters_[kMaxFrequency].GetReal();
    const int first = 2 * pair;
    const int channels[2] = {first, std::min(first + 1, GetChannelCount() - 1)};
    // A lagging chain plays on where it lags.
    const Lag& lag = lags_[pair];
    for (int lane = 0; lane < 2; ++lane)
        RenderHeardCorners(lag.lagging ? lag.reading[lane] : channels[lane] * difference, logFrom, logTo,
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
    if (retuned)
        RetuneHeard(pair);
    chains_[pair].SetStageCount(parameters_[kStageCount].GetInteger(), heard_[pair], feedback, {retuned, retuned});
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
    const YBlockRamp ramp = parameters_[kDryWet].real.TakeRamp(frames);
    saturator_.SetAmount(parameters_[kSaturation].real.TakeRamp(frames));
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
    const AllPassChainMix mix{.start = ramp.start, .step = ramp.step};
    const std::span phased = phased_.Get(frames);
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
            MixSaturated(movedLanes, last - first + 1, ramp, phased);
            continue;
        }
        const YPhaseFade& offsetFade = offsets_[last].fades ? offsets_[last] : offsets_[first];
        const YPhaseFade& fade = endsFade_.shares.fades ? endsFade_.shares : offsetFade;
        if (fade.fades)
        {
            FadeOffsets(pair, {first, last}, lanes, movedLanes, feedbackFrom, feedbackTo, fade, phased);
            MixSaturated(lanes, last - first + 1, ramp, phased);
            continue;
        }
        oldOffsets_[pair].underWay = false;
        // Before the chain, which may write its output in place of its input.
        heard.Record(lanes, frames);
        const double turn = GetReadingTurn(pair);
        chain.Process(lanes, turn * feedbackFrom, turn * feedbackTo, saturator_.IsActive() ? nullptr : &mix, phased);
        if (saturator_.IsActive())
            MixSaturated(lanes, last - first + 1, ramp, phased);
    }
    // A lagging chain that reads the LFO at the rate it ran at keeps its place on that sweep.
    for (Lag& lag : lags_)
    {
        for (double& reading : lag.reading)
            reading += lag.readingStep * frames;
    }
    playedIncrement_ = GetIncrement();
    const bool cornersMoved = difference_.moving || minFrequency_.moving || maxFrequency_.moving;
    steadyCornersFrames_ = cornersMoved ? 0 : steadyCornersFrames_ + static_cast<std::size_t>(frames);
}

void YelvaroAudioEffectPlugin::MixSaturated(const AllPassChainLane (&lanes)[2], int laneCount, const YBlockRamp& mix,
                                            std::span<const AllPassChainPair::Frame> phased) const noexcept
{
    for (int lane = 0; lane < laneCount; ++lane)
    {
        for (std::size_t i = 0; i < phased.size(); ++i)
        {
            const int frame = static_cast<int>(i);
            const double dry = double{lanes[lane].input[i]} + kDenormalGuard;
            const double wet = saturator_.Saturate(phased[i][lane], frame);
            lanes[lane].output[i] = static_cast<float>(mix.At(frame) * wet + (1.0 - mix.At(frame)) * dry);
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

void YelvaroAudioEffectPlugin::FadeOffsets(int pair, std::array<int, 2> channels, const AllPassChainLane (&lanes)[2],
                                           const AllPassChainLane (&movedLanes)[2], double feedbackFrom,
                                           double feedbackTo, const YPhaseFade& fade,
                                           std::span<AllPassChainPair::Frame> phased)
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
    const std::span spare = leaving_.Get(frames);
    // The chain that a lag fades out of plays on at the polarity that it ran at.
    const double turn = GetReadingTurn(pair);
    old.chain.Process(lanes, turn * feedbackFrom, turn * feedbackTo, nullptr, spare);
    heard.Record(movedLanes, frames);
    chain.Process(movedLanes, feedbackFrom, feedbackTo, nullptr, phased);
    const YAudioFilters::FadeShares shares = fade.SharesOver(frames);
    for (int i = 0; i < frames; ++i)
    {
        for (std::size_t lane = 0; lane < 2; ++lane)
            phased[i][lane] = YAudioFilters::DelayFade::Mix(spare[i][lane], phased[i][lane], shares.At(i));
    }
    if (fade.lastShare >= 1.0)
        old.underWay = false;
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
            GenerateLfoBlock({.start = offset.from + SoundingCycles(offset.to - offset.from) * offset.firstShare + step,
                              .step = step},
                             corners_[channel]);
            offset = {.from = offset.to, .to = offset.to};
        }
        else
            GenerateLfoBlock({.start = offset.from, .step = lagging ? lags_[channel / 2].readingStep : 0.0},
                             corners_[channel]);
        modes[count] = GetReadingMode(channel);
        rendered[count++] = corners_[channel];
        toCorners_[channel] = corners_[channel];
        if (offset.fades)
        {
            toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
            GenerateLfoBlock({.start = offset.to}, toCorners_[channel]);
            modes[count] = GetShapeMode();
            rendered[count++] = toCorners_[channel];
        }
    }
    const std::span channels = std::span(rendered).first(count);
    const YShapeJoin& shape = GetHeardShape();
    if (shape.IsJoining())
    {
        const YShapeJoin::JoinedSwing first = shape.GetSwing(0);
        const YShapeJoin::JoinedSwing last = shape.GetSwing(frames - 1);
        for (const std::span<float> values : channels)
            KeepSwing(values, first, last);
    }
    scales_ = {};
    toScales_ = {};
    if (FadesEnds(frames, ringing))
    {
        // No offset fades beside it: each channel's corners are those at its one offset, mapped between either ends.
        for (int channel = 0; channel < channelCount; ++channel)
        {
            toCorners_[channel] = toCornerBuffers_[channel].Get(frames);
            std::ranges::copy(corners_[channel], toCorners_[channel].begin());
            MapHeld(GetShapeMode(), endsFade_.fromMin, endsFade_.fromMax, corners_[channel]);
            MapHeld(GetShapeMode(), endsFade_.toMin, endsFade_.toMax, toCorners_[channel]);
        }
        return;
    }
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
            scales_[channel] = scales[k++].data();
            toScales_[channel] = offsets_[channel].fades ? scales[k++].data() : scales_[channel];
        }
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        MapHeld(modes[k], minFrequency_.start, maxFrequency_.start, channels[k]);
}

bool YelvaroAudioEffectPlugin::FadesEnds(int frames, bool ringing) noexcept
{
    const EndMove low = MoveOf(minFrequencyEnds_);
    const EndMove high = MoveOf(maxFrequencyEnds_);
    const EndsFade before = std::exchange(endsFade_, {});
    const bool goesOn = before.underWay && before.toMin == low.to && before.toMax == high.to;
    if (!(low.moving || high.moving) || difference_.moving)
        return false;
    // Both ends move over the same shares of the block, or one alone.
    if (low.moving && high.moving && (low.firstShare != high.firstShare || low.lastShare != high.lastShare))
        return false;
    const EndMove& move = low.moving ? low : high;
    const bool starts = move.firstShare <= 0.0;
    if (starts && (!ringing || ends_.GetHeard() != ends_.HeldCorners(low.from, high.from)))
        return false;
    if (!starts && !goesOn)
        return false;
    const int stageCount = parameters_[kStageCount].GetInteger();
    const double budget = GetReplayBudget(GetFramesLeftInHostBlock(frames));
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const int last = std::min(first + 1, GetChannelCount() - 1);
        if (lags_[pair].lagging || offsets_[first].fades || offsets_[last].fades ||
            chains_[pair].GetStageCount() != stageCount)
            return false;
        if (!starts)
            continue;
        // As FadeOffsets() replays.
        const std::size_t length = heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent, steadyCornersFrames_);
        if (oldOffsets_[pair].underWay || static_cast<double>(length) * stageCount > budget)
            return false;
    }
    endsFade_ = {.fromMin = low.from,
                 .fromMax = high.from,
                 .toMin = low.to,
                 .toMax = high.to,
                 .shares = {.firstShare = move.firstShare, .lastShare = move.lastShare, .fades = true},
                 .underWay = move.lastShare < 1.0};
    // The chains hold what the new ends give from the fade's start on.
    ends_.Land(low.to, high.to);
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
    // A jump of the LFO's phase leaves a lagging chain where it stood on the sweep, and its settling memory too.
    const double jump = SoundingCycles(GetPhase() - expectedPhase_);
    const double next = GetPhase() + frames * GetIncrement();
    expectedPhase_ = next - std::floor(next);
    for (int first = 0; first < GetChannelCount(); first += 2)
    {
        const int pair = first / 2;
        const std::array<int, 2> channels{first, std::min(first + 1, GetChannelCount() - 1)};
        Lag& lag = lags_[pair];
        if (lag.lagging)
        {
            for (std::size_t lane = 0; lane < 2; ++lane)
            {
                lag.reading[lane] -= jump;
                lag.target[lane] -= jump;
            }
            // A count that has come back to the chain's own before its lag ends leaves nothing to settle.
            if (!lag.fading && parameters_[kStageCount].GetInteger() == chains_[pair].GetStageCount() &&
                lag.readingMode == GetShapeMode() && lag.readingStep == 0.0 &&
                lag.readsInverted == parameters_[kInvertFeedback].IsOn() && ReadsAlike(lag.reading[0], lag.target[0]) &&
                ReadsAlike(lag.reading[1], lag.target[1]))
            {
                lag = {};
                continue;
            }
        }
        else if (!StartsModeLag(pair, channels) && !StartsLag(pair, channels, frames) &&
                 !StartsCountLag(pair, channels, frames))
            continue;
        // Settings taken at once beside a lag: its memory settles on what they would have played.
        if (!lag.fading && std::exchange(growths_[pair], {}).retuned &&
            parameters_[kStageCount].GetInteger() > chains_[pair].GetStageCount())
            lag.retuned = {true, true};
        if (lag.fading && lag.fadeLeft <= 0)
        {
            // The fade ended with the last piece: the chain plays where it settled, and settles anew where the
            // offsets have moved on since.
            lag.reading = lag.target;
            lag.readingStep = 0.0;
            lag.readingMode = lag.settledMode;
            lag.readsInverted = parameters_[kInvertFeedback].IsOn();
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
                    continue;
            }
            lag.target = GetOffsetsTo(channels);
            for (std::size_t lane = 0; lane < 2; ++lane)
                lag.retuned[lane] = remaps || !ReadsAlike(lag.target[lane], lag.reading[lane]);
        }
        if (!lag.fading)
        {
            Settle(pair, frames, feedback);
            // The fade waits for a host's block to begin, so that it starts with one whichever pieces it comes in,
            // and lies across it, or across kShortestLagFadeSeconds where that is longer.
            if (lag.stageCount == parameters_[kStageCount].GetInteger() &&
                lag.replay.GetLeft(heard_[pair].GetHistory()) == 0 && GetHostBlock().done == 0)
            {
                lag.fading = true;
                lag.recounts = lag.stageCount != chains_[pair].GetStageCount();
                lag.settledMode = GetShapeMode();
                lag.fadeLength = std::max(GetFramesLeftInHostBlock(frames),
                                          static_cast<int>(std::ceil(kShortestLagFadeSeconds * GetSampleRate())));
                lag.fadeLeft = lag.fadeLength;
            }
        }
        YPhaseFade fade{};
        if (lag.fading)
        {
            const int done = lag.fadeLength - lag.fadeLeft;
            const double length = lag.fadeLength;
            fade = {.firstShare = done / length, .lastShare = std::min(1.0, (done + frames) / length)};
            lag.fadeLeft = std::max(0, lag.fadeLeft - frames);
        }
        for (std::size_t lane = 0; lane < 2; ++lane)
        {
            fade.from = lag.reading[lane];
            fade.to = lag.fading ? lag.target[lane] : lag.reading[lane];
            fade.fades = lag.fading && (lag.retuned[lane] || lag.recounts);
            offsets_[channels[lane]] = fade;
        }
    }
}

bool YelvaroAudioEffectPlugin::StartsCountLag(int pair, std::array<int, 2> channels, int frames) noexcept
{
    // Where an offset moves too, the chain of the new count takes it at once (ProcessJoin()).
    const int count = parameters_[kStageCount].GetInteger();
    if (count <= chains_[pair].GetStageCount() || oldOffsets_[pair].underWay || offsets_[channels[0]].fades ||
        offsets_[channels[1]].fades)
        return false;
    const std::size_t length = heard_[pair].GetReplayLength(HeardChainOutput::Reach::Recent);
    if (static_cast<double>(length) * count <= GetReplayBudget(GetFramesLeftInHostBlock(frames)))
        return false;
    const bool retuned = std::exchange(growths_[pair], {}).retuned;
    const std::array<double, 2> reading = GetOffsetsFrom(channels);
    lags_[pair] = {.reading = reading,
                   .target = reading,
                   .retuned = {retuned, retuned},
                   .stageCount = count,
                   .lagging = true,
                   .readingMode = GetShapeMode(),
                   .readsInverted = parameters_[kInvertFeedback].IsOn()};
    StartReplay(pair, length);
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

double YelvaroAudioEffectPlugin::GetReplayBudget(int frames) const noexcept
{
    const int pairs = (GetChannelCount() + 1) / 2;
    return ReplayCursor::GetBlockWork(frames, GetSampleRate()) / kChannelsOfAPair / std::max(1, pairs);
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
    Lag& lag = lags_[pair];
    lag = {.reading = GetOffsetsFrom(channels),
           .target = GetOffsetsTo(channels),
           .retuned = retuned,
           .stageCount = chain.GetStageCount(),
           .lagging = true,
           .readingMode = GetShapeMode(),
           .readsInverted = parameters_[kInvertFeedback].IsOn()};
    StartReplay(pair, length);
    return true;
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
    replay.Grant(std::max(static_cast<long long>(GetReplayBudget(frames)), 1LL));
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
        RenderHeardCorners(lag.target[lane], minFrequency_.start, maxFrequency_.start, part, back);
        corners[lane] = part.data();
    }
    chain.ReplayPart(heard, lag.settling, back, count, lag.stageCount, feedback, corners);
    replay.Advance(static_cast<long long>(count), stages);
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
    playedIncrement_ = GetIncrement();
    ResetChains();
}

int YelvaroAudioEffectPlugin::GetTailLength()
{
    return kTailLength;
}
