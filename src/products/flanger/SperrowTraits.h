#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/flanger/SperrowAudioEffectPlugin.h"
#include "products/flanger/SperrowEditor.h"

inline constexpr YProductTraits kSperrowTraits{
    .name = "Sperrow",
    .effectInterface = PluginInterface<SperrowAudioEffectPlugin>,
    .createEditor = CreateProductEditor<SperrowEditor>,
    .vst2Code = FourCharacterCode("YSpr"),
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
