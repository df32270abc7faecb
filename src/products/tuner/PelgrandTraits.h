/*
 * Binds the tuner's effect and editor to its name and VST2 code, with a set width and without
 * editor modes or a settings window.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/tuner/PelgrandAudioEffectPlugin.h"
#include "products/tuner/PelgrandEditor.h"

inline constexpr YProductTraits kPelgrandTraits{
    .name = "Pelgrand",
    .effectInterface = PluginInterface<PelgrandAudioEffectPlugin>,
    .createEditor = CreateProductEditor<PelgrandEditor>,
    .vst2Code = FourCharacterCode("YPlg"),
    .editorWidth = 410,
    .editorModes = false,
    .settingsWindow = false,
};
