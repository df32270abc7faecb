#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"
#include "products/phaser/YelvaroEditor.h"

inline constexpr YProductTraits kYelvaroTraits{
    .name = "Yelvaro",
    .effectInterface = PluginInterface<YelvaroAudioEffectPlugin>,
    .createEditor = CreateProductEditor<YelvaroEditor>,
    .vst2Code = FourCharacterCode("YYlv"),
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
