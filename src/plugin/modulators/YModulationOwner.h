#pragma once

class YAudioPluginAutomation;
class YRampSet;

/// All that modulators and multiparameters know of the plug-in that they belong to. They ask for the plug-in while
/// they are being constructed.
class YModulationOwner
{
public:
    /// Whose parameters they drive and publish, and whose processing lock guards them.
    virtual YAudioPluginAutomation& GetPlugin() = 0;

    /// Holds the phase groups. The owner calls YRampSet::ResetRamps() before the modulators run in a block.
    virtual YRampSet& GetRampSet() = 0;

    // Notices for the editor. They come on the user-interface thread.

    /// Learning is about to start, and will add and remove targets.
    virtual void CloseModulatorEditor(int /*index*/) {}
    virtual void CloseMultiParameterEditor(int /*index*/) {}

    /// Learning has started or ended, or a preset or a new order has changed what the buttons should say.
    virtual void UpdateModulationButtons() {}

    /// A host has switched a modulator on or off.
    virtual void OnModulatorsEnabledAutomated() {}

    /// A host has changed another setting of a modulator. With `relayout`, it is one of the rate's.
    virtual void RefreshModulatorEditors(bool /*relayout*/) {}

    /// A host has changed the value of a multiparameter.
    virtual void OnMultiParameterValueChanged(int /*index*/) {}

    /// A host has changed a target's range or a switch time.
    virtual void OnMultiParameterSettingChanged() {}

protected:
    ~YModulationOwner() = default;
};
