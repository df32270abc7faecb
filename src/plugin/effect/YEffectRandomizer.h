#pragma once

#include "data/xml/YXMLItem.h"

#include <optional>

class YAudioEffectPluginToAudioPluginAdapter;

/// Gives a plug-in random settings, and can take the last ones back. Blocks are silent while it works. Settings drawn
/// while the product plays are heard as a load's are (YAudioEffectPluginToAudioPluginAdapter::JoinLoadedSettings()):
/// as a host's change of every setting, from what it played, rather than a start from rest in the midst of the signal.
/// User-interface thread.
class YEffectRandomizer
{
public:
    enum class Method
    {
        FromPresets, ///< a blend of stored presets; the fewer there are, the more often Completely follows
        Slightly,
        Completely
    };

    explicit YEffectRandomizer(YAudioEffectPluginToAudioPluginAdapter& plugin) : plugin_(plugin) {}

    /// What the "Random" button does. In the active-presets view it moves only the multiparameters.
    void Randomize(Method method);

    /// Brings back the settings from before the last Randomize(), once. False if there are none.
    bool Undo();

    // The single steps, which cannot be undone. `amount` is the share of a range by which a value may move.

    /// An amount of 1 draws every value anew, and takes the modulators along.
    void GenerateRandomSettings(double amount) noexcept;

    /// Returns the variety of the blend (see YPresetBlend), or 0 if too few presets are stored.
    int GenerateRandomSettingsSmart() noexcept;

    /// Only those that have names.
    void GenerateRandomSettingsForMultiParameters(double amount) noexcept;

private:
    void RandomizeModulation();

    YAudioEffectPluginToAudioPluginAdapter& plugin_;
    std::optional<YXMLItem> backup_;
};
