#pragma once

#include "core/events/YEvent.h"
#include "gui/window/control/YWindow.h"
#include "plugin/core/settings/YEditorMode.h"
#include "plugin/modulators/editor/YTargetListEditor.h"
#include "plugin/modulators/multiparameters/YMultiParameter.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class YColorBox;
class YEdit;
class YEditTextDialog;
class YMenu;
class YMultiParameterEditorHost;
class YParameterHandles;
class YScroller;

/// The window that edits one multiparameter: its name, group, mode, value display, switch time, default value and
/// information; its targets beside the settings of the selected one; and, in the mode "Banks", a column for each bank
/// with the targets' positions in it and the tools that load, store, randomise, move, sort and level the banks.
///
/// Every control edits a copy, which goes into the multiparameter under its lock after each change; a setting that
/// hosts see goes in through its handle, which tells the host. The owner of the multiparameter buttons keeps the window
/// and destroys it before the multiparameter. User-interface thread only.
class MultiParameterEditor : public YWindow
{
public:
    static constexpr int kBankColumns = 32;

    /// `parameters` hands out the handles of the settings that hosts see, and must outlive the window.
    MultiParameterEditor(YMultiParameter& multiParameter, YParameterHandles& parameters,
                         YMultiParameterEditorHost& host, YEditorMode mode = YEditorMode::Sliders);
    ~MultiParameterEditor() override;

    /// Reads every setting, the targets and the banks again.
    void Actualise() override;

    // Commands of the caption and of the general area

    /// Both throw YException if the clipboard fails or holds no multiparameter; a failed paste changes nothing.
    void OnCopy();
    void OnPaste();

    /// Opens the text of the multiparameter's information, replacing a dialog that is open.
    void OnInfo();
    void OnSetDefault();

    // Commands of the bank page, by bank from 0

    /// Moves the multiparameter to the bank, and its targets with it.
    void OnLoadBank(int bank);

    /// Stores where the targets' parameters stand now.
    void OnSaveBank(int bank);

    /// Gives the plug-in random settings and stores its targets' positions in the bank; every other parameter returns
    /// to where it was. The multiparameter then stands on the bank.
    void OnRandomBank(int bank);

    /// Shows the menu that moves the bank to another place.
    void OnProcessButton(int bank);

    /// What a choice of that menu does; a number outside the banks changes nothing.
    void OnMoveBank(int to);

    void OnSortBanks(bool descending);
    void OnReverseBanks();

    /// Sets the plug-in's main gain for each bank in turn, so that all sound equally loud: lets the automatic gain
    /// compensation measure each bank while the sound plays and stores its correction in the bank. The compensation's
    /// switch and the cursor are as before on every way out. False if the user cancelled or the window went meanwhile.
    [[nodiscard]] bool OnAutoGain();

    /// Lights the boxes of the two banks between which the multiparameter stands, in proportion to its nearness.
    void UpdateBankHighlight();

    /// The highlight of bank `bank`'s box, 0..255.
    [[nodiscard]] int GetBankHighlight(int bank) const;

    [[nodiscard]] YMultiParameter& GetMultiParameter() const noexcept { return multiParameter_; }
    [[nodiscard]] YTargetListEditor<YMultiParameterParameter>& GetTargets() const noexcept { return *targets_; }
    [[nodiscard]] YMenu* GetProcessMenu() const noexcept { return processMenu_.get(); }
    [[nodiscard]] YEditTextDialog* GetInfoDialog() const noexcept { return infoDialog_.get(); }

    /// Posted after every change that the multiparameter's buttons show: its name, mode, value and so on.
    YEvent<> onButtonsOutdated;

private:
    /// The copies that the general area's controls edit.
    struct Fields
    {
        YString name;
        YString group;
        YMultiParameterMode mode = YMultiParameterMode::Normal;
        YMultiParameterValueMode valueMode = YMultiParameterValueMode::Percents;
        int bankCount = 4;
    };

    /// One bank column's controls.
    struct Column
    {
        YControl* column = nullptr;
        YColorBox* number = nullptr;
        YControl* values = nullptr;
        std::uint8_t highlight = 255;
    };

    void BuildGeneral();
    void BuildBankPage(YControl& page);
    void BuildBankTools(YControl& panel);
    void BuildColumn(YContainer& scrolled, int bank);
    YControl& AddSwitchTime(YControl& parent);

    void LoadFields();
    void StoreNames();
    void StoreModes();
    void StoreBankCount();
    void UpdatePages();
    void RebuildBankValues();
    void StoreBankValue(int target, int bank);
    void ApplyAndRecaption();
    void OnTargetsChanged();

    YMultiParameter& multiParameter_;
    YParameterHandles& parameters_;
    YMultiParameterEditorHost& host_;
    const YEditorMode mode_;
    Fields fields_;

    YEdit* name_ = nullptr;
    YEdit* group_ = nullptr;
    YControl* modeControl_ = nullptr;
    YControl* valueModeControl_ = nullptr;
    YControl* switchTime_ = nullptr;
    std::function<void()> loadSwitchTime_;
    YTargetListEditor<YMultiParameterParameter>* targets_ = nullptr;
    YControl* bankPage_ = nullptr;
    YControl* bankCountControl_ = nullptr;
    YScroller* scroller_ = nullptr;
    std::array<Column, kBankColumns> columns_{};

    /// The targets' bank positions that the value buttons edit, by target and bank.
    std::vector<std::array<double, kBankColumns>> bankValues_;
    std::vector<int> bankParameters_; ///< each target's parameter, for the buttons' texts

    int processBank_ = 0;
    std::unique_ptr<YMenu> processMenu_;
    std::unique_ptr<YEditTextDialog> infoDialog_;
};
