/*
 * Ties the effect class and its editor class together in one compile-time record, along with the
 * product's name and code, the editor's size and the features that are switched on.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/equalizer/TolvanetAudioEffectPlugin.h"
#include "products/equalizer/TolvanetEditor.h"

inline constexpr YProductTraits kTolvanetTraits{
    .name = "Tolvanet",
    .effectInterface = PluginInterface<TolvanetAudioEffectPlugin>,
    .createEditor = CreateProductEditor<TolvanetEditor>,
    .vst2Code = FourCharacterCode("YTlv"),
    .documentationFile = "C:/GENDOC_EQ.txt",
    .editorWidth = 760,
    .editorHeight = 620,
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .slots = true,
    .morph = true,
};
