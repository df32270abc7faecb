#pragma once

#include "plugin/core/YProductTraits.h"

/// Adds to `traits` the shell that most small effects have (the flanger, the tremolo, the frequency shifter and their
/// kin): four multiparameters, MIDI controllers, active presets, presets, automatic gain, random settings, the eight
/// slots and morphing. What else `traits` sets stays: the identity, and what sets the product apart, such as
/// upsampling.
constexpr YProductTraits SmallEffectTraits(YProductTraits traits)
{
    constexpr int kMultiparameterCount = 4;

    traits.multiparameterCount = kMultiparameterCount;
    traits.activePresets = true;
    traits.midiControllers = true;
    traits.presets = true;
    traits.automaticGain = true;
    traits.randomSettings = true;
    traits.slots = true;
    traits.morph = true;
    return traits;
}

/// A small effect whose shell offers no upsampling. `identity` gives the name, the interfaces and the codes.
constexpr YProductTraits SmallEffectWithoutUpsamplingTraits(YProductTraits identity)
{
    constexpr int kEditorWidth = 560; ///< pixels: the caption row shows the name beside its buttons

    identity.editorWidth = kEditorWidth;
    return SmallEffectTraits(identity);
}
