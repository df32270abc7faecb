/*
 * Drives the MIDI settings window through simulated clicks, keys and MIDI messages, then compares
 * three things: what the controls show, what the controller bank holds and what the host was told.
 * The fixture's constructor builds and shows the editor, and a test then opens the window over it
 * with `Open` and reaches its controls by group and name. The window, the bank and the host's
 * automation log belong to one rig, so a change made on one side can be checked on the others.
 * Many steps need a `Wait` before the check, because the window catches up after the call that
 * caused the change.
 */
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/stringtree/YStringListBoxWithTree.h"
#include "plugin/core/automation/YAutomationAdapter.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/shell/midi/ControllerEditor.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

namespace
{
// Status bytes for channel 1. The low four bits carry the channel counted from zero, so
// `kControlChange + 2` is 0xB2 and is expected in a record as channel 3.
constexpr int kControlChange = 0xB0;
constexpr int kNoteOn = 0x90;

using ControllerEditor = YAudioEffectPluginToAudioPluginAdapter::ControllerEditor;

/// The "MIDI settings" window of the oscillator, worked with real input while MIDI arrives as a host sends it.
class MIDISettings : public StyledTest
{
protected:
    MIDISettings()
    {
        // Dialogs and lists are installed before the editor exists, so that the popups are ready
        // for whatever it opens. `CreateEditor` must come before `Show`, which dereferences the
        // editor.
        InstallDialogs(windows.popups);
        InstallLists(windows.popups);
        EXPECT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
    }

    YMIDIControllers& Bank() const { return *rig->GetMIDIControllers(); }

    // Shows the window with row `index` selected, or passes -1 where the test names no row. The
    // reference is good only while that window lives: closing it, or closing or destroying the
    // editor, ends it.
    ControllerEditor& Open(int index, bool learn)
    {
        rig->OpenMIDISettings(index, learn);
        Wait(100);
        return *rig->GetMIDISettings();
    }

    // Looks the control up afresh within its group, because the two settings panels use the same
    // names, such as "Parameter". The window must be open, as its pointer is dereferenced
    // unchecked.
    template <typename T = YControl>
    T& Part(const char* group, const char* name)
    {
        return Find<T>(Find(*rig->GetMIDISettings(), group), name);
    }

    /// Clicks a "Parameter" button; the selector that opens picks `parameter`, or is cancelled for none.
    void ChooseParameter(const char* group, std::optional<int> parameter)
    {
        // The answer is registered before the click, since the selector is modal and nothing after
        // `Click` could answer it while it waits. The cast to a reference throws if another window
        // is active.
        WhenWaiting([this, parameter] {
            auto& selector = dynamic_cast<YStringListBoxWithTreeWindow&>(ActiveWindow());
            EXPECT_EQ(selector.name, "ParameterSelector");
            if (!parameter)
            {
                PressKey(YKey::Escape);
                return;
            }
            selector.SetItem(*parameter);
            selector.EndModal(YModalValue::Ok);
        });
        Click(Part<YButton>(group, "Parameter"));
        Wait(100);
    }

    TestModule module;
    ProductRig rig{kBrindossTraits};
};

TEST_F(MIDISettings, LearnsAControllerFromTheHostsMIDIAndThenMovesItsParameter)
{
    const int index = Bank().AssignMIDIController("Dry");
    ControllerEditor& window = Open(index, true);
    EXPECT_TRUE(window.IsLearning(index));
    EXPECT_EQ(Part<YButton>("ControllerSettings", "Parameter").GetContent().GetText(), "Dry");

    // Main volume on channel 3 is learned, and from then on drives the parameter over its whole range.
    rig.SendMIDI(kControlChange + 2, 7, 64);
    Wait(100);
    EXPECT_EQ(Bank().controllers[index].channel, 3);
    EXPECT_EQ(Bank().controllers[index].controller, 7);
    EXPECT_EQ(Part<YControlValue>("ControllerSettings", "Controller").GetContent().GetText(), "7 - Main volume");
    EXPECT_EQ(Part<YControlValue>("ControllerSettings", "Channel").GetContent().GetText(), "3");

    Click(Part<YCheckBox>("ControllerSettings", "Learn"));
    EXPECT_FALSE(window.IsLearning(index));
    rig.SendMIDI(kControlChange + 2, 7, 127);
    // Read with no `Wait` between, so the message must reach the parameter within `SendMIDI`. 127
    // maps to 1.0 and 0 to 0.0.
    EXPECT_DOUBLE_EQ(rig.Get("Dry"), 1.0);
    rig.SendMIDI(kControlChange + 2, 7, 0);
    EXPECT_DOUBLE_EQ(rig.Get("Dry"), 0.0);
    rig.SendMIDI(kControlChange + 3, 7, 127);
    EXPECT_DOUBLE_EQ(rig.Get("Dry"), 0.0) << "another channel leaves it";
    // The same channel with a different controller: a row still learning would change from 7 to 1
    // here.
    rig.SendMIDI(kControlChange + 2, 1, 127);
    Wait(100);
    EXPECT_EQ(Bank().controllers[index].controller, 7) << "nothing learns once the box is cleared";
}

TEST_F(MIDISettings, TheListsOpenScrolledOnlyAsFarAsTheSelectedRowNeeds)
{
    // A row near the top leaves the list at its start; a row near the end shows whole, at the bottom.
    for (const int selected : {1, 30})
    {
        auto& list = Open(selected, false).GetControllerList();
        EXPECT_EQ(list.GetCurrent(), selected);
        const YRect row = list.GetItemRect(selected);
        // Stops the test if the row isn't visible, since comparing the bottom of an empty
        // rectangle would prove nothing.
        ASSERT_FALSE(row.IsEmpty()) << selected;
        EXPECT_LE(row.bottom, list.contentRect.bottom) << selected;
        if (selected == 1)
            EXPECT_EQ(list.GetTopIndex(), 0);
        else
            EXPECT_LT(list.GetTopIndex(), selected) << "the rows above it fill the list";
        // Closing makes the next pass open a new window, so row 30 isn't measured against the
        // scroll position left by row 1.
        rig->CloseMIDISettings();
    }
}

TEST_F(MIDISettings, ARowsCheckMarkSwitchesItsControllerAndTellsTheHost)
{
    Bank().controllersEnabled = true;
    Bank().noteControllersEnabled = true;
    ControllerEditor& window = Open(-1, false);
    for (auto* list : {&window.GetControllerList(), &window.GetNoteList()})
    {
        // Cleared for each list, so the note list can't pass on the notification caused by the
        // controller list.
        rig.host.automation.clear();
        const YRect box = list->GetItemBoxRect(3);
        ASSERT_FALSE(box.IsEmpty());
        // Aims at the middle of the box: one 12 by 12 is clicked 6 in and 6 down from its corner.
        Click(*list, box.GetTopLeft() + YPoint{box.GetWidth() / 2, box.GetHeight() / 2});
        Wait(100);
        EXPECT_EQ(list->GetItem(3).GetCheck(), YCheckBoxState::On);
        EXPECT_FALSE(rig.host.automation.empty()) << "hosts automate the switch";
    }
    EXPECT_TRUE(Bank().controllers[3].enabled.IsOn());
    EXPECT_TRUE(Bank().noteControllers[3].enabled.IsOn());
    // The neighbouring row stays off, which would catch a click landing one row out.
    EXPECT_FALSE(Bank().controllers[2].enabled.IsOn());

    // A controller switched on elsewhere shows its mark once the window reads the bank again.
    Bank().controllers[5].enabled.toggle.value = true;
    window.Actualise();
    EXPECT_EQ(window.GetControllerList().GetItem(5).GetCheck(), YCheckBoxState::On);
}

TEST_F(MIDISettings, WhatHostsSeeOfARowTakesAndTellsTheHostOnceAndFollowsTheHost)
{
    const int index = Bank().AssignMIDIController("Dry");
    Open(index, false);
    YMIDIControllerRecord& record = Bank().controllers[index];
    // These are the identifiers under which the host sees the record's own fields, distinct from
    // the "Dry" parameter that the record controls. The automation log pairs such an identifier
    // with a value.
    const int invert = record.invert.adapter->GetFirstID();
    const int value = record.value.adapter->GetFirstID();

    // The inversion is a switch: it takes, and the host hears of it alone, once.
    rig.host.automation.clear();
    Click(Part<YCheckBox>("ControllerSettings", "Invert"));
    Wait(100);
    EXPECT_TRUE(record.invert.IsOn());
    // Comparing the whole log checks identifier, value and count together, so a second
    // notification or one for another field fails.
    EXPECT_EQ(rig.host.automation, (std::vector<std::pair<int, double>>{{invert, 1.0}}));

    auto& tracker = Part<YControlValue>("ControllerSettings", "Value");
    rig.host.automation.clear();
    tracker.SetNormalized(0.25);
    // Setting the position is followed by an explicit change event, as when a user moves the
    // control, so that the window passes 0.25 on to the record.
    tracker.PostChangeEvent();
    Wait(100);
    EXPECT_DOUBLE_EQ(record.value.real.value, 0.25);
    // Must stop the test on failure, because `front` on an empty vector is undefined.
    ASSERT_EQ(rig.host.automation.size(), 1U);
    EXPECT_EQ(rig.host.automation.front().first, value);

    // What the host changes itself is not echoed, and the window shows it.
    rig.host.automation.clear();
    rig->SetParameter(value, 0.75);
    rig->DeliverEditorUpdates();
    Wait(100);
    // The control shows the value in the words of the parameter it drives, so the expected text
    // comes from "Dry" at 0.75.
    EXPECT_EQ(tracker.GetContent().GetText(), rig->GetParameterValueNameFrom01(rig.Find("Dry"), 0.75));
    EXPECT_TRUE(rig.host.automation.empty());
}

TEST_F(MIDISettings, TwoLearningRowsTakeOneSourceAndAKeyGivesVelocity)
{
    Bank().controllersEnabled = true;
    auto& list = Open(-1, false).GetControllerList();
    for (const int row : {2, 5})
    {
        list.SetSelected(row, true);
        // Lets the settings panel follow the selection, so that the Learn click applies to this
        // row. Row 2 goes on learning while row 5 is selected.
        Wait(100);
        Click(Part<YCheckBox>("ControllerSettings", "Learn"));
    }
    // One note on channel 10 (9 counted from zero) serves both rows. They take its velocity as
    // their source, not key 60.
    rig.SendMIDI(kNoteOn + 9, 60, 100);
    Wait(100);
    for (const int row : {2, 5})
    {
        EXPECT_EQ(Bank().controllers[row].controller, kMIDISourceNoteOnVelocity) << row;
        EXPECT_EQ(Bank().controllers[row].channel, 10) << row;
    }
    EXPECT_EQ(Bank().controllers[3].controller, YMIDIControllerRecord::kModulationWheel) << "no other row learns";
}

TEST_F(MIDISettings, ParameterButtonsChooseFromTheGroupedParametersOrLeaveAllAsItWas)
{
    Bank().controllersEnabled = true;
    Bank().noteControllersEnabled = true;
    ControllerEditor& window = Open(4, false);
    const int dry = rig.Find("Dry");
    ChooseParameter("ControllerSettings", std::nullopt);
    EXPECT_TRUE(Bank().controllers[4].parameterName.IsEmpty()) << "cancelling changes nothing";

    ChooseParameter("ControllerSettings", dry);
    // A record keeps both the index and the name of its target, and the two must agree.
    EXPECT_EQ(Bank().controllers[4].parameterIndex, dry);
    EXPECT_EQ(Bank().controllers[4].parameterName, rig->GetParameterID(dry));
    EXPECT_EQ(Part<YButton>("ControllerSettings", "Parameter").GetContent().GetText(), rig->GetParameterID(dry));

    // The note controller of the same number is another record.
    window.GetNoteList().SetSelected(4, true);
    Wait(100);
    ChooseParameter("NoteSettings", dry);
    EXPECT_EQ(Bank().noteControllers[4].parameterName, rig->GetParameterID(dry));
    EXPECT_EQ(Bank().noteControllers[5].parameterName, YString());

    // A grouped name lies under its group in the selector.
    YStringListBoxWithTreeWindow selector("ParameterSelector", "Select parameter", "Global");
    // The split gives "Band 1" and "Gain": the first becomes the group, the second the row's text.
    // The 1 is the item number that `SetItem` then selects.
    selector.AddString(YString("Band 1 - Gain").SplitNoCase(" - "), 1);
    selector.SetItem(1);
    EXPECT_TRUE(selector.ShowsTree());
    EXPECT_EQ(selector.GetShownList().GetSelectedItem()->text, "Gain");
}

TEST_F(MIDISettings, TypedValuesAreTheTargetsOwnTextAndTheSwitchesDimTheirPanels)
{
    const int index = Bank().AssignMIDIController("Dry");
    Open(index, false);
    auto& value = Part<YControlValue>("ControllerSettings", "Value");
    const int dry = rig.Find("Dry");
    const YString half = rig->GetParameterValueNameFrom01(dry, 0.5);
    value.OpenTextEntry();
    Wait(100);
    Type(half);
    PressKey(YKey::Enter);
    Wait(100);
    // The text may round the value, so the exact comparison is with what the text parses back to.
    // The next check only asks that this lies within 0.01 of 0.5.
    EXPECT_DOUBLE_EQ(Bank().controllers[index].value.real.value, rig->ParseParameterValueName(dry, half));
    EXPECT_NEAR(Bank().controllers[index].value.real.value, 0.5, 0.01);
    EXPECT_EQ(value.GetContent().GetText(), half);

    auto& enable = Find<YCheckBox>(Find(*rig->GetMIDISettings(), "Controllers"), "Enable");
    // The test hasn't switched this on itself, so the click that follows is known to clear it.
    EXPECT_TRUE(Bank().controllersEnabled);
    Click(enable);
    EXPECT_FALSE(Bank().controllersEnabled);
    EXPECT_FALSE(Find(*rig->GetMIDISettings(), "ControllerSettings").enabled);
}

TEST_F(MIDISettings, TheWindowGoesWithItsEditorAndTheChoicesNameTheSources)
{
    // Closing comes first because the same editor can be reopened for the second pass, which then
    // destroys it.
    for (const bool destroyed : {false, true})
    {
        Open(-1, false);
        // Tracks the window and turns false once it is gone, where a plain pointer would be left
        // dangling.
        const YControlPointer shown(rig->GetMIDISettings());
        if (destroyed)
            rig->DestroyEditor();
        else
            rig->SetEditorOpen(false);
        Wait(100);
        EXPECT_FALSE(shown);
        EXPECT_EQ(rig->GetMIDISettings(), nullptr);
        // A message arriving after the window has gone must be handled without it.
        rig.SendMIDI(kControlChange, 1, 10);
        Wait(100);
        if (!destroyed)
        {
            rig->SetEditorOpen(true);
        }
    }

    const YStringList choices = ControllerEditor::GetControllerChoices();
    // Guards the indexing below. A controller sits at its own number, with its name added where it
    // has one: entry 3 is just "3", entry 7 is "7 - Main volume". Numbers 0 to 127 leave four more
    // entries, the last being "Velocity (on)" at 131.
    ASSERT_EQ(choices.GetCount(), 132);
    EXPECT_EQ(choices[3], "3");
    EXPECT_EQ(choices[7], "7 - Main volume");
    EXPECT_EQ(choices[93], "93 - Effects 3 depth");
    EXPECT_EQ(choices[131], "Velocity (on)");
}
} // namespace
