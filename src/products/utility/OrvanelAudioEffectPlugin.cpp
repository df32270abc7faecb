#include "products/utility/OrvanelAudioEffectPlugin.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "dsp/levels/TimeConstant.h"

#include <algorithm>
#include <numbers>

namespace
{
/// In the order of the items of "Base".
constexpr std::array kBases{2.0, std::numbers::e, 10.0};

/// What a block glides over while the chain keeps its shape; Math's amounts only while the panel is on.
constexpr std::array kLevels{OrvanelAudioEffectPlugin::kVolume, OrvanelAudioEffectPlugin::kGain,
                             OrvanelAudioEffectPlugin::kPanorama, OrvanelAudioEffectPlugin::kPanoramaLeft,
                             OrvanelAudioEffectPlugin::kPanoramaRight};
constexpr std::array kMathAmounts{OrvanelAudioEffectPlugin::kAdd, OrvanelAudioEffectPlugin::kExponential,
                                  OrvanelAudioEffectPlugin::kLogarithm};

constexpr int kDcBlockerTail = 1024;
constexpr double kTimeConstantsOfTail = 4.0;

YBlockRamp HeldAt(double value) noexcept
{
    return {.start = value};
}

} // namespace

void OrvanelAudioEffectPlugin::Prepare(int, double sampleRate)
{
    memories_ = {};
    delays_ = {};
    running_ = {};
    shape_ = GetChainShape();
    join_.Reset();
    joinBeforeDelay_.Reset();
    expression_.Prepare(sampleRate);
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
        // The delay moves while it plays, often on the audio thread: the copy that a move stretches from grows with
        // the line, so that no later move to a length reached before allocates.
        for (YAudioFilters::Delay<float>& delay : std::span(delays_).first(GetChannelCount()))
        {
            delay.ReserveStretching(delayLength_);
            delay.SetCount(delayLength_);
        }
    }

    rmsLength_ = OnePoleRetention(parameters_[kRmsLength].GetReal(), GetSampleRate());
    rmsHold_ = OnePoleRetention(parameters_[kRmsHold].GetReal(), GetSampleRate());
    attack_ = OnePoleRetention(parameters_[kAttack].GetReal(), GetSampleRate());
    release_ = OnePoleRetention(parameters_[kRelease].GetReal(), GetSampleRate());
    expression_.SetFormula(parameters_[kFormula].text);
}

void OrvanelAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    const bool wasDelaying = running_.delay.IsRunning();
    StartStagesSwitchedOn();
    const ChainShape shape = GetChainShape();
    if (shape != shape_ && !join_.IsUnderWay() && HasHeardRampMoved(shape_))
        StartJoin(wasDelaying, frames);
    if (join_.IsUnderWay())
    {
        PlayJoined(shape, inputs, outputs, frames);
    }
    else
    {
        // A switch alone changes the chain at once. What Math's amounts did while the panel was off was not heard.
        if (shape != shape_)
        {
            for (const Parameter amount : kMathAmounts)
                parameters_[amount].real.Settle();
        }
        Play(shape, TakeRamps(shape, frames), running_.delay.IsRunning() ? DelayUse::Store : DelayUse::None, inputs,
             outputs, frames);
    }
    shape_ = shape;
}

bool OrvanelAudioEffectPlugin::HasHeardRampMoved(const ChainShape& heard) const noexcept
{
    const auto moved = [this](Parameter parameter) {
        return parameters_[parameter].real.value != parameters_[parameter].real.rampOrigin;
    };
    return std::ranges::any_of(kLevels, moved) || (IsOn(heard, kMath) && std::ranges::any_of(kMathAmounts, moved));
}

void OrvanelAudioEffectPlugin::StartStagesSwitchedOn() noexcept
{
    const bool startsDcBlocker = running_.dcBlocker.TurnsOn(parameters_[kDcBlocker].IsOn());
    const bool startsDelay = running_.delay.TurnsOn(parameters_[kDelay].IsOn() && delayLength_ >= 1);
    const bool startsRms = running_.rms.TurnsOn(parameters_[kRms].IsOn());
    const bool startsEnvelope = running_.envelope.TurnsOn(parameters_[kEnvelope].IsOn());
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        Memory& memory = memories_[channel];
        if (startsDcBlocker)
            memory.dcBlocker = {};
        if (startsDelay)
            delays_[channel].Silence();
        if (startsRms)
            memory.meanSquare = 0.0;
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

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::TakeRamps(const ChainShape& shape, int frames)
{
    // While the panel is off its ramps wait.
    const auto mathRamp = [&](Parameter amount) {
        return IsOn(shape, kMath) ? parameters_[amount].real.TakeRamp(frames) : YBlockRamp();
    };
    return {.left = parameters_[kPanoramaLeft].real.TakeRamp(frames),
            .right = parameters_[kPanoramaRight].real.TakeRamp(frames),
            .position = parameters_[kPanorama].real.TakeRamp(frames),
            .volume = GetGainRamp(parameters_[kVolume], frames),
            .gain = GetGainRamp(parameters_[kGain], frames),
            .add = mathRamp(kAdd),
            .exponential = mathRamp(kExponential),
            .logarithm = mathRamp(kLogarithm)};
}

template <typename Value, typename Gain>
OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::HeldRamps(Value&& value, Gain&& gain)
{
    return {.left = value(kPanoramaLeft),
            .right = value(kPanoramaRight),
            .position = value(kPanorama),
            .volume = gain(kVolume),
            .gain = gain(kGain),
            .add = value(kAdd),
            .exponential = value(kExponential),
            .logarithm = value(kLogarithm)};
}

void OrvanelAudioEffectPlugin::StartJoin(bool wasDelaying, int frames)
{
    // The old chain holds its settings where the last block left them, and the new one at their values: each ramp
    // ends, so that the next block starts from the values.
    const auto take = [&](Parameter parameter) {
        const double start = parameters_[parameter].real.TakeRamp(frames).start;
        parameters_[parameter].real.Settle();
        return HeldAt(start);
    };
    const auto takeGain = [&](Parameter parameter) {
        const double start = GetGainRamp(parameters_[parameter], frames).start;
        parameters_[parameter].real.Settle();
        return HeldAt(start);
    };
    joinedRamps_ = HeldRamps(take, takeGain);
    joinedShape_ = shape_;
    joinedDelay_ = !wasDelaying ? DelayUse::None : running_.delay.IsRunning() ? DelayUse::Store : DelayUse::Held;
    joinedMemories_ = memories_;
    joinedExpression_ = expression_.GetMemory();
    for (int channel = 0; joinedDelay_ == DelayUse::Held && channel < GetChannelCount(); ++channel)
        heldLines_[channel].Start(delays_[channel]);
    const int length = std::min(GetFramesLeftInHostBlock(frames), kJoinLength);
    join_.Start(length);
    joinBeforeDelay_.Start(length);
}

OrvanelAudioEffectPlugin::Ramps OrvanelAudioEffectPlugin::HoldRamps()
{
    const auto value = [&](Parameter parameter) {
        parameters_[parameter].real.Settle();
        return HeldAt(parameters_[parameter].real.value);
    };
    const auto gain = [&](Parameter parameter) {
        parameters_[parameter].real.Settle();
        return HeldAt(GetGain(parameters_[parameter]));
    };
    return HeldRamps(value, gain);
}

template <typename Run>
void OrvanelAudioEffectPlugin::WithOldMemories(Run&& run)
{
    std::swap(memories_, joinedMemories_);
    const ExpressionStage::Memory expressionMemory = expression_.GetMemory();
    expression_.SetMemory(joinedExpression_);
    run();
    joinedExpression_ = expression_.GetMemory();
    expression_.SetMemory(expressionMemory);
    std::swap(memories_, joinedMemories_);
}

void OrvanelAudioEffectPlugin::PlayJoined(const ChainShape& shape, const float* const* inputs, float* const* outputs,
                                          int frames)
{
    const Ramps held = HoldRamps();
    const DelayUse delay = running_.delay.IsRunning() ? DelayUse::Store : DelayUse::None;
    if (joinedDelay_ != DelayUse::Store)
    {
        join_.Process(
            GetChannelCount(), inputs, outputs, frames,
            [this](const float* const* in, float* const* out, int count) { PlayOld(in, out, count); },
            [&](const float* const* in, float* const* out, int count) { Play(shape, held, delay, in, out, count); });
        return;
    }

    joinBeforeDelay_.Process(
        GetChannelCount(), inputs, outputs, frames,
        [this](const float* const* in, float* const* out, int count) {
            WithOldMemories([&] { PlayBeforeDelay(joinedShape_, joinedRamps_, in, out, count); });
        },
        [&](const float* const* in, float* const* out, int count) { PlayBeforeDelay(shape, held, in, out, count); });
    ApplyDelay(delay, outputs, frames);
    join_.Process(
        GetChannelCount(), outputs, outputs, frames,
        [this](const float* const* in, float* const* out, int count) {
            CopyInputsToOutputs(in, out, count);
            WithOldMemories([&] { PlayAfterDelay(joinedShape_, joinedRamps_, out, count); });
        },
        [&](const float* const*, float* const* out, int count) { PlayAfterDelay(shape, held, out, count); });
}

void OrvanelAudioEffectPlugin::PlayOld(const float* const* inputs, float* const* outputs, int frames)
{
    WithOldMemories([&] { Play(joinedShape_, joinedRamps_, joinedDelay_, inputs, outputs, frames); });
}

void OrvanelAudioEffectPlugin::HeldLine::Start(const YAudioFilters::Delay<float>& line) noexcept
{
    delay_ = line.GetCount();
    line.Peek(std::span(held_).first(std::min<std::size_t>(delay_, held_.size())));
    fedCount_ = 0;
}

void OrvanelAudioEffectPlugin::HeldLine::ProcessInPlace(std::span<float> samples) noexcept
{
    // A join is no longer than either buffer.
    for (float& sample : samples)
    {
        const int at = std::min(fedCount_++, kJoinLength - 1);
        fed_[at] = sample;
        sample = at < delay_ ? held_[at] : fed_[at - delay_];
    }
}

void OrvanelAudioEffectPlugin::Play(const ChainShape& shape, const Ramps& ramps, DelayUse delay,
                                    const float* const* inputs, float* const* outputs, int frames)
{
    PlayBeforeDelay(shape, ramps, inputs, outputs, frames);
    ApplyDelay(delay, outputs, frames);
    PlayAfterDelay(shape, ramps, outputs, frames);
}

void OrvanelAudioEffectPlugin::PlayBeforeDelay(const ChainShape& shape, const Ramps& ramps, const float* const* inputs,
                                               float* const* outputs, int frames)
{
    ApplyLevels(ramps, inputs, outputs, frames);
    for (int channel = 0; IsOn(shape, kDcBlocker) && channel < GetChannelCount(); ++channel)
    {
        memories_[channel].dcBlocker.Process(std::span(outputs[channel], frames), shape[kDcAttenuation] + 1,
                                             parameters_[kDcQuality].GetReal());
    }
    ApplyChannelSwitches(shape, outputs, frames);
}

void OrvanelAudioEffectPlugin::ApplyDelay(DelayUse delay, float* const* channels, int frames)
{
    for (int channel = 0; delay != DelayUse::None && channel < GetChannelCount(); ++channel)
    {
        const std::span samples(channels[channel], frames);
        if (delay == DelayUse::Store)
            delays_[channel].ProcessInPlace(samples);
        else
            heldLines_[channel].ProcessInPlace(samples);
    }
}

void OrvanelAudioEffectPlugin::PlayAfterDelay(const ChainShape& shape, const Ramps& ramps, float* const* channels,
                                              int frames)
{
    ApplyPanels(shape, ramps, channels, frames);
    if (IsOn(shape, kCoder) && GetChannelCount() == 2)
        ApplyCoder(static_cast<CoderMode>(shape[kCoderMode]), std::span(channels[0], frames),
                   std::span(channels[1], frames));
}

void OrvanelAudioEffectPlugin::ApplyLevels(const Ramps& ramps, const float* const* inputs, float* const* outputs,
                                           int frames) const
{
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

void OrvanelAudioEffectPlugin::ApplyPanels(const ChainShape& shape, const Ramps& ramps, float* const* channels,
                                           int frames)
{
    const bool runsExpression = shape.back() != 0;
    for (int index = 0; index < GetChannelCount(); ++index)
    {
        Memory& memory = memories_[index];
        const std::span samples(channels[index], frames);
        if (IsOn(shape, kRms))
            DetectRms(samples, memory.meanSquare, rmsLength_, rmsHold_);
        if (IsOn(shape, kEnvelope))
            DetectEnvelope(samples, memory.envelope, attack_, release_);
        if (IsOn(shape, kMath))
            ApplyMath(samples, ramps.add, ramps.exponential, ramps.logarithm, kBases[shape[kBase]]);
        if (runsExpression)
        {
            expression_.Process(index, samples, parameters_[kFormulaParameter1].GetReal(),
                                parameters_[kFormulaParameter2].GetReal());
        }
    }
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
