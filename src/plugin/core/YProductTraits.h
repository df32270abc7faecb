#pragma once

#include "plugin/core/editor/YProductEditor.h"
#include "plugin/core/effect/EffectProtocol.h"

#include <cstdint>

inline constexpr const char* kMakerName = "Quillfern";
inline constexpr const char* kVersionText = "7.10";

/// Packs four characters, the first into the most significant byte.
consteval std::uint32_t FourCharacterCode(const char (&text)[5])
{
    return static_cast<std::uint32_t>(text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3]);
}

/// Everything that sets one product apart from the others, beside its effect class. A feature switches its host
/// parameters, its keys in the state and its controls together; the keys of a missing one are ignored on loading.
struct YProductTraits
{
    // Identity. Hosts find a plug-in by its codes, so they can never change.
    const char* name;
    YPluginInterface effectInterface;
    YProductEditorFactory createEditor = nullptr; ///< CreateProductEditor<the product's editor>; null: the panel alone
    std::uint32_t vst2Code;
    std::uint32_t classIdCode = vst2Code; ///< the second half of the VST 3 class id is this, twice
    const char* subCategories = "Fx|Tools";

    /// What the documentation generator reads besides the files of the features below; may be null.
    const char* documentationFile = nullptr;

    // The editor's size at first, in pixels. It grows to fit its contents.
    int editorWidth = 500;
    int editorHeight = 100;

    int modulatorCount = 0;
    int multiparameterCount = 0;
    bool activePresets = false;
    bool midiControllers = false;
    bool presets = false;
    bool upsampling = false;
    bool automaticGain = false;
    bool auditionDifference = false;
    bool randomSettings = false;
    bool slots = false; ///< eight sets of settings to switch between
    bool morph = false;
    bool sincOption = false;          ///< offers high-quality interpolation for its delay lines
    bool stereoOnly = false;          ///< ignores the "Surround" setting
    bool stereoModesOnly = false;     ///< offers only the channel modes that feed the effect both channels
    int minimumChannelCount = 1;      ///< that the effect is prepared for, however few the host has
    bool channelModeChoice = true;    ///< the editor's caption offers the channel modes
    bool bypassButton = true;         ///< the editor's caption offers "Bypass"
    bool editorModes = true;          ///< the main menu offers the editor modes and storing default settings
    bool settingsWindow = true;       ///< the main menu offers the settings window
    bool automationProtection = true; ///< the settings window offers the length of the modulation steps
};
