/*
 * Ties the plugin class and its editor together in one compile-time constant, with the name, VST2
 * code and upsampling switched on.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/phaser/YelvaroAudioEffectPlugin.h"
#include "products/phaser/YelvaroEditor.h"

inline constexpr YProductTraits kYelvaroTraits = SmallEffectTraits({
    .name = "Yelvaro",
    .effectInterface = PluginInterface<YelvaroAudioEffectPlugin>,
    .createEditor = CreateProductEditor<YelvaroEditor>,
    .vst2Code = FourCharacterCode("YYlv"),
    .upsampling = true,
});
