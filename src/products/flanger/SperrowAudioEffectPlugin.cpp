#include "products/flanger/SperrowAudioEffectPlugin.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using YAudioFilters::FilterType;

namespace
{
constexpr double kDefaultHz = 0.2;
constexpr double kLongestRange = 0.01;    // seconds
constexpr double kLongestPreDelay = 0.02; // seconds
constexpr double kFilterQ = 0.7;
/// The shortest fade to a new pre-delay or tape delay, in seconds, and the pieces in which the tape delay follows a
/// gliding depth. What the swept line is fed goes round its feedback loop, whose resonances a fade as short as a small
/// host's block excites over as wide a band as the fade is short, and which near full feedback ring on for a second,
/// louder than either delay.
constexpr double kShortestDelayFade = 0.02;

/// How fast either of the wet path's corners may move, as the delay that a section of that corner gives what lies far
/// below it, 1 / (2 pi f Q) seconds, may change, in samples a sample. A low-pass corner that moves within a small
/// host's block, or down to a low one within a block at a high rate, would change that delay faster than the signal
/// moves: the flanging signal then steps as its pitch jumps. A high-pass corner that falls as fast passes its low end
/// faster than the section there settles on a tone. Corners moved further than this allows glide on together beyond
/// the host's block (BandGlide).
constexpr double kFastestCornerGlide = 0.1;

/// The shortest glide of the wet path's filters, in seconds. What they pass goes round the feedback loop, whose echoes
/// near full feedback carry the level that they passed before on for many rounds: where that level changes within a
/// few of them, as where the high-pass's corner leaps over a small host's block, the echoes of the old one come back
/// beside the new one at another phase and play louder than either setting.
constexpr double kShortestFilterGlide = 0.1;

/// The shortest fade from the wet loop heard into one at a new corner or pre-delay
/// (SperrowAudioEffectPlugin::leaving_), in seconds. What the new loop's memory, its echoes of what the old settings
/// fed it, makes of the new feed rings on as the loop's echoes fall, louder than either setting, and the fade lets in
/// the more of that ring the sooner it lets in the new loop: a low-pass that falls far under strong feedback, faded
/// over a tenth of a second, would still play louder than any setting on the way.
constexpr double kShortestLoopFade = 0.2;

/// In frames: how long the fade from the loop heard into one at new settings lasts, as long as its echoes take to fall,
/// the host's block and kShortestLoopFade at least.
int GetLoopFadeLength(int hostFrames, int echoFallFrames, double sampleRate) noexcept
{
    return std::max({hostFrames, static_cast<int>(std::ceil(kShortestLoopFade * sampleRate)), echoFallFrames});
}

/// Over what share of the fade from the loop heard into one at a new pre-delay the new loop's feed turns from what the
/// old pre-delay gives to what the new one gives: a feed that jumped there would go round the new loop as a click that
/// the fade lets through at once, where the turn is heard only at the little that the eased fade has let in of it. The
/// new loop's phase offsets likewise fade to their new ones over it (PhaseGlide), heard only as little. Reads that
/// leapt there would feed the loop a jump, stepping beyond the settings on the way; reads that glided there as fast
/// would bend the pitch of what the loop carries on, stepping beyond them too.
constexpr double kFeedTurnShare = 0.1;

/// Older states hold the range under this key, as a share of this many seconds.
constexpr const char* kFormerRangeKey = "parameterRange";
constexpr double kLegacyRangeUnit = 0.04;

constexpr std::array kModeNames{"Default", "Tape", "Tape 2"};

/// For each mode, the share of the range by which the dry signal is delayed.
constexpr std::array kTapeDelayShares{0.0, 0.5, 1.0};

} // namespace

SperrowAudioEffectPlugin::SperrowAudioEffectPlugin()
{
    DescribeSweepParameters();
    DescribeWetPathParameters();
    DescribeJetParameters();
    SetUpModulation(parameters_, kRate, kDefaultHz, kSync);
}

void SperrowAudioEffectPlugin::DescribeSweepParameters()
{
    parameters_[kMode].SetList(
        {.name = "Mode",
         .identifier = "Mode",
         .help = "<name>Mode</name> determines the way flange effect is performed. Default mode works by mixing "
                 "slightly variably delayed signal with the original. Tape modes, also known as through-null, delay "
                 "the input signal appropriately as well. They simulate the original way flanging was performed using "
                 "2 tapes, tampering one with fingers.",
         .names = kModeNames});
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = "Depth",
                                 .help = "<name>Depth</name> defines how powerful the effect is. Note that it also "
                                         "affects the amount of dry signal.",
                                 .minimum = -2.0,
                                 .maximum = 2.0,
                                 .defaultValue = 1.0,
                                 .text = ParameterTextWetDry,
                                 .flags = {.updatesAll = false}});
    parameters_[kRange].SetReal({.name = "Range",
                                 .identifier = "Range2",
                                 .help = "<name>Range</name> defines flanging frequency delay line size.",
                                 .maximum = kLongestRange,
                                 .defaultValue = 0.0008,
                                 .curve = YParameterCurve::Square,
                                 .text = ParameterTextMs});
    parameters_[kFeedback].SetReal({.name = "Feedback",
                                    .identifier = "Feedback",
                                    .help = "<name>Feedback</name> determines how much of the signal is returned to "
                                            "the input after the delay time.",
                                    .minimum = -1.0,
                                    .text = ParameterTextPercent,
                                    .flags = {.updatesAll = false}});
    DescribePhaseDifference(parameters_[kPhaseDifference], 0.0, false);
}

void SperrowAudioEffectPlugin::DescribeWetPathParameters()
{
    parameters_[kDelay].SetReal({.name = "Delay",
                                 .identifier = "Delay",
                                 .help = "<name>Delay</name> defines delay applied on the flanging signal.",
                                 .maximum = kLongestPreDelay,
                                 .text = ParameterTextMs,
                                 .flags = {.interpolated = true}});
    parameters_[kMinFrequency].SetReal({.name = "Min frequency",
                                        .identifier = "MinFreq",
                                        .help = "<name>Min frequency</name> defines minimal flanging signal frequency.",
                                        .minimum = kLog20Hz,
                                        .maximum = kLog20kHz,
                                        .defaultValue = std::log10(40.0),
                                        .text = ParameterTextFrequencyLog,
                                        .flags = {.interpolated = true, .randomizable = false}});
    parameters_[kMaxFrequency].SetReal({.name = "Max frequency",
                                        .identifier = "MaxFreq",
                                        .help = "<name>Max frequency</name> defines maximal flanging signal frequency.",
                                        .minimum = kLog20Hz,
                                        .maximum = kLog20kHz,
                                        .defaultValue = kLog20kHz,
                                        .text = ParameterTextFrequencyLog,
                                        .flags = {.interpolated = true, .randomizable = false}});
    parameters_[kSaturation].SetReal(
        {.name = "Saturation",
         .identifier = "Saturation",
         .help = "<name>Saturation</name> defines amount of saturation applied on the flanging signal.",
         .text = ParameterTextPercent});
}

void SperrowAudioEffectPlugin::DescribeJetParameters()
{
    parameters_[kJet].SetReal({.name = "Jet",
                               .identifier = "TremoloDepth",
                               .help = "<name>Jet</name> defines how powerful additional tremolo effect is. It affects "
                                       "which part of the flanging signal is passed.",
                               .minimum = -1.0,
                               .text = ParameterTextPercent,
                               .flags = {.updatesAll = false}});
    parameters_[kJetPhase].SetReal({.name = "Jet phase",
                                    .identifier = "TremoloPhase",
                                    .help = "<name>Jet phase</name> defines phase offset of the tremolo generator to "
                                            "the flange shape generator.",
                                    .text = ParameterTextDegrees,
                                    .flags = {.updatesAll = false}});
}

void SperrowAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    YModulationPluginBase::Prepare(channelCount, sampleRate);
    sweep_ = {};
    depthGlide_.Reset();
    jetGlide_.Reset();
    jetPhaseHeld_ = std::numeric_limits<double>::quiet_NaN();
    heard_ = {};
    bandGlide_.Reset();
    feedbackGlide_.Reset();
    saturationGlide_.Reset();
    for (PhaseGlide& glide : phaseGlides_)
        glide.Reset();
    unflushed_ = 0;
    feedFallUnplayed_ = 0;
    loopFade_ = {};
    feedTurn_ = {};
    leavingOffsetsStand_ = false;
    leavingSweepStands_ = false;
    heardTargetDepth_ = 0.0;
    shortestDelayFade_ = static_cast<int>(std::ceil(kShortestDelayFade * sampleRate));
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        channels_[channel].Prepare(sampleRate, sampleRate * kLongestRange, sampleRate * kLongestPreDelay);
        leaving_[channel].Prepare(sampleRate, sampleRate * kLongestRange, sampleRate * kLongestPreDelay);
    }
}

void SperrowAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;
    YModulationPluginBase::OnParametersChanged();

    const double sampleRate = GetSampleRate();
    // The corners glide from where they are heard towards these (BandGlide).
    wanted_ = {.lowPass = std::pow(10.0, parameters_[kMaxFrequency].GetReal()),
               .highPass = std::pow(10.0, parameters_[kMinFrequency].GetReal())};
    if (heard_.lowPass == 0.0)
        DesignFilters(wanted_);

    sweep_.SetTargetDepth(sampleRate * parameters_[kRange].GetReal(), sampleRate * kLongestRange);
    settings_.preDelay = TruncateToInt(sampleRate * parameters_[kDelay].GetReal());
    settings_.tapeDelay = GetTapeDelay();
    ConfigureChannels();
}

void SperrowAudioEffectPlugin::DesignFilters(const Corners& corners)
{
    // Before the settings are first taken there is nothing to design.
    if (!(corners.lowPass > 0.0 && corners.highPass > 0.0))
        return;
    // The channels carry their filters' memory over to new designs by themselves.
    if (corners.highPass != heard_.highPass)
        settings_.highPass.Design(FilterType::HighPass, 0.0, corners.highPass, GetSampleRate(), kFilterQ);
    if (corners.lowPass != heard_.lowPass)
        settings_.lowPass.Design(FilterType::LowPass, 0.0, corners.lowPass, GetSampleRate(), kFilterQ);
    heard_ = corners;
}

double SperrowAudioEffectPlugin::GetTapeDelayShare() const noexcept
{
    return kTapeDelayShares[parameters_[kMode].GetItem()];
}

int SperrowAudioEffectPlugin::GetTapeDelay(int ahead) const noexcept
{
    return TruncateToInt(sweep_.GetDepthAfter(ahead) * GetTapeDelayShare());
}

void SperrowAudioEffectPlugin::CommitParameterValues()
{
    // What the loop is fed or feeds back, taken at once, changes what the swept line holds from here on: a new value,
    // or one whose glide over the echoes' fall lands before its end.
    const auto movesAtOnce = [this](int index) {
        return parameters_[index].real.value != parameters_[index].real.rampOrigin;
    };
    const bool feedMoves = movesAtOnce(kFeedback) || movesAtOnce(kSaturation) || feedbackGlide_.IsUnderWay() ||
                           saturationGlide_.IsUnderWay() || bandGlide_.IsUnderWay() || FadesLoops();
    YModulationPluginBase::CommitParameterValues();
    if (!EndsGlidesOnCommit())
        return;
    DesignFilters(wanted_);
    bandGlide_.Land(wanted_);
    loopFade_.Start(0);
    feedTurn_.Start(0);
    feedbackGlide_.Land(parameters_[kFeedback].real.value);
    saturationGlide_.Land(parameters_[kSaturation].real.value);
    feedFallUnplayed_ = 0;
    bool readsMove = sweep_.IsGliding();
    const double phaseDifference = parameters_[kPhaseDifference].real.value;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        readsMove = readsMove || phaseGlides_[channel].IsUnderWay();
        phaseGlides_[channel].Land(channel * phaseDifference);
    }
    if (sweep_.IsGliding())
    {
        sweep_.Land();
        settings_.tapeDelay = GetTapeDelay();
        ConfigureChannels();
    }
    heardTargetDepth_ = sweep_.GetTargetDepth();
    // The pre-delay is taken at once too. Left to fade, it would leap in the next block from the one played, which
    // fades the loop heard into a new one (MoveWetPath()) whose leaving loop plays on at the old depth and jet for as
    // long as the loop's echoes take to fall: a sound of neither setting, heard once a twin's fade into these begins.
    bool preDelayLeaps = false;
    int preDelay = 0;
    for (FlangerChannel& channel : GetChannels())
    {
        channel.TakeDryDelayAtOnce();
        preDelayLeaps =
            preDelayLeaps || channel.IsFadingPreDelay() || channel.GetPlayedPreDelay() != channel.GetPreDelay();
        channel.TakePreDelayAtOnce(settings_.preDelay);
        preDelay = std::max(preDelay, channel.GetPreDelay());
    }
    // What the old settings fed the loop reaches the line through the new pre-delay, and the line plays on what it was
    // fed until its reads have passed it; its loop goes on echoing that, and the leap of the reads into the new
    // settings, or of the pre-delay's, until the echoes have fallen away, wherever the sweep stands meanwhile.
    if (feedMoves || readsMove || preDelayLeaps)
        unflushed_ = std::max(unflushed_, preDelay + GetLineFlushLength() + GetEchoFallLength(EchoRound::FarthestRead));
}

void SperrowAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    YModulationPluginBase::CopyRunningState(from);
    const auto& other = static_cast<const SperrowAudioEffectPlugin&>(from);
    // The filters' memory goes with the designs that it answers, which the next block carries over to this one's.
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        channels_[channel].CopyFrom(other.channels_[channel]);
    // The depth glides on from where the other's stands, which the dry signal's tape delay follows.
    sweep_.GoOnFrom(other.sweep_);
    heardTargetDepth_ = other.heardTargetDepth_;
    settings_.tapeDelay = GetTapeDelay();
    ConfigureChannels();
    depthGlide_ = other.depthGlide_;
    jetGlide_ = other.jetGlide_;
    jetPhaseHeld_ = other.jetPhaseHeld_;
    feedFallUnplayed_ = other.feedFallUnplayed_;
    bandGlide_ = other.bandGlide_;
    feedbackGlide_ = other.feedbackGlide_;
    saturationGlide_ = other.saturationGlide_;
    phaseGlides_ = other.phaseGlides_;
    DesignFilters(other.heard_);
    loopFade_ = other.loopFade_;
    feedTurn_ = other.feedTurn_;
    if (FadesLoops())
    {
        leavingSettings_ = other.leavingSettings_;
        leavingDepth_ = other.leavingDepth_;
        leavingJet_ = other.leavingJet_;
        leavingOffsets_ = other.leavingOffsets_;
        leavingOffsetsStand_ = other.leavingOffsetsStand_;
        leavingSweep_ = other.leavingSweep_;
        leavingSweepStands_ = other.leavingSweepStands_;
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            leaving_[channel].CopyLoopFrom(other.leaving_[channel]);
    }
}

YEffectShape::BesideSwitch SperrowAudioEffectPlugin::GetShapeBesideSwitch() const noexcept
{
    // Taken at once with the rest, a new shape moves every read of the swept line at the fade's first sample, and a
    // loop that feeds back carries that jump round again, to come back a round or two later, where the fade has all but
    // passed into the effect, stepping far beyond the settings on the way under strong feedback. So a shape that moves
    // alone under such a loop joins, as in any other block. Not at other new settings, where the old shape would play
    // them as neither setting does, and not beside earlier fades of the twin, whose instances hold settings between
    // that the join would then play at too.
    const bool joins = ShapeMovesAlone() && feedbackGlide_.GetHeard() != 0.0 && !TakesJoinsBesideEarlierFades();
    return joins ? YEffectShape::BesideSwitch::Joined : YEffectShape::BesideSwitch::TakenAtOnce;
}

int SperrowAudioEffectPlugin::StartAnewUnheard()
{
    // The line plays what the old settings fed it until its reads have passed it, a step where they reach what the
    // new settings feed it, and its loop echoes that at the new settings until the echoes have fallen away. A switch
    // that comes again meanwhile waits as long. A new shape made in pieces moves the reads only once it is made.
    return YModulationPluginBase::StartAnewUnheard() + unflushed_;
}

double SperrowAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    // The longest pre-delay, the line's flush (GetLineFlushLength()) at the longest depth, read through the longer
    // kernel, and the longest fall of its loop's echoes.
    const double rate = GetSampleRate();
    const double kernel = rate > 0.0 ? YAudioFilters::Vibrato<float>::kSincKernelLength / rate : 0.0;
    return YModulationPluginBase::GetLongestUnheardStart() + kLongestPreDelay + 2.0 * kLongestRange + kernel +
           LoopGlide::kLongestSeconds;
}

void SperrowAudioEffectPlugin::ConfigureChannels()
{
    settings_.sinc = GetRampSet().sinc;
    for (FlangerChannel& channel : GetChannels())
        channel.Configure(settings_);
    if (!FadesLoops())
        return;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        leaving_[channel].Configure(GetLeavingSettings());
}

std::vector<YString> SperrowAudioEffectPlugin::GetFormerParameterKeys() const
{
    std::vector<YString> keys = YModulationPluginBase::GetFormerParameterKeys();
    keys.emplace_back(kFormerRangeKey);
    return keys;
}

void SperrowAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    YModulationPluginBase::SerializeCustom(archive);
    if (double share = 0.0; archive.IsLoading() && archive.GetItem().ReadAttribute(kFormerRangeKey, share))
    {
        parameters_[kRange].real.value = share * kLegacyRangeUnit;
        parameters_[kRange].ClampValue();
    }
}

void SperrowAudioEffectPlugin::ProcessModulated(const float* const* inputs, float* const* outputs, int frames)
{
    // Loading a state can switch the option without any parameter changing.
    if (settings_.sinc != GetRampSet().sinc)
        ConfigureChannels();
    const int hostFrames = GetFramesLeftInHostBlock(frames);
    const int echoFallFrames = GetEchoFallLength(EchoRound::MeanRead);
    // Where the pieces before left them: a fall may end within this piece.
    const double feedbackBefore = feedbackGlide_.GetHeard();
    const double saturationBefore = saturationGlide_.GetHeard();
    settings_.saturator.SetAmount(
        saturationGlide_.Take(parameters_[kSaturation].real, frames, hostFrames, echoFallFrames));
    const int offsetTurn = MoveWetPath(frames, hostFrames, echoFallFrames, feedbackBefore);
    settings_.glideFrames = std::max(hostFrames, shortestDelayFade_);
    // The tape modes delay the dry signal by their share of the depth as it glides, so that the sweep still passes
    // through it once the glide is over, as it does where the depth was set from the start. A new tape delay fades in
    // over the glide's frames, so it aims at the depth that the sweep reaches by their end: one taken where the depth
    // stood once a piece had played would lag a fade behind the sweep in long blocks, and a range that glides far
    // under feedback would play louder than any setting on the way.
    if (const int tapeDelay = GetTapeDelay(settings_.glideFrames); tapeDelay != settings_.tapeDelay)
    {
        settings_.tapeDelay = tapeDelay;
        ConfigureChannels();
    }
    Ramps ramps = TakeMixRamps(frames, hostFrames, echoFallFrames, feedbackBefore, saturationBefore);
    TakePhaseOffsets(ramps, frames, hostFrames, echoFallFrames, offsetTurn);
    ramps.loopFades = FadesLoops();
    if (ramps.loopFades)
    {
        ramps.loop = TakeLoopFade(frames);
        ramps.leavingDepth = leavingDepth_;
        ramps.leavingJet = leavingJet_;
    }
    PlayChannels(ramps, inputs, outputs, frames);
    unflushed_ = std::max(unflushed_ - frames, 0);
}

int SperrowAudioEffectPlugin::MoveWetPath(int frames, int hostFrames, int echoFallFrames, double feedbackBefore)
{
    const double sampleRate = GetSampleRate();
    const int filterGlideFrames =
        std::max({hostFrames, static_cast<int>(std::ceil(kShortestFilterGlide * sampleRate)), echoFallFrames});
    const double fastestPeriodStep = kFastestCornerGlide * 2.0 * std::numbers::pi * kFilterQ / sampleRate;
    // While the feedback falls, the loop rings on at nearly the old feedback for as long as its echoes take to fall: a
    // band that opens meanwhile feeds it more than the old settings did, at a feedback that the new ones no longer
    // keep, and that pair plays louder than either setting, held or on its way, far louder under strong feedback. So
    // the corners stand until the feedback has fallen, and then move over as long as the echoes of what it keeps take
    // to fall.
    const bool feedbackFalls = feedbackGlide_.IsUnderWay() &&
                               std::abs(parameters_[kFeedback].real.value) < std::abs(feedbackGlide_.GetHeard());
    // Under feedback a corner, the pre-delay, a channel's phase offset or the range that moves from a loop that does
    // not fade starts a fade from the loop heard into one at the new setting (leaving_), over as long as its echoes
    // take to fall, the host's block and kShortestLoopFade at least; a move meanwhile glides or fades on within the new
    // loop. Where the offsets move, each loop that leaves reads on at its offset heard (leavingOffsets_), and where the
    // range moves, at the depth heard (leavingSweep_), while the channels' sweep glides on to the new one.
    const bool loops = !(feedbackBefore == 0.0 && parameters_[kFeedback].real.value == 0.0);
    const bool cornersLeap = loops && !feedbackFalls && !FadesLoops() && heard_.lowPass > 0.0 &&
                             heard_.highPass > 0.0 &&
                             (heard_.lowPass != wanted_.lowPass || heard_.highPass != wanted_.highPass);
    const bool delayLeaps = loops && !FadesLoops() && GetChannelCount() > 0 && !channels_[0].IsFadingPreDelay() &&
                            channels_[0].GetPlayedPreDelay() != channels_[0].GetPreDelay();
    const double phaseDifference = parameters_[kPhaseDifference].real.value;
    bool offsetsMove = false;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        offsetsMove = offsetsMove || phaseGlides_[channel].MovesTo(channel * phaseDifference);
    const bool offsetsLeap = loops && !FadesLoops() && offsetsMove;
    const bool depthLeaps =
        loops && !FadesLoops() && heardTargetDepth_ != 0.0 && sweep_.GetTargetDepth() != heardTargetDepth_;
    heardTargetDepth_ = sweep_.GetTargetDepth();
    int turn = 0;
    if (cornersLeap || delayLeaps || offsetsLeap || depthLeaps)
    {
        StartLoopFade(GetLoopFadeLength(hostFrames, echoFallFrames, sampleRate));
        turn = std::max(static_cast<int>(std::ceil(kFeedTurnShare * loopFade_.Left())), 1);
        feedTurn_.Start(delayLeaps ? turn : 0);
    }
    if (offsetsLeap)
        LeaveOffsetsStanding();
    if (depthLeaps)
        LeaveSweepStanding();
    if (cornersLeap)
    {
        bandGlide_.Land(wanted_);
        DesignFilters(wanted_);
    }
    else
    {
        DesignFilters(bandGlide_.Next(heard_, wanted_, frames, filterGlideFrames, fastestPeriodStep, feedbackFalls));
    }
    if (delayLeaps)
    {
        for (FlangerChannel& channel : GetChannels())
            channel.TakePreDelayAtOnce(settings_.preDelay);
    }
    return offsetsLeap ? turn : 0;
}

SperrowAudioEffectPlugin::Ramps SperrowAudioEffectPlugin::TakeMixRamps(int frames, int hostFrames, int echoFallFrames,
                                                                       double feedbackBefore, double saturationBefore)
{
    const int flushFrames = GetLineFlushLength();
    const YBlockRamp feedback = feedbackGlide_.Take(parameters_[kFeedback].real, frames, hostFrames, echoFallFrames);
    // The mirror of the corners' wait: where the feedback or the saturation falls, a depth that would play the line
    // louder waits until they have fallen (WetGainGlide), since the loop rings on at nearly the old ones meanwhile and
    // the two together play louder than either setting, as a depth that rises within the host's block under a feedback
    // and a saturation still falling does. A louder wet gain waits, and one that turns over, whose sum with the dry
    // signal rises where it cancelled. The jet waits beside it and then glides with it, so that the wet gain fades from
    // the one setting's depth and jet into the other's: a jet that fell over the host's block meanwhile would raise the
    // held wet gain under the ringing loop, louder than either setting. The jet's phase goes with the jet: the old jet
    // read at the new phase is no setting either. The line plays what it was fed meanwhile for as long again as it
    // reads back, after the fall has ended: under a loop that hardly feeds back, the saturation falls within the host's
    // block, and a depth that turned over as soon as it had fallen would play what the line still held of the saturated
    // feed at the new gains, louder than either setting.
    if (std::abs(feedback.At(frames)) < std::abs(feedbackBefore) ||
        settings_.saturator.GetAmount(frames) < saturationBefore)
        feedFallUnplayed_ = flushFrames + frames;
    const bool feedFalls = feedFallUnplayed_ > 0;
    feedFallUnplayed_ = std::max(feedFallUnplayed_ - frames, 0);
    const double depthHeard = depthGlide_.GetHeard();
    const double wetFrom = GetWetGainOfMix(depthHeard);
    const double wetTo = GetWetGainOfMix(parameters_[kDepth].real.value);
    const bool depthWaits =
        feedFalls && !std::isnan(depthHeard) && (std::abs(wetTo) > std::abs(wetFrom) || wetTo * wetFrom < 0.0);
    // A jet that weakens passes more of the line, and one that turns over passes the part that it held back: either
    // plays the line louder than either setting under the ringing loop by itself, where the depth stays.
    const double jetHeard = jetGlide_.GetHeard();
    const double jetTo = parameters_[kJet].real.value;
    const bool jetWaits = depthWaits || (feedFalls && !std::isnan(jetHeard) &&
                                         (std::abs(jetTo) < std::abs(jetHeard) || jetTo * jetHeard < 0.0));
    Ramps ramps{.depth = depthGlide_.Take(parameters_[kDepth].real, frames, hostFrames, flushFrames, depthWaits),
                .feedback = feedback,
                .jet = jetGlide_.Take(parameters_[kJet].real, frames, hostFrames, flushFrames, jetWaits),
                .jetPhase = parameters_[kJetPhase].real.TakeRampEnds(frames)};
    ramps.jetPhase = FollowJet(ramps.jetPhase, ramps.jet, frames, jetWaits);
    // A rising feedback follows the loop's rounds at every frame, not only at the ends of each piece. A straight line
    // between those ends moves fastest where the loop feeds back the most: where one host's block crosses much of a
    // glide so, the loop lags behind it and plays louder than any setting on the way; along the rounds, it plays as
    // in short blocks.
    if (feedbackGlide_.MovedByRounds())
    {
        const std::span<double> way = feedbackWay_.Get(frames);
        feedbackGlide_.FollowRounds(way);
        ramps.feedbackWay = way;
    }
    return ramps;
}

void SperrowAudioEffectPlugin::TakePhaseOffsets(Ramps& ramps, int frames, int hostFrames, int echoFallFrames,
                                                int offsetTurn)
{
    // Each channel's offset goes its own way from where it was heard (PhaseGlide); the host's ramp only moves on. An
    // offset that cannot glide fades over as long as the loop's echoes take to fall, the host's block at least: over a
    // short block, the echoes of the old reading come back round beside the new one at another phase, louder than
    // either offset, where a fade that lasts as long as they do lets them fall while it moves.
    (void)parameters_[kPhaseDifference].real.TakeRampEnds(frames);
    const double phaseDifference = parameters_[kPhaseDifference].real.value;
    const auto glideLength = [&](double cycles) {
        return offsetTurn > 0 ? 0 : GetPhaseGlideLength(cycles, GetSteepestSlope(), hostFrames, echoFallFrames);
    };
    const int phaseFadeFrames = offsetTurn > 0 ? offsetTurn : std::max(hostFrames, echoFallFrames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        ramps.phases[channel] =
            phaseGlides_[channel].Take(channel * phaseDifference, frames, phaseFadeFrames, glideLength);
}

YParameterDescription::Real::RampEnds SperrowAudioEffectPlugin::FollowJet(
    const YParameterDescription::Real::RampEnds& ends, const WetGainGlide::Ramp& jet, int frames, bool waits) noexcept
{
    using RampEnds = YParameterDescription::Real::RampEnds;
    const bool jetWaits = waits && !jet.moving && jet.held >= frames;
    if (jetWaits && (!std::isnan(jetPhaseHeld_) || ends.moving))
    {
        if (std::isnan(jetPhaseHeld_))
            jetPhaseHeld_ = ends.start.Value();
        const YRampPoint held{.from = jetPhaseHeld_, .to = jetPhaseHeld_};
        return {.start = held, .end = held};
    }
    if (std::isnan(jetPhaseHeld_))
        return ends;
    // Once the wait is over, the phase goes the jet's way, by the same share of its glide at each frame.
    const double target = ends.end.Value();
    const bool jetGlides = jet.moving && jet.from != jet.to;
    const double first = jetGlides ? std::clamp(jet.ShareAt(0), 0.0, 1.0) : 0.0;
    const double last = jetGlides ? std::clamp(jet.ShareAt(frames), 0.0, 1.0) : 1.0;
    const RampEnds fade{.start = {.from = jetPhaseHeld_, .to = target, .share = first},
                        .end = {.from = jetPhaseHeld_, .to = target, .share = last},
                        .moving = true};
    if (last >= 1.0)
        jetPhaseHeld_ = std::numeric_limits<double>::quiet_NaN();
    return fade;
}

bool SperrowAudioEffectPlugin::IsSilent()
{
    return std::ranges::all_of(GetChannels(), &FlangerChannel::IsSilent) &&
           (!FadesLoops() ||
            std::ranges::all_of(std::span(leaving_).first(GetChannelCount()), &FlangerChannel::IsSilent));
}
