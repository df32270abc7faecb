/*
 * Describes the pitch corrector to the plug-in framework in one compile-time constant, which ties
 * the effect class to its editor and switches on features such as presets and morphing.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/pitch/IlderockAudioEffectPlugin.h"
#include "products/pitch/IlderockEditor.h"

inline constexpr YProductTraits kIlderockTraits{
    .name = "Ilderock",
    .effectInterface = PluginInterface<IlderockAudioEffectPlugin>,
    .createEditor = CreateProductEditor<IlderockEditor>,
    .vst2Code = FourCharacterCode("YIld"),
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .slots = true,
    .morph = true,
};
