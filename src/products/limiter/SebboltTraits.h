/*
 * Describes the limiter as one compile-time constant that ties its effect and editor classes to
 * its name, its codes and its feature switches.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/limiter/SebboltAudioEffectPlugin.h"
#include "products/limiter/SebboltEditor.h"

/* Hosts identify a VST2 plug-in by its four-character code, so changing vst2Code breaks saved
   projects. */
inline constexpr YProductTraits kSebboltTraits{
    .name = "Sebbolt",
    .effectInterface = PluginInterface<SebboltAudioEffectPlugin>,
    .createEditor = CreateProductEditor<SebboltEditor>,
    .vst2Code = FourCharacterCode("YAe4"),
    .subCategories = "Fx|Distortion",
    .editorHeight = 0,
    .midiControllers = true,
    .presets = true,
    .upsampling = true,
    .automaticGain = true,
    .auditionDifference = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
