/*
 * Builds a button with a value control for each multiparameter and fills the panel of the named
 * ones. The controls edit copies in their multiparameter's entry; a change goes from the copy
 * through SetValue() to the parameter handle, whose onChange leads to UpdateControl(), which reads
 * the value back under the lock and repaints the controls on row and panel. UpdateButtons() sets
 * the captions and chooses between slider and switch, so it needs the buttons to exist. The vector
 * of entries is sized once, because the controls keep addresses into it.
 */
#include "plugin/modulators/editor/YMultiParameterButtons.h"
#include "plugin/modulators/editor/MultiParameterEditor.h"
#include "plugin/modulators/editor/MultiParameterHelpTexts.h"
#include "plugin/modulators/editor/YLearnMenu.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YRotator.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/modulators/editor/YMultiParameterEditorHost.h"
#include "values/numbers/YValuePercents.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kButtonsPerRow = 8;
constexpr std::uint8_t kFaded = 127; ///< the opacity of a switch that is off
constexpr YSize kSwitchSize{120, 80};
constexpr YSize kGroupGap{8, 8};

/// The learn menu's commands beyond learning: a MIDI controller for the multiparameter, and its move to the place
/// kReorder + place.
constexpr std::int64_t kAttachMIDIController = 10;
// Open upwards, one number for each place, so it stays the highest of the menu's commands: a fixed
// command above 20 would be taken for a place.
constexpr std::int64_t kReorder = 20;

constexpr const char* kNoNamedMultiParameters =
    "<l1>No editor available</l1><p>There are no named multiparameters, therefore there are no controls here.<p>Switch "
    "to the edit mode to define some.";

YString Help(std::string_view key)
{
    return TranslateText(GetMultiParameterHelp(key));
}

// Works on a copy, so the caller can use the same content for both states of a switch. Image and
// text fade together, to about half of 255.
YContent MakeSwitchContent(const YContent& shown, bool faded)
{
    YContent content = shown;
    if (faded)
    {
        content.Edit().imageAlpha = kFaded;
        content.Edit().textAlpha = kFaded;
    }
    return content;
}

// A copy of what the panel needs, taken under the multiparameter's lock, so that the panel can be
// built without holding one.
struct NamedMultiParameter
{
    int index = 0;
    YString name;
    YString group;
    YString info;
    bool isSwitch = false;
};

/// Those that the panel shows, in the order of their groups; those of one group keep the order of their numbers.
std::vector<NamedMultiParameter> CollectNamed(YMultiParameterSet& multiParameters)
{
    std::vector<NamedMultiParameter> named;
    for (YMultiParameter& multiParameter : multiParameters)
    {
        // Taken anew for each multiparameter and released at the end of the round, also when the
        // round is skipped, so no two of these locks are held at once.
        const YLockGuard guard(multiParameter.GetLock());
        if (multiParameter.name.IsEmpty() || multiParameter.name.StartsWith("*"))
            continue;
        named.push_back({multiParameter.GetIndex(), multiParameter.name, multiParameter.group, multiParameter.info,
                         multiParameter.IsSwitchOrTrigger()});
    }
    // Sorting without regard to case brings "Filter" and "filter" together, and BuildNamedPanel()
    // compares in the same way, so both land in one box. It relies on the members of a group being
    // neighbours: a group split in two would get two boxes.
    std::ranges::stable_sort(named, [](const NamedMultiParameter& left, const NamedMultiParameter& right) {
        return left.group.CompareNoCase(right.group) < 0;
    });
    return named;
}
} // namespace

// The entries get their final number here and are not resized later: sliders, knobs and switches
// are bound to the addresses of `value` and `on` inside them, which a reallocation would leave
// dangling.
YMultiParameterButtons::YMultiParameterButtons(YControl& parent, YMultiParameterSet& multiParameters,
                                               YParameterHandles& parameters, YMultiParameterEditorHost& host,
                                               YEditorMode mode)
    : parent_(parent),
      multiParameters_(multiParameters),
      parameters_(parameters),
      host_(host),
      mode_(mode),
      entries_(static_cast<std::size_t>(multiParameters.GetCount()))
{
    for (int index = 0; index < multiParameters_.GetCount(); ++index)
    {
        AddButton(index);
        // Changes from elsewhere, such as the host's automation, reach the controls by this path,
        // as do those made with the controls themselves. ValueOf() throws if the value has no
        // handle, and so does the constructor then.
        ValueOf(index).onChange.Connect(this, [this, index] { UpdateControl(index); });
    }
    // After the loop, since it walks through all entries and uses the button and slider of each.
    UpdateButtons();
}

// Editors and learn menus call back into the row, through onButtonsOutdated, addItems and
// onCommand, so they go while its members still stand.
YMultiParameterButtons::~YMultiParameterButtons()
{
    for (int index = 0; index < static_cast<int>(entries_.size()); ++index)
    {
        CloseEditor(index);
        At(index).learnMenu.reset();
    }
}

// A bad index throws std::out_of_range. That holds for negative ones too: -1 becomes the largest
// std::size_t, which is past any end.
YMultiParameterButtons::Entry& YMultiParameterButtons::At(int index)
{
    return entries_.at(static_cast<std::size_t>(index));
}

MultiParameterEditor* YMultiParameterButtons::GetEditor(int index) const
{
    return entries_.at(static_cast<std::size_t>(index)).editor.get();
}

// Each call makes a new value object over the same number of the entry, so the slider on the row
// and the knob on the panel show and edit one value.
std::unique_ptr<YValue> YMultiParameterButtons::MakeValue(int index)
{
    Entry& entry = At(index);
    YMultiParameter& multiParameter = multiParameters_[index];
    auto value = std::make_unique<YValuePercents>(&entry.value);
    value->SetName("value");
    value->SetStepsWithinRange(0.001, 0.01);
    // Serves both directions: an empty text asks how the present value reads, any other is what
    // the user typed. The captured reference stays right after a reordering, which moves the
    // settings and leaves the objects in place.
    value->SetTextFunction([this, index, &multiParameter](YValue&, const YString& text) -> YString {
        if (text.IsEmpty())
            return multiParameter.FormatValue(At(index).value);
        // The control's change then takes the typed value, or the present one for a text that it cannot reach.
        At(index).value = multiParameter.ParseValue(text).value_or(ValueOf(index).GetValue());
        return text;
    });
    return value;
}

// Must run for ascending indices from 0, because a new row begins only at a multiple of eight and
// the buttons after it go into the row that `row_` remembers. The button holds the pencil at its
// right and, at the bottom, a container with two pages, slider and switch, of which
// UpdateButtons() shows one.
void YMultiParameterButtons::AddButton(int index)
{
    // Indices 0 to 7 share the first row, and 8 opens the second.
    if (index % kButtonsPerRow == 0)
        row_ = &parent_.AddLayout<YLayoutTop>();

    Entry& entry = At(index);
    auto& button = parent_.AddChild<YButton>("multiparam" + YString::FromInt(index), YContent(""));
    button.SetHelp(Help("multiparam"));
    button.onClick.Connect(this, [this, index] { OnButtonClick(index); });
    button.onRightClick.Connect(this, [this, index] { ShowLearnMenu(index); });
    entry.button = &button;
    row_->AddLoaded(button);

    auto& menu = button.AddChild<YButton>("Menu", YContent(YStdIcon::Pencil));
    menu.SetShowBackground(false);
    menu.SetHelp(Help("Menu"));
    menu.onClick.Connect(this, [this, index] { ShowLearnMenu(index); });
    menu.onRightClick.Connect(this, [this, index] { ShowLearnMenu(index); });
    button.AddLayout<YLayoutRight>().AddLoaded(menu);

    auto& editors = button.AddChild<YContainer>("Editors");
    button.AddLayout<YLayoutBottom>().AddLoaded(editors);
    // UpdateButtons() finds this layout again as the last one of the slider's parent and casts it
    // without a check, so no other layout may be added to the container after it.
    auto& pages = editors.AddLayout<YLayoutSwitch>();

    // The smallest value control, so that four fit across the narrowest editor.
    auto& slider = editors.AddChild<YValueButton>("value", MakeValue(index));
    slider.layoutRatio.x = 100;
    // The slider has written its new value into the entry by then; the handler only hands that
    // copy on to the handle.
    slider.onChange.Connect(this, [this, index] { SetValue(index, At(index).value); });
    entry.slider = &slider;
    pages.Add(slider);

    auto& switchButton = editors.AddChild<YButton>("switch", MakeSwitchContent(YContent(YStdIcon::Enable), true));
    switchButton.SetSecondContent(YContent(YStdIcon::Enable));
    switchButton.switchable = true;
    // The switch shows the entry's copy of the state, which UpdateControl() refreshes from the
    // multiparameter.
    switchButton.BindSwitched(&entry.on);
    switchButton.onClick.Connect(this, [this, index] { OnSwitchClick(index); });
    entry.switchButton = &switchButton;
    pages.Add(switchButton);

    // The menu brings the learning itself; the two callbacks add this row's own items and receive
    // the commands that those carry.
    entry.learnMenu = std::make_unique<YLearnMenu<YMultiParameterParameter>>(multiParameters_[index]);
    entry.learnMenu->addItems = [this, index](YMenu& learnMenu) { AddMenuItems(learnMenu, index); };
    entry.learnMenu->onCommand = [this, index](std::int64_t command) { OnMenuCommand(index, command); };
}

void YMultiParameterButtons::AddMenuItems(YMenu& menu, int index)
{
    if (host_.HasMIDIControllers())
        menu.AddItem(
            TranslateText("Attach MIDI controller"),
            YPlainText{TranslateText("Opens MIDI settings, selects a free parameter and activates MIDI learn.")},
            YStdIcon::Process, kAttachMIDIController);
    menu.AddSeparator();
    const YString reorder = TranslateText("Reorder -> Multiparameter ");
    // Places count from 0 in the commands and from 1 in the captions: "Multiparameter 1" carries
    // 20, "Multiparameter 4" carries 23.
    for (int place = 0; place < multiParameters_.GetCount(); ++place)
    {
        // Plain text, which is no markup: the arrow's ">" stands as it is.
        YMenuItem& item =
            menu.AddItem(YPlainText{reorder + YString::FromInt(place + 1)}, YStdIcon::Process, kReorder + place);
        // The place it already has stays in the list, greyed, so the numbering has no gap.
        item.enabled = place != index;
    }
}

// Tells the commands apart by number: the MIDI one is handled first, and what remains counts as a
// place if it falls within the range of multiparameters.
void YMultiParameterButtons::OnMenuCommand(int index, std::int64_t command)
{
    if (command == kAttachMIDIController)
    {
        // Attaching throws when no controller is free, which is shown to the user here instead of
        // leaving the menu's callback as an exception. The parameter's name is not translated,
        // unlike the captions, since the host looks the parameter up by it.
        try
        {
            // The name of the multiparameter's value among the plug-in's parameters.
            host_.AttachMIDIController("MultiParameter " + YString::FromInt(index + 1));
        }
        catch (const YException& error)
        {
            static_cast<void>(YMessageDialogWindow::ShowError(YContent(error.message), &parent_));
        }
        return;
    }
    // Command 23 gives place 3. A number below 20 gives a negative place and is ignored, as is one
    // beyond the last multiparameter.
    const std::int64_t place = command - kReorder;
    if (place < 0 || place >= multiParameters_.GetCount())
        return;
    // The settings move, the objects and their host parameters stay: every window shows another multiparameter now.
    multiParameters_.Reorder(index, static_cast<int>(place));
    // The host parameters of each place now stand elsewhere, which the host has to hear of.
    for (YMultiParameter& multiParameter : multiParameters_)
    {
        multiParameter.Apply(true);
        multiParameter.ReportTargetsToHost();
    }
    Refresh();
    UpdateButtons();
}

// What the controls do

void YMultiParameterButtons::OnButtonClick(int index)
{
    YMultiParameter& multiParameter = multiParameters_[index];
    // While it learns, the click only ends the learning; opening the editor takes another click.
    if (multiParameter.IsLearning())
    {
        multiParameter.StopLearning();
        UpdateButtons();
        return;
    }

    // The old window goes before the new one is known.
    CloseEditor(index);
    auto editor = std::make_unique<MultiParameterEditor>(multiParameter, parameters_, host_, mode_);
    // Taken before the move, which leaves `editor` empty. The entry owns the window before it is
    // shown, so GetEditor() and CloseEditor() already find it.
    MultiParameterEditor& shown = *editor;
    At(index).editor = std::move(editor);
    shown.onButtonsOutdated.Connect(this, [this] { UpdateButtons(); });
    // Above the plug-in's window, which must not close it: the row does that.
    shown.ShowModeless(&parent_);
}

void YMultiParameterButtons::ShowLearnMenu(int index)
{
    // Learning closes the multiparameter's editor itself, since it adds and removes targets.
    At(index).learnMenu->OnButtonPressed(*At(index).button);
    // The press may have started or ended the learning, which turns the caption into "REC" or
    // back.
    UpdateButtons();
}

// Writes to the handle alone. The other controls of the multiparameter follow through the handle's
// onChange, connected in the constructor.
void YMultiParameterButtons::SetValue(int index, double value)
{
    ValueOf(index).SetValue(value);
}

void YMultiParameterButtons::OnSwitchClick(int index)
{
    YMultiParameter& multiParameter = multiParameters_[index];
    // The state comes from the multiparameter and not from the entry's copy, which is only what
    // the switches show. The lock is released before the value is set, as the notice that follows
    // leads to UpdateControl(), which takes the same lock.
    bool on = false;
    {
        const YLockGuard guard(multiParameter.GetLock());
        on = multiParameter.IsOn();
    }
    // A switch or a trigger takes the value of the other state as a toggle.
    ValueOf(index).SetValue(on ? 0.0 : 1.0);
    UpdateButtons();
}

// Looks the handle up anew at each call and throws if there is none, so callers can use the
// reference without a test. The message counts from 1, as the captions do.
YParameterHandle& YMultiParameterButtons::ValueOf(int index) const
{
    YParameterHandle* const handle = parameters_.FindSetting(multiParameters_[index].value);
    if (handle == nullptr)
        throw YException("The value of multiparameter " + YString::FromInt(index + 1) + " is not published.");
    return *handle;
}

// The entry is emptied before the window is destroyed, so anything that its destruction calls here
// finds no editor instead of one half gone.
void YMultiParameterButtons::CloseEditor(int index)
{
    std::unique_ptr<MultiParameterEditor> editor = std::move(At(index).editor);
    editor.reset();
}

// Following the multiparameters

void YMultiParameterButtons::UpdateButtons()
{
    for (int index = 0; index < static_cast<int>(entries_.size()); ++index)
    {
        Entry& entry = At(index);
        YMultiParameter& multiParameter = multiParameters_[index];
        YString name;
        bool switching = false;
        {
            // Name and mode are copied together and the lock goes before any control is touched.
            const YLockGuard guard(multiParameter.GetLock());
            name = multiParameter.name;
            switching = multiParameter.IsSwitchOrTrigger();
        }
        // Learning comes before the name, and the name before the number: index 2 reads "REC"
        // while it learns, else its own name, else "Multiparameter 3".
        const bool learning = multiParameter.IsLearning();
        if (learning)
            name = "REC";
        else if (name.IsEmpty())
            name = TranslateText("Multiparameter ") + YString::FromInt(index + 1);
        YContent caption(name, YContent::kLabelFlags);
        if (learning)
            caption.Edit().fontId = YStdFont::Bold;
        entry.button->SetContent(caption);

        auto& pages = static_cast<YLayoutSwitch&>(*entry.slider->GetParent()->GetLastLayout());
        // Chosen at each update, since the mode can change between a continuous value and a switch
        // while the row stands.
        YControl* const shown = switching ? static_cast<YControl*>(entry.switchButton) : entry.slider;
        // A page that was never placed would paint where it once stood: lay out only what has been laid out.
        pages.ShowControl(shown, entry.button->laidOut);
        UpdateControl(index);
    }
}

// Refreshes the entry's copies first and repaints after that, since the controls read the copies.
// It sets no value through the handle, so a notice from the handle ends here and does not go round
// again.
void YMultiParameterButtons::UpdateControl(int index)
{
    Entry& entry = At(index);
    YMultiParameter& multiParameter = multiParameters_[index];
    double defaultValue = 0.5;
    {
        const YLockGuard guard(multiParameter.GetLock());
        entry.value = multiParameter.value.GetReal();
        entry.on = multiParameter.IsOn();
        defaultValue = multiParameter.value.real.defaultValue;
    }
    // The panel's pointers are null until BuildNamedPanel() has made a control for this
    // multiparameter, and it makes either a knob or a switch, so at least one of the two stays
    // null.
    for (YButton* button : {entry.switchButton, entry.panelSwitch})
    {
        if (button != nullptr && button->laidOut)
            button->Invalidate();
    }
    for (YControlValue* control : {entry.slider, entry.panelValue})
    {
        if (control == nullptr)
            continue;
        // The default is set again each time because it belongs to the multiparameter's settings,
        // which a reordering can exchange under the control.
        if (auto* value = dynamic_cast<YValuePercents*>(control->GetValueObject()))
            value->SetDefault(defaultValue);
        // One that was never placed would paint at the window's corner; its first painting reads the value anyway.
        if (control->laidOut)
            control->Actualise();
    }
    // The highlight depends on the value just read, so the open editor is told with each change of
    // it.
    if (entry.editor != nullptr)
        entry.editor->UpdateBankHighlight();
}

void YMultiParameterButtons::Refresh()
{
    UpdateButtons();
    for (Entry& entry : entries_)
    {
        if (entry.editor != nullptr)
            entry.editor->Actualise();
    }
}

// The panel of named multiparameters

void YMultiParameterButtons::BuildNamedPanel(YContainer& panel)
{
    namedPanel_ = &panel;
    // The pointers are cleared before the children they point to are deleted; otherwise the next
    // UpdateControl() would repaint controls that are gone.
    for (Entry& entry : entries_)
    {
        entry.panelValue = nullptr;
        entry.panelSwitch = nullptr;
    }
    panel.DeleteChildren();
    panel.DeleteLayouts();

    const std::vector<NamedMultiParameter> named = CollectNamed(multiParameters_);
    // Also the case when all names are empty or begin with "*": a text takes the whole panel, and
    // the row's buttons need no update.
    if (named.empty())
    {
        auto& text = panel.AddChild<YStatic>("NoEditor", YContent::FromSTML(TranslateText(kNoNamedMultiParameters)));
        panel.SetClientControl(&text);
        panel.UpdateLayout();
        return;
    }

    // Rows and group boxes stand from the top down, each as high as it needs.
    const auto columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(named.size()))));
    const auto stack = [](YControl& area, YControl& control) { area.AddLayout<YLayoutTop>().AddLoaded(control); };
    YControl* area = &panel; // the panel, or the box of the present group
    YControl* row = nullptr;
    // Starts out full, so the first control opens a row. The number of columns is the square root
    // rounded up: five named multiparameters give three columns, ten give four.
    int inRow = columns;
    YString group;
    bool first = true;
    for (const NamedMultiParameter& each : named)
    {
        // The group starts out empty, so leading multiparameters without a group match it and
        // stand on the panel itself, with no box.
        if (!each.group.EqualsNoCase(group) || (first && !each.group.IsEmpty()))
        {
            if (!first)
                stack(panel, panel.AddChild<YSpacer>("spacer", kGroupGap));
            auto& box = panel.AddChild<YPanel>(each.group);
            box.SetCaption(each.group, YCaptionType::Small);
            stack(panel, box);
            area = &box;
            group = each.group;
            // Counts as full again, so a new box begins with its own row. With three columns, a
            // group of four fills rows of three and one, and the next group does not join the
            // second.
            inRow = columns;
        }
        first = false;
        if (++inRow > columns)
        {
            auto& added = area->AddChild<YContainer>("");
            // AddNamedControl() loads its holder into the row's last layout, so the layout has to
            // be there first.
            added.AddLayout<YLayoutTop>();
            stack(*area, added);
            row = &added;
            inRow = 1;
        }
        AddNamedControl(*row, each.index, each.name, each.isSwitch, each.info);
    }
    // Fills the copies that the new controls are bound to and sets the knobs' defaults, before the
    // layout places them.
    UpdateButtons();
    panel.UpdateLayout();
}

// A switch carries the name as its own caption, while a knob gets a label above it. Either is
// recorded in the entry, through which UpdateControl() reaches it.
void YMultiParameterButtons::AddNamedControl(YControl& row, int index, const YString& name, bool switching,
                                             const YString& help)
{
    Entry& entry = At(index);

    auto& holder = row.AddChild<YContainer>(name);
    row.GetLastLayout()->AddLoaded(holder);
    holder.layoutRatio = {0, 0};
    if (switching)
    {
        holder.AddLayout<YLayoutVertical>();
        const YContent caption(name, YContent::kCenteredLabelFlags);
        auto& button = holder.AddChild<YButton>(name, caption);
        button.SetSecondContent(MakeSwitchContent(caption, true));
        button.switchable = true;
        // Bound to the same flag as the switch on the row, so the two cannot show different
        // states.
        button.BindSwitched(&entry.on);
        button.minimalClientSize = kSwitchSize;
        button.onClick.Connect(this, [this, index] { OnSwitchClick(index); });
        button.SetHelp(help);
        holder.GetLastLayout()->AddLoaded(button);
        entry.panelSwitch = &button;
        return;
    }

    holder.AddLayout<YLayoutVertical>();
    auto& label = holder.AddChild<YStatic>("Label", YContent(name, YContent::kCenteredLabelFlags), true);
    label.layoutRatio.y = 0;
    holder.GetLastLayout()->AddLoaded(label);
    auto& knob = holder.AddChild<YRotator>(name, MakeValue(index));
    knob.onChange.Connect(this, [this, index] { SetValue(index, At(index).value); });
    knob.SetHelp(help);
    holder.GetLastLayout()->AddLoaded(knob);
    entry.panelValue = &knob;
}
