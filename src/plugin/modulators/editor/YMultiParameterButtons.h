#pragma once

#include "core/events/YEventTarget.h"
#include "core/text/YString.h"
#include "plugin/core/settings/YEditorMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class MultiParameterEditor;
class YButton;
class YContainer;
class YControl;
class YControlValue;
class YValue;
class YLayout;
class YMenu;
class YMultiParameter;
class YMultiParameterEditorHost;
class YMultiParameterSet;
class YMultiParameterParameter;
class YParameterHandle;
class YParameterHandles;
template <typename Target>
class YLearnMenu;

/// The row of a plug-in's multiparameters in its editor: a button for each, captioned with its name, "Multiparameter
/// 1" and so on while it has none, or "REC" while it learns, with a pencil at its right for the learn menu and, below
/// the caption, the multiparameter's value: a slider, or a switch for the modes "Switch" and "Trigger". A click on a
/// button opens the multiparameter's editor, or ends its learning.
///
/// It also builds the panel of named multiparameters that the active presets show outside the edit mode, and keeps
/// its controls in step with the row's.
///
/// It owns the editor windows: one at a time for each multiparameter, replaced by the next and closed before the row
/// goes. The controls edit copies of the values, which go into the multiparameters through their handles.
/// User-interface thread only; the owner of the multiparameters posts its notices here (CloseEditor(), UpdateButtons(),
/// UpdateControl(), Refresh()).
class YMultiParameterButtons final : public YEventTarget
{
public:
    /// Adds the row to `parent`, which must outlive it. The controls and the editors change and follow the settings
    /// that hosts see through `parameters`, which must outlive the row too.
    YMultiParameterButtons(YControl& parent, YMultiParameterSet& multiParameters, YParameterHandles& parameters,
                           YMultiParameterEditorHost& host, YEditorMode mode);
    ~YMultiParameterButtons() override;

    YMultiParameterButtons(const YMultiParameterButtons&) = delete;
    YMultiParameterButtons& operator=(const YMultiParameterButtons&) = delete;

    /// Ends the multiparameter's learning if it learns; else opens a fresh editor in place of the one it had.
    void OnButtonClick(int index);

    /// The learn menu at the pencil; while the multiparameter learns, ends the learning instead.
    void ShowLearnMenu(int index);

    /// What the slider and the panel's knob do, and the switches.
    void SetValue(int index, double value);
    void OnSwitchClick(int index);

    /// Destroys the multiparameter's editor, if it has one.
    void CloseEditor(int index);

    /// Captions, and which control each shows; then UpdateControl() for each.
    void UpdateButtons();

    /// The value controls of one multiparameter, on the row and on the panel, and its editor's bank highlight.
    void UpdateControl(int index);

    /// The open editors read their multiparameters again.
    void Refresh();

    /// Fills `panel` anew with a control for each multiparameter that has a name that does not begin with "*", in a
    /// box for each group; with none, a text that says how to get some. `panel` must outlive the row.
    void BuildNamedPanel(YContainer& panel);

    /// Null while the multiparameter has no editor open.
    [[nodiscard]] MultiParameterEditor* GetEditor(int index) const;

private:
    struct Entry
    {
        YButton* button = nullptr;
        YControlValue* slider = nullptr;
        YButton* switchButton = nullptr;
        double value = 0.0; ///< what the value controls show
        bool on = false;    ///< what the switches show
        YControlValue* panelValue = nullptr;
        YButton* panelSwitch = nullptr;
        std::unique_ptr<MultiParameterEditor> editor;
        std::unique_ptr<YLearnMenu<YMultiParameterParameter>> learnMenu;
    };

    void AddButton(int index);
    void AddMenuItems(YMenu& menu, int index);
    void OnMenuCommand(int index, std::int64_t command);
    std::unique_ptr<YValue> MakeValue(int index);
    void AddNamedControl(YControl& row, int index, const YString& name, bool switching, const YString& help);
    YParameterHandle& ValueOf(int index) const;
    Entry& At(int index);

    YControl& parent_;
    YMultiParameterSet& multiParameters_;
    YParameterHandles& parameters_;
    YMultiParameterEditorHost& host_;
    const YEditorMode mode_;
    std::vector<Entry> entries_;
    YContainer* namedPanel_ = nullptr;
    YLayout* row_ = nullptr; ///< of the buttons being added
};
