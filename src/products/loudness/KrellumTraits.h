/*
 * Describes the loudness analyzer as one compile-time constant, with presets on, editor modes and
 * automation protection off, and an editor width of its own.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/loudness/KrellumAudioEffectPlugin.h"
#include "products/loudness/KrellumEditor.h"

inline constexpr YProductTraits kKrellumTraits{
    .name = "Krellum",
    .effectInterface = PluginInterface<KrellumAudioEffectPlugin>,
    .createEditor = CreateProductEditor<KrellumEditor>,
    .vst2Code = FourCharacterCode("YKrl"),
    .editorWidth = 520,
    .presets = true,
    .editorModes = false,
    .automationProtection = false,
};
