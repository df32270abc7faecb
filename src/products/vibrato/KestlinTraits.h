/*
 * Ties the plug-in class and its editor into one compile-time product description, which, being
 * inline, is a single object across all including sources.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/vibrato/KestlinAudioEffectPlugin.h"
#include "products/vibrato/KestlinEditor.h"

inline constexpr YProductTraits kKestlinTraits = SmallEffectTraits({
    .name = "Kestlin",
    .effectInterface = PluginInterface<KestlinAudioEffectPlugin>,
    .createEditor = CreateProductEditor<KestlinEditor>,
    .vst2Code = FourCharacterCode("YKst"),
    .upsampling = true,
    .sincOption = true,
});
