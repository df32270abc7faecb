/*
 * Works the multiparameters, which each drive several product parameters or step them through
 * banks, by way of their buttons, windows and menus in real products. Most tests share an
 * oscillator with its editor open: they set up the model under its lock, work controls found by
 * name, let the screen settle and compare model, controls and host. Changes made to the model
 * directly reach the controls only after DeliverEditorUpdates. Further fixtures measure auto-gain
 * on a compressor, visit every product with modulation and save gallery pages.
 */
#include "plugin/modulators/editor/MultiParameterEditor.h"
#include "EveryProduct.h"
#include "core/object/YException.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/automation/ParameterMainBase.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/modulators/editor/LFOEditor.h"
#include "plugin/modulators/multiparameters/BankOperations.h"
#include "plugin/shell/OutputGainSetting.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <thread>
#include <tuple>

namespace
{
/// The oscillator, which has four multiparameters, with its full editor open.
template <typename Base>
class MultiParameterRig : public ProductEditorRig<Base>
{
protected:
    using ProductEditorRig<Base>::Editor;
    using ProductEditorRig<Base>::rig;

    MultiParameterRig() : ProductEditorRig<Base>(kBrindossTraits)
    {
        // Set before the editor opens, since the editor picks its view as it is built.
        // ShowActivePresets has to build it anew for the same reason.
        rig->GetActivePresets().editMode = true;
        this->OpenEditor();
    }

    ~MultiParameterRig() override
    {
        // The wait function is set through a free function and so outlives the fixture. It is
        // cleared here because tests install lambdas that refer to their own locals.
        SetOutputGainMeasurementWait({});
        rig->DestroyEditor();
    }

    YMultiParameter& Multi(int index) const { return rig->GetMultiParameters()[index]; }
    YButton& Button(int index) const
    {
        // Button names count from 0 and window names from 1: "multiparam0" opens
        // "MultiParameterEditor1".
        return Base::template Find<YButton>(Editor(), "multiparam" + YString::FromInt(index));
    }

    MultiParameterEditor* OpenWindow(int index)
    {
        // Returns null when the click opens nothing, as it does on a multiparameter that is
        // learning. An earlier window of the same multiparameter is replaced, so pointers to it
        // must not be used after this call.
        Button(index).Click();
        this->screen.Settle();
        return this->template FindShownWindow<MultiParameterEditor>("MultiParameterEditor" +
                                                                    YString::FromInt(index + 1));
    }

    /// Drives Wet and Width through banks: Wet rises 0.1, 0.4, 0.7, 1.0 and Width falls.
    void MakeBanks(int index)
    {
        YMultiParameter& multi = Multi(index);
        const YLockGuard guard(multi.GetLock());
        multi.mode = YMultiParameterMode::Banks;
        multi.bankCount = 4;
        // A fresh multiparameter already has one target, which is reused for Wet. Width is
        // appended and becomes target 1.
        multi.GetTarget(0).AssignParameter(*rig, rig.Find("Wet"));
        multi.GetTarget(0).enabled = true;
        YMultiParameterParameter width;
        width.AssignParameter(*rig, rig.Find("Width"));
        multi.AppendTarget(width);
        for (int bank = 0; bank < 4; ++bank)
        {
            // Bank 2, for example, holds Wet 0.1 + 0.3 * 2 = 0.7 and Width 0.9 - 0.2 * 2 = 0.5.
            // Opposite directions make it visible when an operation reorders one target without
            // the other.
            multi.GetTarget(0).bankValues[bank] = 0.1f + 0.3f * static_cast<float>(bank);
            multi.GetTarget(1).bankValues[bank] = 0.9f - 0.2f * static_cast<float>(bank);
        }
    }

    std::vector<float> Banks(int index, int target, int count = 4)
    {
        const YLockGuard guard(Multi(index).GetLock());
        const auto& banks = Multi(index).GetTarget(target).bankValues;
        // Returns a copy, so the lock is released before the caller compares the values.
        return {banks.begin(), banks.begin() + count};
    }

    /// The root mean square of the output over `seconds`.
    double Level(double seconds)
    {
        const sound::Signal output = rig.Render(seconds);
        double sum = 0.0;
        for (const float sample : output)
            sum += double{sample} * sample;
        return std::sqrt(sum / static_cast<double>(output.size()));
    }

    /// Two entries of active presets, so that the editor opens in their reduced view.
    void ShowActivePresets()
    {
        // The order matters: the file is written, then read, then edit mode is switched off, and
        // only then is the editor rebuilt to show the result.
        WriteWetActivePresets("Brindoss");
        rig->GetActivePresets().ReadActivePresetsFile("Brindoss");
        rig->GetActivePresets().editMode = false;
        rig->DestroyEditor();
        this->OpenEditor();
    }

    YControl& NamedPanel() const { return Base::Find(Base::Find(Editor(), "ActivePresets"), "Editors"); }

    bool HostHeard(int id) const
    {
        // Searches everything recorded since the list was last cleared. A test that wants the
        // effect of one action clears rig.host.automation just before it.
        return std::ranges::find_if(rig.host.automation, [&](const auto& sent) { return sent.first == id; }) !=
               rig.host.automation.end();
    }
};

using MultiParameterEditorTest = MultiParameterRig<StyledTest>;

TEST_F(MultiParameterEditorTest, BankOperationsCarryEveryTargetAlong)
{
    YMultiParameter& multi = Multi(0);
    const auto set = [&](std::vector<float> first, std::vector<float> second) {
        const YLockGuard guard(multi.GetLock());
        // Only the first call appends the second target; later calls overwrite the banks of the
        // two that are there.
        if (multi.GetTargetCount() < 2)
            multi.AppendTarget({});
        multi.bankCount = static_cast<int>(first.size());
        for (std::size_t bank = 0; bank < first.size(); ++bank)
        {
            multi.GetTarget(0).bankValues[bank] = first[bank];
            multi.GetTarget(1).bankValues[bank] = second[bank];
        }
        // The array is longer than bankCount. This marker shows after the reversal whether the
        // operation kept to the banks in use.
        multi.GetTarget(0).bankValues[31] = 7.0f; // beyond the banks in use
    };
    const auto banks = [&](int target) {
        const YLockGuard guard(multi.GetLock());
        const auto& values = multi.GetTarget(target).bankValues;
        return std::vector<float>(values.begin(), values.begin() + multi.bankCount);
    };

    set({1, 2, 3, 4}, {5, 6, 7, 8});
    ReverseBanks(multi);
    EXPECT_EQ(banks(0), (std::vector<float>{4, 3, 2, 1}));
    EXPECT_EQ(banks(1), (std::vector<float>{8, 7, 6, 5}));
    EXPECT_EQ(multi.GetTarget(0).bankValues[31], 7.0f);

    struct Move
    {
        int from;
        int to;
        std::vector<float> result;
    };
    // A move takes the bank out and puts it in at its new index, and those between shift by one.
    // From 0 to 2 turns 1 2 3 4 into 2 3 1 4, where a swap would give 3 2 1 4. Moving a bank onto
    // itself changes nothing.
    for (const Move& move : {Move{0, 2, {2, 3, 1, 4}}, Move{2, 0, {3, 1, 2, 4}}, Move{1, 3, {1, 3, 4, 2}},
                             Move{3, 0, {4, 1, 2, 3}}, Move{1, 1, {1, 2, 3, 4}}})
    {
        set({1, 2, 3, 4}, {1, 2, 3, 4});
        MoveBank(multi, move.from, move.to);
        EXPECT_EQ(banks(0), move.result) << move.from << " to " << move.to;
        EXPECT_EQ(banks(1), move.result);
    }

    set({0.9f, 0.1f, 0.5f}, {1, 2, 3});
    // The order comes from target 0 and is applied to both. Sorting 0.9, 0.1, 0.5 upwards takes
    // the banks in the order 1, 2, 0, so the second target's 1, 2, 3 becomes 2, 3, 1.
    SortBanks(multi, 0, false);
    EXPECT_EQ(banks(0), (std::vector<float>{0.1f, 0.5f, 0.9f}));
    EXPECT_EQ(banks(1), (std::vector<float>{2, 3, 1}));
    SortBanks(multi, 0, true);
    EXPECT_EQ(banks(0), (std::vector<float>{0.9f, 0.5f, 0.1f}));
    EXPECT_EQ(banks(1), (std::vector<float>{1, 3, 2}));
    SortBanks(multi, 5, true); // no such target
    EXPECT_EQ(banks(0), (std::vector<float>{0.9f, 0.5f, 0.1f}));

    multi.bankCount = 1;
    EXPECT_EQ(GetBankPosition(multi, 0), 0.0); // no division by nothing
    multi.bankCount = 4;
    // The position is the index divided by the count less one, so the first bank stands at 0 and
    // the last at 1.
    EXPECT_DOUBLE_EQ(GetBankPosition(multi, 2), 2.0 / 3.0);
}

TEST_F(MultiParameterEditorTest, TheRowCaptionsFollowNamesLearningAndModes)
{
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(Button(index).GetContent().GetText(), "Multiparameter " + YString::FromInt(index + 1));
        // One line at the left, however many buttons share the row.
        EXPECT_EQ(Button(index).GetContent()->textFlags, YContent::kLabelFlags);
    }

    Multi(1).name = "Drive";
    Multi(2).StartLearning(YLearnMode::Add);
    {
        const YLockGuard guard(Multi(3).GetLock());
        Multi(3).mode = YMultiParameterMode::Trigger;
    }
    // The names and modes were changed in the model, not through a control, so the buttons learn
    // of them only by this delivery.
    rig->DeliverEditorUpdates();
    screen.Settle();
    EXPECT_EQ(Button(1).GetContent().GetText(), "Drive");
    EXPECT_EQ(Button(2).GetContent().GetText(), "REC");
    EXPECT_EQ(Button(2).GetContent()->fontId, YStdFont::Bold);

    // A trigger shows its switch, which never stays on.
    YControl& editors = Find(Button(3), "Editors");
    // The slider and the switch both exist in every mode tested here; the mode decides which one
    // is showing.
    EXPECT_FALSE(Find(editors, "value").IsShowing());
    auto& trigger = Find<YButton>(editors, "switch");
    EXPECT_TRUE(trigger.IsShowing());
    trigger.Click();
    screen.Settle();
    EXPECT_FALSE(trigger.IsSwitched());

    // Clicking the learning one's button ends its learning and opens nothing.
    EXPECT_EQ(OpenWindow(2), nullptr);
    EXPECT_FALSE(Multi(2).IsLearning());
    EXPECT_EQ(Button(2).GetContent().GetText(), "Multiparameter 3");
}

TEST_F(MultiParameterEditorTest, LearningClosesTheEditorAndRecordsTheMovedControl)
{
    ASSERT_NE(OpenWindow(0), nullptr);
    Find<YButton>(Button(0), "Menu").Click(); // the pencil, which the window may cover
    screen.Settle();
    PickMenuItem(0); // "Learn"
    EXPECT_TRUE(Multi(0).IsLearning());
    EXPECT_EQ(Button(0).GetContent().GetText(), "REC");
    for (YControl* window : windows.GetWindowList())
        EXPECT_NE(window->name, "MultiParameterEditor1") << "learning takes the editor away";

    auto& wet = Find<YControlValue>(Editor(), "Wet");
    // The control is moved twice, yet Wet must be recorded once: the count of 2 below is the
    // untouched first target and a single one for Wet.
    for (const double position : {0.2, 0.8})
    {
        wet.SetNormalized(position);
        // SetNormalized is followed by the change event by hand, since the event is what tells the
        // plug-in that a control was moved.
        wet.PostChangeEvent();
        screen.Settle();
    }
    Button(0).Click(); // its lower half is the slider
    screen.Settle();
    EXPECT_FALSE(Multi(0).IsLearning());
    const YLockGuard guard(Multi(0).GetLock());
    ASSERT_EQ(Multi(0).GetTargetCount(), 2);
    EXPECT_FALSE(Multi(0).GetTarget(0).enabled) << "the untouched first target keeps its state";
    EXPECT_EQ(Multi(0).GetTarget(1).parameterName, "Wet");
    EXPECT_TRUE(Multi(0).GetTarget(1).enabled);
}

TEST_F(MultiParameterEditorTest, TheLearnMenuMovesAMultiparameterAndAttachesAController)
{
    Multi(0).name = "Drive";
    Multi(1).name = "Mix";
    const auto openMenuOf = [&](int index) -> YMenu& {
        Find<YButton>(Button(index), "Menu").Click();
        screen.Settle();
        return dynamic_cast<YMenu&>(ActiveWindow());
    };
    // Turns a command number into its place in the menu, which PickMenuItem needs. Gives -1 if no
    // item has the command.
    const auto placeOf = [](const YMenu& menu, std::int64_t command) {
        for (int place = 0; place < menu.GetCount(); ++place)
        {
            if (menu.GetItem(place).command == command)
                return place;
        }
        return -1;
    };

    YMenu& menu = openMenuOf(0);
    // Commands 20 to 23 move the multiparameter to the first to fourth place. The one for the
    // place it already has is disabled.
    ASSERT_EQ(placeOf(menu, 23), menu.GetCount() - 1);
    EXPECT_FALSE(menu.GetItem(placeOf(menu, 20)).enabled) << "its own place";
    EXPECT_TRUE(menu.GetItem(placeOf(menu, 21)).enabled);
    {
        const YLockGuard guard(Multi(0).GetLock());
        // A value of its own for Drive, so that the third place has something new to report to the
        // host after the move.
        Multi(0).value.real.value = 0.25;
    }
    rig.host.automation.clear();
    // Command 22 is the third place. The names Drive, Mix, empty, empty become Mix, empty, Drive,
    // empty.
    PickMenuItem(placeOf(menu, 22));
    // The settings move to the third place, those between move up; the buttons follow.
    EXPECT_EQ(Multi(0).name, "Mix");
    EXPECT_EQ(Multi(1).name, "");
    EXPECT_EQ(Multi(2).name, "Drive");
    EXPECT_EQ(Button(0).GetContent().GetText(), "Mix");
    EXPECT_EQ(Button(2).GetContent().GetText(), "Drive");
    EXPECT_TRUE(HostHeard(Multi(2).value.adapter->GetFirstID())) << "the value that came to the third place";

    // The first menu closed with its choice, so a new one is opened, now on the third button,
    // where Drive has gone.
    YMenu& again = openMenuOf(2);
    PickMenuItem(placeOf(again, 10)); // "Attach MIDI controller"
    auto* controllers = rig->GetMIDIControllers();
    ASSERT_NE(controllers, nullptr);
    ASSERT_NE(rig->GetMIDISettings(), nullptr) << "the window opens on the controller";
    // The controller is tied to the multiparameter by the name of its host parameter, which counts
    // from 1 and keeps its place, not by the user's name Drive.
    EXPECT_TRUE(std::ranges::any_of(controllers->controllers, [](const auto& record) {
        return record.parameterName.EqualsNoCase("MultiParameter 3") && record.enabled.IsOn();
    }));
}

TEST_F(MultiParameterEditorTest, TheSliderDrivesTheTargetsAndFollowsTheHost)
{
    {
        const YLockGuard guard(Multi(0).GetLock());
        Multi(0).GetTarget(0).AssignParameter(*rig, rig.Find("Wet"));
        Multi(0).GetTarget(0).enabled = true;
    }
    auto& slider = Find<YControlValue>(Button(0), "value");
    slider.SetNormalized(0.0);
    slider.PostChangeEvent();
    screen.Settle();
    EXPECT_NEAR(rig.Get("Wet"), 0.0, 1e-9);
    EXPECT_TRUE(HostHeard(rig.Find("MultiParameter 1")));
    // Two renders of the same length are compared, so the slider is shown to change the sound and
    // not just the parameter's number.
    const double silent = Level(0.1);
    slider.SetNormalized(1.0);
    slider.PostChangeEvent();
    screen.Settle();
    EXPECT_NEAR(rig.Get("Wet"), 1.0, 1e-9);
    EXPECT_GT(Level(0.1), silent + 0.1);

    // The host moves the second multiparameter, and its slider follows.
    rig->SetParameter(rig.Find("MultiParameter 2"), 0.25);
    // SetParameter changes the value but not the slider on the screen; that follows with the
    // delivery.
    rig->DeliverEditorUpdates();
    screen.Settle();
    EXPECT_NEAR(Find<YControlValue>(Button(1), "value").GetNormalized(), 0.25, 1e-9);

    // Its default is the multiparameter's.
    Multi(1).value.real.defaultValue = 0.75;
    MultiParameterEditor& window = *OpenWindow(1);
    window.OnSetDefault();
    screen.Settle();
    EXPECT_DOUBLE_EQ(Multi(1).value.real.defaultValue, 0.25);
}

TEST_F(MultiParameterEditorTest, EachOpeningReplacesTheWindowAndTheEditorTakesItsWindowsAlong)
{
    MultiParameterEditor* first = OpenWindow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->caption, "Multiparameter 1");
    MultiParameterEditor* second = OpenWindow(0);
    ASSERT_NE(second, nullptr);
    // Had the second click left the first window open, there would be four. From here on `first`
    // may not be used.
    EXPECT_EQ(windows.GetWindowList().GetCount(), 3); // the test's, the plug-in's and one multiparameter's

    // Leaves two multiparameter windows, their information dialogs and a menu open at once.
    // Destroying the editor must take all of them, which leaves just the test's own window.
    second->OnInfo();
    second->OnProcessButton(0);
    OpenWindow(1)->OnInfo();
    rig->DestroyEditor();
    EXPECT_EQ(windows.GetWindowList().GetCount(), 1);
    EXPECT_TRUE(rig->CreateEditor());
}

TEST_F(MultiParameterEditorTest, TheGeneralAreaEditsNameGroupModeAndInformation)
{
    MultiParameterEditor& window = *OpenWindow(0);
    Click(Find(window, "Name"));
    Type("Tone");
    screen.Settle();
    EXPECT_EQ(Multi(0).name, "Tone");
    EXPECT_EQ(Button(0).GetContent().GetText(), "Tone");

    // Switch time only counts for switches and triggers.
    auto& mode = Find<YControlValue>(window, "Mode");
    EXPECT_FALSE(Find(window, "SwitchTime").IsEnabledInTree());
    // The modes are spread evenly over 0 to 1, and a third of the way is Switch.
    mode.SetNormalized(1.0 / 3.0);
    mode.PostChangeEvent();
    screen.Settle();
    EXPECT_EQ(Multi(0).mode, YMultiParameterMode::Switch);
    EXPECT_TRUE(Find(window, "SwitchTime").IsEnabledInTree());
    EXPECT_FALSE(Find(Button(0), "value").IsShowing());

    // One information dialog at a time.
    window.OnInfo();
    window.OnInfo();
    // The test's window, the plug-in's, the multiparameter's and a single information dialog,
    // although it was asked for twice.
    EXPECT_EQ(windows.GetWindowList().GetCount(), 4);
    ASSERT_NE(window.GetInfoDialog(), nullptr);
}

TEST_F(MultiParameterEditorTest, EditingTheSecondTargetTellsTheHostItsNewValue)
{
    MakeBanks(0);
    {
        const YLockGuard guard(Multi(0).GetLock());
        // MakeBanks is used here for its two targets only. In Normal mode the window edits a
        // target's value rather than its banks.
        Multi(0).mode = YMultiParameterMode::Normal;
    }
    MultiParameterEditor& window = *OpenWindow(0);
    // Targets are selected counting from 0, while the host's parameter names count from 1: target
    // 1 is "Parameter 2". The list is cleared after the selection, so only the edit can put the id
    // there.
    window.GetTargets().Select(1);
    rig.host.automation.clear();
    auto& value = Find<YControlValue>(window, "Value");
    value.SetNormalized(0.3);
    value.PostChangeEvent();
    screen.Settle();
    const int id = rig.Find("MultiParameter 1 - Parameter 2 Value");
    EXPECT_TRUE(HostHeard(id));
    EXPECT_NEAR(rig.Get("MultiParameter 1 - Parameter 2 Value"), 0.3, 1e-9);
}

TEST_F(MultiParameterEditorTest, AWindowOpenedAgainShowsTheTargetWhateverTheLastOneLeft)
{
    MakeBanks(0);
    {
        const YLockGuard guard(Multi(0).GetLock());
        Multi(0).mode = YMultiParameterMode::Normal;
    }
    // Taken before any edit, so it holds the target without a shape and at full depth.
    const std::vector<std::uint8_t> initial = rig->SaveState();
    // The switch sits in the caption of the Shape area and is described by a caption button
    // record. The style maps that record to the control that can be clicked.
    const auto shapeButton = [this](MultiParameterEditor& window) -> YButton& {
        const YCaptionButton& shape =
            *std::ranges::find(Find(window, "Shape").GetCaptionButtons(), "ShapeEnabled", &YCaptionButton::name);
        return dynamic_cast<YButton&>(*style.GetCaptionButtonControl(shape));
    };
    // Reads shape and depth together under the lock and returns them by value. Depth in the window
    // is the target's range.
    const auto target = [this] {
        const YLockGuard guard(Multi(0).GetLock());
        return std::pair(Multi(0).GetTarget(0).shapeEnabled, Multi(0).GetTarget(0).range.real.value);
    };
    {
        // Settings that a window of this kind writes to its file as it closes.
        MultiParameterEditor& window = *OpenWindow(0);
        shapeButton(window).Click();
        auto& depth = Find<YControlValue>(window, "Depth");
        depth.SetNormalized(0.3);
        depth.PostChangeEvent();
        screen.Settle();
        // Closing is what stores this window's settings, so the edited shape and depth of 0.3 are
        // on file before the earlier state is loaded.
        window.HideWindow();
        ASSERT_EQ(target(), std::pair(true, 0.3));
    }

    // Another song, in which the target has no shape and its full depth, opens the window anew.
    ASSERT_TRUE(rig->LoadState(initial));
    screen.Settle(); // the load closes the windows that showed the old settings
    MultiParameterEditor* const opened = OpenWindow(0);
    ASSERT_NE(opened, nullptr);
    MultiParameterEditor& window = *opened;
    EXPECT_FALSE(shapeButton(window).IsSwitched());
    EXPECT_DOUBLE_EQ(Find<YControlValue>(window, "Depth").GetNormalized(), 1.0);
    // So an edit of one setting leaves the others as the target holds them.
    shapeButton(window).Click();
    screen.Settle();
    // If the new window had kept the 0.3 of the last one, this click could have written it back to
    // the target. The depth must still be 1.0.
    EXPECT_EQ(target(), std::pair(true, 1.0));
}

TEST_F(MultiParameterEditorTest, TheBankPageShowsTheUsedBanksAndWhereTheValueStands)
{
    MakeBanks(0);
    MultiParameterEditor& window = *OpenWindow(0);
    EXPECT_TRUE(Find(window, "Bank").IsShowing());
    EXPECT_FALSE(Find(window, "RangeMode").IsShowing());
    EXPECT_TRUE(Find(window, "Interpolate").IsShowing());
    // The bank rows are named by their number counting from 1. With four banks in use "4" shows,
    // while "5" exists but is hidden.
    EXPECT_TRUE(Find(window, "4").IsShowing());
    EXPECT_FALSE(Find(window, "5").IsShowing());

    auto& count = Find<YControlValue>(Find(window, "BankCount"), "Banks");
    count.SetNormalized(1.0 / 30.0); // 3 banks
    count.PostChangeEvent();
    screen.Settle();
    EXPECT_EQ(Multi(0).bankCount, 3);
    EXPECT_FALSE(Find(window, "4").IsShowing());

    struct Highlight
    {
        double value;
        std::vector<int> levels;
    };
    // A full 255 is shared between the two banks nearest the value. With three banks, 0.25 stands
    // at 0.25 * 2 = 0.5, halfway between the first and second, which get 127 and 128. 0.5 falls
    // exactly on the second.
    for (const Highlight& each : {Highlight{0.5, {0, 255, 0}}, Highlight{0.25, {127, 128, 0}},
                                  Highlight{1.0, {0, 0, 255}}, Highlight{0.0, {255, 0, 0}}})
    {
        Multi(0).value.real.value = each.value;
        // The value was written straight into the model, so the highlight is brought up to date by
        // hand.
        window.UpdateBankHighlight();
        std::vector<int> levels;
        for (int bank = 0; bank < 3; ++bank)
            levels.push_back(window.GetBankHighlight(bank));
        EXPECT_EQ(levels, each.levels) << each.value;
    }
}

TEST_F(MultiParameterEditorTest, BankButtonsLoadSaveAndMoveBanks)
{
    MakeBanks(0);
    MultiParameterEditor& window = *OpenWindow(0);
    YControl& third = Find(Find(window, "Scroller"), "3");
    Click(Find(third, "Load"));
    screen.Settle();
    // Loading the third of four banks moves the multiparameter to that bank's position, 2 / 3, and
    // with it the targets: Wet becomes the 0.7 of that bank.
    EXPECT_DOUBLE_EQ(Multi(0).value.GetReal(), 2.0 / 3.0);
    EXPECT_NEAR(rig.Get("Wet"), 0.7, 1e-6);

    // Wet is changed on its own, away from the bank. Save then takes the live value into the bank,
    // replacing its 0.7.
    rig.Set("Wet", 0.2);
    Click(Find(third, "Save"));
    EXPECT_EQ(Banks(0, 0)[2], 0.2f);

    // The Process menu of the second bank offers the other three.
    Click(Find(Find(window, "2"), "Process"));
    YMenu* menu = window.GetProcessMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 4);
    // A command in this menu is the index of the bank's new place. The second bank's own place,
    // index 1, is disabled.
    EXPECT_EQ(menu->GetItem(3).command, 3);
    EXPECT_FALSE(menu->GetItem(1).enabled);
    EXPECT_TRUE(menu->GetItem(3).enabled);
    PickMenuItem(3);
    // The second bank, 0.4, went to the end and the two after it moved up. The multiparameter goes
    // along to 1.0, the position of the moved bank, so Wet is heard at 0.4.
    EXPECT_EQ(Banks(0, 0), (std::vector<float>{0.1f, 0.2f, 1.0f, 0.4f}));
    EXPECT_DOUBLE_EQ(Multi(0).value.GetReal(), 1.0);
    EXPECT_NEAR(rig.Get("Wet"), 0.4, 1e-6);

    Click(Find(window, "Reverse"));
    EXPECT_EQ(Banks(0, 0), (std::vector<float>{0.4f, 1.0f, 0.2f, 0.1f}));
    // The selected target supplies the values to sort by, here Wet.
    window.GetTargets().Select(0);
    Click(Find(window, "SortUp"));
    EXPECT_EQ(Banks(0, 0), (std::vector<float>{0.1f, 0.2f, 0.4f, 1.0f}));
    // Traces Width through all steps: 0.9 0.7 0.5 0.3 is 0.9 0.5 0.3 0.7 after the move and 0.7
    // 0.3 0.5 0.9 after the reversal. Sorting by Wet takes banks 3, 2, 0, 1, which gives the
    // values here. The tolerance allows for the float arithmetic in MakeBanks.
    EXPECT_THAT(Banks(0, 1), testing::Pointwise(testing::FloatNear(1e-6f), std::vector<float>{0.9f, 0.5f, 0.7f, 0.3f}));

    // A second press replaces the menu; closing one without a choice changes nothing.
    window.OnProcessButton(0);
    YMenu* replaced = window.GetProcessMenu();
    window.OnProcessButton(1);
    EXPECT_NE(window.GetProcessMenu(), replaced);
    // No choice and an index far beyond the banks are both ignored; neither may reach the bank
    // arrays.
    window.OnMoveBank(YMenu::kNoResult);
    window.OnMoveBank(100);
    EXPECT_EQ(Banks(0, 0), (std::vector<float>{0.1f, 0.2f, 0.4f, 1.0f}));
}

TEST_F(MultiParameterEditorTest, ARandomBankChangesOnlyTheTargetsAndStandsOnTheBank)
{
    MakeBanks(0);
    // Pitch is no target of this multiparameter. A random bank that drew new values for every
    // parameter would lose this 0.3.
    rig.Set("Pitch", 0.3);
    MultiParameterEditor& window = *OpenWindow(0);
    Click(Find(Find(window, "3"), "Random"));
    screen.Settle();
    EXPECT_DOUBLE_EQ(Multi(0).value.GetReal(), 2.0 / 3.0);
    // The new bank is both stored and heard: the live parameters equal what bank 2 now holds.
    EXPECT_NEAR(rig.Get("Wet"), Banks(0, 0)[2], 1e-6);
    EXPECT_NEAR(rig.Get("Width"), Banks(0, 1)[2], 1e-6);
    EXPECT_NEAR(rig.Get("Pitch"), 0.3, 1e-9);
    EXPECT_EQ(Banks(0, 0)[0], 0.1f); // the other banks stay
}

TEST_F(MultiParameterEditorTest, CopyAndPasteCarryEverythingButTheIndex)
{
    MakeBanks(0);
    Multi(0).name = "Drive";
    Multi(0).info = "Drives the tone";
    OpenWindow(0)->OnCopy();
    MultiParameterEditor& second = *OpenWindow(1);
    // The second multiparameter is not in bank mode yet. That the page shows after pasting proves
    // that the mode came along and that the open window followed.
    EXPECT_FALSE(Find(second, "Bank").IsShowing());
    second.OnPaste();
    screen.Settle();
    EXPECT_EQ(Multi(1).name, "Drive");
    EXPECT_EQ(Multi(1).info, "Drives the tone");
    EXPECT_EQ(Multi(1).GetTargetCount(), 2);
    EXPECT_EQ(Banks(1, 1), Banks(0, 1));
    // The host knows the multiparameter by this name, so pasting must leave it alone while the
    // user's name changes.
    EXPECT_EQ(Multi(1).value.name, "MultiParameter 2");
    EXPECT_TRUE(Find(second, "Bank").IsShowing());
    EXPECT_EQ(Find<YEdit>(second, "Name").GetText(), "Drive");
    EXPECT_EQ(Button(1).GetContent().GetText(), "Drive");

    // A clipboard without a multiparameter changes nothing.
    YClipboard::SetText("Drive");
    MultiParameterEditor& third = *OpenWindow(2);
    // The exception comes before anything is altered: the third multiparameter keeps its empty
    // name and the one target it began with.
    EXPECT_THROW(third.OnPaste(), YException);
    EXPECT_TRUE(Multi(2).name.IsEmpty());
    EXPECT_EQ(Multi(2).GetTargetCount(), 1);
}

/// The compressor, whose output gain the multiparameters' Auto-gain can set.
class AutoGainTest : public MultiParameterRig<StyledTest>
{
protected:
    AutoGainTest()
    {
        // The base class has already opened the oscillator's editor by now, and it stays open
        // beside this one.
        rig = std::make_unique<ProductRig>(kHaldeenTraits);
        // The arrow of the unique_ptr yields the ProductRig, whose own arrow yields the plug-in,
        // hence the explicit call. Writing (*rig)-> does the same.
        rig->operator->()->GetActivePresets().editMode = true;
        EXPECT_TRUE((*rig)->CreateEditor());
        (*rig)->SetEditorOpen(true);
        Show(*(*rig)->GetEditor());
    }

    ~AutoGainTest() override { (*rig)->DestroyEditor(); }

    // Hides the base's rig. Inherited helpers such as Multi, Button and OpenWindow still work on
    // the oscillator, so the test below reaches the compressor's multiparameter and button itself.
    std::unique_ptr<ProductRig> rig;
};

/// The compressor through the VST 2.4 or the VST 3 adapter, as a host has it.
class AutoGainThroughInterface : public StyledTest, public testing::WithParamInterface<host::Format>
{
protected:
    ~AutoGainThroughInterface() override { SetOutputGainMeasurementWait({}); }

    HostedProduct product{kHaldeenTraits};
};

TEST_P(AutoGainThroughInterface, AMeasurementWhosePlugInTheHostClosesMeanwhileTouchesItNoMore)
{
    // The host closes the plug-in, and with it the editor and the multiparameter's window, in the first step.
    std::unique_ptr<host::HostedPlugin> hosted = product.Create(GetParam());
    YQuillfernAudioEffectPlugin& plugin = *product.GetNewest();
    {
        YMultiParameter& multi = plugin.GetMultiParameters()[0];
        const YLockGuard guard(multi.GetLock());
        multi.mode = YMultiParameterMode::Banks;
    }
    plugin.GetActivePresets().editMode = true;
    ASSERT_TRUE(plugin.CreateEditor());
    plugin.SetEditorOpen(true);
    Show(*plugin.GetEditor());
    Find<YButton>(*plugin.GetEditor(), "multiparam0").Click();
    screen.Settle();
    auto* const window = dynamic_cast<MultiParameterEditor*>(&ActiveWindow());
    ASSERT_NE(window, nullptr);
    int steps = 0;
    // Stands in for the pauses of the measurement. Its first call destroys the plug-in, and with
    // it the window whose OnAutoGain is still running.
    SetOutputGainMeasurementWait([&](std::uint32_t) {
        ++steps;
        hosted.reset();
    });
    // The call has to notice that its window is gone, return false and not wait again, which the
    // single step proves. `plugin` and `window` are dangling afterwards, so the checks use locals
    // only.
    EXPECT_FALSE(window->OnAutoGain());
    EXPECT_EQ(hosted, nullptr);
    EXPECT_EQ(steps, 1);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, AutoGainThroughInterface, testing::Values(host::Format::Vst2, host::Format::Vst3),
                         HostedProduct::NameOf);

TEST_F(AutoGainTest, LevelsEveryBankAndRestoresTheCompensationAndTheCursor)
{
    ProductRig& compressor = *rig;
    YMultiParameter& multi = compressor->GetMultiParameters()[0];
    {
        // The threshold falls from bank to bank, and so does the level, which the gain of each bank must make up.
        const YLockGuard guard(multi.GetLock());
        multi.mode = YMultiParameterMode::Banks;
        multi.GetTarget(0).AssignParameter(*compressor, compressor.Find("Threshold"));
        multi.GetTarget(0).enabled = true;
        compressor.Set("Ratio", 1.0);
        YMultiParameterParameter gain;
        gain.AssignParameter(*compressor, compressor.Find("Output gain"));
        // The gain becomes target 1. Its banks are what the measurement fills in.
        multi.AppendTarget(gain);
        // Gives thresholds of 1.0, 0.7, 0.4 and 0.1, so the last bank is compressed most.
        for (int bank = 0; bank < 4; ++bank)
            multi.GetTarget(0).bankValues[bank] = 1.0f - 0.3f * static_cast<float>(bank);
    }
    Find<YButton>(*compressor->GetEditor(), "multiparam0").Click();
    screen.Settle();
    auto* window = dynamic_cast<MultiParameterEditor*>(&ActiveWindow());
    ASSERT_NE(window, nullptr);
    // The result is not needed; the lookup alone checks that the button is there.
    Find(*window, "Auto-gain");

    int waited = 0;
    const sound::Signal noise = sound::Noise(ProductRig::kBlockLength * 4, 0.5f);
    // Replaces real waiting: the requested time is added up and noise is run through the
    // compressor instead, one call for each 40 ms. A wait of 4000 ms makes 100 calls.
    SetOutputGainMeasurementWait([&](std::uint32_t milliseconds) {
        waited += static_cast<int>(milliseconds);
        for (std::uint32_t done = 0; done < milliseconds; done += 40)
            compressor.Process(noise);
    });
    // Off before the measurement and off again after it, whether it finishes or is cut short
    // below.
    ASSERT_FALSE(compressor->GetProcessingOptions().automaticGainCompensation);
    EXPECT_TRUE(window->OnAutoGain());
    // Four banks at 4000 ms each, none of which pass in real time.
    EXPECT_EQ(waited, 4 * 4000);
    EXPECT_FALSE(compressor->GetProcessingOptions().automaticGainCompensation);
    EXPECT_FALSE(windows.GetCursorOverride().has_value());
    std::vector<float> gains;
    {
        const YLockGuard guard(multi.GetLock());
        gains.assign(multi.GetTarget(1).bankValues.begin(), multi.GetTarget(1).bankValues.begin() + 4);
    }
    // The lowest threshold takes away the most level, so the last bank needs more gain than the
    // first.
    EXPECT_GT(gains[3], gains[0] + 0.01f) << gains[0] << " " << gains[3];

    // Closing the plug-in's editor while it measures ends it without harm.
    SetOutputGainMeasurementWait([&](std::uint32_t) { compressor->DestroyEditor(); });
    EXPECT_FALSE(window->OnAutoGain());
    EXPECT_FALSE(compressor->GetProcessingOptions().automaticGainCompensation);
    EXPECT_FALSE(windows.GetCursorOverride().has_value());
    SetOutputGainMeasurementWait({});
    EXPECT_TRUE(compressor->CreateEditor());
}

TEST_F(MultiParameterEditorTest, TheNamedPanelGroupsTheNamedMultiparametersOutsideTheEditMode)
{
    Multi(0).name = "Drive";
    Multi(0).group = "Tone";
    // A name that begins with an asterisk stays out of the panel, as does the third
    // multiparameter, which has no name. That leaves Mix, without a group, and Drive in the group
    // Tone.
    Multi(1).name = "*hidden";
    Multi(3).name = "Mix";
    {
        // From the note as played to an octave above it, of the seven from -3 to +3.
        const YLockGuard guard(Multi(3).GetLock());
        Multi(3).mode = YMultiParameterMode::Switch;
        YMultiParameterParameter& octaves = Multi(3).GetTarget(0);
        octaves.rangeMode = YRangeMode::Interval;
        // Seven values lie six equal steps apart: -3 is at 0, so 0 is at 3 / 6 and +1 at 4 / 6.
        // The switch moves between these two.
        octaves.value.real.value = 3.0 / 6.0;
        octaves.maxValue.real.value = 4.0 / 6.0;
    }
    ShowActivePresets();
    YControl& panel = NamedPanel();
    const auto& children = panel.GetChildren();
    ASSERT_EQ(children.GetCount(), 3); // Mix's row, a spacer and the box of Tone
    EXPECT_EQ(children[1]->name, "spacer");
    EXPECT_EQ(children[2]->name, "Tone");
    // Each control lies in a holder of its name.
    const auto control = [](YControl& area, const char* name) -> YControl& {
        const auto& inside = Find(area, name).GetChildren();
        return *inside[inside.GetCount() - 1];
    };
    EXPECT_NE(dynamic_cast<YControlValue*>(&control(*children[2], "Drive")), nullptr);

    // Its switch moves the multiparameter, whose row follows.
    auto& mix = dynamic_cast<YButton&>(control(*children[0], "Mix"));
    Click(mix);
    EXPECT_TRUE(Multi(3).IsOn());
    EXPECT_TRUE(mix.IsSwitched());
    EXPECT_TRUE(Find<YButton>(Button(3), "switch").IsSwitched());

    for (int index = 0; index < 4; ++index)
        Multi(index).name = {};
    // The names were cleared in the model, and the editor is built again to make the panel afresh.
    // With nothing to show it holds a "NoEditor" entry.
    rig->DestroyEditor();
    ASSERT_TRUE(rig->CreateEditor());
    Find(NamedPanel(), "NoEditor");
}

TEST_F(MultiParameterEditorTest, TheNamedPanelSortsTheGroupsAndMergesThoseThatDifferInCaseOnly)
{
    // "A" and "a" differ in case only and share a box. It is called "A" because the second
    // multiparameter comes before the third, and it stands before "b" although "b" was given
    // first.
    const char* const groups[] = {"b", "A", "a", ""};
    for (int index = 0; index < 4; ++index)
    {
        Multi(index).name = "M" + YString::FromInt(index + 1);
        Multi(index).group = groups[index];
    }
    ShowActivePresets();
    std::vector<YString> shown;
    for (const YControl* child : NamedPanel().GetChildren())
        shown.push_back(child->name);
    // The ungrouped one's row, then the boxes in their order, the first of a group naming it.
    ASSERT_EQ(shown.size(), 5U);
    // The first child is left out of this comparison and checked by what it contains instead.
    EXPECT_EQ(std::vector(shown.begin() + 1, shown.end()), (std::vector<YString>{"spacer", "A", "spacer", "b"}));
    Find(*NamedPanel().GetChildren()[0], "M4");
    YControl& merged = *NamedPanel().GetChildren()[2];
    Find(merged, "M2");
    Find(merged, "M3");
}

// A host may automate the modulation, or load a state, on a thread of its own. What the modulators and
// multiparameters tell the editor then waits for the user-interface thread, and only there do the windows change.
TEST_F(MultiParameterEditorTest, WhatAHostChangesOnItsOwnThreadReachesTheWindowsOnTheUserInterfaceThread)
{
    {
        const YLockGuard guard(Multi(0).GetLock());
        Multi(0).mode = YMultiParameterMode::Normal;
        Multi(0).GetTarget(0).AssignParameter(*rig, rig.Find("Wet"));
        Multi(0).GetTarget(0).enabled = true;
    }
    MultiParameterEditor& multiWindow = *OpenWindow(0);
    Find<YButton>(Editor(), "lfo0").Click();
    screen.Settle();
    auto* const modulatorWindow = FindShownWindow<LFOEditor>("ModulatorEditor1");
    ASSERT_NE(modulatorWindow, nullptr);
    // Saved before the changes and loaded again further down, to bring both windows and the row
    // back to these settings.
    const std::vector<std::uint8_t> before = rig->SaveState();

    auto& enabled = Find<YCheckBox>(Editor(), "enable0");
    auto& slider = Find<YControlValue>(Button(1), "value");
    auto& targetValue = Find<YControlValue>(multiWindow, "Value");
    // Looks among the children of the Frequency area for the value control and returns the text it
    // displays, or an empty string if there is none.
    const auto frequencyShown = [&] {
        for (YControl* child : Find(*modulatorWindow, "Frequency").GetChildren())
        {
            if (auto* value = dynamic_cast<YControlValue*>(child))
                return value->GetContent().GetText();
        }
        return YString();
    };
    const YString frequency = frequencyShown();
    const double sliderBefore = slider.GetNormalized();
    const double valueBefore = targetValue.GetNormalized();
    // Joined at once, so the calls are finished when the checks begin. What the screen does not
    // show yet is then waiting for the delivery, not for the thread.
    const auto onHostThread = [](const std::function<void()>& call) { std::thread(call).join(); };

    onHostThread([&] {
        rig.Set("LFO 1 - Enabled", 1.0);
        rig.Set("LFO 1 - Frequency", 0.9);
        rig.Set("MultiParameter 2", 0.25);
        rig.Set("MultiParameter 1 - Value", 0.6);
    });
    // The parameters have changed by now, but every control must still show its old state.
    EXPECT_FALSE(enabled.IsChecked());
    EXPECT_EQ(frequencyShown(), frequency);
    EXPECT_EQ(slider.GetNormalized(), sliderBefore);
    EXPECT_EQ(targetValue.GetNormalized(), valueBefore);
    rig->DeliverEditorUpdates();
    screen.Settle();
    EXPECT_TRUE(enabled.IsChecked()) << "the modulator's switch";
    EXPECT_NE(frequencyShown(), frequency) << "the modulator's window";
    EXPECT_NEAR(slider.GetNormalized(), 0.25, 1e-9) << "the multiparameter's slider";
    EXPECT_NEAR(targetValue.GetNormalized(), 0.6, 1e-6) << "the multiparameter's window";

    // The earlier state, loaded there, closes the multiparameter's window here and shows its settings again.
    const YControlPointer multiShown(&multiWindow);
    onHostThread([&] { EXPECT_TRUE(rig->LoadState(before)); });
    // The state is loaded, yet the window and the modulator's old switch position remain until the
    // delivery on this thread.
    EXPECT_TRUE(multiShown);
    EXPECT_TRUE(enabled.IsChecked());
    rig->DeliverEditorUpdates();
    screen.Settle();
    EXPECT_FALSE(multiShown);
    EXPECT_FALSE(enabled.IsChecked());
    EXPECT_EQ(frequencyShown(), frequency);
    EXPECT_EQ(slider.GetNormalized(), sliderBefore);

    // Learning closes the modulator's window and captions its button.
    const YControlPointer modulatorShown(modulatorWindow);
    // Called on the user-interface thread this time, so settling the screen is enough and no
    // delivery is asked for.
    rig->GetModulators()[0].StartLearning(YLearnMode::Add);
    screen.Settle();
    EXPECT_FALSE(modulatorShown);
    EXPECT_EQ(Find<YButton>(Editor(), "lfo0").GetContent().GetText(), "REC");
    rig->GetModulators()[0].StopLearning();
    screen.Settle();
    EXPECT_EQ(Find<YButton>(Editor(), "lfo0").GetContent().GetText(), "Modulator 1");
}

TEST_F(MultiParameterEditorTest, NoWindowOutlivesTheEditorWhilePlaying)
{
    constexpr int kRounds = 50;
    // The remainders mix the cases: each of the four windows in turn, an information dialog in
    // even rounds, learning in every third. The pattern repeats after 12 rounds.
    for (int round = 0; round < kRounds; ++round)
    {
        MultiParameterEditor* window = OpenWindow(round % 4);
        ASSERT_NE(window, nullptr);
        window->GetTargets().AddTarget(rig.Find("Wet"));
        window->OnProcessButton(0);
        if (round % 2 == 0)
            window->OnInfo();
        // Sound is rendered both with the window open and after learning may have closed it, hence
        // `window` is not used beyond this point.
        rig.Render(0.005);
        if (round % 3 == 0)
            Multi(round % 4).StartLearning(YLearnMode::Add);
        screen.Settle();
        rig.Render(0.005);
        Multi(round % 4).StopLearning();
        rig->DestroyEditor();
        ASSERT_TRUE(rig->CreateEditor());
        // A rebuilt editor has to be marked open and shown again before the next round can click
        // its buttons.
        rig->SetEditorOpen(true);
        Show(Editor());
    }
}

using EveryModulationProduct = StyledTest;

TEST_F(EveryModulationProduct, ReachesItsModulatorsAndMultiparametersFromItsEditor)
{
    // There is no product rig behind this fixture, so the popups that the editors need are
    // installed here.
    InstallLists(windows.popups);
    InstallDialogs(windows.popups);
    InstallEditors(windows.popups);
    int withModulators = 0;
    int withMultiparameters = 0;
    for (const YProductTraits* traits : kEveryProduct)
    {
        if (traits->modulatorCount == 0 && traits->multiparameterCount == 0)
            continue;
        ProductRig rig(*traits);
        rig->GetActivePresets().editMode = true;
        ASSERT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
        // The last element is a reference, so counting up `products` in the loop changes the two
        // totals declared above.
        const std::tuple<const char*, const char*, int, int&> kinds[] = {
            {"lfo", "ModulatorEditor", traits->modulatorCount, withModulators},
            {"multiparam", "MultiParameterEditor", traits->multiparameterCount, withMultiparameters}};
        for (const auto& [button, window, count, products] : kinds)
        {
            if (count == 0)
                continue;
            ++products;
            // The last button is clicked, as it exists only if the editor shows as many as the
            // traits promise. With four multiparameters "multiparam3" has to open
            // "MultiParameterEditor4".
            Find<YButton>(*rig->GetEditor(), button + YString::FromInt(count - 1)).Click();
            screen.Settle();
            EXPECT_EQ(ActiveWindow().name, window + YString::FromInt(count)) << traits->name;
        }
        rig->DestroyEditor();
    }
    // Fixed totals make it show when a product loses its modulation or drops out of the list,
    // which the loop would skip in silence.
    EXPECT_EQ(withModulators, 3);
    EXPECT_EQ(withMultiparameters, 13);
}

TEST_F(MultiParameterEditorTest, ClosingTheProductWithItsWindowsOpenLeavesNoWindow)
{
    // Includes the windows of the fixture's own oscillator, which stays open throughout. Each
    // round adds a second instance beside it.
    const int before = windows.GetWindowList().GetCount();
    for (int round = 0; round < 10; ++round)
    {
        auto product = std::make_unique<ProductRig>(kBrindossTraits);
        (*product)->GetActivePresets().editMode = true;
        ASSERT_TRUE((*product)->CreateEditor());
        (*product)->SetEditorOpen(true);
        Show(*(*product)->GetEditor());
        Find<YButton>(*(*product)->GetEditor(), "multiparam" + YString::FromInt(round % 4)).Click();
        screen.Settle();
        auto& window = dynamic_cast<MultiParameterEditor&>(ActiveWindow());
        window.OnInfo();
        window.OnProcessButton(0);
        product->Render(0.01);
        // `window` dies here together with its dialog and menu, and the count must be back at its
        // start in every round, not just at the end.
        product.reset(); // as a host deletes an instance whose editor is open
        screen.Settle();
        EXPECT_EQ(windows.GetWindowList().GetCount(), before);
    }
}

using MultiParameterGallery = MultiParameterRig<GalleryTest>;
INSTANTIATE_GALLERY(MultiParameterGallery);

TEST_P(MultiParameterGallery, Windows)
{
    // Named by what they drive in the oscillator.
    MakeBanks(0);
    Multi(0).name = "Level and width";
    Multi(1).name = "Level";
    {
        const YLockGuard guard(Multi(1).GetLock());
        Multi(1).GetTarget(0).AssignParameter(*rig, rig.Find("Wet"));
        Multi(1).GetTarget(0).enabled = true;
    }
    Multi(2).StartLearning(YLearnMode::Add);
    {
        const YLockGuard guard(Multi(3).GetLock());
        Multi(3).mode = YMultiParameterMode::Switch;
    }
    rig->DeliverEditorUpdates();
    Wait(100);
    SavePage("multiparameter-buttons", Editor());
    Find<YButton>(Button(1), "Menu").Click();
    Wait(100);
    SavePage("multiparameter-learn-menu", ActiveWindow());
    // Closes the menu without a choice, so that it does not appear in the pages that follow.
    PressKey(YKey::Escape);

    MultiParameterEditor& banks = *OpenWindow(0);
    SavePage("multiparameter-bank-page", banks);
    banks.OnProcessButton(1);
    Wait(100);
    SavePage("multiparameter-process-menu", *banks.GetProcessMenu());

    MultiParameterEditor& normal = *OpenWindow(1);
    SavePage("multiparameter-editor", normal);
    Multi(1).info = "Sets the level of the tone, from silence to full.";
    normal.OnInfo();
    Wait(100);
    SavePage("multiparameter-information", *normal.GetInfoDialog());

    // The product shows knobs; a user may ask for sliders, which the window shows once opened again.
    normal.CloseWindow();
    screen.Settle();
    // Set before the window is opened again, because an open one keeps the controls it was built
    // with.
    const EditorModeScope sliders(*rig, YEditorMode::Sliders);
    Wait(100);
    SavePage("multiparameter-editor-sliders", *OpenWindow(1));
}

/// The oscillator's own settings, two of them grouped, and a switch that takes the tone an octave up.
TEST_P(MultiParameterGallery, NamedPanel)
{
    // The name and group of each multiparameter, and the parameter that its first target drives.
    const std::tuple<const char*, const char*, const char*> named[] = {
        {"Detune", "Pitch", "Cents"}, {"Stereo", "Pitch", "Width"}, {"Level", "", "Wet"}, {"Octave up", "", "Octaves"}};
    for (int index = 0; index < 4; ++index)
    {
        const auto& [name, group, target] = named[index];
        Multi(index).name = name;
        Multi(index).group = group;
        const YLockGuard guard(Multi(index).GetLock());
        Multi(index).GetTarget(0).AssignParameter(*rig, rig.Find(target));
        Multi(index).GetTarget(0).enabled = true;
    }
    {
        // From the note as played to an octave above it, of the seven from -3 to +3.
        const YLockGuard guard(Multi(3).GetLock());
        Multi(3).mode = YMultiParameterMode::Switch;
        YMultiParameterParameter& octaves = Multi(3).GetTarget(0);
        octaves.rangeMode = YRangeMode::Interval;
        octaves.value.real.value = 3.0 / 6.0;
        octaves.maxValue.real.value = 4.0 / 6.0;
    }
    // Comes last, since the panel is built from the names, groups and modes found when the editor
    // opens.
    ShowActivePresets();
    Wait(100);
    SavePage("multiparameter-named-panel", Editor());
}
} // namespace
