/*
 * Describes the auto-pan's effect, editor and code in one compile-time constant, built by the
 * helper for small effects without upsampling.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/autopan/WendrixAudioEffectPlugin.h"
#include "products/autopan/WendrixEditor.h"

inline constexpr YProductTraits kWendrixTraits = SmallEffectWithoutUpsamplingTraits({
    .name = "Wendrix",
    .effectInterface = PluginInterface<WendrixAudioEffectPlugin>,
    .createEditor = CreateProductEditor<WendrixEditor>,
    .vst2Code = FourCharacterCode("YWdx"),
});
