#pragma once

#include "core/events/YEventTarget.h"
#include "gui/meters/MeterStrip.h"

#include <functional>

class YButton;
class YCaptionButton;
class YContainer;
class YControl;
class YLayoutSwitch;
class YQuillfernAudioEffectPlugin;
class YSelector;

/// The reduced view of a product that comes with active presets, in place of its full editor: the presets' names,
/// an "Edit" switch that leads over to the full editor and back, the level meters and the multiparameters' place.
/// The frame builds the full editor into GetEditorPanel(). Both "Edit" controls, the one in the caption and the one
/// beside the names, follow the plug-in's edit mode. User-interface thread only.
class YActivePresetsPanel final : public YEventTarget
{
public:
    /// Builds into `body`, the editor's room below its caption, and gives `editor`'s caption the "Edit" button next.
    /// Only for a plug-in with active presets.
    YActivePresetsPanel(YQuillfernAudioEffectPlugin& plugin, YControl& editor, YControl& body);
    ~YActivePresetsPanel() override;

    YActivePresetsPanel(const YActivePresetsPanel&) = delete;
    YActivePresetsPanel& operator=(const YActivePresetsPanel&) = delete;

    /// "ActivePresetsEditor", which holds the full editor.
    YContainer& GetEditorPanel() const noexcept { return *editorPanel_; }

    /// "Editors", the room of the multiparameters' controls in the reduced view.
    YContainer& GetMultiParameterPanel() const noexcept { return *multiParameters_; }

    /// On every idle: the meters take what the audio thread has published, and the view follows a loaded state.
    void OnIdle();

    /// Fills GetMultiParameterPanel() whenever the reduced view is shown anew.
    std::function<void()> onReducedView;

    /// After either view has been shown anew, and filled: what the editor needs may have changed.
    std::function<void()> onViewShown;

private:
    void BuildList(YContainer& view);
    void BuildMeters(YContainer& view);
    void OnPresetChosen();
    void SetEditMode(bool on);

    /// Shows the container that the edit mode asks for and the present entry.
    void UpdateView();

    YQuillfernAudioEffectPlugin& plugin_;
    YControl& editor_;
    YLayoutSwitch* switch_ = nullptr;
    YContainer* view_ = nullptr;
    YContainer* editorPanel_ = nullptr;
    YContainer* multiParameters_ = nullptr;
    YCaptionButton* editCaption_ = nullptr;
    YButton* editButton_ = nullptr;
    YSelector* selector_ = nullptr;

    // The edit mode and entry as the controls show them
    bool editMode_ = false;
    int current_ = 0;

    MeterStrip meters_;
    int shownBars_ = 0;
    double shownRate_ = 0.0;
};
