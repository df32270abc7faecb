#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"
#include "products/oscillator/BrindossEditor.h"

inline constexpr YProductTraits kBrindossTraits{
    .name = "Brindoss",
    .effectInterface = PluginInterface<BrindossAudioEffectPlugin>,
    .createEditor = CreateProductEditor<BrindossEditor>,
    .vst2Code = FourCharacterCode("Kwtr"),
    .classIdCode = FourCharacterCode("Brn+"),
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
