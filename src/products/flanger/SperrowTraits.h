#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/flanger/SperrowAudioEffectPlugin.h"

inline constexpr YProductTraits kSperrowTraits{
    .name = "Sperrow",
    .effectInterface = PluginInterface<SperrowAudioEffectPlugin>,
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
