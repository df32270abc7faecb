/*
 * Edits the targets of a modulator or multiparameter: a list with ticks on the left and the
 * settings of the selected target on the right. The controls work on `fields_`, a copy that
 * LoadSelected() fills from the target and StoreSelected() writes back, both under the container's
 * lock. Changes to the list itself go through AddTarget(), AssignParameter() and DeleteSelected(),
 * which then call Refresh() to read the targets again. Each change ends by posting
 * onTargetsChange, after the lock is released. A row's position in the list is its target's
 * position in the container.
 */
#include "plugin/modulators/editor/YTargetListEditor.h"
#include "plugin/modulators/editor/ModulatorHelpTexts.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/lists/listbox/ListBoxItems.h"
#include "gui/lists/listbox/YListBoxT.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/editor/ParameterControls.h"
#include "plugin/core/editor/ParameterSelector.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YSettingHandles.h"
#include "values/choices/YValueEnum.h"
#include "values/numbers/YValuePercents.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr YSize kShapeSize{240, 160}; ///< room for the curve beside its preset buttons
constexpr int kListWidth = 160;
constexpr int kListShare = 40; ///< of the spare width, against the settings' 100
constexpr int kMinimalRows = 8;
constexpr int kSettingColumns = 2; ///< label and control
constexpr int kValueColumns = 6;   ///< three knobs, or three labels with their value buttons

/// The list of targets, where a double click chooses the parameter of the one under the pointer.
class TargetList final : public YListBoxT<YStringListBoxItem>
{
public:
    using YListBoxT::YListBoxT;

    // Passes everything but a left double click to the base class, and that one too while no
    // callback is set. A handled double click returns true and does not reach the base.
    bool HandleEvent(const YSystemEvent& event) override
    {
        if (event.kind != YEventKind::LeftButtonDoubleClick || !onDoubleClick)
            return YListBoxT::HandleEvent(event);
        onDoubleClick();
        return true;
    }

    std::function<void()> onDoubleClick;
};

// NaN needs its own test: its comparisons are all false, so std::clamp would hand it back
// unchanged. 1.3 becomes 1, -0.2 becomes 0, and NaN becomes 0.
double ClampPosition(double position)
{
    return std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
}
} // namespace

// Refresh() comes last because it loads the selected target into the controls and uses their
// pointers without a test, apart from that of the optional interpolation box.
template <typename Target>
YTargetListEditor<Target>::YTargetListEditor(YControl* parent, YString editorName, Container& container,
                                             YSettingHandles& handles, YTargetListOptions options)
    : YContainer(parent, std::move(editorName)), container_(container), handles_(handles), options_(options)
{
    AddLayout<YLayoutHorizontal>();
    BuildList();
    auto& settings = AddChild<YPanel>("ParameterSettings");
    settings_ = &settings;
    GetLastLayout()->AddLoaded(settings);
    BuildSettings(settings);
    Refresh(true);
}

template <typename Target>
YTargetListEditor<Target>::~YTargetListEditor()
{
    // The controls edit `fields_`, which goes before the children would.
    DeleteChildren();
}

template <typename Target>
void YTargetListEditor<Target>::BuildList()
{
    auto& column = AddChild<YContainer>("ParameterColumn");
    column.minimalClientSize.width = kListWidth;
    column.layoutRatio.x = kListShare;
    GetLastLayout()->AddLoaded(column);

    auto& tools = column.template AddChild<YContainer>("ListTools");
    column.template AddLayout<YLayoutTop>().AddLoaded(tools);
    tools.template AddLayout<YLayoutTop>();
    // The name serves as the control's name and as the key of its help text, so changing it
    // changes which help is found.
    const auto addTool = [&](const char* name, YStdIcon icon) -> YButton& {
        auto& button = tools.template AddChild<YButton>(name, YContent(icon));
        button.SetHelp(Help(name));
        button.shrinkToMinimal = true;
        tools.GetLastLayout()->AddLoaded(button);
        return button;
    };
    addTool("add", YStdIcon::Add).onClick.Connect(this, [this] { ChooseParameter(true); });
    addTool("delete", YStdIcon::Delete).onClick.Connect(this, [this] { DeleteSelected(); });

    auto& list = column.template AddChild<TargetList>("List");
    list.onDoubleClick = [this] { ChooseParameter(false); };
    list_ = &list;
    list_->itemChecks = true;
    list_->minVisibleRows = kMinimalRows;
    list_->SetHelp(TranslateText("<name>Parameter list</name> shows the parameters that are modulated. Select one to "
                                 "edit its settings, and untick it to leave it alone for a while."));
    list_->onSelect.Connect(this, [this] { OnListSelect(); });
    // The notice names the item and not its position, so the position is found by comparing
    // addresses. Any tick state other than Off counts as switched on.
    list_->onCheck.Connect(this, [this](const YOnItemParams<YStringListBoxItem*>& params) {
        for (int position = 0; position < list_->GetCount(); ++position)
        {
            if (&list_->GetItem(position) == params.item)
                OnListCheck(position, params.item->GetCheck() != YCheckBoxState::Off);
        }
    });
    column.template AddLayout<YLayoutVertical>().AddLoaded(*list_);
}

// Makes the control that suits the editor's mode, a slider, knob or value button. It also joins
// the controls that SetBankMode() hides, and its changes go to OnFieldChanged() like those of the
// other settings.
template <typename Target>
YControlValue& YTargetListEditor<Target>::AddValue(YControl& panel, const char* name, const char* label,
                                                   std::unique_ptr<YValue> value)
{
    YControlValue& control = *YControlValue::CreateByKind(panel, GetValueControlKind(options_.mode),
                                                          TranslateText(label), name, std::move(value));
    control.SetHelp(Help(name));
    control.onChange.Connect(this, [this] { OnFieldChanged(); });
    // A label, where there is one, is hidden with its control.
    rangeControls_.push_back(&control);
    return control;
}

template <typename Target>
void YTargetListEditor<Target>::AddCheckBoxes(YControl& panel)
{
    // Below the values, in the column of the values.
    if (options_.mode != YEditorMode::Sliders)
        panel.AddLayout<YLayoutGrid>(kSettingColumns);
    // With sliders, this is the two-column grid that BuildSettings() began. In the other modes the
    // last layout was the six-column one of the values, so a new two-column grid has just been
    // added.
    YLayout& grid = *panel.GetLastLayout();
    // An empty label goes before each box to fill the first column; without it, the boxes would
    // fall into the label column and pair up in rows. Label and box enter the same group, so they
    // are shown and hidden together.
    const auto addCheck = [&](const char* name, const char* text, bool& field, bool forRanges) -> YCheckBox& {
        auto& box = panel.AddChild<YCheckBox>(name, YContent(TranslateText(text)), &field);
        box.SetHelp(Help(name));
        box.onChange.Connect(this, [this] { OnFieldChanged(); });
        auto& label = panel.AddChild<YStatic>(YString(name) + "Label", YContent(""));
        grid.AddLoaded(label);
        grid.AddLoaded(box);
        std::vector<YControl*>& shownWith = forRanges ? rangeControls_ : bankControls_;
        shownWith.insert(shownWith.end(), {&label, &box});
        return box;
    };
    invert_ = &addCheck("Invert", "Invert", fields_.invert, true);
    // This and the other boxes write straight into `fields_`; the pointer is kept for repainting
    // and enabling.
    useFirstRange_ = &addCheck("UseFirstRange", "Use first parameter's range", fields_.useFirstRange, true);
    if (options_.showsInterpolate)
        interpolate_ = &addCheck("Interpolate", "Interpolate values", fields_.interpolate, false);
}

// Adds the controls in the order in which they appear, from the parameter's button down to the
// shape. AddCheckBoxes() continues the last layout in slider mode, so its call must directly
// follow the values.
template <typename Target>
void YTargetListEditor<Target>::BuildSettings(YControl& panel)
{
    panel.SetCaption(TranslateText("Parameter"), YCaptionType::Small);
    panel.AddLayout<YLayoutGrid>(kSettingColumns);

    parameter_ = &panel.AddChild<YButton>("Parameter", YContent(""));
    parameter_->SetHelp(Help("Parameter"));
    parameter_->onClick.Connect(this, [this] { ChooseParameter(false); });
    AddLabeledControl(panel, YContent(TranslateText("Parameter")), *parameter_);

    // Bound to the copy in `fields_`, like the controls below, so a change touches the target only
    // when StoreSelected() runs.
    auto mode = std::make_unique<YValueEnum<YRangeMode>>(&fields_.rangeMode);
    auto& switcher = panel.AddChild<YSwitcher>("RangeMode", std::move(mode));
    switcher.onChange.Connect(this, [this] { OnFieldChanged(); });
    rangeControls_.push_back(&AddLabeledControl(panel, YContent(TranslateText("Range mode")), switcher));
    rangeControls_.push_back(&switcher);
    rangeMode_ = &switcher;
    rangeMode_->SetHelp(Help("RangeMode"));

    // The value and the maximal value are positions of the target's parameter, and read as that parameter does.
    const auto parameterText = [this](double& position) {
        auto value = std::make_unique<YValuePercents>(&position);
        value->SetTextFunction(
            [this, &position](YValue&, const YString& text) { return FormatTargetValue(text, position); });
        return value;
    };
    if (options_.mode != YEditorMode::Sliders)
        panel.AddLayout<YLayoutGrid>(kValueColumns);
    value_ = &AddValue(panel, "Value", "Value", parameterText(fields_.value));
    maxValue_ = &AddValue(panel, "MaxValue", "Maximal value", parameterText(fields_.maxValue));
    depth_ = &AddValue(panel, "Depth", "Depth", std::make_unique<YValuePercents>(&fields_.range));
    AddCheckBoxes(panel);

    panel.AddLayout<YLayoutVertical>();
    shape_ = &panel.AddChild<YEnvelopeEditorControl>("Shape", &fields_.shape);
    shape_->SetCaption(TranslateText("Shape"), YCaptionType::Small);
    shape_->SetHelp(Help("Shape"));
    rangeControls_.push_back(shape_);
    shape_->minimalClientSize = kShapeSize;
    // Has a handler of its own, as a change of the curve leaves the enabled state of the other
    // controls as it was.
    shape_->onChange.Connect(this, [this] { OnShapeChanged(); });
    shapeEnabled_ = &shape_->AddCaptionButton(
        std::make_unique<YCaptionButton>("ShapeEnabled", YContent(YStdIcon::Enable), true, &fields_.shapeEnabled));
    shapeEnabled_->help = TranslateText("Switches the shape on and off.");
    shapeEnabled_->onClick.Connect(this, [this] { OnFieldChanged(); });
    panel.GetLastLayout()->AddLoaded(*shape_);
}

// The options may bring their own help texts, for an editor whose targets are not a modulator's;
// without them the modulators' texts are used.
template <typename Target>
YString YTargetListEditor<Target>::Help(std::string_view key) const
{
    return TranslateText(options_.help != nullptr ? options_.help(key) : GetModulatorHelp(key));
}

// Hides the controls of a range and shows those of banks, or the reverse. The layout is done again
// at the end, so that hidden rows give up their space.
template <typename Target>
void YTargetListEditor<Target>::SetBankMode(bool banks)
{
    bankMode_ = banks;
    for (YControl* control : rangeControls_)
        control->SetVisible(!banks);
    // A hidden box's label would keep its row open.
    for (YControl* control : bankControls_)
        control->SetVisible(banks);
    settings_->UpdateLayout();
}

// Works in both directions on one field. An empty text asks for the name of the position as the
// target's parameter writes it. Any other text is parsed by that parameter and stored in the
// field, clamped, so a result of 1.3 is kept as 1.
template <typename Target>
YString YTargetListEditor<Target>::FormatTargetValue(const YString& text, double& position) const
{
    YAudioPluginAutomation& plugin = container_.GetOwner().GetPlugin();
    if (text.IsEmpty())
        return plugin.GetParameterValueNameFrom01(fields_.parameterIndex, position);
    position = ClampPosition(plugin.ParseParameterValueName(fields_.parameterIndex, text));
    return {};
}

// Reading the targets

template <typename Target>
void YTargetListEditor<Target>::Refresh(bool rebuild)
{
    struct Row
    {
        YString name;
        bool enabled = false;
    };
    // Names and ticks are copied under the lock, and the list is filled from the copies after its
    // release, so the lock is not held during work on controls.
    std::vector<Row> rows;
    {
        YAudioPluginAutomation& plugin = container_.GetOwner().GetPlugin();
        const YLockGuard guard(container_.GetLock());
        container_.ApplyTargetSubParameters();
        for (int position = 0; position < container_.GetTargetCount(); ++position)
        {
            Target& target = container_.GetTarget(position);
            // The name found is stored in the target as well, so LoadSelected() and later
            // refreshes read the same one.
            if (target.parameterName.IsEmpty())
                target.parameterName = plugin.GetParameterID(target.parameterIndex);
            rows.push_back({target.parameterName, target.enabled});
        }
    }

    // Without `rebuild`, the rows stay as they are while their number matches. A change that keeps
    // the number but alters a name or tick therefore has to ask for the rebuild, or the old text
    // would stay in the list.
    if (rebuild || list_->GetCount() != static_cast<int>(rows.size()))
    {
        list_->Clear();
        for (const Row& row : rows)
        {
            auto& item = list_->AddItem(row.name);
            item.SetCheck(row.enabled ? YCheckBoxState::On : YCheckBoxState::Off);
        }
        list_->Actualise();
    }

    // Brings the selection back into range after removals: with three targets, 3 becomes 2.
    // Without any, the inner maximum keeps the upper bound at 0, since std::clamp must not get a
    // bound below the lower one.
    selected_ = std::clamp(selected_, 0, std::max(0, static_cast<int>(rows.size()) - 1));
    // After a click the list already stands on this row, so it is not selected a second time; the
    // call is needed when the selection came from the code.
    if (list_->IsValidIndex(selected_) && list_->GetCurrent() != selected_)
    {
        list_->SetSelected(selected_);
        list_->EnsureVisible(selected_);
    }
    LoadSelected();
}

template <typename Target>
void YTargetListEditor<Target>::LoadSelected()
{
    YString name;
    {
        const YLockGuard guard(container_.GetLock());
        // Without such a target, the fields and the controls keep what they showed before.
        if (selected_ >= container_.GetTargetCount())
            return;
        const Target& target = container_.GetTarget(selected_);
        fields_.value = target.value.real.value;
        fields_.maxValue = target.maxValue.real.value;
        fields_.range = target.range.real.value;
        fields_.rangeMode = target.rangeMode;
        fields_.invert = target.invert;
        fields_.useFirstRange = target.useFirstRange;
        fields_.shapeEnabled = target.shapeEnabled;
        // Only some target types have this member. For the others the branch is dropped when the
        // template is instantiated, so one body serves both.
        if constexpr (requires { target.interpolate; })
            fields_.interpolate = target.interpolate;
        // Has to be in place before the controls are refreshed below, as FormatTargetValue() asks
        // this parameter for their texts.
        fields_.parameterIndex = target.parameterIndex;
        fields_.shape = target.shape;
        name = target.parameterName;
    }

    parameter_->SetContent(YContent(name));
    for (YControl* control : {static_cast<YControl*>(rangeMode_), static_cast<YControl*>(value_),
                              static_cast<YControl*>(maxValue_), static_cast<YControl*>(depth_)})
        control->Actualise();
    // The interpolation box is missing unless the options ask for it, hence the test for null.
    for (YCheckBox* box : {invert_, useFirstRange_, interpolate_})
    {
        if (box != nullptr)
            box->Actualise();
    }
    shape_->SetEnvelope(&fields_.shape);
    UpdateEnables();
}

// Reads `fields_` and the selection alone, so the fields must be up to date before the call, as
// they are after LoadSelected() and after a change of a control.
template <typename Target>
void YTargetListEditor<Target>::UpdateEnables()
{
    // The first target has no first target to follow.
    const bool ownRange = selected_ == 0 || !fields_.useFirstRange;
    // An interval runs between the value and the maximal value, so the depth is disabled; in the
    // other modes the depth counts and the maximal value is disabled. The third target, with the
    // first one's range, has all four range controls disabled.
    const bool isInterval = fields_.rangeMode == YRangeMode::Interval;
    useFirstRange_->SetEnabled(selected_ > 0);
    rangeMode_->SetEnabled(ownRange);
    value_->SetEnabled(ownRange);
    maxValue_->SetEnabled(ownRange && isInterval);
    depth_->SetEnabled(ownRange && !isInterval);
    shape_->childrenEnabled = fields_.shapeEnabled;
    shape_->UpdateLayout();
    settings_->UpdateLayout();
}

// Changing them

template <typename Target>
void YTargetListEditor<Target>::StoreSelected()
{
    // Indexed by the target's own sub-value numbers, so the loops below can treat the three alike.
    // The values are clamped here, before either way of writing them.
    std::array<double, Target::kSubValueCount> published{};
    published[Target::kValue] = ClampPosition(fields_.value);
    published[Target::kMaxValue] = ClampPosition(fields_.maxValue);
    published[Target::kRange] = ClampPosition(fields_.range);
    // A local copy, so that both locked parts and the handles address the same target even if a
    // notice in between moves the selection.
    const int position = selected_;
    bool isPublished = false;
    {
        const YLockGuard guard(container_.GetLock());
        if (position >= container_.GetTargetCount())
            return;
        container_.ApplyTargetSubParameters();
        Target& target = container_.GetTarget(position);
        // The first targets have parameters that hosts see, and their three values are left to the
        // handles. The further ones have none, so their values are written directly while the lock
        // is held.
        isPublished = position < Container::kPublishedTargetCount;
        if (!isPublished)
        {
            for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
                target.GetSubValue(subValue).real.value = published[static_cast<std::size_t>(subValue)];
        }
        // Modes, switches and shape do not pass through the handles, so they are written here for
        // published and unpublished targets alike.
        target.rangeMode = fields_.rangeMode;
        target.invert = fields_.invert;
        target.useFirstRange = fields_.useFirstRange;
        target.shapeEnabled = fields_.shapeEnabled;
        if constexpr (requires { target.interpolate; })
            target.interpolate = fields_.interpolate;
        target.shape = fields_.shape;
        // Follows the assignment of the shape and stays under the same lock, so whoever takes the
        // lock next does not find the new shape before it has been rebuilt.
        target.RebuildShape();
    }
    if (isPublished)
    {
        // What hosts see goes through its handles, each of which tells the host of it once the lock is released.
        for (int subValue = 0; subValue < Target::kSubValueCount; ++subValue)
        {
            YParameterDescription& record = container_.GetPublishedSubValue(position, subValue);
            if (YParameterHandle* const handle = handles_.Find(record))
                handle->SetValue(published[static_cast<std::size_t>(subValue)]);
        }
        // The stand-ins of the further targets pass what they took on to them.
        const YLockGuard guard(container_.GetLock());
        container_.ApplyTargetSubParameters();
    }
    // Posted once the values are written and the lock is free, so a listener reads the new state
    // and may take the lock itself.
    onTargetsChange.Post({this});
}

// Called after a target was inserted or removed: the targets behind it have moved, so the
// published places now stand for others.
template <typename Target>
void YTargetListEditor<Target>::ReportToHost()
{
    // Outside the lock: the host may answer at once, on this thread.
    container_.ReportTargetsToHost();
}

// Stores first, then adapts the enabled state. The value and the maximal value are repainted since
// the plug-in writes their texts, through FormatTargetValue().
template <typename Target>
void YTargetListEditor<Target>::OnFieldChanged()
{
    StoreSelected();
    UpdateEnables();
    for (YControl* control : {static_cast<YControl*>(value_), static_cast<YControl*>(maxValue_)})
        control->Actualise();
}

// Leaves out UpdateEnables(), which would lay the settings out again with each change of the
// curve.
template <typename Target>
void YTargetListEditor<Target>::OnShapeChanged()
{
    StoreSelected();
}

template <typename Target>
void YTargetListEditor<Target>::OnListSelect()
{
    // A negative index means that no row is selected; the editor then stays with the target it
    // had.
    if (list_->GetCurrent() < 0)
        return;
    selected_ = list_->GetCurrent();
    Refresh(false);
}

// Acts on the row that was ticked, which need not be the selected one, so neither the selection
// nor `fields_` changes.
template <typename Target>
void YTargetListEditor<Target>::OnListCheck(int position, bool checked)
{
    {
        const YLockGuard guard(container_.GetLock());
        if (position >= container_.GetTargetCount())
            return;
        Target& target = container_.GetTarget(position);
        // Only the step from on to off gives the parameter its old value back. A second notice
        // with the tick already off would otherwise overwrite what the parameter has been set to
        // since.
        if (target.enabled && !checked)
            RestoreBackup(target);
        target.enabled = checked;
    }
    onTargetsChange.Post({this});
}

// Takes any position: Refresh() turns a negative one into 0 and one past the end into the last.
template <typename Target>
void YTargetListEditor<Target>::Select(int position)
{
    selected_ = position;
    Refresh(false);
}

// Sets the target's parameter to the value kept for it. A negative backup means that there is
// none, and a negative index that there is no parameter. It uses the target's present index, so it
// has to run before the target is removed or gets another parameter.
template <typename Target>
void YTargetListEditor<Target>::RestoreBackup(Target& target)
{
    if (options_.restoresBackups && target.valueBackup >= 0.0 && target.parameterIndex >= 0)
        container_.GetOwner().GetPlugin().SetParameter(target.parameterIndex, target.valueBackup);
}

template <typename Target>
void YTargetListEditor<Target>::DeleteSelected()
{
    // The last target stays, so the list does not become empty by this way; the user gets a
    // message instead.
    if (container_.GetTargetCount() < 2)
    {
        static_cast<void>(YMessageDialogWindow::ShowInformation(
            YContent(TranslateText("There must be at least one parameter for each modulator.")), this));
        return;
    }

    {
        const YLockGuard guard(container_.GetLock());
        // Tested again under the lock, as the count above was read without it.
        if (selected_ < container_.GetTargetCount())
        {
            RestoreBackup(container_.GetTarget(selected_));
            container_.RemoveTarget(selected_);
        }
    }
    ReportToHost();
    // The selection keeps its number and so moves to the target that followed. Deleting the last
    // of three leaves 2, which Refresh() clamps to 1.
    Refresh(true);
    onTargetsChange.Post({this});
}

// Gives the selected target another parameter in the same place. An index that the plug-in does
// not have changes nothing.
template <typename Target>
void YTargetListEditor<Target>::AssignParameter(int parameterIndex)
{
    YAudioPluginAutomation& plugin = container_.GetOwner().GetPlugin();
    if (parameterIndex < 0 || parameterIndex >= plugin.GetParameterCount())
        return;
    {
        const YLockGuard guard(container_.GetLock());
        if (selected_ >= container_.GetTargetCount())
            return;
        Target& target = container_.GetTarget(selected_);
        // While the target still carries the old index; after the assignment, the backup would go
        // to the wrong parameter.
        RestoreBackup(target);
        // Switched off, it stays off: only its tick switches it on.
        target.AssignParameter(plugin, parameterIndex);
    }
    // The number of rows has not changed, so only a forced rebuild shows the new name in the list.
    Refresh(true);
    onTargetsChange.Post({this});
}

template <typename Target>
void YTargetListEditor<Target>::AddTarget(int parameterIndex)
{
    YAudioPluginAutomation& plugin = container_.GetOwner().GetPlugin();
    if (parameterIndex < 0 || parameterIndex >= plugin.GetParameterCount())
        return;
    {
        const YLockGuard guard(container_.GetLock());
        Target added;
        added.AssignParameter(plugin, parameterIndex);
        // The new target goes right after the selected one and becomes the selection. With three
        // targets and the last selected, 2 becomes 3, which appends; with no targets, the count
        // holds it at 0.
        selected_ = std::min(selected_ + 1, container_.GetTargetCount());
        container_.InsertTarget(selected_, added);
    }
    ReportToHost();
    Refresh(true);
    onTargetsChange.Post({this});
}

template <typename Target>
void YTargetListEditor<Target>::ChooseParameter(bool adding)
{
    // A new target is offered the first parameter, as the list has no other to start from.
    int current = 0;
    if (!adding)
    {
        // Held only to read the index and released before the selector opens, which waits for the
        // user.
        const YLockGuard guard(container_.GetLock());
        if (selected_ < container_.GetTargetCount())
            current = container_.GetTarget(selected_).parameterIndex;
    }
    // Learns of the editor's destruction, so it can be tested before any member is used again. A
    // negative choice means that nothing was picked, and the targets stay as they are.
    const YControlPointer self(this);
    const int chosen = SelectParameter(container_.GetOwner().GetPlugin(), this, current);
    // The window may have gone while the selector was open.
    if (!self || chosen < 0)
        return;
    if (adding)
        AddTarget(chosen);
    else
        AssignParameter(chosen);
}

// The member functions are defined here and not in the header, so other sources can use the editor
// only for the types instantiated here. A further target type needs a line of its own and must
// offer the members used above; only `interpolate` is optional.
template class YTargetListEditor<YLFOParameter>;
template class YTargetListEditor<YMultiParameterParameter>;
