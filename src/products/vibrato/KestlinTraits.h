#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/vibrato/KestlinAudioEffectPlugin.h"
#include "products/vibrato/KestlinEditor.h"

inline constexpr YProductTraits kKestlinTraits{
    .name = "Kestlin",
    .effectInterface = PluginInterface<KestlinAudioEffectPlugin>,
    .createEditor = CreateProductEditor<KestlinEditor>,
    .vst2Code = FourCharacterCode("YKst"),
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
    .sincOption = true,
};
