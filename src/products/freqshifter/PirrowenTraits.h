#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/freqshifter/PirrowenAudioEffectPlugin.h"
#include "products/freqshifter/PirrowenEditor.h"

inline constexpr YProductTraits kPirrowenTraits{
    .name = "Pirrowen",
    .effectInterface = PluginInterface<PirrowenAudioEffectPlugin>,
    .createEditor = CreateProductEditor<PirrowenEditor>,
    .vst2Code = FourCharacterCode("YPrw"),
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
