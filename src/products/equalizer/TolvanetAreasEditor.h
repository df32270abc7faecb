#pragma once

#include "gui/graphs/areas/YAreasGraph.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YWindow.h"
#include "presets/YPresetManager.h"
#include "values/numbers/YValueNumber.h"

#include <functional>
#include <memory>

class YColorButton;
class YControlValue;
class YEdit;
class YPanel;

using YFrequencyAreasGraph = YAreasGraphT<YValueFrequencyLog>;

/// A row of the areas list: the area's name, and its check box for whether it is drawn.
class YAreaRow final : public YListBoxItemBaseWithFeatures
{
public:
    explicit YAreaRow(YFrequencyAreasGraph::Item& shown) : area(&shown) {}

    YContent GetContent() const override { return area->name; }
    YCheckBoxState GetCheck() const override;

    /// Any state but off shows the area again, as a new one's first state does.
    void SetCheck(YCheckBoxState state) override;

    YFrequencyAreasGraph::Item* area;
};

/// "Area settings": the areas graph's global settings, the list of its areas, each with a check box that shows or
/// hides it and in the order of display, and the properties of the selected area. Whole area sets are presets of
/// their own, under the editor's name.
///
/// Every control edits the graph directly, under the graph's lock where the list changes, and each change posts
/// `onChange`, so that the graph under the editor repaints at once; there is no Cancel. The graph must outlive the
/// editor. User-interface thread only.
class TolvanetAreasEditor : public YWindow, private YPresetTarget
{
public:
    TolvanetAreasEditor(YControl& owner, const YString& editorName, YFrequencyAreasGraph& graph);
    ~TolvanetAreasEditor() override;

    /// Reads the list again and shows the selected area; with none, the properties are empty and disabled.
    void Actualise() override;

    /// Appends a new area, selects it and lets the user type its name at once.
    void AddArea();

    /// Removes the selected area.
    void DeleteArea();

    YPresetManager& GetPresets() noexcept { return presets_; }
    YPresetUI& GetPresetUI() noexcept { return presetUI_; }

private:
    void StorePreset(YXMLItem& preset) override;
    bool LoadPreset(YXMLItem& preset) override;

    void BuildGlobals();
    void BuildList();
    void BuildProperties();
    void Relay(YControl& control);

    /// Binds the property controls to the area, or with null to the editor's own storage.
    void ShowArea(YFrequencyAreasGraph::Item* area);
    YFrequencyAreasGraph::Item* GetSelectedArea();
    void RebuildRows();
    void OnNameChanged();
    void OnRowsMoved();

    YFrequencyAreasGraph& graph_;
    YPresetManager presets_;
    YPresetUI presetUI_{presets_};

    // Children
    YListBoxT<YAreaRow>* list_ = nullptr;
    YPanel* properties_ = nullptr;
    YEdit* name_ = nullptr;
    YColorButton* color_ = nullptr;
    YControlValue* minimum_ = nullptr;
    YControlValue* maximum_ = nullptr;
    YControlValue* row_ = nullptr;
    YControlValue* height_ = nullptr;

    YValueNumber<int>* rowValue_ = nullptr;    ///< owned by its slider, bound to the shown area's row
    YValueNumber<int>* heightValue_ = nullptr; ///< likewise its height
};

/// The "Areas" button's command: a menu of the stored area sets, from which a chosen one loads at once, "Add" stores
/// the present one and "Edit" opens the editor, modal for the button. Each change calls `onChanged`, which repaints
/// the display and keeps the areas where the state stores them.
///
/// `holder` keeps the editor while the command runs. Its owner destroys it before the graph, which ends the modal
/// loop, and may do so in a handler meanwhile, as when the host closes the plug-in's editor: Gone then, and nothing
/// of the holder, the graph or `onChanged` may be touched. Otherwise Ok, once the menu or the editor has closed.
YModalValue OpenAreasEditor(YControl& button, YFrequencyAreasGraph& graph, const std::function<void()>& onChanged,
                            std::unique_ptr<TolvanetAreasEditor>& holder);
