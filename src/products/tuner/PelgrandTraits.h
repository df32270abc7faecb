#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/tuner/PelgrandAudioEffectPlugin.h"

inline constexpr YProductTraits kPelgrandTraits{
    .name = "Pelgrand",
    .effectInterface = PluginInterface<PelgrandAudioEffectPlugin>,
    .vst2Code = FourCharacterCode("YPlg"),
    .editorWidth = 410,
    .editorModes = false,
};
