#pragma once

#include "plugin/core/effect/YMeasuringEffectT.h"
#include "products/loudness/LoudnessMeasurements.h"

/// The loudness analyzer. It passes the audio unchanged and measures it after ITU-R BS.1770.
class KrellumAudioEffectPlugin : public YMeasuringEffectT<LoudnessMeasurements>
{
public:
    /// The meters' scales of EBU Tech 3341.
    enum class Scale
    {
        Plus9,
        Plus18,
        Plus27
    };

    /// How the readings are shown. Part of the state, under the plug-in lock.
    Scale scale = Scale::Plus18;
    double offset = 0.0; ///< dB

    KrellumAudioEffectPlugin();

    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
};
