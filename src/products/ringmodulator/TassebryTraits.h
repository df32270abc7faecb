/*
 * Defines the compile-time product record that joins the ring modulator's effect and editor
 * classes with its name, plug-in code and upsampling setting.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/ringmodulator/TassebryAudioEffectPlugin.h"
#include "products/ringmodulator/TassebryEditor.h"

inline constexpr YProductTraits kTassebryTraits = SmallEffectTraits({
    .name = "Tassebry",
    .effectInterface = PluginInterface<TassebryAudioEffectPlugin>,
    .createEditor = CreateProductEditor<TassebryEditor>,
    .vst2Code = FourCharacterCode("YTsb"),
    .upsampling = true,
});
