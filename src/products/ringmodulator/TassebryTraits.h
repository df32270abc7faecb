#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"
#include "products/ringmodulator/TassebryEditor.h"

inline constexpr YProductTraits kTassebryTraits{
    .name = "Tassebry",
    .effectInterface = PluginInterface<TassebryAudioEffectPlugin>,
    .createEditor = CreateProductEditor<TassebryEditor>,
    .vst2Code = FourCharacterCode("YTsb"),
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
