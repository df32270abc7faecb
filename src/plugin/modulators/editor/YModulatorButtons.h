#pragma once

#include "core/events/YEventTarget.h"
#include "plugin/core/settings/YEditorMode.h"

#include <memory>
#include <vector>

class LFOEditor;
class YButton;
class YControl;
class YMenu;
class YModulatorSet;
class YParameterHandle;
class YParameterHandles;
class YLFOParameter;
class YPresetUI;
template <typename Target>
class YLearnMenu;

/// The row of a plug-in's modulators in its editor: a button for each, captioned "Modulator 1" or, while it learns,
/// "REC", with a switch at its left and a pencil at its right for the learn menu; and a last button with the menu of
/// all modulators. A click on a modulator's button opens its editor, or ends its learning.
///
/// It owns the modulators' editor windows: one at a time for each, replaced by the next, and closed before the row
/// goes, so no window outlives the editor it was opened from. User-interface thread only; the owner of the modulators
/// posts its notices here (CloseEditor(), UpdateButtons(), Refresh()).
class YModulatorButtons final : public YEventTarget
{
public:
    struct Options
    {
        YEditorMode mode = YEditorMode::Sliders;
        bool hasSideChain = false;
    };

    /// Adds the row to `parent`, which must outlive it. Nothing for a plug-in without modulators. The switches and the
    /// editors change and follow the settings that hosts see through `parameters`, which must outlive the row.
    YModulatorButtons(YControl& parent, YModulatorSet& modulators, YParameterHandles& parameters, Options options);
    ~YModulatorButtons() override;

    YModulatorButtons(const YModulatorButtons&) = delete;
    YModulatorButtons& operator=(const YModulatorButtons&) = delete;

    /// Ends the modulator's learning if it learns; else opens a fresh editor in place of the one it had.
    void OnButtonClick(int index);

    /// Shows "Learn" and "Clear & Learn"; while the modulator learns, ends the learning instead.
    void ShowLearnMenu(int index);

    /// "Enable modulators", the two kinds of random settings, and "Presets".
    void ShowModulatorsMenu();

    /// Runs a command of the menu of all modulators, by the number its item carries.
    void RunModulatorsCommand(std::int64_t command);

    /// Destroys the modulator's editor, if it has one.
    void CloseEditor(int index);

    /// The captions and switches follow the modulators.
    void UpdateButtons();

    /// The open editors read their modulators again.
    void Refresh();

    /// Null while the modulator has no editor open.
    [[nodiscard]] LFOEditor* GetEditor(int index) const;

    enum Command : std::int64_t
    {
        kPresets = 0,
        kRandomize = 2,
        kRandomizeEnabled = 3,
        kEnable = 5,
    };

private:
    struct Entry
    {
        YButton* button = nullptr;
        bool enabled = false; ///< what the switch shows
        std::unique_ptr<LFOEditor> editor;
        std::unique_ptr<YLearnMenu<YLFOParameter>> learnMenu;
    };

    void OnEnableClick(int index);
    YParameterHandle& SwitchOf(int index) const;

    YControl& parent_;
    YModulatorSet& modulators_;
    YParameterHandles& parameters_;
    const Options options_;
    std::vector<Entry> entries_;
    std::unique_ptr<YMenu> menu_;        ///< the last one shown, until the next one or the row goes
    std::unique_ptr<YPresetUI> presets_; ///< of all the modulators together, with its window
};
