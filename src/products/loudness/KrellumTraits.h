#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/loudness/KrellumAudioEffectPlugin.h"

inline constexpr YProductTraits kKrellumTraits{
    .name = "Krellum",
    .effectInterface = PluginInterface<KrellumAudioEffectPlugin>,
    .vst2Code = FourCharacterCode("YKrl"),
    .editorWidth = 520,
    .presets = true,
    .editorModes = false,
};
