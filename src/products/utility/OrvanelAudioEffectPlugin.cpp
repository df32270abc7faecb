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

/// What a block glides over, unless the chain takes another shape in it.
constexpr std::array kRamped{OrvanelAudioEffectPlugin::kVolume,        OrvanelAudioEffectPlugin::kGain,
                             OrvanelAudioEffectPlugin::kPanorama,      OrvanelAudioEffectPlugin::kPanoramaLeft,
                             OrvanelAudioEffectPlugin::kPanoramaRight, OrvanelAudioEffectPlugin::kAdd,
                             OrvanelAudioEffectPlugin::kExponential,   OrvanelAudioEffectPlugin::kLogarithm};

constexpr int kDcBlockerTail = 1024;
constexpr double kTimeConstantsOfTail = 4.0;
} // namespace

void OrvanelAudioEffectPlugin::Prepare(int, double sampleRate)
{
    channels_ = {};
    running_ = {};
    shape_ = GetChainShape();
    expression_.Prepare(sampleRate);
}

void OrvanelAudioEffectPlugin::OnParametersChanged()
{
    const YLockGuard guard(GetLock());
    if (!IsPrepared())
        return;

    const int delay =
        RoundHalfUpToInt(parameters_[kDelayTime].GetReal() * GetSampleRate()) + parameters_[kDelaySamples].GetInteger();
    delaying_ = IsOn(kDelay) && delay >= 1;
    if (delaying_)
    {
        for (Channel& channel : std::span(channels_).first(GetChannelCount()))
            channel.delay.SetCount(delay);
    }

    rmsLength_ = OnePoleRetention(parameters_[kRmsLength].GetReal(), GetSampleRate());
    rmsHold_ = OnePoleRetention(parameters_[kRmsHold].GetReal(), GetSampleRate());
    attack_ = OnePoleRetention(parameters_[kAttack].GetReal(), GetSampleRate());
    release_ = OnePoleRetention(parameters_[kRelease].GetReal(), GetSampleRate());
    expression_.SetFormula(parameters_[kFormula].text);
}

void OrvanelAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    StartChangedChain();
    ApplyLevels(inputs, outputs, frames);
    for (int channel = 0; IsOn(kDcBlocker) && channel < GetChannelCount(); ++channel)
    {
        channels_[channel].dcBlocker.Process(std::span(outputs[channel], frames),
                                             parameters_[kDcAttenuation].GetItem() + 1,
                                             parameters_[kDcQuality].GetReal());
    }
    ApplyChannelSwitches(outputs, frames);
    ApplyPanels(outputs, frames);
    if (IsOn(kCoder) && GetChannelCount() == 2)
        ApplyCoder(parameters_[kCoderMode].GetItem<CoderMode>(), std::span(outputs[0], frames),
                   std::span(outputs[1], frames));
}

void OrvanelAudioEffectPlugin::StartChangedChain() noexcept
{
    const Running running{
        .dcBlocker = IsOn(kDcBlocker), .delay = delaying_, .rms = IsOn(kRms), .envelope = IsOn(kEnvelope)};
    for (Channel& channel : std::span(channels_).first(GetChannelCount()))
    {
        if (running.dcBlocker && !running_.dcBlocker)
            channel.dcBlocker = {};
        if (running.delay && !running_.delay)
            channel.delay.Silence();
        if (running.rms && !running_.rms)
            channel.meanSquare = 0.0;
        if (running.envelope && !running_.envelope)
            channel.envelope = 0.0;
    }
    running_ = running;

    const ChainShape shape = GetChainShape();
    if (shape != shape_)
    {
        for (const Parameter ramped : kRamped)
            parameters_[ramped].real.rampOrigin = parameters_[ramped].real.value;
    }
    shape_ = shape;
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

void OrvanelAudioEffectPlugin::ApplyLevels(const float* const* inputs, float* const* outputs, int frames)
{
    const bool stereo = GetChannelCount() == 2;
    const YBlockRamp left = parameters_[kPanoramaLeft].real.TakeRamp(frames);
    const YBlockRamp right = parameters_[kPanoramaRight].real.TakeRamp(frames);
    if (stereo && (left.moving || right.moving || left.start != -1.0 || right.start != 1.0))
        PlaceChannels(left, right, inputs, outputs, frames);
    else
        CopyInputsToOutputs(inputs, outputs, frames);

    const YBlockRamp position = parameters_[kPanorama].real.TakeRamp(frames);
    if (stereo && (position.moving || position.start != 0.0))
        PanInPlace(GetGainRamp(parameters_[kVolume], frames), position, outputs, frames);
    else
        ApplyGainInPlace(parameters_[kVolume], outputs, frames);

    ApplyGainInPlace(parameters_[kGain], outputs, frames);
}

void OrvanelAudioEffectPlugin::ApplyChannelSwitches(float* const* channels, int frames) const
{
    const auto invert = [frames](float* samples) { std::transform(samples, samples + frames, samples, std::negate()); };
    if (IsOn(kInvertLeft) && GetChannelCount() > 0)
        invert(channels[0]);
    if (IsOn(kInvertRight) && GetChannelCount() > 1)
        invert(channels[1]);
    if (IsOn(kSwap) && GetChannelCount() > 1)
        std::swap_ranges(channels[0], channels[0] + frames, channels[1]);
}

void OrvanelAudioEffectPlugin::ApplyPanels(float* const* channels, int frames)
{
    // While the panel is off its ramps wait.
    const auto mathRamp = [&](Parameter amount) {
        return IsOn(kMath) ? parameters_[amount].real.TakeRamp(frames) : YBlockRamp();
    };
    const YBlockRamp offset = mathRamp(kAdd);
    const YBlockRamp exponentialMix = mathRamp(kExponential);
    const YBlockRamp logarithmMix = mathRamp(kLogarithm);

    for (int index = 0; index < GetChannelCount(); ++index)
    {
        Channel& channel = channels_[index];
        const std::span samples(channels[index], frames);
        if (delaying_)
            channel.delay.ProcessInPlace(samples);
        if (IsOn(kRms))
            DetectRms(samples, channel.meanSquare, rmsLength_, rmsHold_);
        if (IsOn(kEnvelope))
            DetectEnvelope(samples, channel.envelope, attack_, release_);
        if (IsOn(kMath))
            ApplyMath(samples, offset, exponentialMix, logarithmMix, kBases[parameters_[kBase].GetItem()]);
        if (RunsExpression())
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
    return (IsOn(kDelay) ? channels_[0].delay.GetCount() : 0) + (IsOn(kDcBlocker) ? kDcBlockerTail : 0) +
           decay(kRms, kRmsLength, kRmsHold) + decay(kEnvelope, kAttack, kRelease);
}
