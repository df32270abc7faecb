#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/autopan/WendrixAudioEffectPlugin.h"
#include "products/autopan/WendrixEditor.h"

inline constexpr YProductTraits kWendrixTraits{
    .name = "Wendrix",
    .effectInterface = PluginInterface<WendrixAudioEffectPlugin>,
    .createEditor = CreateProductEditor<WendrixEditor>,
    .vst2Code = FourCharacterCode("YWdx"),
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
