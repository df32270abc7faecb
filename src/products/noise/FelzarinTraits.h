/*
 * Joins the noise effect and its editor into one compile-time product description, built by
 * SmallEffectTraits from the few fields set here.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/noise/FelzarinAudioEffectPlugin.h"
#include "products/noise/FelzarinEditor.h"

inline constexpr YProductTraits kFelzarinTraits = SmallEffectTraits({
    .name = "Felzarin",
    .effectInterface = PluginInterface<FelzarinAudioEffectPlugin>,
    .createEditor = CreateProductEditor<FelzarinEditor>,
    .vst2Code = FourCharacterCode("YFlz"),
    .modulatorCount = 2,
    .upsampling = true,
});
