/*
 * Ties the stereo expander's effect and editor together with its name, its stereo-only limits,
 * upsampling and the VST2 code by which hosts recognise it.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/stereoexpander/GulvaneAudioEffectPlugin.h"
#include "products/stereoexpander/GulvaneEditor.h"

inline constexpr YProductTraits kGulvaneTraits = SmallEffectTraits({
    .name = "Gulvane",
    .effectInterface = PluginInterface<GulvaneAudioEffectPlugin>,
    .createEditor = CreateProductEditor<GulvaneEditor>,
    .vst2Code = FourCharacterCode("YGlv"),
    .upsampling = true,
    .stereoOnly = true,
    .stereoModesOnly = true,
});
