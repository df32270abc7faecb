/*
 * Passes the audio through, measures it while measurements exist, and stores how the readings are
 * shown.
 */
#include "products/loudness/KrellumAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"

KrellumAudioEffectPlugin::KrellumAudioEffectPlugin()
{
}

void KrellumAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    int mode = static_cast<int>(scale);
    archive.Attribute("Mode", mode, static_cast<int>(Scale::Plus18));
    // A number outside the enum leaves the scale as it was: 2 selects Plus27, while 3 or -1 is
    // ignored.
    if (mode >= 0 && mode <= static_cast<int>(Scale::Plus27))
        scale = static_cast<Scale>(mode);
    archive.Attribute("Offset", offset, 0.0);
}

void KrellumAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    CopyInputsToOutputs(inputs, outputs, frames);
    if (measurements_)
        measurements_->Process(std::span(inputs, GetChannelCount()), frames);
}
