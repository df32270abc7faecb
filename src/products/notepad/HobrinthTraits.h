/*
 * Describes the notepad product at compile time: its effect, its editor and the editor's size,
 * with several standard editor features switched off.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/notepad/HobrinthAudioEffectPlugin.h"
#include "products/notepad/HobrinthEditor.h"

inline constexpr YProductTraits kHobrinthTraits{
    .name = "Hobrinth",
    .effectInterface = PluginInterface<HobrinthAudioEffectPlugin>,
    .createEditor = CreateProductEditor<HobrinthEditor>,
    .vst2Code = FourCharacterCode("YHbr"),
    .editorWidth = 440,
    .editorHeight = 300,
    .channelModeChoice = false,
    .bypassButton = false,
    .editorModes = false,
    .settingsWindow = false,
};
