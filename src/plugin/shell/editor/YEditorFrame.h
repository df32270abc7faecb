#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/shell/settings/SettingsWindow.h"

#include <cstdint>
#include <memory>
#include <optional>

class YButton;
class YLayout;
class YCaptionButton;
class YMenu;
class YActivePresetsPanel;
class YParameterHandles;
class YPresetUI;
class YSelector;
class YSwitcher;
class YWorkAreaScroller;
class YProductEditor;
class YModulatorButtons;
class YMultiParameterButtons;

/// What every product's editor shares, built in one place: the caption row ("Random", the product's name and version,
/// "Presets" with its previous and next buttons, the channel mode, "Bypass", "!" and "Settings" with its main menu),
/// the row "UserControls" and the parameter panel "MainPluginParameters" in "PluginParametersContainer", which scrolls
/// in "PluginParametersView" on a screen too low for the editor. All but the caption lies in "EditorView", which
/// scrolls in a host's window too small for the editor. It makes the product's own editor through the traits and is
/// the narrow context that editor sees.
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

    /// The "MIDI settings" window, one at a time: see YQuillfernAudioEffectPlugin::OpenMIDISettings().
    void OpenMIDISettings(int index, bool learn);
    void CloseMIDISettings();
    YAudioEffectPluginToAudioPluginAdapter::ControllerEditor* GetMIDISettings() const noexcept
    {
        return midiSettings_.get();
    }

    /// The commands of the main menu, by the number that its item carries.
    enum class MenuCommand : std::int64_t
    {
        MIDISettings = 0,
        Style = 1,
        Home = 10,
        ContactSupport = 11,
        MailSupport = 12,
        AudioTutorials = 13,
        SubmitPreset = 14,
        CheckForUpdates = 15,
        Settings = 20,
        SetDefaultEditorSize = 21,
        SetDefaultSettings = 22,
        ResetDefaultEditorSize = 23,
        FirstEditorMode = 30,
    };

    /// Runs a command of the main menu after the menu has closed. Returns true if the editor must be built anew, which
    /// destroys this frame, so the caller does that.
    [[nodiscard]] bool RunMenuCommand(std::int64_t command);

    /// On a screen too low for the whole editor, the parameters scroll between the rows above and below them.
    void FitToWorkArea();

    /// In a host's window that is smaller than the editor needs, everything below the caption scrolls, and the
    /// product's name gives its room in the caption to the buttons; in one narrower than those buttons, they scroll
    /// across with the rows below. With no `room`, the editor shows whole again.
    void FitInto(std::optional<YSize> room);

    /// The editor's room below its caption, which holds the rows and the parameters.
    YControl& Body() const;

    // YEditorContext
    YControl& GetEditorWindow() override { return editor_; }
    YControl& GetUserControls() override { return *userControls_; }
    YPluginParameters& GetParameterPanel() override;
    YParameterHandle* FindParameter(int index) override;
    YSpecialParameterHandle* FindSpecialParameter(int index) override;
    YParameterHandle* FindSetting(YParameterDescription& record) override;
    YAudioEffectPlugin& GetEffect() override;

private:
    void CreateCaption();
    void CreateBody();
    void CreateModulatorButtons(YControl& body);
    /// The product's name in the caption, and its version unless the caption must give way.
    void ShowCaptionText(bool withVersion);
    /// For a host's window narrower than the caption's buttons: they scroll across as the rows below do.
    void ScrollCaptionAcross(YSize room);
    /// Moves the caption's buttons, where they scroll, as far across as the rows below are scrolled.
    void FollowBodyAcross();
    void CreateMultiParameterButtons(YControl& body);
    void AddShellCaptionButtons();

    // EditorFrameMenus.cpp
    void ShowChannelModeMenu();
    void UpdateChannelModeButton();
    void ShowMainMenu();
    void AddMainMenuRows(YMenu& menu);
    /// Each of these two answers Gone if the editor went while a window waited, Cancel if the user changed nothing.
    YModalValue ResetDefaultEditorSizeAndStyle();
    YModalValue EditStyle();
    void ShowSettingsWindow();
    void OnRandomClick();

    // EditorFrameBar.cpp: the row of shell controls along the bottom
    void CreateControlBar();
    YButton& AddBarButton(YControl& bar, const YString& buttonName, const YContent& content, const YString& help);
    YButton& AddBarSwitch(YControl& bar, const YString& switchName, bool* state, const YString& help);
    void FollowPlugin();
    void OnUpsamplingChange();
    void OnSlotChange();
    void OnCurrentSlotChanged(int slot);
    void OnPreviousSlotClick();

    YQuillfernAudioEffectPlugin& plugin_;
    YControl& editor_;
    std::unique_ptr<YParameterHandles> parameters_; ///< the one route of every editor's changes

    // Controls of the editor window, which outlive the frame
    YControl* userControls_ = nullptr;
    YPluginParameters* panel_ = nullptr;
    YWorkAreaScroller* editorView_ = nullptr;
    YWorkAreaScroller* parametersView_ = nullptr;
    YCaptionButton* bypassButton_ = nullptr;
    YCaptionButton* channelModeButton_ = nullptr;
    YLayout* barRow_ = nullptr;
    YSwitcher* upsamplingSwitch_ = nullptr;
    YButton* automaticGainButton_ = nullptr;
    YButton* differenceButton_ = nullptr;
    YSelector* slotSelector_ = nullptr;

    // What the bar's controls show, kept in step with the plug-in on each tick
    int upsamplingFactor_ = 1;
    bool automaticGain_ = false;
    bool auditionDifference_ = false;
    int requestedSlot_ = 0;

    /// The one settings window, replaced by the next.
    std::unique_ptr<YQuillfernAudioEffectPlugin::SettingsWindow> settingsWindow_;

    /// The one "MIDI settings" window, replaced by the next.
    std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter::ControllerEditor> midiSettings_;

    /// A menu stays after it closes, until the next one or the frame goes.
    std::unique_ptr<YMenu> channelModeMenu_;
    std::unique_ptr<YMenu> mainMenu_;

    std::unique_ptr<YProductEditor> productEditor_; ///< null for a product with the panel alone
    /// The modulators' row and their editor windows; null for a product without modulators.
    std::unique_ptr<YModulatorButtons> modulatorButtons_;
    /// The multiparameters' row, their editor windows and their panel; null for a product without multiparameters.
    std::unique_ptr<YMultiParameterButtons> multiParameterButtons_;

    /// The plug-in's own presets: their buttons and their window, which goes with the frame. Null without presets.
    std::unique_ptr<YPresetUI> presets_;

    /// The reduced view of the active presets, in which the full editor is the other view. Null without any.
    std::unique_ptr<YActivePresetsPanel> activePresets_;
};
