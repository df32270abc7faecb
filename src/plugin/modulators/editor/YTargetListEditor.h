#pragma once

#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/lists/listbox/ListBoxItems.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/settings/YEditorMode.h"
#include "plugin/modulators/targets/YParameterToEditContainer.h"

#include <memory>
#include <string_view>
#include <vector>

class YButton;
class YCaptionButton;
class YCheckBox;
class YControlValue;
class YEnvelopeEditorControl;
class YSettingHandles;

/// How the two editors that own a target list differ in it.
struct YTargetListOptions
{
    /// A modulator puts a removed target's parameter back where it stood before it was driven.
    bool restoresBackups = true;

    /// A multiparameter's targets can glide between banks.
    bool showsInterpolate = false;

    /// The help of a control by its name; null for the modulator editor's texts.
    const char* (*help)(std::string_view key) = nullptr;

    /// How the value, the maximal value and the depth are shown: sliders with labels in the settings' two columns, or
    /// knobs or value buttons three to a row.
    YEditorMode mode = YEditorMode::Sliders;
};

/// The targets of a modulator or a multiparameter in a list with check boxes, and the settings of the selected one:
/// its parameter, range mode, value, maximal value and depth, inversion, whether it follows the first target's range,
/// and its transfer shape.
///
/// The controls edit a copy of the selected target, taken under the container's lock and written back under it after
/// every change, so that no layout, caption or dialog runs while the lock is held. The value, maximal value and depth
/// of the first four targets, which hosts see, go in through their handles, which tell the host of what changed; a
/// change of the list itself tells the host where all of them stand. The list belongs to the container, which may
/// change it on other threads (a host loading a state, learning): call Refresh() after such a change. User-interface
/// thread only.
template <typename Target>
class YTargetListEditor : public YContainer
{
public:
    using Container = YParameterToEditContainer<Target>;

    /// `handles` hands out the handles of the targets' settings that hosts see, and must outlive the editor.
    YTargetListEditor(YControl* parent, YString editorName, Container& container, YSettingHandles& handles,
                      YTargetListOptions options = {});
    ~YTargetListEditor() override;

    /// Reads the targets again. With `rebuild` the list's rows are made anew; else only the selection moves.
    void Refresh(bool rebuild = true);

    /// The selected position, clamped to the list on every refresh.
    int GetSelected() const noexcept { return selected_; }
    void Select(int position);

    /// Removes the selected target; the only one stays, and a message says so.
    void DeleteSelected();

    /// Points the selected target at another of the plug-in's parameters; whether it is switched on stays.
    void AssignParameter(int parameterIndex);

    /// Inserts a target on that parameter after the selected one, and selects it.
    void AddTarget(int parameterIndex);

    /// Asks in the window "Select parameter" for one of the plug-in's parameters, and gives the choice to AddTarget()
    /// or AssignParameter(). The window is modal: this editor may be gone when it returns.
    void ChooseParameter(bool adding);

    /// Tells the host where the settings of the first four targets stand, after the container has changed them.
    void ReportToHost();

    /// With banks, the targets' ranges and shapes drive nothing: only the parameter and the interpolation are shown.
    void SetBankMode(bool banks);

    [[nodiscard]] YListBoxT<YStringListBoxItem>& GetList() const noexcept { return *list_; }

    /// Posted after every change that the list's controls made to the targets.
    YEvent<> onTargetsChange;

private:
    /// The copy of the selected target that the controls edit.
    struct Fields
    {
        double value = 0.0;
        double maxValue = 1.0;
        double range = 1.0;
        YRangeMode rangeMode = YRangeMode::UpAndDown;
        bool invert = false;
        bool useFirstRange = false;
        bool shapeEnabled = false;
        bool interpolate = true;
        int parameterIndex = 0;
        YEnvelope shape;
    };

    void BuildList();
    void BuildSettings(YControl& panel);
    YControlValue& AddValue(YControl& panel, const char* name, const char* label, std::unique_ptr<class YValue> value);
    void AddCheckBoxes(YControl& panel);
    YString FormatTargetValue(const YString& text, double& position) const;
    YString Help(std::string_view key) const;

    /// Both hold the container's lock only for the copy.
    void LoadSelected();
    void StoreSelected();

    void OnListSelect();
    void OnListCheck(int position, bool checked);
    void OnFieldChanged();
    void OnShapeChanged();
    void UpdateEnables();
    void RestoreBackup(Target& target);

    Container& container_;
    YSettingHandles& handles_;
    const YTargetListOptions options_;
    int selected_ = 0;
    Fields fields_;

    YListBoxT<YStringListBoxItem>* list_ = nullptr;
    YButton* parameter_ = nullptr;
    YControlValue* rangeMode_ = nullptr;
    YControlValue* value_ = nullptr;
    YControlValue* maxValue_ = nullptr;
    YControlValue* depth_ = nullptr;
    YCheckBox* invert_ = nullptr;
    YCheckBox* useFirstRange_ = nullptr;
    YCheckBox* interpolate_ = nullptr;
    YEnvelopeEditorControl* shape_ = nullptr;
    YCaptionButton* shapeEnabled_ = nullptr;
    YControl* settings_ = nullptr;
    std::vector<YControl*> rangeControls_; ///< with their labels, which banks have no use for
    std::vector<YControl*> bankControls_;  ///< with their labels, which only banks use
    bool bankMode_ = false;
};

extern template class YTargetListEditor<YLFOParameter>;
extern template class YTargetListEditor<YMultiParameterParameter>;
