#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/freqshifter/PirrowenAudioEffectPlugin.h"

inline constexpr YProductTraits kPirrowenTraits{
    .name = "Pirrowen",
    .effectInterface = PluginInterface<PirrowenAudioEffectPlugin>,
    .vst2Code = FourCharacterCode("YPrw"),
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
