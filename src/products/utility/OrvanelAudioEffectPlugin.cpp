#include "products/utility/OrvanelAudioEffectPlugin.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "dsp/levels/TimeConstant.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
/// In the order of the items of "Base".
constexpr std::array kBases{2.0, std::numbers::e, 10.0};

constexpr int kDcBlockerTail = 1024;
constexpr double kTimeConstantsOfTail = 4.0;

YBlockRamp HeldAt(double value) noexcept
{
    return {.start = value};
}

/// The least common gain, -120 dB, from which the DC blocker's memory is scaled to a new one: below it what the blocker
/// holds of the old level is unheard.
constexpr double kLeastScaledGain = 1e-6;
/// The least share of its own input, -60 dB, that the panorama leaves a channel of a pair for the DC blocker's memory
/// to be mixed anew to other levels: from less, the rounding of what the blocker gives at the old levels would be
/// heard.
constexpr double kLeastOwnShare = 1e-3;

/// `outer` after `inner`.
PanMatrix<double> Product(const PanMatrix<double>& outer, const PanMatrix<double>& inner) noexcept
{
    return {outer.a * inner.a + outer.b * inner.c, outer.a * inner.b + outer.b * inner.d,
            outer.c * inner.a + outer.d * inner.c, outer.c * inner.b + outer.d * inner.d};
}

/// What undoes `matrix`, whose determinant is not 0.
PanMatrix<double> Inverse(const PanMatrix<double>& matrix) noexcept
{
    const double determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    return {matrix.d / determinant, -matrix.b / determinant, -matrix.c / determinant, matrix.a / determinant};
}

/// `share` (0..1) of the way from `from` to `to`.
PanMatrix<double> Between(const PanMatrix<double>& from, const PanMatrix<double>& to, double share) noexcept
{
    return {from.a + (to.a - from.a) * share, from.b + (to.b - from.b) * share, from.c + (to.c - from.c) * share,
            from.d + (to.d - from.d) * share};
}

/// What PlaceChannels() multiplies a pair by: each input shared out between the outputs by its position.
PanMatrix<double> PlacementOf(double left, double right) noexcept
{
    return {0.5 * (1.0 - left), 0.5 * (1.0 - right), 0.5 * (1.0 + left), 0.5 * (1.0 + right)};
}

} // namespace

void OrvanelAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    memories_ = {};
    recentInput_.Prepare(channelCount, DCBlockerState::kLongestSettle);
    settlesDcBlocker_ = false;
    dcSettle_.cursor.Stop();
    delays_ = {};
    delayFade_ = {};
    for (int channel = 0; channel < channelCount; ++channel)
        delayFade_.shorter[channel].assign(static_cast<std::size_t>(kPreparedBlockLength), 0.0f);
    startsLines_ = false;
    passedInput_ = false;
    running_ = {};
    shape_ = GetChainShape();
    join_.Reset();
    joined_.beforeDelay.Reset();
    joined_.linesHeld = false;
    for (int channel = 0; channel < channelCount; ++channel)
        joined_.heldLines[channel].Prepare();
    expression_.Prepare(sampleRate);
    stages_ = ReadStageSettings();
    playedStages_ = stages_;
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
    YAudioEffectPlugin::CommitParameterValues();
    // Settings taken at once after a resume or a loaded state, as fewer DC blocker stages: a join would fade from the
    // old chain played at the new levels, which neither setting gives.
    shape_ = GetChainShape();
    join_.Reset();
    joined_.beforeDelay.Reset();
    dcSettle_.cursor.Stop();
    playedStages_ = stages_;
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
    TakeDelayLength(wasDelaying && parameters_[kDelay].IsOn() && !startsJoin && !join_.IsUnderWay() && !waits, frames);
    StartStagesSwitchedOn();
    if (startsJoin)
    {
        TakeOldChain(wasDelaying, frames);
        if (!SettlesBesideOldChain() ||
            !BeginDcSettle(shape, HoldRamps(Held::AtValue, frames), parameters_[kDcQuality].GetReal()))
            StartJoin(frames);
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
    }
    else if (join_.IsUnderWay())
    {
        PlayJoined(shape, inputs, outputs, frames, settled);
        playedStages_ = stages_;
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

void OrvanelAudioEffectPlugin::TakeDelayLength(bool runsOn, int frames)
{
    if (delayFade_.under.IsUnderWay() && !runsOn)
        EndDelayFade();
    // A length set while a fade runs, as where a glide of the time cuts the host's block, fades in once it has ended:
    // a line cut short in the midst of its fade would jump to the shorter delay.
    if (!delayFade_.pending || delayFade_.under.IsUnderWay())
        return;
    const int pending = *std::exchange(delayFade_.pending, std::nullopt);
    if (runsOn && pending < delays_[0].GetCount())
    {
        delayFade_.under = YAudioFilters::DelayFade::To(pending, GetFramesLeftInHostBlock(frames));
        delayFade_.oldMemories = memories_;
        delayFade_.oldExpression = expression_.GetMemory();
    }
    else if (pending >= 1)
        TakeDelayCountAtOnce(pending);
}

void OrvanelAudioEffectPlugin::TakeDelayCountAtOnce(int length)
{
    if (!running_.delay.IsRunning() || length >= delays_[0].GetCount())
        return SetDelayCount(length);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].TrimOrPad(length);
}

void OrvanelAudioEffectPlugin::SetDelayCount(int length)
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].SetCount(length);
}

void OrvanelAudioEffectPlugin::EndDelayFade() noexcept
{
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].TrimOrPad(delayFade_.under.to);
    delayFade_.under = {};
}

void OrvanelAudioEffectPlugin::DelayInPlace(float* const* channels, int frames) noexcept
{
    if (!delayFade_.under.IsUnderWay())
    {
        for (int channel = 0; channel < GetChannelCount(); ++channel)
            delays_[channel].ProcessInPlace(std::span(channels[channel], frames));
        return;
    }
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].ProcessFadingInPlace(std::span(channels[channel], frames), delayFade_.under);
    if (delayFade_.under.Advance(frames))
        EndDelayFade();
}

bool OrvanelAudioEffectPlugin::FadesAfterStages(const ChainShape& shape, int frames) const noexcept
{
    const bool shapes = IsOn(shape, kRms) || IsOn(shape, kEnvelope) || IsOn(shape, kMath) || shape.back() != 0;
    return shapes && delayFade_.under.IsUnderWay() && frames <= kPreparedBlockLength;
}

void OrvanelAudioEffectPlugin::PlayFadeAfterStages(const ChainShape& shape, const Settings& settings,
                                                   float* const* channels, int frames)
{
    StartLines(channels, frames);
    std::array<float*, kMaxChannels> shorter{};
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        shorter[channel] = delayFade_.shorter[channel].data();
        delays_[channel].ProcessBothInPlace(std::span(channels[channel], frames), std::span(shorter[channel], frames),
                                            delayFade_.under.to);
    }
    // The old delay through the stages as they went on hearing it, and the new one through them as they are.
    WithMemories(delayFade_.oldMemories, delayFade_.oldExpression,
                 [&] { PlayAfterDelay(shape, settings, channels, frames); });
    PlayAfterDelay(shape, settings, shorter.data(), frames);
    const YAudioFilters::FadeShares shares = delayFade_.under.Shares();
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        for (int i = 0; i < frames; ++i)
            channels[channel][i] =
                YAudioFilters::DelayFade::Mix(channels[channel][i], shorter[channel][i], shares.At(i));
    }
    if (delayFade_.under.Advance(frames))
        EndDelayFade();
}

OrvanelAudioEffectPlugin::DetectorRamps OrvanelAudioEffectPlugin::HoldDetectors(const StageSettings& stages) noexcept
{
    DetectorRamps ramps;
    for (const DetectorSource& source : kDetectorSources)
        ramps.*source.ramp = HeldAt(stages.*source.retention);
    return ramps;
}

OrvanelAudioEffectPlugin::DetectorRamps OrvanelAudioEffectPlugin::GlideDetectors(int frames) noexcept
{
    // The glide reaches the new retention at the host block's last sample, wherever the block is cut.
    const int left = std::max(GetFramesLeftInHostBlock(frames), frames);
    const StageSettings played = std::exchange(playedStages_, stages_);
    DetectorRamps ramps;
    for (const DetectorSource& source : kDetectorSources)
    {
        const double from = played.*source.retention;
        const double to = stages_.*source.retention;
        if (from == to)
        {
            ramps.*source.ramp = HeldAt(to);
            continue;
        }
        const double start = LogOfDetectorTime(from);
        const double step = (LogOfDetectorTime(to) - start) / left;
        ramps.*source.ramp = {.start = start + step, .step = step, .moving = true};
        playedStages_.*source.retention = frames == left ? to : RetentionAt(ramps.*source.ramp, frames - 1);
    }
    return ramps;
}

bool OrvanelAudioEffectPlugin::HasHeardRampMoved(const ChainShape& heard) const noexcept
{
    return std::ranges::any_of(kRampSources, [&](const RampSource& source) {
        const YParameterDescription::Real& real = parameters_[source.parameter].real;
        return real.value != real.rampOrigin && Hears(heard, source);
    });
}

void OrvanelAudioEffectPlugin::StartStagesSwitchedOn() noexcept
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

YBlockRamp OrvanelAudioEffectPlugin::TakeRamp(const RampSource& source, int frames)
{
    YParameterDescription& parameter = parameters_[source.parameter];
    return source.gain ? GetGainRamp(parameter, frames) : parameter.real.TakeRamp(frames);
}

YBlockRamp OrvanelAudioEffectPlugin::TakeLevelRamp(const RampSource& source, int frames, LevelWay& way)
{
    YParameterDescription& parameter = parameters_[source.parameter];
    const auto level = [&](double value) { return source.gain ? GetGain(parameter, value) : value; };
    const auto at = [&](const YRampPoint& point) {
        return point.share >= 1.0 ? level(point.to) : point.Between(level(point.from), level(point.to));
    };
    const YParameterDescription::Real::RampEnds ends = parameter.real.TakeRampEnds(frames);
    const double start = at(ends.start);
    if (!ends.moving)
    {
        way = {.from = start, .to = start, .startLevel = start, .endLevel = start};
        return {.start = start};
    }
    const double end = at(ends.end);
    // A piece of a host's block that a glide spans plays its share of the glide's way, up to its end in the last.
    const bool alongAGlide =
        ends.start.to == ends.end.to && (ends.start.from == ends.end.from || ends.end.share >= 1.0);
    way =
        alongAGlide
            ? LevelWay{true, level(ends.start.from), level(ends.start.to), ends.start.share, ends.end.share, start, end}
            : LevelWay{true, start, end, 0.0, 1.0, start, end};
    return {.start = start, .step = (end - start) / frames, .moving = true};
}

OrvanelAudioEffectPlugin::JointLevels OrvanelAudioEffectPlugin::JoinLevels(
    const std::array<LevelWay, kRampSources.size()>& ways, int frames) const noexcept
{
    const bool stereo = GetChannelCount() == 2;
    const auto moves = [&](Parameter parameter) {
        const auto* source = std::ranges::find(kRampSources, parameter, &RampSource::parameter);
        return ways[static_cast<std::size_t>(source - kRampSources.begin())].moving;
    };
    // The placement, the panorama and the gains each scale or mix what the stage before gives: one alone glides on its
    // own. Both positions of the placement mix one input each.
    const int moving = static_cast<int>(stereo && (moves(kPanoramaLeft) || moves(kPanoramaRight))) +
                       static_cast<int>(stereo && moves(kPanorama)) + static_cast<int>(moves(kVolume)) +
                       static_cast<int>(moves(kGain));
    if (moving < 2 || frames < 1)
        return {};
    // Where the levels glide across the host's block together, each piece of it plays their common share of the way;
    // otherwise the block's own.
    std::optional<std::pair<double, double>> shares;
    bool alongOneWay = true;
    for (const LevelWay& way : ways)
    {
        if (!way.moving)
            continue;
        const std::pair<double, double> own{way.startShare, way.endShare};
        alongOneWay = alongOneWay && (!shares || *shares == own);
        shares = own;
    }
    if (!alongOneWay)
        shares = {0.0, 1.0};
    JointLevels joint{.moving = true};
    for (std::size_t index = 0; index < kRampSources.size(); ++index)
    {
        const RampSource& source = kRampSources[index];
        if (source.level == nullptr)
            continue;
        const LevelWay& way = ways[index];
        joint.from.*source.level = alongOneWay ? way.from : way.startLevel;
        joint.to.*source.level = alongOneWay ? way.to : way.endLevel;
    }
    joint.share = {.start = shares->first, .step = (shares->second - shares->first) / frames, .moving = true};
    return PassesBeyondEnds(joint) ? joint : JointLevels();
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::TakeRamps(const ChainShape& shape, int frames)
{
    // While the panel is off its ramps wait.
    Ramps ramps;
    std::array<LevelWay, kRampSources.size()> ways{};
    for (std::size_t index = 0; index < kRampSources.size(); ++index)
    {
        const RampSource& source = kRampSources[index];
        if (!Hears(shape, source))
            ramps.*source.ramp = YBlockRamp();
        else if (source.level != nullptr)
            ramps.*source.ramp = TakeLevelRamp(source, frames, ways[index]);
        else
            ramps.*source.ramp = TakeRamp(source, frames);
    }
    ramps.joint = JoinLevels(ways, frames);
    return ramps;
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::HoldRamps(Held held, int frames)
{
    Ramps ramps;
    for (const RampSource& source : kRampSources)
    {
        YParameterDescription::Real& real = parameters_[source.parameter].real;
        if (held == Held::AtValue)
            real.Settle();
        ramps.*source.ramp = HeldAt(TakeRamp(source, frames).start);
        real.Settle();
    }
    return ramps;
}

void OrvanelAudioEffectPlugin::TakeOldChain(bool wasDelaying, int frames)
{
    // The old chain holds its settings where the last block left them, and the new one at their values: each ramp
    // ends, so that the next block starts from the values.
    joined_.settings = {HoldRamps(Held::AtStart, frames), playedStages_, HoldDetectors(playedStages_), dcQuality_};
    joined_.shape = shape_;
    joined_.delay = !wasDelaying ? DelayUse::None : running_.delay.IsRunning() ? DelayUse::Store : DelayUse::Held;
    joined_.ownLines = joined_.delay == DelayUse::Store && joined_.linesHeld;
    for (int channel = 0; joined_.delay == DelayUse::Held && channel < GetChannelCount(); ++channel)
        joined_.heldLines[channel].Start(delays_[channel]);
}

bool OrvanelAudioEffectPlugin::SettlesBesideOldChain() const noexcept
{
    return settlesDcBlocker_ || parameters_[kDcQuality].GetReal() != dcQuality_;
}

void OrvanelAudioEffectPlugin::PlayOldChainAlone(const float* const* inputs, float* const* outputs, int frames)
{
    if (!joined_.ownLines)
    {
        Play(joined_.shape, joined_.settings, joined_.delay, inputs, outputs, frames);
        return;
    }
    PlayBeforeDelay(joined_.shape, joined_.settings, inputs, outputs, frames);
    StartLines(outputs, frames);
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        const std::span samples(outputs[channel], frames);
        if (!delays_[channel].IsEmpty())
            delays_[channel].Write(samples);
        joined_.heldLines[channel].ProcessInPlace(samples);
    }
    PlayAfterDelay(joined_.shape, joined_.settings, outputs, frames);
}

void OrvanelAudioEffectPlugin::StartJoin(int frames)
{
    joined_.memories = memories_;
    joined_.expression = expression_.GetMemory();
    const int length = std::min(GetFramesLeftInHostBlock(frames), kJoinLength);
    join_.Start(length);
    if (joined_.delay == DelayUse::Store)
        joined_.beforeDelay.Start(length);
}

void OrvanelAudioEffectPlugin::StartJoinOnSettled(int frames)
{
    StartJoin(frames);
    // The new chain's blockers take what they settled on; the old chain's go on from where they were.
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        memories_[channel].dcBlocker = dcSettle_.blockers[channel];
        memories_[channel].dcLevels.reset();
    }
    dcQuality_ = dcSettle_.quality;
}

template <typename Run>
void OrvanelAudioEffectPlugin::WithMemories(std::array<Memory, kMaxChannels>& memories,
                                            ExpressionStage::Memory& expression, Run&& run)
{
    std::swap(memories_, memories);
    const ExpressionStage::Memory expressionMemory = expression_.GetMemory();
    expression_.SetMemory(expression);
    run();
    expression = expression_.GetMemory();
    expression_.SetMemory(expressionMemory);
    std::swap(memories_, memories);
}

void OrvanelAudioEffectPlugin::PlayJoined(const ChainShape& shape, const float* const* inputs, float* const* outputs,
                                          int frames, bool settled)
{
    // The new chain takes the quality at once, on stages settled at it. Where they have just settled over the blocks
    // before, on a quality that has moved since, the quality glides on from there once the join has ended.
    const bool settlesDcBlocker =
        !settled && (std::exchange(settlesDcBlocker_, false) || parameters_[kDcQuality].GetReal() != dcQuality_);
    if (!settled)
        SettleDcQuality();
    const Settings held{HoldRamps(Held::AtValue, frames), stages_, HoldDetectors(stages_), dcQuality_};
    if (settlesDcBlocker)
        SettleDcBlockers(shape, held.ramps, dcQuality_);
    recentInput_.Record(inputs, frames);
    const DelayUse delay = running_.delay.IsRunning() ? DelayUse::Store : DelayUse::None;
    const Settings& old = joined_.settings;
    if (joined_.delay != DelayUse::Store)
    {
        join_.Process(
            GetChannelCount(), inputs, outputs, frames,
            [&](const float* const* in, float* const* out, int count) {
                WithOldMemories([&] { Play(joined_.shape, old, joined_.delay, in, out, count); });
            },
            [&](const float* const* in, float* const* out, int count) { Play(shape, held, delay, in, out, count); });
        return;
    }

    // Both joins fade over the same runs; the old chain's own lines, where it has them, give the second what the
    // first fed them.
    int oldAt = 0;
    joined_.beforeDelay.Process(
        GetChannelCount(), inputs, outputs, frames,
        [&](const float* const* in, float* const* out, int count) {
            WithOldMemories([&] { PlayBeforeDelay(joined_.shape, old, in, out, count); });
            for (int channel = 0; joined_.ownLines && channel < GetChannelCount(); ++channel)
            {
                const std::span delayed = std::span(joined_.delayed[channel]).subspan(oldAt, count);
                std::copy_n(out[channel], count, delayed.begin());
                joined_.heldLines[channel].ProcessInPlace(delayed);
            }
            oldAt += count;
        },
        [&](const float* const* in, float* const* out, int count) { PlayBeforeDelay(shape, held, in, out, count); });
    ApplyDelay(delay, outputs, frames);
    oldAt = 0;
    join_.Process(
        GetChannelCount(), outputs, outputs, frames,
        [&](const float* const* in, float* const* out, int count) {
            for (int channel = 0; channel < GetChannelCount(); ++channel)
            {
                const float* const from = joined_.ownLines ? &joined_.delayed[channel][oldAt] : in[channel];
                std::copy_n(from, count, out[channel]);
            }
            oldAt += count;
            WithOldMemories([&] { PlayAfterDelay(joined_.shape, old, out, count); });
        },
        [&](const float* const*, float* const* out, int count) { PlayAfterDelay(shape, held, out, count); });
}

const int OrvanelAudioEffectPlugin::HeldLine::kLength = DCBlockerState::kLongestSettle + kJoinLength;

void OrvanelAudioEffectPlugin::HeldLine::Prepare()
{
    line_.assign(static_cast<std::size_t>(kLength), 0.0f);
    delay_ = 0;
    played_ = 0;
}

void OrvanelAudioEffectPlugin::HeldLine::Start(const YAudioFilters::Delay<float>& line) noexcept
{
    delay_ = line.GetCount();
    line.Peek(std::span(line_).first(static_cast<std::size_t>(std::min<long long>(delay_, std::ssize(line_)))));
    played_ = 0;
}

void OrvanelAudioEffectPlugin::HeldLine::ProcessInPlace(std::span<float> samples) noexcept
{
    const long long length = std::ssize(line_);
    if (length == 0)
        return;
    // The old chain plays no longer than the line.
    for (float& sample : samples)
    {
        const long long at = std::min<long long>(played_, length - 1);
        if (delay_ + at < length)
            line_[static_cast<std::size_t>(delay_ + at)] = sample;
        sample = line_[static_cast<std::size_t>(at)];
        played_ = static_cast<int>(std::min(at + 1, length - 1));
    }
}

void OrvanelAudioEffectPlugin::Play(const ChainShape& shape, const Settings& settings, DelayUse delay,
                                    const float* const* inputs, float* const* outputs, int frames)
{
    PlayBeforeDelay(shape, settings, inputs, outputs, frames);
    if (delay == DelayUse::Store && FadesAfterStages(shape, frames))
        return PlayFadeAfterStages(shape, settings, outputs, frames);
    ApplyDelay(delay, outputs, frames);
    PlayAfterDelay(shape, settings, outputs, frames);
}

void OrvanelAudioEffectPlugin::PlayBeforeDelay(const ChainShape& shape, const Settings& settings,
                                               const float* const* inputs, float* const* outputs, int frames)
{
    const int stages = GetDcStages(shape);
    TakeBlockerLevels(stages, settings.ramps);
    if (!PlayGainsBeyondDcBlocker(stages, settings, inputs, outputs, frames))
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

OrvanelAudioEffectPlugin::BlockerLevels OrvanelAudioEffectPlugin::BlockerLevelsAt(const Ramps& ramps,
                                                                                  int sample) noexcept
{
    return {.common = ramps.volume.At(sample) * ramps.gain.At(sample), .position = ramps.position.At(sample)};
}

void OrvanelAudioEffectPlugin::TakeBlockerLevels(int stages, const Ramps& ramps) noexcept
{
    const int channels = GetChannelCount();
    const std::optional<BlockerLevels> was = memories_[0].dcLevels;
    const BlockerLevels now = BlockerLevelsAt(ramps, 0);
    if (stages == 0 || channels == 0 || !was || *was == now)
        return;
    const bool pair = channels == 2;
    // From less, the rounding of what the blocker gives at the old levels would be heard.
    const double ownShare = pair ? 1.0 - std::abs(was->position) : 1.0;
    if (std::abs(was->common) < kLeastScaledGain || ownShare < kLeastOwnShare ||
        std::ranges::any_of(std::span(memories_).first(static_cast<std::size_t>(channels)),
                            [](const Memory& memory) { return memory.dcBlocker.IsStarting(); }))
        return;
    if (!pair)
    {
        for (Memory& memory : std::span(memories_).first(static_cast<std::size_t>(channels)))
            memory.dcBlocker.Scale(now.common / was->common);
        return;
    }
    DCBlockerState::Mix(
        memories_[0].dcBlocker, memories_[1].dcBlocker,
        Product(PanMatrixOf(now.common, now.position), Inverse(PanMatrixOf(was->common, was->position))));
}

bool OrvanelAudioEffectPlugin::PlayGainsBeyondDcBlocker(int stages, const Settings& settings,
                                                        const float* const* inputs, float* const* outputs, int frames)
{
    const Ramps& ramps = settings.ramps;
    const int channels = GetChannelCount();
    // The panorama plays on a pair alone, where it moves a share of each channel into the other.
    const bool pans = channels == 2 && ramps.position.moving;
    if (stages == 0 || frames <= 0 || !(ramps.volume.moving || ramps.gain.moving || pans) || ramps.left.moving ||
        ramps.right.moving)
        return false;
    // What takes the placed channels to what the blocker hears at a sample: as each ramp gives it, where the blocks
    // start, and as the block plays it.
    const auto common = [pans](double volume, double gain, double position) {
        return pans ? PanMatrixOf(volume * gain, position) : PanMatrix<double>{volume * gain, 0.0, 0.0, volume * gain};
    };
    const auto ramped = [&](int sample) {
        return common(ramps.volume.At(sample), ramps.gain.At(sample), ramps.position.At(sample));
    };
    const JointLevels& joint = ramps.joint;
    const PanMatrix<double> jointFrom = common(joint.from.volume, joint.from.gain, joint.from.position);
    const PanMatrix<double> jointTo = common(joint.to.volume, joint.to.gain, joint.to.position);
    const auto levels = [&](int sample) {
        return joint.moving ? Between(jointFrom, jointTo, joint.share.At(sample)) : ramped(sample);
    };
    // A ramp starts the block at the levels that the blocker's memory holds, and the block after at its end.
    const PanMatrix<double> before = ramped(0);
    const double ownShare = pans ? 1.0 - std::abs(ramps.position.At(0)) : 1.0;
    const bool scales = std::abs(ramps.volume.At(0) * ramps.gain.At(0)) >= kLeastScaledGain &&
                        ownShare >= kLeastOwnShare &&
                        std::ranges::none_of(std::span(memories_).first(static_cast<std::size_t>(channels)),
                                             [](const Memory& memory) { return memory.dcBlocker.IsStarting(); });
    if (!scales)
        return false;
    const PanMatrix<double> undo = Inverse(before);
    // From the levels where the block starts to those at a sample, and to those where the next block starts.
    const auto from = [&](int sample) { return Product(levels(sample), undo); };
    const PanMatrix<double> toNext = Product(ramped(frames), undo);
    Ramps held = ramps;
    held.joint = {};
    held.volume = HeldAt(ramps.volume.start);
    held.gain = HeldAt(ramps.gain.start);
    held.position = HeldAt(ramps.position.start);
    ApplyLevels(held, inputs, outputs, frames);
    for (int channel = 0; channel < channels; ++channel)
        memories_[channel].dcBlocker.Process(std::span(outputs[channel], frames), stages, settings.dcQuality);
    if (pans)
    {
        for (int i = 0; i < frames; ++i)
        {
            const PanMatrix<double> mix = from(i);
            const double first = outputs[0][i];
            const double second = outputs[1][i];
            outputs[0][i] = static_cast<float>(first * mix.a + second * mix.b);
            outputs[1][i] = static_cast<float>(first * mix.c + second * mix.d);
        }
        DCBlockerState::Mix(memories_[0].dcBlocker, memories_[1].dcBlocker, toNext);
        return true;
    }
    for (int channel = 0; channel < channels; ++channel)
    {
        const std::span samples(outputs[channel], frames);
        for (int i = 0; i < frames; ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<float>(samples[static_cast<std::size_t>(i)] * (levels(i).a / before.a));
        memories_[channel].dcBlocker.Scale(ramped(frames).a / before.a);
    }
    return true;
}

void OrvanelAudioEffectPlugin::StartLines(float* const* channels, int frames) noexcept
{
    if (!startsLines_ || frames <= 0)
        return;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        delays_[channel].Fill(channels[channel][0]);
    startsLines_ = false;
}

void OrvanelAudioEffectPlugin::ApplyDelay(DelayUse delay, float* const* channels, int frames)
{
    if (delay == DelayUse::Store)
    {
        StartLines(channels, frames);
        DelayInPlace(channels, frames);
    }
    for (int channel = 0; delay == DelayUse::Held && channel < GetChannelCount(); ++channel)
        joined_.heldLines[channel].ProcessInPlace(std::span(channels[channel], frames));
}

void OrvanelAudioEffectPlugin::PlayAfterDelay(const ChainShape& shape, const Settings& settings, float* const* channels,
                                              int frames)
{
    ApplyPanels(shape, settings, channels, frames);
    if (IsOn(shape, kCoder) && GetChannelCount() == 2)
        ApplyCoder(static_cast<CoderMode>(shape[kCoderMode]), std::span(channels[0], frames),
                   std::span(channels[1], frames));
}

void OrvanelAudioEffectPlugin::ApplyLevels(const Ramps& ramps, const float* const* inputs, float* const* outputs,
                                           int frames) const
{
    if (ramps.joint.moving)
        return ApplyJointLevels(ramps.joint, inputs, outputs, frames);
    const bool stereo = GetChannelCount() == 2;
    const YBlockRamp& left = ramps.left;
    const YBlockRamp& right = ramps.right;
    if (stereo && (left.moving || right.moving || left.start != -1.0 || right.start != 1.0))
        PlaceChannels(left, right, inputs, outputs, frames);
    else
        CopyInputsToOutputs(inputs, outputs, frames);

    const YBlockRamp& position = ramps.position;
    if (stereo && (position.moving || position.start != 0.0))
        PanInPlace(ramps.volume, position, outputs, frames);
    else
        ApplyRamp(ramps.volume, outputs, outputs, frames);

    ApplyRamp(ramps.gain, outputs, outputs, frames);
}

PanMatrix<double> OrvanelAudioEffectPlugin::LevelMatrixOf(const Levels& levels) const noexcept
{
    const double common = levels.volume * levels.gain;
    if (GetChannelCount() != 2)
        return {common, 0.0, 0.0, common};
    return Product(PanMatrixOf(common, levels.position), PlacementOf(levels.left, levels.right));
}

bool OrvanelAudioEffectPlugin::PassesBeyondEnds(const JointLevels& joint) const noexcept
{
    const PanMatrix<double> from = LevelMatrixOf(joint.from);
    const PanMatrix<double> to = LevelMatrixOf(joint.to);
    const auto beyond = [](double at, double first, double second) {
        const auto [lowest, highest] = std::minmax(first, second);
        const double leeway = kLevelsLeeway * std::max(std::abs(first), std::abs(second));
        return at < lowest - leeway || at > highest + leeway;
    };
    for (int place = 1; place < kPlacesOnTheLevelsWay; ++place)
    {
        const double share = static_cast<double>(place) / kPlacesOnTheLevelsWay;
        Levels way;
        for (const RampSource& source : kRampSources)
        {
            if (source.level != nullptr)
                way.*source.level =
                    joint.from.*source.level + (joint.to.*source.level - joint.from.*source.level) * share;
        }
        const PanMatrix<double> at = LevelMatrixOf(way);
        if (beyond(at.a, from.a, to.a) || beyond(at.b, from.b, to.b) || beyond(at.c, from.c, to.c) ||
            beyond(at.d, from.d, to.d))
            return true;
    }
    return false;
}

void OrvanelAudioEffectPlugin::ApplyJointLevels(const JointLevels& joint, const float* const* inputs,
                                                float* const* outputs, int frames) const noexcept
{
    if (GetChannelCount() != 2)
    {
        const double from = joint.from.volume * joint.from.gain;
        const double to = joint.to.volume * joint.to.gain;
        for (int channel = 0; channel < GetChannelCount(); ++channel)
        {
            for (int i = 0; i < frames; ++i)
                outputs[channel][i] = static_cast<float>(inputs[channel][i] * (from + (to - from) * joint.share.At(i)));
        }
        return;
    }
    const PanMatrix<double> from = LevelMatrixOf(joint.from);
    const PanMatrix<double> to = LevelMatrixOf(joint.to);
    for (int i = 0; i < frames; ++i)
    {
        const PanMatrix<double> at = Between(from, to, joint.share.At(i));
        const double left = inputs[0][i];
        const double right = inputs[1][i];
        outputs[0][i] = static_cast<float>(at.a * left + at.b * right);
        outputs[1][i] = static_cast<float>(at.c * left + at.d * right);
    }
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
        if (IsOn(shape, kMath))
            ApplyMath(samples, ramps.add, ramps.exponential, ramps.logarithm, kBases[shape[kBase]]);
        if (runsExpression)
            expression_.Process(index, samples, ramps.formulaParameter1, ramps.formulaParameter2);
    }
}

double OrvanelAudioEffectPlugin::GetLongestUnheardStart() const noexcept
{
    return IsPrepared() ? DCBlockerState::kLongestStart / GetSampleRate() : 0.0;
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
