#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/noise/FelzarinAudioEffectPlugin.h"
#include "products/noise/FelzarinEditor.h"

inline constexpr YProductTraits kFelzarinTraits{
    .name = "Felzarin",
    .effectInterface = PluginInterface<FelzarinAudioEffectPlugin>,
    .createEditor = CreateProductEditor<FelzarinEditor>,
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
