#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/autopan/WendrixAudioEffectPlugin.h"
#include "products/autopan/WendrixEditor.h"

inline constexpr YProductTraits kWendrixTraits{
    .name = "Wendrix",
    .effectInterface = PluginInterface<WendrixAudioEffectPlugin>,
    .createEditor = CreateProductEditor<WendrixEditor>,
    .vst2Code = FourCharacterCode("YWdx"),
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
