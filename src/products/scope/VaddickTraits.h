/*
 * Describes the product to the plug-in framework at compile time: it ties the effect to its editor
 * and asks for at least two channels, as the picture compares left with right.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/scope/VaddickAudioEffectPlugin.h"
#include "products/scope/VaddickEditor.h"

inline constexpr YProductTraits kVaddickTraits{
    .name = "Vaddick",
    .effectInterface = PluginInterface<VaddickAudioEffectPlugin>,
    .createEditor = CreateProductEditor<VaddickEditor>,
    .vst2Code = FourCharacterCode("YVdk"),
    .subCategories = "Fx|Stereo",
    .editorWidth = 410,
    .slots = true,
    .morph = true,
    .stereoOnly = true,
    .minimumChannelCount = 2,
    .channelModeChoice = false,
    .editorModes = false,
    .settingsWindow = false,
    .automationProtection = false,
};
