/*
 * Binds the effect class and its editor to the product's code, width and feature switches in one
 * compile-time constant.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/utility/OrvanelAudioEffectPlugin.h"
#include "products/utility/OrvanelEditor.h"

/* Keep these designated initialisers in the order in which YProductTraits declares its members, or
   the header won't compile. */
inline constexpr YProductTraits kOrvanelTraits{
    .name = "Orvanel",
    .effectInterface = PluginInterface<OrvanelAudioEffectPlugin>,
    .createEditor = CreateProductEditor<OrvanelEditor>,
    .vst2Code = FourCharacterCode("Yorv"),
    .editorWidth = 520,
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .slots = true,
    .morph = true,
};
