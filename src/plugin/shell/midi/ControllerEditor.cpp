/*
 * Lets the user edit the bank of MIDI controllers and note controllers, and the trigger that
 * switches presets, through the working copy `fields_`. Read() copies the selected rows into it
 * under the processing lock, the detail controls point straight at its members, and Write()
 * carries their changes back. Plain members of a record are stored under the lock, while those
 * published to the host go through setting handles after it is released. Learned MIDI messages,
 * chosen parameters and loaded presets change the records directly and then call Actualise(), so
 * that the copy and the controls follow. Both lists and both parameter buttons must exist before
 * Actualise() first runs.
 */
#include "plugin/shell/midi/ControllerEditor.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/ParameterSelector.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YSettingHandles.h"
#include "plugin/effect/presets/YPresetStepper.h"
#include "values/choices/YValueEnum.h"
#include "values/choices/YValueList.h"
#include "values/numbers/YValueMIDINote.h"
#include "values/numbers/YValuePercents.h"

#include <algorithm>

namespace
{
constexpr int kMinimalWidth = 600;
constexpr int kListMinimalWidth = 150;
constexpr int kListRows = 12;

struct ControllerName
{
    int number;
    const char* name;
};

/// The standard names of control changes; the others show their number alone.
constexpr ControllerName kControllerNames[] = {
    {0, "Bank select"},
    {1, "Modulation wheel"},
    {2, "Breath controller"},
    {4, "Foot controller"},
    {5, "Portamento time"},
    {6, "Data entry MSB"},
    {7, "Main volume"},
    {8, "Balance"},
    {10, "Pan"},
    {12, "Effect control 1"},
    {13, "Effect control 2"},
    {16, "General purpose 1"},
    {17, "General purpose 2"},
    {18, "General purpose 3"},
    {19, "General purpose 4"},
    {64, "Damper pedal"},
    {65, "Portamento"},
    {66, "Sostenuto"},
    {67, "Soft pedal"},
    {68, "Legato footswitch"},
    {69, "Hold 2"},
    {70, "Sound variation"},
    {71, "Timbre/harmonic content"},
    {72, "Release time"},
    {73, "Attack time"},
    {74, "Brightness"},
    {80, "General purpose 5"},
    {81, "General purpose 6"},
    {82, "General purpose 7"},
    {83, "General purpose 8"},
    {84, "Portamento control"},
    {91, "Effects 1 depth"},
    {92, "Effects 2 depth"},
    {93, "Effects 3 depth"},
    {94, "Effects 4 depth"},
    {95, "Effects 5 depth"},
    {96, "Data increment"},
    {97, "Data decrement"},
    {121, "Reset controllers"},
    {122, "Local control"},
    {123, "All notes off"},
    {124, "Omni off"},
    {125, "Omni on"},
    {126, "Mono on"},
    {127, "Poly on"},
};

// These come after the 128 controller numbers in the choices, so "Aftertouch" is at position 128
// and "Velocity (on)" at 131. Changing the order would change which source a position names.
constexpr const char* kOtherSources[] = {"Aftertouch", "Pitch-bend", "Velocity (on & off)", "Velocity (on)"};

// With "All" at position 0, each channel's position equals its number: channel 10 is choice 10.
YStringList ChannelChoices()
{
    YStringList choices;
    choices.Add(TranslateText("All"));
    for (int channel = 1; channel <= 16; ++channel)
        choices.Add(YString::FromInt(channel));
    return choices;
}

// Rows count from 1 on the screen and from 0 in the records, so index 0 with the name "Gain" reads
// "1 - Gain".
YString RowText(int index, const YString& parameterName)
{
    return YString::FromInt(index + 1) + " - " + parameterName;
}
} // namespace

// Gives 132 choices: numbers 0 to 127, then the other sources. Numbers without a name are listed
// too, because a choice's position must equal its controller number: position 7 reads "7 - Main
// volume", position 3 just "3".
YStringList YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::GetControllerChoices()
{
    YStringList choices;
    for (int number = 0; number < 128; ++number)
    {
        YString text = YString::FromInt(number);
        const auto* const named = std::ranges::find(kControllerNames, number, &ControllerName::number);
        if (named != std::end(kControllerNames))
            text += YString(" - ") + TranslateText(named->name);
        choices.Add(text);
    }
    for (const char* source : kOtherSources)
        choices.Add(TranslateText(source));
    return choices;
}

// Builds the window from top to bottom and fills it at the end. The choice lists are members set
// up before the body runs, since the switchers made in the panels take them.
YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::ControllerEditor(
    YAudioEffectPluginToAudioPluginAdapter& adapter, YSettingHandles& settings, int index, bool learn)
    : YWindow("MIDISettings", nullptr, TranslateText("MIDI settings")),
      adapter_(adapter),
      settings_(settings),
      controllerChoices_(GetControllerChoices()),
      channelChoices_(ChannelChoices()),
      presets_(adapter.productName + "Controllers", static_cast<YPresetTarget&>(*this))
{
    SetHelp(TranslateText("<name>MIDI settings</name> window lets you configure, how the plugin reacts to various MIDI "
                          "messages. You can use MIDI controllers, MIDI notes and you can also configure a controller "
                          "to switch between presets, which is especially useful for realtime performances."));
    minimalClientSize.width = kMinimalWidth;
    autoDetectMinimalSize = true;

    YMIDIInput& input = adapter_.GetMIDIInput();
    input.onControllerLearned.Connect(
        this, [this](const YOnItemParams<YMIDILearned>& params) { OnMIDIControllerLearned(params.item); });
    input.onNoteLearned.Connect(this,
                                [this](const YOnItemParams<YMIDILearned>& params) { OnMIDINoteLearned(params.item); });

    presetUI_ = std::make_unique<YPresetUI>(presets_);
    presetUI_->CreatePresetsButton(*this);

    // Without a preset stepper there is no trigger to edit. `triggerParts_` then stays empty, and
    // the code that reads or writes the trigger checks for the stepper again.
    if (adapter_.GetPresetStepper() != nullptr)
        BuildTriggerPanel();
    YDialogButtons(*this, false);
    AddLayout<YLayoutHorizontal>();
    BuildControllersPanel();
    BuildNotesPanel();

    // An index outside the bank, such as -1, leaves the first row selected and ignores `learn`.
    // The flag is set before Actualise(), because Read() copies it from the array into the "Learn"
    // box's field.
    if (index >= 0 && index < YMIDIControllers::kCount)
    {
        controllerList_->SetSelected(index);
        controllerLearns_[index] = learn;
    }
    Actualise();
}

YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::~ControllerEditor()
{
    // Closing keeps the controls' state, which reads the choices and the copy of the records.
    CloseWindow();
}

// Puts the panel into the window's last layout, so the caller must have added one. The constructor
// adds a single horizontal layout for both the controllers and the notes, which sets them side by
// side.
YPanel& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddPanel(const char* panelName, const char* caption,
                                                                           const char* help)
{
    auto& panel = AddChild<YPanel>(panelName);
    panel.SetCaption(TranslateText(caption), YCaptionType::Normal);
    panel.SetHelp(TranslateText(help));
    GetLastLayout()->AddLoaded(panel);
    return panel;
}

// The box is kept out of the parts that ShowSwitches() disables; otherwise a panel that was
// switched off could not be switched on again.
YCheckBox& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddEnable(YPanel& panel, bool& field)
{
    auto& box = panel.AddChild<YCheckBox>("Enable", YContent(TranslateText("Enable")), &field);
    box.onChange.Connect(this, [this] { Write(); });
    panel.AddLayout<YLayoutTop>().AddLoaded(box);
    return box;
}

// Makes one row for each record of the bank, so that a row's index is also its record's index.
// Names and check marks come later, from RefreshRows().
YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::List& YAudioEffectPluginToAudioPluginAdapter::
    ControllerEditor::AddList(YPanel& panel, const char* listName)
{
    auto& list = panel.AddChild<List>(listName);
    list.minimalClientSize.width = kListMinimalWidth;
    list.minVisibleRows = kListRows;
    // Each row's check mark switches its controller on and off.
    list.itemChecks = true;
    for (int index = 0; index < YMIDIControllers::kCount; ++index)
        list.AddItem(RowText(index, {}));
    // The first row is selected before `onSelect` is connected, so this cannot run Actualise()
    // while the other list and the parameter buttons are still to be made.
    list.SetSelected(0);
    list.onSelect.Connect(this, [this] { Actualise(); });
    list.onCheck.Connect(this, [this, &list](const YOnItemParams<YStringListBoxItem*>& params) {
        // The event carries the item and not its index, so the row is found by comparing
        // addresses.
        for (int index = 0; index < list.GetCount(); ++index)
        {
            // Both lists share this handler. `noteList_` is compared when the event comes, by
            // which time AddSettings() has stored the pointer.
            if (&list.GetItem(index) == params.item)
                OnRowChecked(&list == noteList_, index, params.item->GetCheck() == YCheckBoxState::On);
        }
    });
    return list;
}

// Joins a tracker to the working copy: `value` points into `fields_`, a change runs Write(), and
// the entry in `details_` makes Actualise() show what Read() has fetched.
YControlValue& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddValue(
    YControl& group, const char* valueName, const char* label, std::unique_ptr<YValue> value, const char* help)
{
    auto& tracker = group.AddChild<YTracker>(valueName, std::move(value));
    tracker.SetHelp(TranslateText(help));
    tracker.onChange.Connect(this, [this] { Write(); });
    AddLabeledControl(group, YContent(TranslateText(label)), tracker);
    details_.push_back(&tracker);
    return tracker;
}

// Both references must outlive the control, which members of `fields_` do. As the index is held by
// reference, selecting another row makes the text follow that row's parameter without building the
// control anew.
std::unique_ptr<YValue> YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::TargetValue(double& position,
                                                                                              const int& parameterIndex)
{
    // A position of the driven parameter reads and parses as that parameter does.
    auto value = std::make_unique<YValuePercents>(&position);
    value->SetTextFunction([this, &position, &parameterIndex](YValue&, const YString& text) -> YString {
        // The function works in both directions: an empty text asks for the position as the
        // parameter would display it, and any other text is parsed into a position.
        if (text.IsEmpty())
            return adapter_.GetParameterValueNameFrom01(parameterIndex, position);
        // Parsing may give a position outside the range, which is clamped before it is stored: 1.2
        // becomes 1.0.
        position = std::clamp(adapter_.ParseParameterValueName(parameterIndex, text), 0.0, 1.0);
        return {};
    });
    return value;
}

namespace
{
constexpr const char* kLearnHelp = "<name>Learn</name> enables or disables MIDI learn.";
constexpr const char* kChannelHelp = "<name>Channel</name> defines controller MIDI channel.";
constexpr const char* kControllerHelp = "<name>Controller</name> defines source controller.";
constexpr const char* kParameterHelp = "<name>Parameter button</name> lets you choose the parameter being controlled. "
                                       "The set contains all automatable parameters.";
} // namespace

// The name serves as caption too, once translated. The grid of two holds a label and its control
// side by side, so whatever is added to the group has to come in such pairs.
YPanel& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddGroup(YControl& settings, const char* groupName)
{
    auto& group = settings.AddChild<YPanel>(groupName);
    group.SetCaption(TranslateText(groupName), YCaptionType::Small);
    settings.AddLayout<YLayoutTop>().AddLoaded(group);
    group.AddLayout<YLayoutGrid>(2);
    return group;
}

// Connects no handler, unlike AddSwitcher() and AddValue(), because the boxes differ: "Invert"
// needs Write(), the "Learn" boxes of the rows store a flag for their row, and the trigger's
// "Learn" needs nothing, as its field is read directly when a message is learned.
YCheckBox& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddCheck(YControl& group, const char* boxName,
                                                                              bool& field, const char* help)
{
    auto& box = group.AddChild<YCheckBox>(boxName, YContent(TranslateText(boxName)), &field);
    box.SetHelp(TranslateText(help));
    // An empty label fills the label's cell, so that the box, which carries its own text, lines up
    // with the controls of the other rows.
    group.GetLastLayout()->AddLoaded(group.AddChild<YStatic>(YString(boxName) + "Label", YContent("")));
    group.GetLastLayout()->AddLoaded(box);
    details_.push_back(&box);
    return box;
}

YControlValue& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddSwitcher(
    YControl& group, const char* switcherName, const char* label, std::unique_ptr<YValue> value, const char* help)
{
    auto& switcher = group.AddChild<YSwitcher>(switcherName, std::move(value));
    switcher.SetHelp(TranslateText(help));
    switcher.onChange.Connect(this, [this] { Write(); });
    AddLabeledControl(group, YContent(TranslateText(label)), switcher);
    details_.push_back(&switcher);
    return switcher;
}

// The two callers differ only in the member function that a click runs. The button has no text
// until Read() gives it the name of the selected row's parameter.
YButton& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddParameterButton(
    YControl& settings, void (ControllerEditor::*handler)())
{
    auto& button = settings.AddChild<YButton>("Parameter", YContent(""));
    button.SetHelp(TranslateText(kParameterHelp));
    button.onClick.Connect(this, [this, handler] { (this->*handler)(); });
    settings.AddLayout<YLayoutTop>().AddLoaded(button);
    details_.push_back(&button);
    return button;
}

// Sets the list beside an empty container, stores the list in the caller's member through `list`,
// and returns the container for the caller to fill with the details of the selected row.
YContainer& YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::AddSettings(YPanel& panel, List*& list,
                                                                                  const char* listName,
                                                                                  const char* settingsName)
{
    auto& row = panel.AddLayout<YLayoutHorizontal>();
    list = &AddList(panel, listName);
    row.AddLoaded(*list);
    auto& settings = panel.AddChild<YContainer>(settingsName);
    row.AddLoaded(settings);
    return settings;
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::BuildTriggerPanel()
{
    AddLayout<YLayoutTop>();
    YPanel& panel = AddPanel(
        "PresetSwitchTrigger", "Preset switch trigger",
        "<name>Preset switch trigger panel</name> lets you select a MIDI controller, which will switch presets. It "
        "provides the same action as clicking the arrows next to the main preset button. When the controller value "
        "gets below 33%, previous preset is loaded. When the controller value gets above 66%, next preset is loaded.");
    triggerPanel_ = &panel;
    AddEnable(panel, fields_.triggerEnabled);
    // Six cells take the three pairs of label and control in one row.
    panel.AddLayout<YLayoutGrid>(6);
    // A braced list is evaluated from left to right, so the controls enter the grid in the order
    // written here.
    triggerParts_ = {
        &AddCheck(panel, "Learn", fields_.triggerLearn, kLearnHelp),
        &AddSwitcher(panel, "Channel", "Channel",
                     std::make_unique<YValueList>(&fields_.triggerChannel, channelChoices_), kChannelHelp),
        &AddSwitcher(panel, "Controller", "Controller",
                     std::make_unique<YValueList>(&fields_.triggerController, controllerChoices_), kControllerHelp),
    };
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::BuildControllersPanel()
{
    YPanel& panel =
        AddPanel("Controllers", "Controllers", "<name>Controllers panel</name> contains settings of MIDI controllers.");
    controllersPanel_ = &panel;
    AddEnable(panel, fields_.controllersEnabled);
    YContainer& settings = AddSettings(panel, controllerList_, "Controllers", "ControllerSettings");
    parameter_ = &AddParameterButton(settings, &ControllerEditor::OnControllerParameter);

    YPanel& midi = AddGroup(settings, "MIDI");
    AddCheck(midi, "Learn", fields_.learn, kLearnHelp).onChange.Connect(this, [this] {
        // The flag is kept for each row, so a row goes on learning after another is selected. It
        // belongs to the window and is not written to the bank. A list with no selection counts as
        // row 0, as in Read() and Write().
        controllerLearns_[std::max(0, controllerList_->GetCurrent())] = fields_.learn;
    });
    AddSwitcher(midi, "Channel", "Channel", std::make_unique<YValueList>(&fields_.channel, channelChoices_),
                kChannelHelp);
    AddSwitcher(midi, "Controller", "Controller", std::make_unique<YValueList>(&fields_.controller, controllerChoices_),
                kControllerHelp);

    YPanel& values = AddGroup(settings, "Values");
    // "Value" and "Max value" read `fields_.parameterIndex`, so both are shown in the units of the
    // parameter being driven, while "Depth" stays a plain percentage.
    AddValue(values, "Value", "Value", TargetValue(fields_.value, fields_.parameterIndex),
             "<name>Value</name> defines center value (or minimum in case <reference>interval mode</reference> is "
             "used).");
    AddValue(values, "MaxValue", "Max value", TargetValue(fields_.maxValue, fields_.parameterIndex),
             "<name>Max value</name> defines maximum value in case <reference>interval mode</reference> is used.");
    AddValue(values, "Depth", "Depth", std::make_unique<YValuePercents>(&fields_.range),
             "<name>Depth</name> defines the value range, size of the interval from which the values are used.");
    AddSwitcher(values, "Range mode", "Range mode", std::make_unique<YValueEnum<YRangeMode>>(&fields_.rangeMode),
                "<name>Range mode</name> defines how the controller moves the parameter around the value. <b>Up and "
                "down</b> swings it both ways by half the depth, narrowed so that it stays in range (value 10 % with "
                "depth 100 % gives 0 to 20 %). <b>Full range</b> keeps the whole depth and moves the centre inwards "
                "instead (value 10 % with depth 50 % gives 0 to 50 %). <b>Up only</b> goes from the value upwards by "
                "the depth (value 10 % with depth 50 % gives 10 to 60 %), <b>Down only</b> downwards from it. "
                "<b>Interval</b> goes from the value to the max value.");
    AddCheck(values, "Invert", fields_.invert,
             "<name>Invert</name> checkbox inverts the controller shape, so minimum becomes maximum etc.")
        .onChange.Connect(this, [this] { Write(); });
    // The list and the container with all the details go grey together when the panel is switched
    // off.
    controllerParts_ = {controllerList_, &settings};
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::BuildNotesPanel()
{
    YPanel& panel = AddPanel("Notes", "Notes",
                             "<name>Notes panel</name> contains settings of MIDI note controllers, thus if you want to "
                             "control parameters using MIDI keys.");
    notesPanel_ = &panel;
    AddEnable(panel, fields_.notesEnabled);
    YContainer& settings = AddSettings(panel, noteList_, "NoteControllers", "NoteSettings");
    noteParameter_ = &AddParameterButton(settings, &ControllerEditor::OnNoteControllerParameter);

    YPanel& midi = AddGroup(settings, "MIDI");
    AddCheck(midi, "Learn", fields_.noteLearn, kLearnHelp).onChange.Connect(this, [this] {
        // Note rows have learn flags of their own, so a learned note does not touch the
        // controllers, nor a learned controller the notes.
        noteLearns_[std::max(0, noteList_->GetCurrent())] = fields_.noteLearn;
    });
    AddSwitcher(midi, "Channel", "Channel", std::make_unique<YValueList>(&fields_.noteChannel, channelChoices_),
                kChannelHelp);
    AddValue(midi, "Note", "Note", std::make_unique<YValueMIDINote>(&fields_.note),
             "<name>Note</name> defines controller's target MIDI note. It is used only in On/off mode.");

    YPanel& values = AddGroup(settings, "Values");
    AddSwitcher(values, "Mode", "Mode", std::make_unique<YValueEnum<YNoteControllerMode>>(&fields_.mode),
                "<name>Mode</name> defines how notes move the parameter. <b>Linear</b> and <b>Logarithmic</b> follow "
                "the pitch of the note played, from min value at 20 Hz to max value at 20 kHz. <b>On/off</b> sets "
                "max value while the note is held and min value once it is released; <b>Switch</b> changes between "
                "the two values on every press. The <b>all octaves</b> variants listen to the note in every octave.");
    // The limits follow `noteParameterIndex`, the index of the note row, and not the one that the
    // controllers' panel uses.
    AddValue(values, "MinValue", "Min value", TargetValue(fields_.noteValue, fields_.noteParameterIndex),
             "<name>Min value</name> defines minimum value for the target parameter.");
    AddValue(values, "MaxValue", "Max value", TargetValue(fields_.noteMaxValue, fields_.noteParameterIndex),
             "<name>Max value</name> defines maximum value for the target parameter.");
    noteParts_ = {noteList_, &settings};
}

// Reading and writing the records

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::Read()
{
    // GetCurrent() is negative when nothing is selected; the first row stands in, so that the
    // records are never indexed below zero.
    const int row = std::max(0, controllerList_->GetCurrent());
    const int noteRow = std::max(0, noteList_->GetCurrent());
    // The names are copied under the lock and given to the buttons after it, which keeps work on
    // controls out of the locked block.
    YString name;
    YString noteName;
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        const YMIDIControllers& bank = Bank();
        fields_.controllersEnabled = bank.controllersEnabled;
        fields_.notesEnabled = bank.noteControllersEnabled;
        if (const YPresetStepper* const stepper = adapter_.GetPresetStepper())
        {
            fields_.triggerEnabled = stepper->trigger.enabled;
            fields_.triggerChannel = stepper->trigger.channel;
            fields_.triggerController = stepper->trigger.controller;
        }

        const YMIDIControllerRecord& record = bank.controllers[row];
        fields_.parameterIndex = record.parameterIndex;
        fields_.channel = record.channel;
        fields_.controller = record.controller;
        fields_.value = record.value.real.value;
        fields_.maxValue = record.maxValue.real.value;
        fields_.range = record.range.real.value;
        fields_.rangeMode = record.rangeMode;
        fields_.invert = record.invert.IsOn();
        name = record.parameterName;

        const YMIDINoteControllerRecord& note = bank.noteControllers[noteRow];
        fields_.noteParameterIndex = note.parameterIndex;
        fields_.noteChannel = note.channel;
        fields_.note = note.note;
        fields_.mode = note.mode;
        fields_.noteValue = note.value.real.value;
        fields_.noteMaxValue = note.maxValue.real.value;
        noteName = note.parameterName;
    }
    // Learn flags come from the window's own arrays, as the records hold none. `triggerLearn` is
    // not read at all: the field itself is the only place where it is kept.
    fields_.learn = controllerLearns_[row];
    fields_.noteLearn = noteLearns_[noteRow];
    parameter_->SetContent(YContent(name, YContent::kLabelFlags));
    noteParameter_->SetContent(YContent(noteName, YContent::kLabelFlags));
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::Write()
{
    const int row = std::max(0, controllerList_->GetCurrent());
    const int noteRow = std::max(0, noteList_->GetCurrent());
    // These pointers are used after the lock is released, to name the records whose handles
    // SetHostSetting() looks up.
    YMIDIControllerRecord* record = nullptr;
    YMIDINoteControllerRecord* note = nullptr;
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        YMIDIControllers& bank = Bank();
        // All of `fields_` is stored, whichever control changed. That is why code here that
        // changes the same members of a record directly must call Actualise() afterwards: a stale
        // copy would undo its work at the next change. The parameter's index and name are left
        // out, as choosing a parameter stores them itself.
        bank.controllersEnabled = fields_.controllersEnabled;
        bank.noteControllersEnabled = fields_.notesEnabled;
        if (YPresetStepper* const stepper = adapter_.GetPresetStepper())
        {
            stepper->trigger.enabled = fields_.triggerEnabled;
            stepper->trigger.channel = fields_.triggerChannel;
            stepper->trigger.controller = fields_.triggerController;
        }

        record = &bank.controllers[row];
        record->channel = fields_.channel;
        record->controller = fields_.controller;
        record->rangeMode = fields_.rangeMode;

        note = &bank.noteControllers[noteRow];
        note->channel = fields_.noteChannel;
        note->note = fields_.note;
        note->mode = fields_.mode;
    }
    // Each handle takes the lock itself and tells the host once it is released.
    SetHostSetting(record->value, fields_.value);
    SetHostSetting(record->maxValue, fields_.maxValue);
    SetHostSetting(record->range, fields_.range);
    // The handle takes a number, so the switch is passed as 1 or 0.
    SetHostSetting(record->invert, fields_.invert ? 1.0 : 0.0);
    SetHostSetting(note->value, fields_.noteValue);
    SetHostSetting(note->maxValue, fields_.noteMaxValue);
    // The change may have come from an "Enable" box, so the parts of each panel are switched to
    // match.
    ShowSwitches();
}

// `record` must be the bank's own object and not a copy, as the handle is looked up by the record
// itself. One without a handle raises an exception, so the change cannot be lost unnoticed. Call
// it without holding the processing lock, which the handle takes.
void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::SetHostSetting(YParameterDescription& record,
                                                                              double value)
{
    YParameterHandle* const handle = settings_.Find(record);
    if (handle == nullptr)
        throw YException("The MIDI setting \"" + record.name + "\" is not published.");
    handle->SetValue(value);
}

// Works from `fields_` alone, so Read() has to come first if the bank has changed.
void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::ShowSwitches()
{
    for (YControl* part : controllerParts_)
        part->SetEnabled(fields_.controllersEnabled);
    for (YControl* part : noteParts_)
        part->SetEnabled(fields_.notesEnabled);
    for (YControl* part : triggerParts_)
        part->SetEnabled(fields_.triggerEnabled);
    Invalidate();
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::OnRowChecked(bool isNote, int index, bool isOn)
{
    // Hosts automate the switch of each controller.
    YMIDIAssignment& record = isNote ? static_cast<YMIDIAssignment&>(Bank().noteControllers[index])
                                     : static_cast<YMIDIAssignment&>(Bank().controllers[index]);
    // The switch is in neither `fields_` nor Write(); this is its only way from the list to the
    // record. The two kinds of record share it through their common base.
    SetHostSetting(record.enabled, isOn ? 1.0 : 0.0);
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::RefreshRows()
{
    // Everything is copied in one pass under the lock and shown afterwards, so the lock is not
    // held while texts are built and list items change.
    std::array<YString, YMIDIControllers::kCount> names;
    std::array<YString, YMIDIControllers::kCount> noteNames;
    std::array<bool, YMIDIControllers::kCount> on{};
    std::array<bool, YMIDIControllers::kCount> noteOn{};
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        for (int index = 0; index < YMIDIControllers::kCount; ++index)
        {
            const YMIDIControllerRecord& record = Bank().controllers[index];
            names[index] = record.parameterName;
            on[index] = record.enabled.IsOn();
            const YMIDINoteControllerRecord& note = Bank().noteControllers[index];
            noteNames[index] = note.parameterName;
            noteOn[index] = note.enabled.IsOn();
        }
    }
    const auto check = [](bool isOn) { return isOn ? YCheckBoxState::On : YCheckBoxState::Off; };
    for (int index = 0; index < YMIDIControllers::kCount; ++index)
    {
        controllerList_->GetItem(index).text = RowText(index, names[index]);
        controllerList_->GetItem(index).SetCheck(check(on[index]));
        noteList_->GetItem(index).text = RowText(index, noteNames[index]);
        noteList_->GetItem(index).SetCheck(check(noteOn[index]));
    }
    controllerList_->Invalidate();
    noteList_->Invalidate();
}

// The order matters: Read() fills `fields_`, and only then can the switches and the detail
// controls show it. The layout comes last, because new parameter names may need a different room.
void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::Actualise()
{
    Read();
    RefreshRows();
    ShowSwitches();
    for (YControl* control : details_)
        control->Actualise();
    UpdateLayout();
}

// Learning

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::OnMIDIControllerLearned(const YMIDILearned& learned)
{
    bool changed = false;
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        // One message goes to every row that is learning. If rows 0 and 3 are, and controller 7
        // arrives on channel 2, both take channel 2 and controller 7. The flags stay on, so the
        // next message replaces this one until the user turns learning off.
        for (int index = 0; index < YMIDIControllers::kCount; ++index)
        {
            if (!controllerLearns_[index])
                continue;
            YMIDIControllerRecord& record = Bank().controllers[index];
            record.channel = learned.channel;
            record.controller = learned.number;
            changed = true;
        }
        // The trigger can learn from the same message as the rows. Its record belongs to the
        // stepper and not to the bank, so it is handled apart.
        if (fields_.triggerLearn && adapter_.GetPresetStepper() != nullptr)
        {
            PresetSwitchTrigger& trigger = adapter_.GetPresetStepper()->trigger;
            trigger.channel = learned.channel;
            trigger.controller = learned.number;
            changed = true;
        }
    }
    // Called after the locked block, since Read() and RefreshRows() take the same lock themselves.
    // If nothing was learning, the controls are left alone.
    if (changed)
        Actualise();
}

// Does for note rows what OnMIDIControllerLearned() does for controllers: each learning row takes
// the channel and the note's number, and its values and mode stay as they were.
void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::OnMIDINoteLearned(const YMIDILearned& learned)
{
    bool changed = false;
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        for (int index = 0; index < YMIDIControllers::kCount; ++index)
        {
            if (!noteLearns_[index])
                continue;
            YMIDINoteControllerRecord& record = Bank().noteControllers[index];
            record.channel = learned.channel;
            record.note = learned.number;
            changed = true;
        }
    }
    if (changed)
        Actualise();
}

// Choosing parameters

int YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::ChooseParameter(int current)
{
    // This window may be destroyed while the selector waits for the user. The pointer notices
    // that, and the answer is then -1, the same as for no choice. Callers must return on a
    // negative answer before they touch any member.
    const YControlPointer self(this);
    const int chosen = adapter_.SelectParameter(this, current);
    return self ? chosen : -1;
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::OnControllerParameter()
{
    // With no row selected the click does nothing; unlike in Read(), row 0 is not used instead.
    // The row is remembered before the selector opens, so the choice goes to the row for which it
    // was asked.
    const int row = controllerList_->GetCurrent();
    if (row < 0)
        return;
    const int chosen = ChooseParameter(fields_.parameterIndex);
    if (chosen < 0)
        return;
    const YString name = adapter_.GetParameterID(chosen);
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        // Index and name are stored under one lock, so that no one who takes it can see the new
        // index with the old name.
        YMIDIControllerRecord& record = Bank().controllers[row];
        record.parameterIndex = chosen;
        record.parameterName = name;
    }
    // Brings the new name to the button and the row, and makes the value controls show their
    // positions in the new parameter's units.
    Actualise();
}

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::OnNoteControllerParameter()
{
    const int row = noteList_->GetCurrent();
    if (row < 0)
        return;
    // Like OnControllerParameter(), this must use nothing of the window after a negative answer,
    // as the window may be gone.
    const int chosen = ChooseParameter(fields_.noteParameterIndex);
    if (chosen < 0)
        return;
    const YString name = adapter_.GetParameterID(chosen);
    {
        const YLockGuard guard(adapter_.GetProcessingLock());
        YMIDINoteControllerRecord& record = Bank().noteControllers[row];
        record.parameterIndex = chosen;
        record.parameterName = name;
    }
    Actualise();
}

// The bank as a preset

void YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::StorePreset(YXMLItem& preset)
{
    // Held for the whole of the storing, so that the preset is one consistent state of the bank.
    // The trigger's settings are the stepper's and the learn flags the window's, so neither is
    // stored from here.
    const YLockGuard guard(adapter_.GetProcessingLock());
    Bank().Serialize(YXMLArchive::Storing(preset));
}

bool YAudioEffectPluginToAudioPluginAdapter::ControllerEditor::LoadPreset(YXMLItem& preset)
{
    {
        // The block ends before Actualise(), which takes the lock again to read the loaded
        // records.
        const YLockGuard guard(adapter_.GetProcessingLock());
        Bank().Serialize(YXMLArchive::Loading(preset));
    }
    Actualise();
    return true;
}

// The parameter selector

int YAudioEffectPluginToAudioPluginAdapter::SelectParameter(YControl* parent, int current)
{
    // The leading :: picks the free function. Without it the name would find this member, which
    // hides the other and does not take these arguments.
    return ::SelectParameter(*this, parent, current);
}
