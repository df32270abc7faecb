/*
 * Measures the input, copies it to the output, applies the playback mode to the first two
 * channels, measures again and applies the gain last. The goniometer thus shows the input whatever
 * the mode, while the output meters follow the mode but not the gain.
 */
#include "products/scope/VaddickAudioEffectPlugin.h"

#include "plugin/core/parameters/GainParameter.h"

#include <algorithm>

namespace
{
enum class PlaybackMode
{
    Default,
    Left,
    Right,
    Mid,
    Side
};

// In the order of PlaybackMode, as the chosen item is read back as that enum.
constexpr std::array kModeNames{"Default", "Left", "Right", "Mid", "Side"};
constexpr YParameterFlags kFlags{.updatesAll = false, .randomizable = false};
} // namespace

VaddickAudioEffectPlugin::VaddickAudioEffectPlugin()
{
    parameters_[kMode].SetList(
        {.identifier = "Mode",
         .help = "<name>Playback mode</name> controls the output signal type. By default the output is intact in "
                 "<value>Default</value> mode, however you may want to listen to separate channels or mid/side "
                 "representation.",
         .names = kModeNames,
         .flags = kFlags});
    parameters_[kOutputGain].SetReal(
        GainOptions("Output gain", "GainOut",
                    "<name>Output gain</name> defines output gain. Note that it is applied "
                    "after the meters, so a change won't affect them."));
    parameters_[kOutputGain].flags = kFlags;
    description_.parameters = parameters_;
}

void VaddickAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    const bool stereo = GetChannelCount() >= 2;
    // Before the outputs are written, since a host may pass the same buffers for both. A single
    // channel is measured as left and right alike, so its side is 0.
    if (measurements_)
        measurements_->MeasureInput(inputs[0], inputs[stereo ? 1 : 0], frames);

    CopyInputsToOutputs(inputs, outputs, frames);
    if (stereo)
        ApplyPlaybackMode(std::span(outputs[0], frames), std::span(outputs[1], frames));

    if (measurements_)
        measurements_->MeasureOutput(std::span(outputs, GetChannelCount()), frames);
    ApplyGainInPlace(parameters_[kOutputGain], outputs, frames);
}

void VaddickAudioEffectPlugin::ApplyPlaybackMode(std::span<float> left, std::span<float> right) const noexcept
{
    const auto mode = parameters_[kMode].GetItem<PlaybackMode>();
    if (mode == PlaybackMode::Mid || mode == PlaybackMode::Side)
        ConvertToMidSide(left, right, left, right);

    // After the conversion `left` holds the mid and `right` the side, so Mid shares its copy with
    // Left, and Side shares the other with Right. Both outputs end up equal in every mode but
    // Default.
    if (mode == PlaybackMode::Left || mode == PlaybackMode::Mid)
        std::ranges::copy(left, right.begin());
    else if (mode != PlaybackMode::Default)
        std::ranges::copy(right, left.begin());
}

void VaddickAudioEffectPlugin::ProcessSilence(int frames)
{
    if (measurements_)
        measurements_->MeasureSilence(frames);
}
