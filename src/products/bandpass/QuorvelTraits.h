/*
 * Ties the effect class and its editor together in one compile-time description of the product.
 */
#pragma once

#include "plugin/core/YProductTraits.h"
#include "products/bandpass/Quorvel2AudioEffectPlugin.h"
#include "products/bandpass/QuorvelEditor.h"

// Being inline, this is one object however many sources include the header. Designated
// initializers must keep the order of the members in YProductTraits.
inline constexpr YProductTraits kQuorvelTraits{
    .name = "Quorvel",
    .effectInterface = PluginInterface<Quorvel2AudioEffectPlugin>,
    .createEditor = CreateProductEditor<QuorvelEditor>,
    .vst2Code = FourCharacterCode("YQrv"),
    .editorWidth = 560, // so that the caption row shows the name beside its buttons
    .modulatorCount = 2,
    .multiparameterCount = 2,
    .activePresets = true,
    .midiControllers = true,
    .presets = true,
    .automaticGain = true,
    .randomSettings = true,
    .slots = true,
    .morph = true,
};
