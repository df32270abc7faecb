/*
 * Copies the audio through and feeds the first channel to a pitch detector, whose result it
 * publishes for the editor as one atomic frequency. The base frequency plays no part in the
 * detection here: it changes how the editor names the pitch.
 */
#include "products/tuner/PelgrandAudioEffectPlugin.h"

namespace
{
constexpr double kMagnitudeGate = 0.002;
constexpr double kStabilityTime = 0.025; // seconds
constexpr double kOverlap = 0.8;
constexpr double kSmoothing = 0.75;
} // namespace

PelgrandAudioEffectPlugin::PelgrandAudioEffectPlugin()
{
    base_.SetReal({.name = "Base frequency",
                   .identifier = "Base",
                   .help = "<name>Base frequency</name> defines the pitch standard, the predefined middle A frequency, "
                           "which is normally 440Hz, but you may want to define it a different way for special musical "
                           "purposes.",
                   .minimum = 400.0,
                   .maximum = 480.0,
                   .defaultValue = 440.0,
                   .format = "{0.2} Hz",
                   .flags = {.updatesAll = false}});
    description_.parameters = {&base_, 1};

    detector_.magnitudeGate = kMagnitudeGate;
    detector_.SetStabilityTime(kStabilityTime);
    detector_.SetOverlap(kOverlap);
    detector_.SetSmoothing(kSmoothing);
}

void PelgrandAudioEffectPlugin::Prepare(int, double sampleRate)
{
    detector_.SetSampleRate(sampleRate);
    // Back to 0, which the editor skips, so it keeps what it shows until Process() stores a pitch
    // again.
    detectedFrequency_ = 0.0;
}

void PelgrandAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs,
                                        int frames)
{
    CopyInputsToOutputs(inputs, outputs, frames);
    detector_.Process(std::span(inputs[0], frames));
    // Relaxed order is enough, as no other data is handed over with the number.
    detectedFrequency_.store(detector_.GetPitch(), std::memory_order_relaxed);
}
