#include "products/stereoexpander/GulvaneAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLItem.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace
{
constexpr double kLog100Hz = 2.0;
constexpr double kLog10kHz = 4.0;
constexpr double kMaxDelay = 0.01; // seconds
constexpr float kNothing = 1e-20f;
constexpr int kTailLength = 2048;
/// The shortest fade from the band into a new design, in seconds: a resonant band redesigned goes on from the old
/// one's memory, and faded in over a host's block of a fraction of a millisecond it stepped as a switch would.
constexpr double kShortestBandJoin = 0.01;

/// How many of its decays (ResonantBand::GetDecayFrames()) a band designed anew at once rings for, from the old band's
/// memory, before it plays as one that has heard the signal all along, and how long that lasts at the most, in seconds.
constexpr double kBandSettlingDecays = 9.0;
constexpr double kLongestBandSettling = 1.0;
/// A band designed anew hears the recent input from rest for as long as it takes to settle, kBandSettlingDecays of its
/// decays and kLongestBandSettling at the most, and then plays on as one that held its design all along. The replay
/// takes up ReplayCursor's share of each block, a fifth of its time, at kReplayFrameWork a frame, and goes on over the
/// blocks after the move where it is longer, while the band before plays on alone.
/// The work (ReplayCursor) of a frame of the replay, both sides' two sections side by side, as measured: about 6.5 ns a
/// stereo frame at the half nanosecond that ReplayCursor counts a unit. A fixed estimate rather than a clock, so that
/// the output does not depend on how fast the machine runs.
constexpr long long kReplayFrameWork = 13;
/// A block replays at least this many times the frames it adds to the input kept, so that the replay gains on them at
/// any rate.
constexpr long long kReplayGain = 4;

/// Older states hold the resonance on a scale that runs the other way.
constexpr const char* kFormerResonanceKey = "parameterresonance";
} // namespace

GulvaneAudioEffectPlugin::GulvaneAudioEffectPlugin()
{
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = "depth",
                                 .help = "<name>Depth</name> defines how powerful the stereo excitement is.",
                                 .minimum = -1.0,
                                 .defaultValue = 0.3,
                                 .text = ParameterTextPercent,
                                 .flags = {.updatesAll = false}});
    DescribeBandParameters();
    parameters_[kDelay].SetReal(
        {.name = "Delay",
         .identifier = "delay",
         .help = "<name>Delay</name> determines expansion delay time. Note that this preserves the monophonic content.",
         .maximum = kMaxDelay,
         .defaultValue = 0.002,
         .text = ParameterTextMs});
    parameters_[kDelayDepth].SetReal(
        {.name = "Delay depth",
         .identifier = "delaydepth",
         .help = "<name>Delay depth</name> defines how powerful the delay-based stereo excitement is.",
         .text = ParameterTextPercent,
         .flags = {.updatesAll = false}});
    description_.parameters = parameters_;
}

void GulvaneAudioEffectPlugin::DescribeBandParameters()
{
    parameters_[kHighPassFrequency].SetReal({.name = "High pass frequency",
                                             .identifier = "highpassfrequency",
                                             .help = "<name>High pass frequency</name> defines expansion passband.",
                                             .minimum = kLog20Hz,
                                             .maximum = kLog20kHz,
                                             .defaultValue = kLog100Hz,
                                             .text = ParameterTextFrequencyLog});
    parameters_[kLowPassFrequency].SetReal({.name = "Low pass frequency",
                                            .identifier = "lowpassfrequency",
                                            .help = "<name>Low pass frequency</name> defines expansion passband.",
                                            .minimum = kLog20Hz,
                                            .maximum = kLog20kHz,
                                            .defaultValue = kLog10kHz,
                                            .text = ParameterTextFrequencyLog});
    parameters_[kResonance].SetReal({.name = "Resonance",
                                     .identifier = "resonancereal",
                                     .help = "<name>Resonance</name> defines filter resonance.",
                                     .text = ParameterTextPercent});
}

void GulvaneAudioEffectPlugin::Prepare(int, double sampleRate)
{
    for (Side& side : sides_)
    {
        side.band.Reset();
        side.delay.Prepare(static_cast<int>(kMaxDelay * sampleRate) + 1);
    }
    delays_.Reset();
    bandJoin_.Stop();
    linesIn_.Stop();
    unflushed_ = 0;
    settlesBand_ = false;
    bandReplay_.Stop();
    replayWaited_ = false;
    waitedFrames_ = 0;
    designWaits_ = false;
    recentInput_.Prepare(static_cast<int>(sides_.size()),
                         static_cast<int>(std::ceil(kLongestBandSettling * sampleRate)));
}

std::vector<YString> GulvaneAudioEffectPlugin::GetFormerParameterKeys() const
{
    return {kFormerResonanceKey};
}

void GulvaneAudioEffectPlugin::Load(YXMLItem& item)
{
    if (const YString* const former = item.FindAttribute(kFormerResonanceKey))
        item.SetAttributeDouble("parameterresonancereal", 1.0 - YString::ParseDouble(*former));
    YAudioEffectPlugin::Load(item);
}

void GulvaneAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    // At its default edges the band stands for the whole spectrum.
    const double lowEdge = parameters_[kHighPassFrequency].GetReal();
    const double highEdge = parameters_[kLowPassFrequency].GetReal();
    const bool bandActive = lowEdge != kLog100Hz || highEdge != kLog10kHz;
    const Design design{lowEdge, highEdge, parameters_[kResonance].GetReal()};
    // Moves within the gap before the block that a first one joins in are all taken up by that join.
    const bool moved = !bandJoins_ && std::exchange(design_, design) != design;
    const bool joinUnderWay = bandJoin_.IsUnderWay() || bandReplay_.Runs();
    const bool limitedBefore = band_.IsRunning();
    const bool startsBand = band_.TurnsOn(bandActive);
    for (Side& side : sides_)
        side.delay.SetDelay(static_cast<int>(parameters_[kDelay].GetReal() * GetSampleRate()));
    // A band that fades in from the one before, or that settles unheard past the longest it may start again, keeps
    // its design: taken up from its memory, a newer one would ring far beyond either band. The newest joins from it
    // once that join is over (TakeWaitingDesign()).
    const bool keepsBand =
        band_.IsRunning() && !startsBand && (bandJoin_.IsUnderWay() || (bandReplay_.Runs() && !MayReplayAnew()));
    if (keepsBand)
    {
        designWaits_ = designWaits_ || moved;
        return;
    }
    designWaits_ = false;
    // The first new design since the last block keeps the band it replaces, to fade it out over the rest of the host's
    // block, and kShortestBandJoin at least. One that comes while the replay that the fade waits for goes on, unheard,
    // has the replay start again on it.
    if (moved && !bandJoins_ && !joinUnderWay)
        LeaveBand(limitedBefore);
    settlesBand_ = settlesBand_ || startsBand || (moved && bandReplay_.Runs());
    // A design that the band before fades into takes up its memory as a faded one does, the slope at which the signal
    // reached it too, so that it plays on from there with no more of the old design's ring than the fade lets in.
    DesignBand(bandJoins_ || joinUnderWay ? YAudioFilters::Takeover::Faded : YAudioFilters::Takeover::AtOnce);
    if (startsBand)
    {
        for (Side& side : sides_)
            side.band.Reset();
    }
}

void GulvaneAudioEffectPlugin::LeaveBand(bool limited) noexcept
{
    bandBefore_ = limited;
    for (Side& side : sides_)
        side.leaving = side.band;
    bandJoins_ = true;
    settlesBand_ = true;
}

void GulvaneAudioEffectPlugin::DesignBand(YAudioFilters::Takeover takeover) noexcept
{
    const double lowEdge = std::pow(10.0, parameters_[kHighPassFrequency].GetReal());
    const double highEdge = std::pow(10.0, parameters_[kLowPassFrequency].GetReal());
    for (Side& side : sides_)
        side.band.Design(lowEdge, highEdge, parameters_[kResonance].GetReal(), GetSampleRate(), takeover);
}

bool GulvaneAudioEffectPlugin::MayReplayAnew() const noexcept
{
    // A replay gains at least kReplayGain - 1 frames of the input kept on each frame that the block adds, so one
    // started again now catches up within a third of the history's length.
    const long long kept = recentInput_.GetKept();
    return waitedFrames_ + kept / (kReplayGain - 1) <= kept;
}

void GulvaneAudioEffectPlugin::TakeWaitingDesign() noexcept
{
    // While a replay goes on, the band before is what is heard: the replay starts again on the newest design.
    if (!bandReplay_.Runs())
        LeaveBand(band_.IsRunning());
    DesignBand(YAudioFilters::Takeover::Faded);
    settlesBand_ = true;
    designWaits_ = false;
}

void GulvaneAudioEffectPlugin::CommitParameterValues()
{
    const bool redesigned = bandJoins_ || bandJoin_.IsUnderWay() || bandReplay_.Runs() || designWaits_;
    const bool starts = !delays_.IsRunning();
    YAudioEffectPlugin::CommitParameterValues();
    // A replay under way goes on, and its join with it: the band before is heard until the new one has settled. A
    // design that waited for the join is taken at once, as the join is, and settles first.
    bandJoin_.Stop();
    if (designWaits_)
        TakeWaitingDesign();
    bandJoins_ = false;
    // A band redesigned at once rings on from the old one's memory, for long near full resonance.
    const bool heard =
        std::abs(parameters_[kDepth].GetReal()) >= kNothing || parameters_[kDelayDepth].GetReal() >= kNothing;
    if (redesigned && band_.IsRunning() && heard)
    {
        const double decay = sides_[0].band.GetDecayFrames() * kBandSettlingDecays;
        const double longest = kLongestBandSettling * GetSampleRate();
        unflushed_ = std::max(unflushed_, static_cast<int>(std::ceil(std::min(decay, longest))));
    }
    // And it, or delay lines that start at once, change what the lines take in at a step, which they replay once their
    // reads reach it, as late as the longest delay that they read. Lines that start begin at the delay last set.
    if (!(redesigned || starts) || parameters_[kDelayDepth].GetReal() < kNothing)
        return;
    for (const Side& side : sides_)
    {
        const int played = starts ? side.delay.GetDelay() : side.delay.GetPlayedDelay();
        unflushed_ = std::max({unflushed_, played, side.delay.GetDelay()});
    }
}

int GulvaneAudioEffectPlugin::StartAnewUnheard()
{
    // Beside a twin, the old settings play on alone until the band has settled and the lines have passed the step,
    // so that its fade neither hears the band ring nor ends before the lines replay the step.
    return unflushed_;
}

double GulvaneAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    return std::max(kMaxDelay, kLongestBandSettling);
}

template <bool kJoins>
double GulvaneAudioEffectPlugin::Limit(Side& side, double input, bool limited, bool limitedBefore,
                                       double entered) noexcept
{
    const double heard = limited ? side.band.Process(input) : input;
    if constexpr (!kJoins)
        return heard;
    const double before = limitedBefore ? side.leaving.Process(input) : input;
    return before + (heard - before) * entered;
}

void GulvaneAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    if (GetChannelCount() != 2)
        return CopyInputsToOutputs(inputs, outputs, frames);
    if (designWaits_ && !bandJoin_.IsUnderWay() && !bandReplay_.Runs())
        TakeWaitingDesign();
    if (std::exchange(settlesBand_, false) && band_.IsRunning())
        StartBandReplay(frames);
    // A band that no longer limits has nothing to settle.
    if (!band_.IsRunning())
        bandReplay_.Stop();
    const bool waits = bandReplay_.Runs() && !ContinueBandReplay(frames);
    // Before the outputs, which the host may give in the inputs' place.
    recentInput_.Record(inputs, frames);

    // Both depths glide over the block, and a new band fades in from the one before.
    BlockShape shape{.depth = parameters_[kDepth].real.TakeRamp(frames),
                     .delayDepth = parameters_[kDelayDepth].real.TakeRamp(frames)};
    // The delay lines advance only while their depth is heard. Started again from silence by a depth that glides in,
    // they take the signal in over the block, so that it comes out of them as smoothly as the depth enters.
    const bool delaysStart = delays_.TurnsOn(std::max(shape.delayDepth.start, shape.delayDepth.At(frames)) >= kNothing);
    if (delaysStart)
    {
        for (Side& side : sides_)
            side.delay.Silence();
        if (shape.delayDepth.moving)
            linesIn_.Start(0, GetFramesLeftInHostBlock(frames));
    }
    if (!delays_.IsRunning())
        linesIn_.Stop();
    shape.delaysFadeIn = linesIn_.IsUnderWay();
    shape.delays = delays_.IsRunning();
    shape.glideFrames = GetFramesLeftInHostBlock(frames);
    shape.limitsBand = band_.IsRunning();
    shape.waits = waits;
    // A replay that went on past its block joins once it has caught up, as one that fits its block joins at once,
    // whether or not the change was taken at once: what was heard meanwhile was the band before.
    const bool joins = !waits && (bandJoins_ || replayWaited_);
    bandJoins_ = false;
    replayWaited_ = waits;
    waitedFrames_ = waits ? waitedFrames_ + frames : 0;
    if (joins && (shape.limitsBand || bandBefore_))
        bandJoin_.Start(0, std::max(GetFramesLeftInHostBlock(frames),
                                    static_cast<int>(std::lround(kShortestBandJoin * GetSampleRate()))));
    shape.joins = bandJoin_.IsUnderWay();
    if (shape.depth.moving || shape.delayDepth.moving || shape.delaysFadeIn || shape.joins || shape.waits)
        Widen<true>(inputs, outputs, frames, shape);
    else
        Widen<false>(inputs, outputs, frames, shape);
    bandJoin_.Advance(frames);
    linesIn_.Advance(frames);
    unflushed_ = std::max(unflushed_ - frames, 0);
}

template <bool kChanges>
void GulvaneAudioEffectPlugin::Widen(const float* const* inputs, float* const* outputs, int frames,
                                     const BlockShape& shape) noexcept
{
    const bool joins = kChanges && shape.joins;
    const bool waits = kChanges && shape.waits;
    const bool delaysFadeIn = kChanges && shape.delaysFadeIn;
    const auto at = [](const YBlockRamp& ramp, int i) {
        if constexpr (kChanges)
            return static_cast<float>(ramp.At(i));
        else
            return static_cast<float>(ramp.start);
    };
    auto& [leftSide, rightSide] = sides_;
    if (shape.delays)
    {
        for (Side& side : sides_)
            side.delay.StartBlock(static_cast<std::size_t>(frames), static_cast<std::size_t>(shape.glideFrames));
    }
    for (int i = 0; i < frames; ++i)
    {
        const double left = inputs[0][i];
        const double right = inputs[1][i];
        const double joined = joins ? bandJoin_.ShareAt(i) : 1.0;
        double leftBand = 0.0;
        double rightBand = 0.0;
        if (waits)
        {
            leftBand = LimitBefore(leftSide, left);
            rightBand = LimitBefore(rightSide, right);
        }
        else if (joins)
        {
            leftBand = Limit<true>(leftSide, left, shape.limitsBand, bandBefore_, joined);
            rightBand = Limit<true>(rightSide, right, shape.limitsBand, bandBefore_, joined);
        }
        else
        {
            leftBand = Limit<false>(leftSide, left, shape.limitsBand, false, 1.0);
            rightBand = Limit<false>(rightSide, right, shape.limitsBand, false, 1.0);
        }

        double widening = at(shape.depth, i) * (leftBand - rightBand);
        if (shape.delays)
        {
            const double taken = delaysFadeIn ? linesIn_.ShareAt(i) : 1.0;
            const double leftDelayed = leftSide.delay.Exchange(static_cast<float>(leftBand * taken));
            widening += at(shape.delayDepth, i) *
                        (leftDelayed - rightSide.delay.Exchange(static_cast<float>(rightBand * taken)));
        }
        outputs[0][i] = static_cast<float>(left + widening);
        outputs[1][i] = static_cast<float>(right - widening);
    }
}

double GulvaneAudioEffectPlugin::LimitBefore(Side& side, double input) const noexcept
{
    return bandBefore_ ? side.leaving.Process(input) : input;
}

void GulvaneAudioEffectPlugin::StartBandReplay(int frames) noexcept
{
    // A design taken up from the old one's memory rings where its sections held what the new ones would not: the
    // second one's memory comes from what the first gave at its old design, and a first one that now passes a tone
    // otherwise steps what the second hears. That rings far louder than the band's own start from rest, even on input
    // kept that falls short of its settling, so the band then hears all that is kept.
    const double settling = std::ceil(sides_[0].band.GetDecayFrames() * kBandSettlingDecays);
    auto window = static_cast<long long>(std::min<double>(settling, recentInput_.GetKept()));
    // A band started again while it fades in from the one before has no band of its own to play meanwhile: it hears
    // what the block affords.
    if (bandJoin_.IsUnderWay())
        window = std::min(window, GetBandReplayShare(frames) / kReplayFrameWork);
    for (Side& side : sides_)
        side.band.Reset();
    bandReplay_.Start(recentInput_.GetRecorded() - window);
}

long long GulvaneAudioEffectPlugin::GetBandReplayShare(int frames) const noexcept
{
    return ReplayCursor::GetBlockShare(frames, GetSampleRate(), kReplayGain * frames * kReplayFrameWork);
}

bool GulvaneAudioEffectPlugin::ContinueBandReplay(int frames) noexcept
{
    bandReplay_.Grant(GetBandReplayShare(frames));
    auto& [left, right] = sides_;
    while (bandReplay_.GetLeft(recentInput_) > 0)
    {
        const long long count = bandReplay_.Next(recentInput_, kReplayFrameWork, recentInput_.GetLength());
        if (count == 0)
            return false;
        const int back = bandReplay_.GetBack(recentInput_);
        const auto heard = static_cast<std::size_t>(count);
        ResonantBand::Hear(left.band, recentInput_.GetLast(0, back), right.band, recentInput_.GetLast(1, back), heard);
        bandReplay_.Advance(count, kReplayFrameWork);
    }
    bandReplay_.Stop();
    return true;
}

bool GulvaneAudioEffectPlugin::IsSilent()
{
    return std::ranges::all_of(sides_, [](const Side& side) { return side.delay.IsSilent(kNothing); });
}

int GulvaneAudioEffectPlugin::GetTailLength()
{
    return kTailLength;
}

void GulvaneAudioEffectPlugin::CopyRunningState(const YAudioEffectPlugin& from)
{
    const auto& other = static_cast<const GulvaneAudioEffectPlugin&>(from);
    // The delay lines were prepared alike, so their copies take no new memory.
    sides_ = other.sides_;
    band_ = other.band_;
    delays_ = other.delays_;
    design_ = other.design_;
    bandJoins_ = other.bandJoins_;
    bandBefore_ = other.bandBefore_;
    bandJoin_ = other.bandJoin_;
    linesIn_ = other.linesIn_;
    unflushed_ = other.unflushed_;
    settlesBand_ = other.settlesBand_;
    bandReplay_ = other.bandReplay_;
    replayWaited_ = other.replayWaited_;
    waitedFrames_ = other.waitedFrames_;
    designWaits_ = other.designWaits_;
    // A second of input at high rates: read from the effect's own history rather than copied at every switch.
    recentInput_.ShareFrom(other.recentInput_);
}
