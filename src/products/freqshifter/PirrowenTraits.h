/*
 * Ties the effect class, its editor and its VST2 code into one constant product description,
 * without upsampling.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/freqshifter/PirrowenAudioEffectPlugin.h"
#include "products/freqshifter/PirrowenEditor.h"

inline constexpr YProductTraits kPirrowenTraits = SmallEffectWithoutUpsamplingTraits({
    .name = "Pirrowen",
    .effectInterface = PluginInterface<PirrowenAudioEffectPlugin>,
    .createEditor = CreateProductEditor<PirrowenEditor>,
    .vst2Code = FourCharacterCode("YPrw"),
});
