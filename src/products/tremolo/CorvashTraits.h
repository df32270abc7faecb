/*
 * Binds the tremolo's effect and editor to its name and VST2 code, on the small-effect defaults
 * that leave out upsampling.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/tremolo/CorvashAudioEffectPlugin.h"
#include "products/tremolo/CorvashEditor.h"

inline constexpr YProductTraits kCorvashTraits = SmallEffectWithoutUpsamplingTraits({
    .name = "Corvash",
    .effectInterface = PluginInterface<CorvashAudioEffectPlugin>,
    .createEditor = CreateProductEditor<CorvashEditor>,
    .vst2Code = FourCharacterCode("YCrv"),
});
