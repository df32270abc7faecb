#include "products/utility/OrvanelAudioEffectPlugin.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "dsp/levels/TimeConstant.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace
{
/// In the order of the items of "Base".
constexpr std::array kBases{2.0, std::numbers::e, 10.0};

constexpr int kDcBlockerTail = 1024;
constexpr double kTimeConstantsOfTail = 4.0;

} // namespace

void OrvanelAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    memories_ = {};
    const int history = GetLongestDelay(sampleRate) + DCBlockerState::kLongestSettle;
    recentInput_.Prepare(channelCount, history);
    settlesDcBlocker_ = false;
    dcSettle_.cursor.Stop();
    delays_ = {};
    delayFade_ = {};
    for (int channel = 0; channel < channelCount; ++channel)
    {
        delayFade_.shorter[channel].assign(static_cast<std::size_t>(kPreparedBlockLength), 0.0f);
        levelsAtStart_[channel].assign(static_cast<std::size_t>(kPreparedBlockLength), 0.0f);
        for (LevelsInLine& line : levelsInLine_)
        {
            line.atStart[channel].assign(static_cast<std::size_t>(kPreparedBlockLength), 0.0f);
            line.atEnd[channel].assign(static_cast<std::size_t>(kPreparedBlockLength), 0.0f);
        }
    }
    ForgetLevelsInLine();
    linesAtOnce_ = {};
    startsLines_ = false;
    passedInput_ = false;
    running_ = {};
    shape_ = GetChainShape();
    join_.Reset();
    joined_.beforeDelay.Reset();
    joined_.linesHeld = false;
    longestLonePlay_ = GetLongestLonePlay(channelCount, sampleRate, history);
    joined_.playedAlone = 0;
    for (int channel = 0; channel < channelCount; ++channel)
        joined_.heldLines[channel].Prepare(longestLonePlay_ + kJoinLength);
    expression_.Prepare(sampleRate);
    stages_ = ReadStageSettings();
    SettleDetectors();
    SettleDcQuality();
}

OrvanelAudioEffectPlugin::StageSettings OrvanelAudioEffectPlugin::ReadStageSettings() const noexcept
{
    StageSettings stages;
    for (const DetectorSource& source : kDetectorSources)
        stages.*source.retention = OnePoleRetention(parameters_[source.time].GetReal(), GetSampleRate());
    return stages;
}

void OrvanelAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    delayLength_ =
        RoundHalfUpToInt(parameters_[kDelayTime].GetReal() * GetSampleRate()) + parameters_[kDelaySamples].GetInteger();
    if (parameters_[kDelay].IsOn() && delayLength_ >= 1)
    {
        // A join that the next block starts plays the old chain through the lines as they delayed until now: stretched
        // to the new length, they would give its stages after the delay what neither setting hears.
        const bool holdsLines = running_.delay.IsRunning() && !join_.IsUnderWay() && !dcSettle_.cursor.Runs() &&
                                !joined_.linesHeld && delays_[0].GetCount() != delayLength_;
        // The delay moves while it plays, often on the audio thread: the copy that a move stretches from grows with
        // the line, so that no later move to a length reached before allocates.
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            YAudioFilters::Delay<float>& delay = delays_[channel];
            if (holdsLines)
                joined_.heldLines[channel].Start(delay);
            delay.ReserveStretching(delayLength_);
        }
        joined_.linesHeld = joined_.linesHeld || holdsLines;
    }
    // A running delay takes its new length with the next block, which knows whether it joins chains.
    if (parameters_[kDelay].IsOn() && running_.delay.IsRunning())
        delayFade_.pending = delayLength_;
    else if (parameters_[kDelay].IsOn() && delayLength_ >= 1)
        SetDelayCount(delayLength_);

    stages_ = ReadStageSettings();
    expression_.SetFormula(parameters_[kFormula].text);
}

void OrvanelAudioEffectPlugin::CommitParameterValues()
{
    // What the last block played, for the lines that the next block may fill anew.
    const bool movesLevels = std::ranges::any_of(kRampSources, [this](const RampSource& source) {
        const YParameterDescription::Real& real = parameters_[source.parameter].real;
        return source.level != nullptr && real.value != real.rampOrigin;
    });
    linesAtOnce_ = {.pending = true,
                    .old = {.shape = shape_, .delays = running_.delay.IsRunning(), .movesLevels = movesLevels}};
    YAudioEffectPlugin::CommitParameterValues();
    // Settings taken at once after a resume or a loaded state, as fewer DC blocker stages: a join would fade from the
    // old chain played at the new levels, which neither setting gives.
    shape_ = GetChainShape();
    join_.Reset();
    joined_.beforeDelay.Reset();
    dcSettle_.cursor.Stop();
    ForgetLevelsInLine();
    SettleDetectors();
    // The stages hold what they made at the old quality, which the next block would hear at the new poles.
    settlesDcBlocker_ = settlesDcBlocker_ || parameters_[kDcQuality].GetReal() != dcQuality_;
    SettleDcQuality();
    if (delayFade_.under.IsUnderWay())
        EndDelayFade();
    if (const std::optional<int> pending = std::exchange(delayFade_.pending, std::nullopt); pending && *pending >= 1)
        TakeDelayCountAtOnce(*pending);
}

void OrvanelAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    const bool wasDelaying = running_.delay.IsRunning();
    const ChainShape shape = GetChainShape();
    const bool waits = dcSettle_.cursor.Runs();
    // Fewer DC blocker stages join the two settled sounds, which at once would step by the phase that the stages
    // turn; the blocker brings more in itself, once they have settled.
    // A new quality for a blocker that runs on joins too: the new chain takes it at once on stages settled at it.
    const bool movesQuality =
        GetDcStages(shape) > 0 && GetDcStages(shape_) > 0 && parameters_[kDcQuality].GetReal() != dcQuality_;
    const bool changesShape =
        shape != shape_ && (HasHeardRampMoved(shape_) || GetDcStages(shape) < GetDcStages(shape_));
    const bool startsJoin = !waits && !join_.IsUnderWay() && (changesShape || movesQuality);
    // A switch, a choice or a quality that moves while the new chain of a join settles unheard goes into that join:
    // the old chain plays on alone, and the new chain settles anew on the present settings. Joined on what settled for
    // the settings before, the new chain would play its stages after the delay on lines, and its blocker at a
    // quality, that neither setting gives it.
    const bool movesWhileSettling =
        waits && (shape != dcSettle_.shape || parameters_[kDcQuality].GetReal() != dcSettle_.quality);
    TakeDelayLength(wasDelaying && parameters_[kDelay].IsOn() && !startsJoin && !join_.IsUnderWay() && !waits, frames);
    const Started started = StartStagesSwitchedOn();
    // Settings taken at once that the next block fills the lines for, unless it joins the chains.
    const LinesAtOnce lines = std::exchange(linesAtOnce_, {});
    if (startsJoin || movesWhileSettling)
    {
        if (startsJoin)
            TakeOldChain(wasDelaying, frames);
        // Lines that the settle under way has begun to fill anew hold only part of what they delay: they go on
        // being filled.
        const bool refilling = movesWhileSettling && dcSettle_.fillsLines;
        const Ramps levels = HoldRamps(Held::AtValue, frames);
        const NewLines newLines = DecideNewLines(shape, levels, refilling);
        const bool retakes = newLines.retaken.rms || newLines.retaken.envelope;
        const bool settles = SettlesBesideOldChain() || newLines.refillsLines || retakes;
        const double quality = parameters_[kDcQuality].GetReal();
        const ReplayTakes takes{.fillsLines = newLines.refillsLines, .started = started, .retaken = newLines.retaken};
        // The old chain plays alone for no longer than its held lines hold, however long a host moves the quality:
        // a settle that would outlast them finishes on the settings that it began for, and the settings that came
        // since join once it has.
        const bool begins =
            startsJoin || !settles || FitsLonePlay(PlanDcSettle(shape, quality, takes, ReplayPace::BesideOldChain));
        if (begins)
        {
            TakeNewLines(newLines);
            if (!settles || !BeginDcSettle(shape, levels, quality, takes, ReplayPace::BesideOldChain))
                StartJoin(frames);
        }
    }
    // What the new chain plays of this block its blockers hear as it plays, after the replay.
    const bool settled = dcSettle_.cursor.Runs() && ContinueDcSettle(GetDcSettleWork(frames));
    if (settled)
        StartJoinOnSettled(frames);
    if (dcSettle_.cursor.Runs())
    {
        // Kept before the chain plays, since an output may be its input.
        recentInput_.Record(inputs, frames);
        PlayOldChainAlone(inputs, outputs, frames);
        joined_.playedAlone += frames;
    }
    else if (join_.IsUnderWay())
    {
        PlayJoined(shape, inputs, outputs, frames, settled);
        SettleDetectors();
    }
    else
    {
        // A switch alone changes the chain at once. What the amounts of Math and the formula did while their panel
        // was off was not heard.
        for (const RampSource& source : kRampSources)
        {
            if (shape != shape_ && source.panel != kAlwaysHeard)
                parameters_[source.parameter].real.Settle();
        }
        const DetectorRamps detectors = GlideDetectors(frames);
        // A blocker that was off takes its quality at once; one that ran on at another has joined it.
        SettleDcQuality();
        const Settings settings{TakeRamps(shape, frames), stages_, detectors, dcQuality_};
        const bool refills = lines.pending && running_.delay.IsRunning() &&
                             RefillsLines(lines.old, shape, settings.ramps, ReplayPace::AtOnce);
        const Started retaken = lines.pending ? RetakenDetectors(lines.old, shape, refills) : Started{};
        if (refills || retaken.rms || retaken.envelope)
            RefillLinesAtOnce(shape, settings.ramps, dcQuality_,
                              {.fillsLines = refills, .started = started, .retaken = retaken});
        if (std::exchange(settlesDcBlocker_, false))
            SettleDcBlockers(shape, settings.ramps, dcQuality_);
        // Kept before the chain plays, since an output may be its input.
        recentInput_.Record(inputs, frames);
        Play(shape, settings, running_.delay.IsRunning() ? DelayUse::Store : DelayUse::None, inputs, outputs, frames);
    }
    shape_ = shape;
    joined_.linesHeld = false;
    passedInput_ = passedInput_ || frames > 0;
}

OrvanelAudioEffectPlugin::Started OrvanelAudioEffectPlugin::StartStagesSwitchedOn() noexcept
{
    const bool startsDelay =
        running_.delay.TurnsOn(parameters_[kDelay].IsOn() && (delayLength_ >= 1 || delayFade_.under.IsUnderWay()));
    const bool startsRms = running_.rms.TurnsOn(parameters_[kRms].IsOn());
    const bool startsEnvelope = running_.envelope.TurnsOn(parameters_[kEnvelope].IsOn());
    // A delay that starts, switched on or grown from no length, passed its input on until then: it holds the first
    // sample that it takes in for as long as it delays, as though it had passed that on too, rather than start from
    // silence, which would drop the signal to 0 for as long as the delay. Held at the last sample that it passed, the
    // line would let out the level of the old settings where the block fades into the new ones or takes them at once,
    // and step to the new level where it ends. Nothing passed before the first block.
    startsLines_ = startsLines_ || (startsDelay && passedInput_);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        Memory& memory = memories_[channel];
        if (startsRms)
        {
            memory.meanSquare = 0.0;
            memory.startsRms = passedInput_;
        }
        if (startsEnvelope)
            memory.envelope = 0.0;
    }
    return {.rms = startsRms, .envelope = startsEnvelope};
}

OrvanelAudioEffectPlugin::ChainShape OrvanelAudioEffectPlugin::GetChainShape() const noexcept
{
    ChainShape shape{};
    for (int index = 0; index < kParameterCount; ++index)
    {
        const YParameterDescription& parameter = parameters_[index];
        if (parameter.kind == YParameterKind::Switch || parameter.kind == YParameterKind::Group)
            shape[index] = parameter.IsOn() ? 1 : 0;
        else if (parameter.kind == YParameterKind::List)
            shape[index] = parameter.GetItem();
    }
    shape.back() = RunsExpression() ? 1 : 0;
    return shape;
}

void OrvanelAudioEffectPlugin::Play(const ChainShape& shape, const Settings& settings, DelayUse delay,
                                    const float* const* inputs, float* const* outputs, int frames)
{
    const Ramps& ramps = settings.ramps;
    const bool movesLevels =
        ramps.joint.moving || std::ranges::any_of(kRampSources, [&ramps](const RampSource& source) {
            return source.level != nullptr && (ramps.*source.ramp).moving;
        });
    if (delay == DelayUse::None && movesLevels && HearsLogarithm(shape, ramps))
        return FadeLevelsIntoLogarithm(shape, settings, inputs, outputs, frames);
    if (delay != DelayUse::Store || delayFade_.under.IsUnderWay() ||
        std::ranges::any_of(levelsInLine_, [this](const LevelsInLine& line) {
            return line.pending && line.lineLength != delays_[0].GetCount();
        }))
        ForgetLevelsInLine();
    if (delay == DelayUse::Store && movesLevels && HearsLogarithm(shape, ramps))
        TakeLevelsIntoLine(shape, settings, inputs, frames);
    PlayBeforeDelay(shape, settings, inputs, outputs, frames);
    if (delay == DelayUse::Store && FadesAfterStages(shape, frames))
        return PlayFadeAfterStages(shape, settings, outputs, frames);
    ApplyDelay(delay, outputs, frames);
    if (HasLevelsInLine())
        return PlayAfterDelayWithLevelsInLine(shape, settings, outputs, frames);
    PlayAfterDelay(shape, settings, outputs, frames);
}

void OrvanelAudioEffectPlugin::PlayBeforeDelay(const ChainShape& shape, const Settings& settings,
                                               const float* const* inputs, float* const* outputs, int frames)
{
    const int stages = GetDcStages(shape);
    TakeBlockerLevels(stages, settings.ramps);
    if (!PlayLevelsBeyondDcBlocker(stages, settings, inputs, outputs, frames))
    {
        ApplyLevels(settings.ramps, inputs, outputs, frames);
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            memories_[channel].dcBlocker.Process(std::span(outputs[channel], frames), stages, settings.dcQuality);
    }
    const BlockerLevels end = BlockerLevelsAt(settings.ramps, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        memories_[channel].dcLevels = end;
    ApplyChannelSwitches(shape, outputs, frames);
}

void OrvanelAudioEffectPlugin::PlayAfterDelay(const ChainShape& shape, const Settings& settings, float* const* channels,
                                              int frames)
{
    ApplyPanels(shape, settings, channels, frames);
    if (IsOn(shape, kCoder) && GetChannelCount() == 2)
        ApplyCoder(static_cast<CoderMode>(shape[kCoderMode]), std::span(channels[0], frames),
                   std::span(channels[1], frames));
}

void OrvanelAudioEffectPlugin::ApplyChannelSwitches(const ChainShape& shape, float* const* channels, int frames) const
{
    const auto invert = [frames](float* samples) { std::transform(samples, samples + frames, samples, std::negate()); };
    if (IsOn(shape, kInvertLeft) && GetChannelCount() > 0)
        invert(channels[0]);
    if (IsOn(shape, kInvertRight) && GetChannelCount() > 1)
        invert(channels[1]);
    if (IsOn(shape, kSwap) && GetChannelCount() > 1)
        std::swap_ranges(channels[0], channels[0] + frames, channels[1]);
}

void OrvanelAudioEffectPlugin::ApplyPanels(const ChainShape& shape, const Settings& settings, float* const* channels,
                                           int frames)
{
    const Ramps& ramps = settings.ramps;
    const bool runsExpression = shape.back() != 0;
    const double base = kBases[shape[kBase]];
    for (int index = 0; index < GetChannelCount(); ++index)
    {
        Memory& memory = memories_[index];
        const std::span samples(channels[index], frames);
        if (IsOn(shape, kRms) && memory.startsRms && !samples.empty())
        {
            memory.meanSquare = StartingMeanSquare(samples.front());
            memory.startsRms = false;
        }
        if (IsOn(shape, kRms))
            DetectRms(samples, memory.meanSquare, settings.detectors.rmsLength, settings.detectors.rmsHold);
        if (IsOn(shape, kEnvelope))
            DetectEnvelope(samples, memory.envelope, settings.detectors.attack, settings.detectors.release);
    }
    if (HearsLogarithm(shape, ramps) && (ramps.add.moving || ramps.exponential.moving))
        return FadeMathIntoLogarithm(ramps, runsExpression, base, channels, frames);
    for (int index = 0; index < GetChannelCount(); ++index)
    {
        const std::span samples(channels[index], frames);
        if (IsOn(shape, kMath))
            ApplyMath(samples, ramps.add, ramps.exponential, ramps.logarithm, base);
        if (runsExpression)
            expression_.Process(index, samples, ramps.formulaParameter1, ramps.formulaParameter2);
    }
}

void OrvanelAudioEffectPlugin::FadeMathIntoLogarithm(const Ramps& ramps, bool runsExpression, double base,
                                                     float* const* channels, int frames)
{
    const auto heldAt = [](const YBlockRamp& ramp, int sample) { return HeldAt(ramp.At(sample)); };
    // The formula as it would have gone on hearing Math at the amounts that the block starts from; its own memory hears
    // those that the block goes to.
    ExpressionStage::Memory started = expression_.GetMemory();
    std::array<std::array<float, kMathRun>, kMaxChannels> atStart{};
    for (int done = 0; done < frames; done += kMathRun)
    {
        const int count = std::min(kMathRun, frames - done);
        const YBlockRamp parameter1 = RampFrom(ramps.formulaParameter1, done);
        const YBlockRamp parameter2 = RampFrom(ramps.formulaParameter2, done);
        const auto startOf = [&](int index) {
            return std::span(atStart[index]).first(static_cast<std::size_t>(count));
        };
        for (int index = 0; index < GetChannelCount(); ++index)
        {
            const std::span samples(channels[index] + done, count);
            const std::span start = startOf(index);
            std::ranges::copy(samples, start.begin());
            ApplyMath(start, heldAt(ramps.add, 0), heldAt(ramps.exponential, 0), heldAt(ramps.logarithm, 0), base);
            ApplyMath(samples, heldAt(ramps.add, frames), heldAt(ramps.exponential, frames),
                      heldAt(ramps.logarithm, frames), base);
        }
        if (runsExpression)
        {
            const ExpressionStage::Memory ending = expression_.GetMemory();
            expression_.SetMemory(started);
            for (int index = 0; index < GetChannelCount(); ++index)
                expression_.Process(index, startOf(index), parameter1, parameter2);
            started = expression_.GetMemory();
            expression_.SetMemory(ending);
            for (int index = 0; index < GetChannelCount(); ++index)
                expression_.Process(index, std::span(channels[index] + done, count), parameter1, parameter2);
        }
        for (int index = 0; index < GetChannelCount(); ++index)
        {
            const std::span samples(channels[index] + done, count);
            FadeAlongMove(startOf(index), samples, samples, done, frames);
        }
    }
}

OrvanelAudioEffectPlugin::Settings OrvanelAudioEffectPlugin::SettingsFrom(const Settings& settings, int sample) noexcept
{
    Settings from = settings;
    for (const RampSource& source : kRampSources)
        from.ramps.*source.ramp = RampFrom(settings.ramps.*source.ramp, sample);
    from.ramps.joint.share = RampFrom(settings.ramps.joint.share, sample);
    for (const DetectorSource& source : kDetectorSources)
        from.detectors.*source.ramp = RampFrom(settings.detectors.*source.ramp, sample);
    return from;
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::LevelsHeldAt(const Ramps& ramps, int sample) noexcept
{
    Ramps held = ramps;
    held.joint = {};
    for (const RampSource& source : kRampSources)
    {
        if (source.level != nullptr)
            held.*source.ramp = HeldAt((ramps.*source.ramp).At(sample));
    }
    return held;
}

void OrvanelAudioEffectPlugin::FadeLevelsIntoLogarithm(const ChainShape& shape, const Settings& settings,
                                                       const float* const* inputs, float* const* outputs, int frames)
{
    // The chain as it would have gone on at the levels that the block starts from; its own memories hear those that
    // the block goes to, as where they were taken at once.
    std::array<Memory, kMaxChannels> started = memories_;
    ExpressionStage::Memory startedExpression = expression_.GetMemory();
    Settings starting = settings;
    starting.ramps = LevelsHeldAt(settings.ramps, 0);
    Settings ending = settings;
    ending.ramps = LevelsHeldAt(settings.ramps, frames);
    const int channels = GetChannelCount();
    for (int done = 0; done < frames; done += kPreparedBlockLength)
    {
        const int count = std::min(kPreparedBlockLength, frames - done);
        std::array<const float*, kMaxChannels> in{};
        std::array<float*, kMaxChannels> atStart{};
        std::array<float*, kMaxChannels> out{};
        for (int channel = 0; channel < channels; ++channel)
        {
            in[channel] = inputs[channel] + done;
            atStart[channel] = levelsAtStart_[channel].data();
            out[channel] = outputs[channel] + done;
        }
        WithMemories(started, startedExpression, [&] {
            Play(shape, SettingsFrom(starting, done), DelayUse::None, in.data(), atStart.data(), count);
        });
        Play(shape, SettingsFrom(ending, done), DelayUse::None, in.data(), out.data(), count);
        for (int channel = 0; channel < channels; ++channel)
        {
            const std::span samples(out[channel], count);
            FadeAlongMove(std::span(atStart[channel], count), samples, samples, done, frames);
        }
    }
}

void OrvanelAudioEffectPlugin::FadeAlongMove(std::span<const float> from, std::span<const float> to,
                                             std::span<float> out, int place, int length) noexcept
{
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double share = static_cast<double>(place + static_cast<int>(i)) / length;
        const double start = from[i];
        out[i] = static_cast<float>(start + (to[i] - start) * share);
    }
}

double OrvanelAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    return IsPrepared() ? std::max(DCBlockerState::kLongestStart, recentInput_.GetLength()) / GetSampleRate() : 0.0;
}

int OrvanelAudioEffectPlugin::GetLongestDelay(double sampleRate) const noexcept
{
    return RoundHalfUpToInt(parameters_[kDelayTime].real.maximum * sampleRate) +
           parameters_[kDelaySamples].integer.maximum;
}

int OrvanelAudioEffectPlugin::GetTailLength()
{
    if (RunsExpression())
        return kEndlessTail;

    const auto decay = [this](Parameter panel, Parameter first, Parameter second) {
        const double time = parameters_[first].GetReal() + parameters_[second].GetReal();
        return IsOn(panel) ? TruncateToInt(time * GetSampleRate() * kTimeConstantsOfTail) : 0;
    };
    return (IsOn(kDelay) ? delays_[0].GetCount() : 0) + (IsOn(kDcBlocker) ? kDcBlockerTail : 0) +
           decay(kRms, kRmsLength, kRmsHold) + decay(kEnvelope, kAttack, kRelease);
}
