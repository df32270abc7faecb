/*
 * Describes the product as one compile-time constant: the effect's interface, the factory and size
 * of its editor, and switches for the features it offers.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "products/waveshaper/OndrevelEditor.h"

/* Being inline, this is one object however many sources include the header. */
inline constexpr YProductTraits kOndrevelTraits{
    .name = "Ondrevel",
    .effectInterface = PluginInterface<OndrevelAudioEffectPlugin>,
    .createEditor = CreateProductEditor<OndrevelEditor>,
    .vst2Code = FourCharacterCode("YAe9"),
    .subCategories = "Fx|Distortion",
    .editorWidth = 550,
    .editorHeight = 420,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .auditionDifference = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
