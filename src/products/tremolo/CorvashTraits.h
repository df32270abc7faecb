#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/tremolo/CorvashAudioEffectPlugin.h"
#include "products/tremolo/CorvashEditor.h"

inline constexpr YProductTraits kCorvashTraits{
    .name = "Corvash",
    .effectInterface = PluginInterface<CorvashAudioEffectPlugin>,
    .createEditor = CreateProductEditor<CorvashEditor>,
    .vst2Code = FourCharacterCode("YCrv"),
    .editorWidth = 560, // so that the caption row shows the name beside its buttons
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
