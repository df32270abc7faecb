#pragma once

class YAudioEffectPlugin;
class YControl;
class YParameterHandle;
class YPluginParameters;
class YSpecialParameterHandle;
struct YParameterDescription;

/// What a product's editor may reach of the plug-in that shows it: the windows it builds in and the effect whose
/// published values it reads. The shared editor frame implements it and outlives the product's editor.
///
/// User-interface thread only. Nothing here hands out the processing lock: an editor reads what the audio side
/// publishes, and changes values through the parameters' handles.
class YEditorContext
{
public:
    /// The editor's window: the parent of every window that the product's editor opens.
    virtual YControl& GetEditorWindow() = 0;

    /// "UserControls", the row above the parameters, empty until the product fills it.
    virtual YControl& GetUserControls() = 0;

    /// "MainPluginParameters", the generic panel with a control for each parameter.
    virtual YPluginParameters& GetParameterPanel() = 0;

    /// The handle through which every control reads, changes and follows the parameter at `index` of the effect's
    /// list; null for an index without a record. It lives as long as the context.
    virtual YParameterHandle* FindParameter(int index) = 0;

    /// The same for the special parameter at `index` of the effect's list of them, such as a signal generator or the
    /// equalizer's bands: the handle to which its controls attach themselves.
    virtual YSpecialParameterHandle* FindSpecialParameter(int index) = 0;

    /// The same for a setting that hosts see beside the effect's records, such as a modulator's rate or a
    /// multiparameter's switch time; null for a record that hosts do not see.
    virtual YParameterHandle* FindSetting(YParameterDescription& record) = 0;

    /// The product's effect. See GetEffectAs().
    virtual YAudioEffectPlugin& GetEffect() = 0;

    /// The effect as the product's own class, which the caller knows it to be.
    template <typename Effect>
    Effect& GetEffectAs()
    {
        return static_cast<Effect&>(GetEffect());
    }

protected:
    ~YEditorContext() = default;
};
