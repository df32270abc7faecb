#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/stereoexpander/GulvaneAudioEffectPlugin.h"
#include "products/stereoexpander/GulvaneEditor.h"

inline constexpr YProductTraits kGulvaneTraits{
    .name = "Gulvane",
    .effectInterface = PluginInterface<GulvaneAudioEffectPlugin>,
    .createEditor = CreateProductEditor<GulvaneEditor>,
    .vst2Code = FourCharacterCode("YGlv"),
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
    .stereoOnly = true,
    .stereoModesOnly = true,
};
