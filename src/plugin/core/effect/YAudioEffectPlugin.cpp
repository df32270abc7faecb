/*
 * Turns the host's numbered commands into calls on the effect, and gives derived effects the gain
 * handling of their volume parameters. Preparing sets the format and a settled starting point.
 * Before each piece of audio, the host block's count moves on, and its first piece decides whether
 * changed real parameters glide across the block. The gain methods then take a ramp from the
 * volume parameter, convert it to linear gain and run it over the prepared channels. Taking the
 * ramp uses it up, so one volume parameter goes through one of them once per piece.
 */
#include "plugin/core/effect/YAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/levels/Decibels.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/Vector.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <utility>

namespace
{
double ToGain(const YParameterDescription& volume, double value)
{
    // A value of 0.5 gives a gain of 0.5 here, 0.25 when squared, and about 1.06 when read as
    // decibels.
    if (volume.textFunction == ParameterTextVolume)
        return value;
    if (volume.textFunction == ParameterTextVolumeSquared)
        return value * value;
    return DecibelsToGain(value);
}
} // namespace

std::int64_t YAudioEffectPlugin::Command(YPluginCommand command, const YCommandArguments& arguments)
{
    switch (command)
    {
    case YPluginCommand::Prepare:
        PrepareForProcessing(IntegerArgument(arguments[0]), *arguments[1].AsPointer<const double>());
        return 0;
    case YPluginCommand::Process:
        Process(*arguments[0].AsPointer<const YBlockTime>(), arguments[1].AsPointer<const float* const>(),
                arguments[2].AsPointer<float* const>(), IntegerArgument(arguments[3]));
        return 0;
    case YPluginCommand::IsSilent:
        return IsSilent() ? 1 : 0;
    case YPluginCommand::GetLatency:
        return GetLatency();
    case YPluginCommand::ProcessSilence:
        ProcessSilence(IntegerArgument(arguments[0]));
        return 0;
    case YPluginCommand::GetTailLength:
        return GetTailLength();
    case YPluginCommand::ProcessUpdate:
        ProcessUpdate();
        return 0;
    case YPluginCommand::PrepareGUI:
        PrepareGUI();
        return 0;
    default:
        // Commands that have no case here, such as those for storing, loading and the editor, are
        // left to the base class.
        return YPlugin::Command(command, arguments);
    }
}

void YAudioEffectPlugin::PrepareForProcessing(int channelCount, double sampleRate)
{
    const YLockGuard guard(GetLock());
    // A request for 12 channels becomes 8 and a negative one 0; the channel loops below trust this
    // count.
    channelCount_ = std::clamp(channelCount, 0, kMaxChannels);
    sampleRate_ = sampleRate;
    Prepare(channelCount_, sampleRate_);
    OnParametersChanged();
    CommitParameterValues();
    // Nothing has been heard yet that a change could move from.
    settingsMove_ = false;
    rampTargetsOffered_ = rampsToTargets_ = false;
    // Notes the present change count as heard, so that the first block does not take the settings
    // made while preparing for a move.
    EndSettingsBlock();
}

// A block of 512 in two halves arrives as (256, 512), which starts the count and the glides, then
// as (256, 0), which only moves the count on.
void YAudioEffectPlugin::TakeHostBlockPiece(int frames, int blockFrames) noexcept
{
    if (blockFrames > 0)
    {
        hostBlock_.Begin(blockFrames);
        // The exchange clears the offer, so it holds for this host block alone and the next needs
        // a new one.
        rampsToTargets_ = std::exchange(rampTargetsOffered_, false);
        // A block that comes whole takes its changes in its one ramp.
        if (frames < blockFrames)
            GlideChangesOver();
        else if (std::exchange(gliding_, false))
            EndGlides();
    }
    hostBlock_.Next(frames);
}

void YAudioEffectPlugin::GlideChangesOver() noexcept
{
    gliding_ = false;
    for (YParameterDescription& parameter : description_.parameters)
    {
        // No early exit once one glides: each real parameter has to be given its own glide.
        if (parameter.kind == YParameterKind::Real && parameter.real.GlideOver(hostBlock_))
            gliding_ = true;
    }
}

void YAudioEffectPlugin::EndGlides() noexcept
{
    for (YParameterDescription& parameter : description_.parameters)
    {
        if (parameter.kind == YParameterKind::Real)
            parameter.real.EndGlide();
    }
}

void YAudioEffectPlugin::CopyInputsToOutputs(const float* const* inputs, float* const* outputs, int frames) const
{
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        // Equal pointers mean that the channel is processed in place and already holds its result.
        if (inputs[channel] != outputs[channel])
            VecCopyF32(inputs[channel], outputs[channel], frames);
    }
}

YBlockRamp YAudioEffectPlugin::GetGainRamp(YParameterDescription& volume, int frames, double scale)
{
    const auto gain = [&](const YRampPoint& point) {
        // At the full share the target is converted alone, which gives its exact gain without
        // blending.
        if (point.share >= 1.0)
            return ToGain(volume, point.to) * scale;
        // Both ends become gains before they are blended, so a decibel parameter moves between
        // gains and not along the decibel scale.
        return point.Between(ToGain(volume, point.from), ToGain(volume, point.to)) * scale;
    };
    const YParameterDescription::Real::RampEnds ends = volume.real.TakeRampEnds(frames);
    const double start = gain(ends.start);
    if (!ends.moving)
        return {.start = start};
    // From 0.5 to 1.0 over 100 frames the step is 0.005: the last sample plays 0.995, and the end
    // itself falls on the first sample after. A moving ramp needs at least one frame.
    return {.start = start, .step = (gain(ends.end) - start) / frames, .moving = true};
}

double YAudioEffectPlugin::GetGain(const YParameterDescription& volume)
{
    return ToGain(volume, volume.real.value);
}

double YAudioEffectPlugin::GetGain(const YParameterDescription& volume, double value)
{
    return ToGain(volume, value);
}

void YAudioEffectPlugin::ApplyGainInPlace(YParameterDescription& volume, float* const* channels, int frames,
                                          double scale) const
{
    ApplyGain(volume, channels, channels, frames, scale);
}

void YAudioEffectPlugin::ApplyGain(YParameterDescription& volume, const float* const* inputs, float* const* outputs,
                                   int frames, double scale) const
{
    ApplyRamp(GetGainRamp(volume, frames, scale), inputs, outputs, frames);
}

void YAudioEffectPlugin::ApplyRamp(const YBlockRamp& ramp, const float* const* inputs, float* const* outputs,
                                   int frames) const
{
    // A steady gain of exactly 1 needs no multiplication, and in place it touches no sample.
    if (!ramp.moving && ramp.start == 1.0)
        return CopyInputsToOutputs(inputs, outputs, frames);

    const auto start = static_cast<float>(ramp.start);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        // A steady gain of 0 is written out as well, since the outputs may hold something else
        // before.
        if (ramp.moving)
            ScaleWithRamp(std::span(outputs[channel], frames), std::span(inputs[channel], frames), start,
                          static_cast<float>(ramp.step));
        else
            ScaleCopy(outputs[channel], inputs[channel], frames, start);
    }
}

void YAudioEffectPlugin::AddWithGain(YParameterDescription& volume, const float* const* inputs, float* const* outputs,
                                     int frames, double scale) const
{
    // Taken even when nothing will be added, so that the parameter's ramp keeps up with the
    // blocks.
    const YBlockRamp ramp = GetGainRamp(volume, frames, scale);
    const auto start = static_cast<float>(ramp.start);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        // This adds to what the outputs hold, so they must be filled beforehand; a steady gain of
        // 0 leaves them as they are.
        if (ramp.moving)
            AddRamped(std::span(outputs[channel], frames), std::span(inputs[channel], frames), start,
                      static_cast<float>(ramp.step));
        else if (start != 0.0f)
            AddScaled(outputs[channel], inputs[channel], frames, start);
    }
}
