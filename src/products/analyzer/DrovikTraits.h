#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"

inline constexpr YProductTraits kDrovikTraits{
    .name = "Drovik",
    .effectInterface = PluginInterface<DrovikAudioEffectPlugin>,
    .vst2Code = FourCharacterCode("YDrv"),
    .editorWidth = 700,
    .editorHeight = 560,
    .midiControllers = true,
    .presets = true,
    .slots = true,
};
