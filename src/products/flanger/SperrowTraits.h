/*
 * Binds the effect and its editor to a name and a four-character code in one compile-time
 * constant, with upsampling and sinc enabled.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/flanger/SperrowAudioEffectPlugin.h"
#include "products/flanger/SperrowEditor.h"

inline constexpr YProductTraits kSperrowTraits = SmallEffectTraits({
    .name = "Sperrow",
    .effectInterface = PluginInterface<SperrowAudioEffectPlugin>,
    .createEditor = CreateProductEditor<SperrowEditor>,
    .vst2Code = FourCharacterCode("YSpr"),
    .upsampling = true,
    .sincOption = true,
});
