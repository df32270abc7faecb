/*
 * Drives a target list editor through simulated clicks and keys and checks both what its controls
 * show and what reaches the targets and the plug-in's parameters. The fixture loads targets into
 * one modulator and one multiparameter, and Open puts an editor for either into the window, after
 * which tests find its parts by name. Actions that open a modal window need their answer queued
 * with WhenWaiting before the click. The last test drives the learn menu from a button of its own,
 * without the editor.
 */
#include "TestOwner.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YTracker.h"
#include "gui/controls/values/YValueButton.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/lists/stringtree/YStringListBoxWithTree.h"
#include "gui/window/system/YPopupService.h"
#include "plugin/core/editor/YSettingHandles.h"
#include "plugin/modulators/editor/YLearnMenu.h"
#include "plugin/modulators/editor/YTargetListEditor.h"
#include "support/gui/styles/StyledTest.h"

#include <optional>
#include <tuple>

namespace
{
// True where the control is a Kind or derives from it. As a plain function it can stand in a table
// of expected kinds through its address.
template <typename Kind>
bool IsA(const YControl& control)
{
    return dynamic_cast<const Kind*>(&control) != nullptr;
}

/// A target list in a window, over the first modulator and the first multiparameter of a plug-in.
class TargetListEditorTest : public StyledTest
{
protected:
    TargetListEditorTest()
    {
        InstallLists(windows.popups);
        // The backups differ from the values that tests set later, so a restored parameter can be
        // told from one left alone: Gain goes back to 0.25 and Tone to 0.5. Depth follows the
        // first target's range.
        TestOwner::Load(plugin.modulators[0], R"(<m><Parameter ParameterName="Gain" ValueBackup="0.25"/>)"
                                              R"(<Parameter ParameterName="Tone" Value="0.2" ValueBackup="0.5"/>)"
                                              R"(<Parameter ParameterName="Depth" UseFirstRange="1"/></m>)");
        TestOwner::Load(plugin.multiParameters[0],
                        R"(<m><Parameter ParameterName="Mix"/><Parameter ParameterName="Tone"/></m>)");
    }

    // Target is deduced from the container, so the same call serves modulators and
    // multiparameters. The window owns a new editor on each call; a test that opens a second one
    // clears the window's children and layouts first, as both editors would carry the same names.
    template <typename Target>
    YTargetListEditor<Target>& Open(YParameterToEditContainer<Target>& container, YTargetListOptions options = {})
    {
        window.autoDetectMinimalSize = true;
        auto& editor = window.AddChild<YTargetListEditor<Target>>("Targets", container, settings, options);
        window.SetClientControl(&editor);
        Show();
        return editor;
    }

    /// Clicks `control`, which opens the window "Select parameter" with `current` chosen, and chooses `parameter`
    /// there, or cancels it for none.
    void ChooseInSelector(YControl& control, int current, std::optional<int> parameter)
    {
        // Queued before the click, which does not return until the selector closes. The lambda
        // holds its arguments by value, and the reference cast throws if some other window is
        // active.
        WhenWaiting([this, current, parameter] {
            auto& selector = dynamic_cast<YStringListBoxWithTreeWindow&>(ActiveWindow());
            EXPECT_EQ(selector.name, "ParameterSelector");
            EXPECT_EQ(selector.GetChosenValue(), current);
            if (!parameter)
            {
                PressKey(YKey::Escape);
                return;
            }
            selector.SetItem(*parameter);
            selector.EndModal(YModalValue::Ok);
        });
        Click(control);
    }

    /// Clicks the item in the menu that is open.
    void PickParameter(int index)
    {
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        // A few pixels inside the item's corner, so that the point belongs to this item and not to
        // its border or a neighbour.
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
    }

    template <typename T = YControl>
    T& Part(const char* name)
    {
        return Find<T>(window, name);
    }

    TestPlugin plugin;
    YSettingHandles settings; ///< goes before the plug-in
};

TEST_F(TargetListEditorTest, ShowsEachTargetWithItsSwitchAndEditsTheSelectedOne)
{
    auto& editor = Open(plugin.modulators[0]);
    auto& list = editor.GetList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItem(1).text, "Tone");
    EXPECT_EQ(list.GetItem(0).GetCheck(), YCheckBoxState::On);
    EXPECT_EQ(Part<YButton>("Parameter").GetContent().GetText(), "Gain");

    // The second target is driven as a host sees it, through the stand-in of its value.
    editor.Select(1);
    EXPECT_EQ(Part<YButton>("Parameter").GetContent().GetText(), "Tone");
    plugin.host.automation.clear();
    // One edit has to arrive in three places: the target's own value, the plug-in parameter that
    // stands in for it, and the automation told to the host. That record was cleared just before,
    // so the entry found below comes from this edit.
    Part<YControlValue>("Value").SetNormalized(0.6);
    screen.Settle();
    EXPECT_DOUBLE_EQ(plugin.modulators[0].GetTarget(1).value.real.value, 0.6);
    const int standIn = plugin.Id("LFO 1 - Parameter 2 Value");
    EXPECT_DOUBLE_EQ(plugin.GetParameter(standIn), 0.6);
    EXPECT_NE(std::ranges::find(plugin.host.automation, std::pair{standIn, 0.6}), plugin.host.automation.end());

    // Unticking leaves the parameter where it stood before it was driven.
    plugin.SetParameter(TestPlugin::kTone, 0.9);
    // The parameter is at 0.9 by now, but unticking brings back the target's backup of 0.5, not
    // the latest value.
    list.ToggleCheck(1, true);
    screen.Settle();
    EXPECT_FALSE(plugin.modulators[0].GetTarget(1).enabled);
    EXPECT_DOUBLE_EQ(plugin.GetParameter(TestPlugin::kTone), 0.5);
}

TEST_F(TargetListEditorTest, EnablesOnlyTheSettingsThatTheTargetUses)
{
    auto& editor = Open(plugin.modulators[0]);
    // One digit for each control in the order of the list, 1 for enabled: "11010" means that the
    // range mode, value and depth can be edited, but not the maximum or the box for the first
    // range.
    const auto enabled = [this] {
        std::string shown;
        for (const char* name : {"RangeMode", "Value", "MaxValue", "Depth", "UseFirstRange"})
            shown += Part(name).IsEnabledInTree() ? "1" : "0";
        return shown;
    };
    EXPECT_EQ(enabled(), "11010");
    editor.Select(2); // follows the first target's range
    EXPECT_EQ(enabled(), "00001");

    Part<YCheckBox>("UseFirstRange").Toggle();
    screen.Settle();
    EXPECT_FALSE(plugin.modulators[0].GetTarget(2).useFirstRange);
    EXPECT_EQ(enabled(), "11011");

    // The index is set on the value object and onChange is then called by hand, in place of a
    // user's choice. With an interval the maximum is enabled and the depth is not, so "11011"
    // becomes "11101".
    Part<YControlValue>("RangeMode").GetValueObject()->SetIndex(static_cast<int>(YRangeMode::Interval));
    Part<YControlValue>("RangeMode").onChange.Call({&Part("RangeMode")});
    EXPECT_EQ(plugin.modulators[0].GetTarget(2).rangeMode, YRangeMode::Interval);
    EXPECT_EQ(enabled(), "11101");
}

TEST_F(TargetListEditorTest, DeletingTheFirstTargetMovesTheSecondIntoItsPlace)
{
    auto& editor = Open(plugin.modulators[0]);
    plugin.SetParameter(TestPlugin::kGain, 0.75);
    // Target 0 is selected from the start, so this deletes Gain: its parameter goes from 0.75 back
    // to the backup of 0.25, while Tone moves up with its own value of 0.2.
    Click(Part("delete"));
    YLFO& modulator = plugin.modulators[0];
    ASSERT_EQ(modulator.GetTargetCount(), 2);
    EXPECT_EQ(modulator.GetTarget(0).parameterName, "Tone");
    EXPECT_DOUBLE_EQ(modulator.GetTarget(0).value.real.value, 0.2);
    EXPECT_DOUBLE_EQ(plugin.GetParameter(TestPlugin::kGain), 0.25);
    EXPECT_EQ(editor.GetList().GetItem(0).text, "Tone");

    // "Parameter 2" now stands for what was the third target.
    modulator.GetTarget(1).value.real.value = 0.4;
    modulator.PublishTargetSubParameters();
    EXPECT_DOUBLE_EQ(plugin.GetParameter(plugin.Id("LFO 1 - Parameter 2 Value")), 0.4);

    // Deleting the selected last one selects the new last one.
    editor.Select(1);
    Click(Part("delete"));
    EXPECT_EQ(editor.GetSelected(), 0);
    EXPECT_EQ(Part<YButton>("Parameter").GetContent().GetText(), "Tone");

    // A list keeps at least one target: deleting the last one only brings up a message, which
    // Enter closes, and the target stays there and enabled.
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().caption, "Information");
        PressKey(YKey::Enter);
    });
    Click(Part("delete"));
    EXPECT_EQ(modulator.GetTargetCount(), 1);
    EXPECT_TRUE(modulator.GetTarget(0).enabled);
}

TEST_F(TargetListEditorTest, AMultiParameterKeepsTheParameterOfADeletedTargetAndInterpolates)
{
    // With restoresBackups off, deleting a target leaves its parameter where it stands. Mix
    // therefore keeps the 0.9 set below, where a modulator's target would have put its backup
    // back.
    Open(plugin.multiParameters[0], {.restoresBackups = false, .showsInterpolate = true});
    YMultiParameter& macro = plugin.multiParameters[0];
    plugin.SetParameter(TestPlugin::kMix, 0.9);
    Part<YCheckBox>("Interpolate").Toggle();
    screen.Settle();
    EXPECT_FALSE(macro.GetTarget(0).interpolate);

    Click(Part("delete"));
    EXPECT_EQ(macro.GetTargetCount(), 1);
    EXPECT_EQ(macro.GetTarget(0).parameterName, "Tone");
    EXPECT_DOUBLE_EQ(plugin.GetParameter(TestPlugin::kMix), 0.9);
}

TEST_F(TargetListEditorTest, TheInterpolationBoxTakesItsRowOnlyInBankMode)
{
    // Out of bank mode the shape follows the range boxes as closely as where there is no interpolation box at all.
    const auto shapeGap = [this] {
        // The distance between the bottom of the range box and the top of the shape; a row still
        // reserved for a hidden interpolation box would widen it.
        return Part("Shape").GetRectInParent().top - Part("UseFirstRange").GetRectInParent().bottom;
    };
    Open(plugin.multiParameters[0]);
    const int gapWithout = shapeGap();

    // The first editor and its layouts have to go before another is opened, or Part could find the
    // old controls by the same names.
    window.DeleteChildren();
    window.DeleteLayouts();
    auto& editor = Open(plugin.multiParameters[0], {.showsInterpolate = true});
    editor.SetBankMode(false);
    screen.Settle();
    EXPECT_EQ(shapeGap(), gapWithout);
    EXPECT_FALSE(Part("InterpolateLabel").visible);

    // In bank mode the two boxes change places: interpolation appears and the box for the first
    // range is hidden.
    editor.SetBankMode(true);
    screen.Settle();
    EXPECT_TRUE(Part("Interpolate").visible);
    EXPECT_TRUE(Part("InterpolateLabel").visible);
    EXPECT_FALSE(Part("UseFirstRange").visible);
}

TEST_F(TargetListEditorTest, ShowsTheValuesAsTheEditorModeAsks)
{
    // Sliders each take a row of label and slider; knobs and value buttons stand three to a row.
    const std::tuple<YEditorMode, bool (*)(const YControl&), bool> modes[] = {
        {YEditorMode::Sliders, &IsA<YTracker>, false},
        {YEditorMode::Knobs, &IsA<YKnob>, true},
        {YEditorMode::Buttons, &IsA<YValueButton>, true},
    };
    for (const auto& [mode, isKind, inOneRow] : modes)
    {
        window.DeleteChildren();
        window.DeleteLayouts();
        Open(plugin.modulators[0], {.mode = mode});
        const std::array<YControl*, 3> values = {&Part("Value"), &Part("MaxValue"), &Part("Depth")};
        const int top = values[0]->GetRectInParent().top;
        for (YControl* value : values)
        {
            EXPECT_TRUE(isKind(*value)) << static_cast<int>(mode);
            // The first value is compared with its own top and so always matches. The other two
            // must match it where the values share a row and must differ for sliders.
            EXPECT_EQ(value->GetRectInParent().top == top, inOneRow || value == values[0]) << static_cast<int>(mode);
            EXPECT_GT(Part("Invert").GetRectInParent().top, value->GetRectInParent().bottom) << static_cast<int>(mode);
        }
    }
}

TEST_F(TargetListEditorTest, TheParameterButtonChoosesTheTargetsParameterInTheSelector)
{
    auto& list = Open(plugin.modulators[0]).GetList();
    // An unticked target stays unticked: only its tick switches it on.
    list.ToggleCheck(0, true);
    // Lets the editor take in the change before the selector is opened on it.
    screen.Settle();
    ChooseInSelector(Part("Parameter"), TestPlugin::kGain, TestPlugin::kMix);
    EXPECT_EQ(plugin.modulators[0].GetTarget(0).parameterName, "Mix");
    EXPECT_EQ(Part<YButton>("Parameter").GetContent().GetText(), "Mix");
    // The new backup is where Mix stands now, so that a later restore does not bring back Gain's
    // old value.
    EXPECT_DOUBLE_EQ(plugin.modulators[0].GetTarget(0).valueBackup, plugin.GetParameter(TestPlugin::kMix));
    EXPECT_FALSE(plugin.modulators[0].GetTarget(0).enabled);
    EXPECT_EQ(list.GetItem(0).GetCheck(), YCheckBoxState::Off);

    // "add" offers the first parameter, puts the new target after the selected one and selects it; cancelled, it adds
    // nothing. A double click chooses anew.
    ChooseInSelector(Part("add"), 0, std::nullopt);
    EXPECT_EQ(plugin.modulators[0].GetTargetCount(), 3);
    // Target 0 is selected, so the new one goes to index 1 and Tone moves from 1 to 2. The old
    // Depth target follows at 3.
    ChooseInSelector(Part("add"), 0, TestPlugin::kDepth);
    auto& editor = Part<YTargetListEditor<YLFOParameter>>("Targets");
    EXPECT_EQ(editor.GetSelected(), 1);
    EXPECT_EQ(editor.GetList().GetItem(1).text, "Depth");
    EXPECT_EQ(editor.GetList().GetItem(2).text, "Tone");
    // The answer is queued directly here, since ChooseInSelector opens the selector with a single
    // click and this one needs a double click on the list.
    WhenWaiting([this] {
        auto& selector = dynamic_cast<YStringListBoxWithTreeWindow&>(ActiveWindow());
        EXPECT_EQ(selector.GetChosenValue(), TestPlugin::kTone);
        selector.SetItem(TestPlugin::kGain);
        selector.EndModal(YModalValue::Ok);
    });
    DoubleClick(editor.GetList(), editor.GetList().GetItemRect(2).GetTopLeft() + YPoint{30, 2});
    EXPECT_EQ(plugin.modulators[0].GetTarget(2).parameterName, "Gain");
    // Tone is no longer driven by this target, so it is back at its backup of 0.5.
    EXPECT_DOUBLE_EQ(plugin.GetParameter(TestPlugin::kTone), 0.5);
}

} // namespace

TEST_F(TargetListEditorTest, TheLearnButtonOffersBothWaysOfLearningAndStopsOneThatRuns)
{
    YParameterToEditContainer<YMultiParameterParameter>& macro = plugin.multiParameters[0];
    YLearnMenu<YMultiParameterParameter> learn(macro);
    auto& button = window.AddChild<YButton>("Learn");
    window.SetClientControl(&button);
    Show();

    // The menu is not modal: the press returns while it is open, so it can be examined and clicked
    // without WhenWaiting.
    const auto open = [&] {
        learn.OnButtonPressed(button);
        screen.Settle();
        YMenu* menu = learn.GetMenu();
        EXPECT_NE(menu, nullptr);
        EXPECT_EQ(&ActiveWindow(), menu);
        return menu;
    };
    YMenu* menu = open();
    ASSERT_EQ(menu->GetCount(), 2);
    EXPECT_EQ(menu->GetItem(0).command, YLearnMenu<YMultiParameterParameter>::kLearn);
    EXPECT_EQ(menu->GetItem(1).command, YLearnMenu<YMultiParameterParameter>::kClearAndLearn);

    // Cancelled, the menu changes nothing.
    PressKey(YKey::Escape);
    screen.Settle();
    EXPECT_FALSE(macro.IsLearning());
    EXPECT_EQ(macro.GetTargetCount(), 2);

    // "Learn" keeps the targets there are; pressing the button again stops the learning and opens no menu.
    open();
    PickParameter(0);
    screen.Settle();
    EXPECT_TRUE(macro.IsLearning());
    EXPECT_EQ(macro.GetTargetCount(), 2);
    // Kept for comparison: the same pointer afterwards, with its window hidden, shows that the
    // second press stopped the learning without opening another menu.
    menu = learn.GetMenu();
    learn.OnButtonPressed(button);
    screen.Settle();
    EXPECT_FALSE(macro.IsLearning());
    EXPECT_EQ(learn.GetMenu(), menu);
    EXPECT_FALSE(menu->IsNativeWindowVisible());

    // "Clear & Learn" starts afresh.
    open();
    PickParameter(1);
    screen.Settle();
    EXPECT_TRUE(macro.IsLearning());
    // The two loaded targets are cleared down to a single one, the fewest that a list holds.
    EXPECT_EQ(macro.GetTargetCount(), 1);
    // Stops the learning before the menu object goes out of scope at the end of the test.
    learn.OnButtonPressed(button);
}
