#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YEditorContext.h"

#include <cstdint>
#include <memory>

class YCaptionButton;
class YMenu;
class YActivePresetsPanel;
class YParameterHandles;
class YPresetUI;
class YProductEditor;
class YQuillfernAudioEffectPlugin;

/// What every product's editor shares, built in one place: the caption row ("Random", the product's name and version,
/// "Presets" with its previous and next buttons, the channel mode, "Bypass", "!" and "Settings" with its main menu),
/// the row "UserControls" and the parameter panel "MainPluginParameters" in "PluginParametersContainer". It makes the
/// product's own editor through the traits and is the narrow context that editor sees.
///
/// The plug-in makes one into its empty editor window and destroys it before the window's controls go, so the frame
/// owns the product's editor and the menus it opens, and no pointer into a control outlives them. The shell's later
/// parts of the frame (its menus, settings windows and control bar) belong here too. User-interface thread only.
class YEditorFrame final : public YEventTarget, public YEditorContext
{
public:
    /// Fills `editor`, which must be empty, and the plug-in's editor, which must be that one.
    YEditorFrame(YQuillfernAudioEffectPlugin& plugin, YControl& editor);

    /// Takes the product's editor and its controls down first, while everything that they refer to is still there.
    ~YEditorFrame() override;

    YEditorFrame(const YEditorFrame&) = delete;
    YEditorFrame& operator=(const YEditorFrame&) = delete;

    /// Every tick while the editor is shown: the caption follows the plug-in, and the product's editor reads what the
    /// audio side has published.
    void OnIdle();

    /// Closes the caption's menus, which would otherwise stay on the screen without their editor.
    void CloseMenus();

    /// The commands of the main menu, by the number that its item carries.
    enum class MenuCommand : std::int64_t
    {
        SetDefaultEditorSize = 21,
        SetDefaultSettings = 22,
        ResetDefaultEditorSize = 23,
        FirstEditorMode = 30,
    };

    /// Runs a command of the main menu after the menu has closed. Returns true if the editor must be built anew, which
    /// destroys this frame, so the caller does that.
    bool RunMenuCommand(std::int64_t command);

    // YEditorContext
    YControl& GetEditorWindow() override { return editor_; }
    YControl& GetUserControls() override { return *userControls_; }
    YPluginParameters& GetParameterPanel() override;
    YParameterHandle* FindParameter(int index) override;
    YAudioEffectPlugin& GetEffect() override;

private:
    class Panel;

    void CreateCaption();
    void CreateBody();
    void AddShellCaptionButtons();

    // EditorFrameMenus.cpp
    void ShowChannelModeMenu();
    void UpdateChannelModeButton();
    void ShowMainMenu();
    void ResetDefaultEditorSizeAndStyle();
    void OnRandomClick();

    YQuillfernAudioEffectPlugin& plugin_;
    YControl& editor_;
    std::unique_ptr<YParameterHandles> parameters_; ///< the one route of every editor's changes

    // Controls of the editor window, which outlive the frame
    YControl* userControls_ = nullptr;
    Panel* panel_ = nullptr;
    YCaptionButton* bypassButton_ = nullptr;
    YCaptionButton* channelModeButton_ = nullptr;

    /// A menu stays after it closes, until the next one or the frame goes.
    std::unique_ptr<YMenu> channelModeMenu_;
    std::unique_ptr<YMenu> mainMenu_;

    std::unique_ptr<YProductEditor> productEditor_; ///< null for a product with the panel alone

    /// The plug-in's own presets: their buttons and their window, which goes with the frame. Null without presets.
    std::unique_ptr<YPresetUI> presets_;

    /// The reduced view of the active presets, in which the full editor is the other view. Null without any.
    std::unique_ptr<YActivePresetsPanel> activePresets_;
};
