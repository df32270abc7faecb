/*
 * Turns an LFO into gains and multiplies the input by them. For each channel the LFO fills the one
 * gain buffer at that channel's phase offset, the curve is turned into gains in place, and the
 * product goes to the output, so the buffer has to be refilled before the next channel. The
 * depth's ramp is taken once a block, ahead of the channels, which share it.
 */
#include "products/tremolo/CorvashAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/FloatArrays.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/core/parameters/YPhaseFade.h"

namespace
{
constexpr double kDefaultHz = 4.0;

/// Marks a state that knows the inversion switch. Before there was one, the shape was always inverted.
constexpr const char* kHasInvertSwitchKey = "noinvert";

// Overwrites an LFO swing of -1..1 with gains of 1 - depth..1. At a depth of 0.4, an LFO value of
// 1 has height 1 and gives 0.6 inverted and 1 otherwise; a value of -1 gives 1 and 0.6.
void TurnLfoIntoGains(std::span<float> values, const YBlockRamp& depth, bool inverted) noexcept
{
    // Inverted, the ramp reaches its goal on the last sample of the block.
    const int lead = inverted ? 1 : 0;
    const auto steadyDepth = static_cast<float>(depth.start);
    for (int i = 0; i < std::ssize(values); ++i)
    {
        const float height = (values[i] + 1.0f) * 0.5f;
        // In a block of 64 samples a moving depth is read at At(0)..At(63), or At(1)..At(64) when
        // inverted; a steady one needs no lookup and stays in single precision.
        if (depth.moving)
        {
            const double dip = inverted ? -double{height} : double{height} - 1.0;
            values[i] = static_cast<float>(dip * depth.At(i + lead) + 1.0);
        }
        else
        {
            const float dip = inverted ? -height : height - 1.0f;
            values[i] = dip * steadyDepth + 1.0f;
        }
    }
}
} // namespace

CorvashAudioEffectPlugin::CorvashAudioEffectPlugin()
{
    parameters_[kDepth].SetReal({.name = "Depth",
                                 .identifier = "depth",
                                 .help = "<name>Depth</name> defines how powerful the effect is, thus this is the "
                                         "ratio between dry and wet signals.",
                                 .defaultValue = 0.4,
                                 .text = ParameterTextPercent,
                                 .flags = {.updatesAll = false}});
    DescribePhaseDifference(parameters_[kPhaseDifference], 0.0, true);
    parameters_[kInvert].SetSwitch({.name = "Invert tremolo phase",
                                    .identifier = "invert",
                                    .help = "<name>Invert tremolo phase</name> inverts the resulting shape.",
                                    .flags = {.updatesAll = false}});
    SetUpModulation(parameters_, kRate, kDefaultHz, kSync);
}

void CorvashAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    YModulationPluginBase::SerializeCustom(archive);
    // Each save writes the mark, whatever the switch says, so a state that lacks it must be older
    // and is loaded with the inversion on.
    if (archive.IsStoring())
        archive.GetItem().SetAttributeBool(kHasInvertSwitchKey, true);
    else if (!archive.GetItem().HasAttribute(kHasInvertSwitchKey))
        parameters_[kInvert].toggle.value = true;
}

void CorvashAudioEffectPlugin::ProcessModulated(const float* const* inputs, float* const* outputs, int frames)
{
    const YBlockRamp depth = parameters_[kDepth].real.TakeRamp(frames);
    const auto difference = parameters_[kPhaseDifference].real.TakeRampEnds(frames);
    const std::span<float> gains = gains_.Get(frames);
    // With a difference of 0.25 cycles, channel 0 runs at offset 0 and channel 1 at 0.25, so the
    // difference never shifts the first channel.
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        // A channel's offset that moves, or the song's phase, fades the gain from its swing at the old offset to that
        // at the new one.
        const YPhaseFade offset = YPhaseFade::Sum(
            FadePhase(difference, [channel](double cycles) { return channel * cycles; }), GetSongFade());
        GenerateFadingLfoBlock(offset, gains, toGains_);
        TurnLfoIntoGains(gains, depth, parameters_[kInvert].IsOn());
        MultiplyVectorsF32(outputs[channel], inputs[channel], gains.data(), frames);
    }
}
