/*
 * Joins the compressor's effect and its editor into one compile-time product description, which
 * names the functions that give access to each and switches on the features the product offers.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/compressor/HaldeenAudioEffectPlugin.h"
#include "products/compressor/HaldeenEditor.h"

inline constexpr YProductTraits kHaldeenTraits{
    .name = "Haldeen",
    .effectInterface = PluginInterface<HaldeenAudioEffectPlugin>,
    .createEditor = CreateProductEditor<HaldeenEditor>,
    .vst2Code = FourCharacterCode("YHld"),
    .multiparameterCount = 4,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .auditionDifference = true,
    .slots = true,
    .morph = true,
};
