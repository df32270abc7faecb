#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/noise/FelzarinAudioEffectPlugin.h"

inline constexpr YProductTraits kFelzarinTraits{
    .name = "Felzarin",
    .effectInterface = PluginInterface<FelzarinAudioEffectPlugin>,
    .vst2Code = FourCharacterCode("YFlz"),
    .modulatorCount = 2,
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
