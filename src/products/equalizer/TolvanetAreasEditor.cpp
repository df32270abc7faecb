/*
 * Lets the user edit a graph's areas in place: the controls hold pointers into the graph, so an
 * edit lands there directly and is then announced through the window's change event. Selecting a
 * row leads to `Actualise()`, which matches the rows with the graph's areas, rebuilds them if they
 * differ and binds the property controls to the selected area. Rows and controls keep plain
 * addresses of areas, so code that adds, removes or replaces areas first calls `ShowArea(nullptr)`
 * and binds again afterwards through `Actualise()`. `OpenAreasEditor()` wraps the window in a
 * preset menu and a modal run.
 */
#include "products/equalizer/TolvanetAreasEditor.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YCheckBoxWithInfo.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/equalizer/editor/AreasGraphSync.h"
#include "values/numbers/YValuePercents.h"

using Item = YFrequencyAreasGraph::Item;

YCheckBoxState YAreaRow::GetCheck() const
{
    return area->IsEnabled() ? YCheckBoxState::On : YCheckBoxState::Off;
}

void YAreaRow::SetCheck(YCheckBoxState state)
{
    const std::uint8_t enabled = state == YCheckBoxState::Off ? 0 : 1;
    // Replaces only the masked part and keeps the other flags. The 1 is set unshifted, so
    // switching off works only while the mask covers the lowest bit.
    area->flags = static_cast<std::uint8_t>((area->flags & ~Item::kEnabledMask) | enabled);
}

namespace
{
constexpr int kListWidth = 200;
constexpr int kPropertiesWidth = 200;
constexpr int kOkHeight = 20;
constexpr int kColumns = 2;

constexpr int kMinRowHeight = 2;
constexpr int kMaxRowHeight = 64;
constexpr int kDefaultRowHeight = 20;
// Rows count from 0 and heights from 1, so these limits allow 17 different rows but 16 different
// heights.
constexpr int kMaxRow = 16;
constexpr int kMaxHeight = 16;
} // namespace

TolvanetAreasEditor::TolvanetAreasEditor(YControl& owner, const YString& editorName, YFrequencyAreasGraph& graph)
    : YWindow(editorName, &owner), graph_(graph), presets_(editorName, *this)
{
    SetCaption(TranslateText("Area settings"), YCaptionType::Normal);
    saveSubControlState = false; // the settings are the graph's; an old state file would put old ones back

    const YDialogButtons buttons(*this, false);
    buttons.ok->minimalClientSize.height = kOkHeight;

    presetUI_.CreatePresetsButton(*this);
    BuildGlobals();
    BuildList();
    BuildProperties();
    // Must come last: it uses the list and the property controls, whose pointers are null until
    // the three build steps have run.
    Actualise();
}

TolvanetAreasEditor::~TolvanetAreasEditor()
{
    // The sliders may show an area's values, which the graph keeps.
    DeleteChildren();
}

// Only passes the news on. The control has already written its value through its own binding, so
// nothing is copied here.
void TolvanetAreasEditor::Relay(YControl& control)
{
    control.onChange.Connect(this, [this] { PostChangeEvent(); });
}

void TolvanetAreasEditor::BuildGlobals()
{
    auto& globals = AddChild<YPanel>("Globals");
    globals.SetCaption(TranslateText("Global settings"), YCaptionType::Normal);
    AddLayout<YLayoutTop>().AddLoaded(globals);
    globals.AddLayout<YLayoutGrid>(kColumns);

    // Works on the graph's own number, so moving the slider changes the graph without a further
    // step.
    auto rowHeight = std::make_unique<YValueNumber<int>>(&graph_.rowHeight, kMinRowHeight, kMaxRowHeight);
    rowHeight->SetDefault(kDefaultRowHeight);
    auto& rowHeightSlider = globals.AddChild<YTracker>("RowHeight", std::move(rowHeight));
    AddLabeledControl(globals, YContent(TranslateText("Row height")), rowHeightSlider);
    Relay(rowHeightSlider);

    auto opacity = std::make_unique<YValuePercents>(&graph_.alpha, 0.0, 1.0);
    opacity->SetDefault(0.5);
    auto& opacitySlider = globals.AddChild<YTracker>("Opacity", std::move(opacity));
    AddLabeledControl(globals, YContent(TranslateText("Opacity")), opacitySlider);
    Relay(opacitySlider);

    const struct
    {
        const char* name;
        const char* title;
        const char* description;
        bool* flag;
    } switches[] = {
        {"MaximizeRows", "Maximize rows", "Makes the rows cover the entire area if possible.", &graph_.maximizeRows},
        {"FromTop", "Start on the top", "Makes the first row at the top of the editor as opposed to bottom.",
         &graph_.fromTop},
        {"InvertRows", "Invert rows", "Inverts the row order making the bottom one appear at the top.",
         &graph_.invertRows},
    };
    // The names are unpacked by position, so they must keep the order of the struct's fields. The
    // titles and descriptions stay untranslated in the table and are translated here.
    for (const auto& [name, title, description, flag] : switches)
    {
        auto& box = globals.AddChild<YCheckBoxWithInfo>(name, TranslateText(title), TranslateText(description), flag);
        globals.AddLayout<YLayoutTop>().AddLoaded(box);
        Relay(box);
    }
}

void TolvanetAreasEditor::BuildList()
{
    list_ = &AddChild<YListBoxT<YAreaRow>>("ListBox");
    list_->SetCaption(TranslateText("Areas"), YCaptionType::Normal);
    list_->minimalClientSize.width = kListWidth;
    list_->itemChecks = true;
    list_->itemMovable = true;
    AddLayout<YLayoutLeft>().AddLoaded(*list_);
    // A new selection has to bind the property controls to another area, which takes the full
    // refresh. A check needs only the announcement, as `YAreaRow::SetCheck()` writes the area's
    // flag itself.
    list_->onSelect.Connect(this, [this] { Actualise(); });
    list_->onCheck.Connect(this, [this] { PostChangeEvent(); });
    list_->onMove.Connect(this, [this] { OnRowsMoved(); });

    auto& add = list_->AddCaptionButton(std::make_unique<YCaptionButton>("Add", YContent(YStdIcon::Plus)));
    add.help = TranslateText("<name><img icon=plus> button</name> adds a new area.");
    add.onClick.Connect(this, [this] { AddArea(); });
    auto& remove = list_->AddCaptionButton(std::make_unique<YCaptionButton>("Delete", YContent(YStdIcon::Minus)));
    remove.help = TranslateText("<name><img icon=minus> button</name> deletes selected area.");
    remove.onClick.Connect(this, [this] { DeleteArea(); });
}

void TolvanetAreasEditor::BuildProperties()
{
    properties_ = &AddChild<YPanel>("Properties");
    properties_->SetCaption(TranslateText("Area properties"), YCaptionType::Normal);
    properties_->minimalClientSize.width = kPropertiesWidth;
    SetClientControl(properties_);
    properties_->AddLayout<YLayoutGrid>(kColumns);

    name_ = &properties_->AddChild<YEdit>("Name");
    AddLabeledControl(*properties_, YContent(TranslateText("Name")), *name_);
    name_->onChange.Connect(this, [this] { OnNameChanged(); });

    color_ = &properties_->AddChild<YColorSelectButton>("Color");
    AddLabeledControl(*properties_, YContent(TranslateText("Color")), *color_);
    Relay(*color_);

    const auto addSlider = [this](const char* name, const char* label, std::unique_ptr<YValue> value) {
        auto& slider = properties_->AddChild<YTracker>(name, std::move(value));
        AddLabeledControl(*properties_, YContent(TranslateText(label)), slider);
        Relay(slider);
        return &slider;
    };
    // These two start without a value, because `ShowArea()` gives them a new value object for each
    // area. Row and height below keep one value object each and have only its binding exchanged.
    minimum_ = addSlider("Min", "Min", nullptr);
    maximum_ = addSlider("Max", "Max", nullptr);

    auto row = std::make_unique<YValueNumber<int>>(0, 0, kMaxRow);
    row->SetName("value");
    // The plain pointer is taken before the move, which leaves `row` empty. It is valid only as
    // long as the slider keeps this value object.
    rowValue_ = row.get();
    row_ = addSlider("Row", "Row", std::move(row));

    auto height = std::make_unique<YValueNumber<int>>(1, 1, kMaxHeight);
    height->SetName("value");
    heightValue_ = height.get();
    height_ = addSlider("Height", "Height", std::move(height));
}

Item* TolvanetAreasEditor::GetSelectedArea()
{
    YAreaRow* row = list_->GetSelectedItem();
    return row != nullptr ? row->area : nullptr;
}

void TolvanetAreasEditor::RebuildRows()
{
    // Read before the list is cleared, so that the selection can be restored by position. If row 5
    // was selected and 3 areas are left, the clamp gives 2, the last row.
    const int selected = list_->GetCurrent();
    list_->Clear();
    for (Item& area : graph_.areas)
        list_->AddItem(area);
    // With an empty list the upper limit would be -1, below the lower limit 0, which `std::clamp`
    // does not allow.
    if (list_->GetCount() > 0)
        list_->SetSelected(std::clamp(selected, 0, list_->GetCount() - 1));
}

void TolvanetAreasEditor::Actualise()
{
    {
        const YLockGuard guard(graph_.lock);
        // The list shows the graph's areas in their order; anything else means that they have been replaced.
        bool same = list_->GetCount() == graph_.areas.GetCount();
        // Compares addresses rather than contents, so an edited area still counts as the same one.
        // Equal counts are checked first, which keeps `index` valid on both sides, and the first
        // difference ends the loop.
        for (int index = 0; same && index < list_->GetCount(); ++index)
            same = list_->GetItem(index).area == &graph_.areas[index];
        if (!same)
            RebuildRows();
        ShowArea(GetSelectedArea());
    }
    list_->Actualise();
    YWindow::Actualise();
}

// The callers hold the graph's lock, since the addresses taken here must belong to areas that are
// still there.
void TolvanetAreasEditor::ShowArea(Item* area)
{
    if (area != nullptr)
    {
        name_->SetText(area->name);
        minimum_->SetValueObject(&area->from);
        maximum_->SetValueObject(&area->to);
        color_->BindColor(&area->color);
        rowValue_->GetBinding() = YValueBinding<int>(&area->row);
        heightValue_->GetBinding() = YValueBinding<int>(&area->height);
    }
    else
    {
        name_->SetText({});
        minimum_->SetValueObject(nullptr);
        maximum_->SetValueObject(nullptr);
        color_->BindColor({});
        // Without an area, the values fall back to numbers of their own at the lowest setting of
        // each slider, so neither slider points at an area any more.
        rowValue_->GetBinding() = YValueBinding<int>(0);
        heightValue_->GetBinding() = YValueBinding<int>(1);
    }
    properties_->SetEnabled(area != nullptr);
    // The bindings were exchanged beneath these two sliders, so they are told to read their values
    // again.
    row_->Actualise();
    height_->Actualise();
}

void TolvanetAreasEditor::AddArea()
{
    {
        const YLockGuard guard(graph_.lock);
        ShowArea(nullptr);
        graph_.areas.Emplace();
        // The row is added along with the area, which keeps the list and the graph at the same
        // length for the comparison in `Actualise()`.
        list_->AddItem(graph_.areas.Last());
    }
    list_->SetSelected(list_->GetCount() - 1);
    list_->EnsureVisible(list_->GetCount() - 1);
    Actualise();
    PostChangeEvent();
    // Comes after the refresh, which has put the new area's name into the field; with all of it
    // selected, typing replaces it.
    name_->SetFocus();
    name_->SelectAll();
}

void TolvanetAreasEditor::DeleteArea()
{
    {
        const YLockGuard guard(graph_.lock);
        // The address is fetched first because it comes from the selected row, which is removed
        // before the area itself. With nothing selected, the method leaves without a change event.
        Item* area = GetSelectedArea();
        if (area == nullptr)
            return;
        ShowArea(nullptr);
        list_->RemoveItem(list_->GetSelectedItem());
        graph_.areas.Remove(area);
    }
    Actualise();
    PostChangeEvent();
}

void TolvanetAreasEditor::OnNameChanged()
{
    {
        const YLockGuard guard(graph_.lock);
        Item* area = GetSelectedArea();
        if (area == nullptr)
            return;
        area->name = name_->GetText();
    }
    // A repaint is enough, as a row reads its area's name whenever its content is asked for.
    list_->Invalidate();
    PostChangeEvent();
}

void TolvanetAreasEditor::OnRowsMoved()
{
    {
        const YLockGuard guard(graph_.lock);
        // Sorts the graph from the front: once a step is done, the areas up to `index` stand as
        // the rows do. With A, B, C in the graph and C, A, B in the list, the first step moves C
        // from 2 to 0, and the other two find A and B already in place.
        for (int index = 0; index < list_->GetCount(); ++index)
            graph_.areas.Move(graph_.areas.IndexOf(list_->GetItem(index).area), index);
    }
    PostChangeEvent();
}

void TolvanetAreasEditor::StorePreset(YXMLItem& preset)
{
    YFrequencyAreas areas;
    CopyAreasFromGraph(graph_, areas);
    areas.Serialize(YXMLArchive::Storing(preset));
}

bool TolvanetAreasEditor::LoadPreset(YXMLItem& preset)
{
    {
        const YLockGuard guard(graph_.lock);
        // Controls and rows let go of the old areas before the preset replaces them. `Actualise()`
        // then fills the empty list from the loaded set.
        ShowArea(nullptr);
        list_->Clear();
    }
    YFrequencyAreas areas;
    areas.Serialize(YXMLArchive::Loading(preset));
    CopyAreasToGraph(areas, graph_);
    Actualise();
    UpdateLayout();
    PostChangeEvent();
    return true;
}

YModalValue OpenAreasEditor(YControl& button, YFrequencyAreasGraph& graph, const std::function<void()>& onChanged,
                            std::unique_ptr<TolvanetAreasEditor>& holder)
{
    holder = std::make_unique<TolvanetAreasEditor>(button, "TolvanetAreasEditor", graph);
    TolvanetAreasEditor& editor = *holder;
    // Both handlers keep a reference to `onChanged`, not a copy, so the caller's function must
    // outlive the editor. The first reports edits in the window, the second changes from the
    // presets.
    editor.onChange.Connect(&editor, [&onChanged] { onChanged(); });
    editor.GetPresets().onChanged.Connect(&editor, [&onChanged] { onChanged(); });

    // Whoever holds the editor may destroy it, and the graph, while the menu or the editor is shown: then nothing
    // here may be touched again, the holder included.
    const YControlPointer watched(&editor);
    const bool edit = editor.GetPresetUI().ShowPresetMenu(
        &button, TranslateText("Shows a preset editor providing additional features."),
        TranslateText("Closes this menu."));
    // Tested before `editor` is used again, as the reference dangles once the window is destroyed.
    if (!watched)
        return YModalValue::Gone;
    // Gone: the editor went meanwhile, or the button, and with it whoever holds the editor and hears of its changes.
    if (edit && editor.ShowModal(&button) == YModalValue::Gone)
        return YModalValue::Gone;
    // If editing was not chosen, control arrives here straight from the menu. The closing call is
    // made even if nothing was changed.
    holder.reset();
    onChanged();
    return YModalValue::Ok;
}
