/*
 * Describes the oscillator as a compile-time constant, which ties its effect class, its editor and
 * its identifying codes together through the traits that small effects share.
 */
#pragma once

#include "plugin/core/SmallEffectTraits.h"
#include "products/oscillator/BrindossAudioEffectPlugin.h"
#include "products/oscillator/BrindossEditor.h"

inline constexpr YProductTraits kBrindossTraits = SmallEffectTraits({
    .name = "Brindoss",
    .effectInterface = PluginInterface<BrindossAudioEffectPlugin>,
    .createEditor = CreateProductEditor<BrindossEditor>,
    .vst2Code = FourCharacterCode("Kwtr"),
    .classIdCode = FourCharacterCode("Brn+"),
    .modulatorCount = 2,
    .upsampling = true,
});
