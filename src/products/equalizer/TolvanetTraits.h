#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetEditor.h"

inline constexpr YProductTraits kTolvanetTraits{
    .name = "Tolvanet",
    .effectInterface = PluginInterface<TolvanetAudioEffectPlugin>,
    .createEditor = CreateProductEditor<TolvanetEditor>,
    .vst2Code = FourCharacterCode("YTlv"),
    .editorWidth = 760,
    .editorHeight = 620,
    .documentationFile = "C:/GENDOC_EQ.txt",
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .slots = true,
    .morph = true,
};
