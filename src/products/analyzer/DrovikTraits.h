/*
 * Gathers the analyzer's effect type, editor type, code, window size and features in one
 * compile-time constant that describes the product.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"
#include "products/analyzer/DrovikEditor.h"

inline constexpr YProductTraits kDrovikTraits{
    .name = "Drovik",
    .effectInterface = PluginInterface<DrovikAudioEffectPlugin>,
    .createEditor = CreateProductEditor<DrovikEditor>,
    .vst2Code = FourCharacterCode("YDrv"),
    .editorWidth = 700,
    .editorHeight = 560,
    .midiControllers = true,
    .presets = true,
    .slots = true,
};
