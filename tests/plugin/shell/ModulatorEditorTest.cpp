/*
 * Drives a modulator of the oscillator product through its editor as a user would, then compares
 * the window, the model behind it and the rendered sound. The fixture builds the product and opens
 * its editor. A typical test opens a modulator's window, moves a control with SetNormalized
 * followed by PostChangeEvent, lets the screen settle and reads the setting back. Many reads and
 * writes of the settings take the modulator's lock, in a scope that ends before the next step on
 * the screen or in the sound. Opening the same modulator's window again replaces it, so references
 * into the old window end there. The gallery tests at the end save pictures of the pages in
 * several states.
 */
#include "core/random/YRandomGenerator.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/streams/YMemoryStream.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YTracker.h"
#include "gui/editors/adsr/YADSREditor.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/equalizer/graphs/YEqualizerEditor.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/editor/LFOEditor.h"
#include "plugin/modulators/editor/ModulatorHelpTexts.h"
#include "plugin/modulators/editor/YDynamicsProcessorAdvancedSettings.h"
#include "products/oscillator/BrindossTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace
{
/// The oscillator, which has two modulators, with its editor open.
template <typename Base>
class ModulatorRig : public ProductEditorRig<Base>
{
protected:
    using ProductEditorRig<Base>::Editor;
    using ProductEditorRig<Base>::rig;

    // The base class depends on a template argument, so its members are found through this-> or
    // the using declarations above. The editor is open before a test body runs, so tests may look
    // up controls at once.
    ModulatorRig() : ProductEditorRig<Base>(kBrindossTraits) { this->OpenEditor(); }

    // The index counts from 0, while published parameter names count from 1: Modulator(0) is the
    // one behind "LFO 1 - Frequency". The reference points into the running product, which may be
    // rendering sound on another thread.
    YLFO& Modulator(int index) const { return rig->GetModulators()[index]; }

    // Button names count from 0 and window names from 1, so index 0 presses "lfo0" and returns
    // "ModulatorEditor1". A pointer from an earlier call with the same index must not be used
    // afterwards, because the click replaces that window.
    LFOEditor* OpenWindow(int index)
    {
        // The button may lie under the window that it opened before.
        Base::template Find<YButton>(Editor(), "lfo" + YString::FromInt(index)).Click();
        this->screen.Settle();
        return this->template FindShownWindow<LFOEditor>("ModulatorEditor" + YString::FromInt(index + 1));
    }

    /// Points the window's first target at "Wet" and ticks it, as a new modulator's target starts unticked.
    void DriveWet(LFOEditor& window)
    {
        window.GetTargets().AssignParameter(rig.Find("Wet"));
        // The check is read first because the call below toggles: a target that is ticked already
        // would be switched off.
        if (window.GetTargets().GetList().GetItem(0).GetCheck() == YCheckBoxState::Off)
            window.GetTargets().GetList().ToggleCheck(0, true);
        this->screen.Settle();
    }

    /// The root mean square of each 10 ms of the output.
    std::vector<double> Levels(double seconds)
    {
        // One second of sound gives about 100 levels, so an index into the result times 0.01 is a
        // time in seconds. measurePeriod, further down, relies on this step.
        return sound::WindowedRms(rig.Render(seconds), sound::Frames(0.01, ProductRig::kSampleRate));
    }
};

using ModulatorEditorTest = ModulatorRig<StyledTest>;

/// At the larger scale the window is taller than a work area of 1,920 x 1,040, as that of a 1,080-line screen above a
/// task bar.
class StyledAtOneAndAHalf : public StyledTest
{
protected:
    StyledAtOneAndAHalf() : StyledTest(1.5) {}
};
using ModulatorEditorAtOneAndAHalf = ModulatorRig<StyledAtOneAndAHalf>;

TEST_F(ModulatorEditorAtOneAndAHalf, ScrollsBothSidesTogetherOnAScreenTooLowForIt)
{
    Modulator(0).resetSettings.enabled = true; // so that the lowest controls of the first page take clicks
    LFOEditor& window = *OpenWindow(0);
    const YRect area = screen.workArea;
    EXPECT_TRUE(area.Contains(ScreenRectOf(window)));
    // The window is cut to exactly the height of the work area, and what no longer fits is reached
    // by scrolling the body.
    EXPECT_EQ(window.GetCurrentSize().height, area.GetHeight());
    auto& body = Find<YWorkAreaScroller>(window, "Body");
    EXPECT_TRUE(body.IsHeld());

    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(body), body);
    // "Channel" is looked up inside its panel and then scrolled into view, because the click below
    // goes to a place on the screen and would miss a control outside the visible part of the body.
    YControl& channel = Find(Find(window, "MIDIResetEditor"), "Channel");
    ASSERT_TRUE(ScrollIntoView(channel, body));
    Click(Find<YButton>(channel, "Up"));
    EXPECT_EQ(Modulator(0).resetSettings.channel, 1) << "the lowest control takes the click";
}

// One window lives through both changes of scale. The body must become held when the window no
// longer fits at 1.5 and be released again at 1.0, so the test fails if the held state is decided
// once, at opening.
TEST_F(ModulatorEditorTest, FitsTheScreenAgainAtAnotherScale)
{
    LFOEditor& window = *OpenWindow(0);
    auto& body = Find<YWorkAreaScroller>(window, "Body");
    ASSERT_FALSE(body.IsHeld());

    Rescale(1.5);
    EXPECT_TRUE(screen.workArea.Contains(ScreenRectOf(window)));
    EXPECT_TRUE(body.IsHeld());
    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(body), body);

    Rescale(1.0);
    EXPECT_FALSE(body.IsHeld());
    EXPECT_TRUE(screen.workArea.Contains(ScreenRectOf(window)));
}

TEST_F(ModulatorEditorTest, EachModulatorHasAButtonThatOpensAFreshEditor)
{
    EXPECT_EQ(Find<YButton>(Editor(), "lfo1").GetContent().GetText(), "Modulator 2");
    Find(Editor(), "enable0");

    LFOEditor* first = OpenWindow(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "ModulatorEditor1");
    EXPECT_EQ(first->caption, "Modulator 1");
    // The addresses are compared, not the values: the shape editor has to work on the modulator's
    // own generator, as edits to a copy would not reach the sound.
    EXPECT_EQ(&first->GetShapeEditor().GetGenerator(), &Modulator(0).shape);

    // A second click replaces the window.
    LFOEditor* second = OpenWindow(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&second->GetShapeEditor().GetGenerator(), &Modulator(0).shape);
    EXPECT_EQ(windows.GetWindowList().GetCount(), 3); // the test's, the plug-in's and one modulator's

    // Closing the plug-in's editor takes the modulator's window with it.
    OpenWindow(1);
    // The list held three windows with one modulator's window open, and the second modulator's has
    // been opened since. At most two may remain, which leaves no room for a modulator's window
    // beside the test's and the plug-in's.
    rig->DestroyEditor();
    EXPECT_LE(windows.GetWindowList().GetCount(), 2);
    EXPECT_TRUE(rig->CreateEditor());
}

// A setting shown under a name that is no XML name, as "Threshold On", must not cost the window its state file.
TEST_F(ModulatorEditorTest, AReopenedEditorComesBackWhereItWasClosed)
{
    LFOEditor* window = OpenWindow(0);
    ASSERT_NE(window, nullptr);
    // Just the place changes and the size is kept, so the corner compared after reopening tells
    // whether the position was remembered.
    const YRect moved = YRect::FromSize({40, 50}, screen.GetRect(*window).GetSize());
    screen.SetRect(*window, moved);
    window->CloseWindow();
    screen.Settle();

    window = OpenWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(screen.GetRect(*window).GetTopLeft(), moved.GetTopLeft());
}

// Follows one learning session from the menu to the sound: start it, move two controls, end it
// with the modulator's button, then check the targets, what the host was told and finally the
// swing of the level. The moves must come between start and end, since the targets are made from
// them.
TEST_F(ModulatorEditorTest, LearnsTheMovedControlsAndIsHeardOnceSwitchedOn)
{
    Click(Find(Editor(), "Menu"));
    PickMenuItem(0); // "Learn"
    EXPECT_TRUE(Modulator(0).IsLearning());
    EXPECT_EQ(Find<YButton>(Editor(), "lfo0").GetContent().GetText(), "REC");

    // The user moves two of the panel's controls, each through an interval.
    for (const char* name : {"Wet", "Width"})
    {
        auto& control = Find<YControlValue>(Editor(), name);
        // The last position, 0.5, lies inside the interval from 0.2 to 0.9. The start of the
        // learned range is later expected to be 0.2, so the place where the user lets go must not
        // replace the end of the interval.
        for (const double position : {0.2, 0.9, 0.5})
        {
            control.SetNormalized(position);
            control.PostChangeEvent();
            screen.Settle();
        }
    }
    // Emptied just before the learning ends, so that the search below finds what ending it sends
    // and not what the moves sent.
    rig.host.automation.clear();
    // While the modulator learns, a click on its button ends the learning. The same button opens
    // the window at other times.
    Click(Find(Editor(), "lfo0"));
    EXPECT_FALSE(Modulator(0).IsLearning());
    {
        // The block ends the lock before sound is rendered further down. "Wet" was moved first and
        // is target 0; "Width" is target 1, which the published names call "Parameter 2".
        const YLockGuard guard(Modulator(0).GetLock());
        ASSERT_EQ(Modulator(0).GetTargetCount(), 2);
        EXPECT_EQ(Modulator(0).GetTarget(0).parameterName, "Wet");
        EXPECT_EQ(Modulator(0).GetTarget(1).parameterName, "Width");
        EXPECT_TRUE(Modulator(0).GetTarget(0).enabled && Modulator(0).GetTarget(1).enabled);
    }
    EXPECT_EQ(Find<YButton>(Editor(), "lfo0").GetContent().GetText(), "Modulator 1");
    EXPECT_DOUBLE_EQ(rig.Get("LFO 1 - Parameter 2 Value"), 0.2);
    for (const char* published : {"LFO 1 - Value", "LFO 1 - Parameter 2 Value", "LFO 1 - Parameter 2 MaxValue"})
    {
        // Entries of the automation list are pairs whose first part is the parameter. The value
        // sent with it is not examined, just that the host was told.
        EXPECT_NE(std::ranges::find_if(rig.host.automation,
                                       [&](const auto& sent) { return sent.first == rig.Find(published); }),
                  rig.host.automation.end())
            << "the host hears of " << published;
    }

    // Switched on, the modulator sweeps the level of the tone.
    rig.Render(0.2);
    // The swing with the modulator still off is the baseline for the comparison at the end. At the
    // 1 Hz set next, the one second measured there covers a whole cycle, so both ends of the sweep
    // fall into it.
    const double still = sound::Swing(Levels(0.5));
    rig.Set("LFO 1 - Frequency", 1.0);
    Click(Find(Editor(), "enable0"));
    EXPECT_TRUE(Modulator(0).enabled.IsOn());
    EXPECT_NE(std::ranges::find_if(rig.host.automation,
                                   [&](const auto& sent) { return sent.first == rig.Find("LFO 1 - Enabled"); }),
              rig.host.automation.end());
    const double swept = sound::Swing(Levels(1.0));
    // The factor rules out the ripple that the tone has by itself, and the added 0.05 demands a
    // real sweep even when the baseline is close to 0. A baseline of 0.001, for example, asks for
    // more than 0.06.
    EXPECT_GT(swept, 10.0 * still + 0.05);
}

TEST_F(ModulatorEditorTest, TheModulatorsMenuSwitchesAllRandomizesTheEnabledAndOpensTheirPresets)
{
    // Writes the modulator to XML text, so that two whole states can be compared as strings. A
    // setting that changes without being meant to shows up without being named here.
    const auto stored = [&](int index) {
        YXMLItem item("LFO");
        Modulator(index).Serialize(YXMLArchive::Storing(item));
        YMemoryStream stream;
        item.Save(stream, YXMLLayout::Compact);
        return std::string(stream.GetChars());
    };
    // Picks a row of the modulators' menu, or closes it with Escape when the row is negative. The
    // cast to a reference throws if the active window is no menu, so the test stops there and does
    // not press keys in another window.
    const auto choose = [&](int row) {
        Click(Find(Editor(), "LFOMenu"));
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        EXPECT_EQ(menu.GetCount(), 4);
        if (row < 0)
        {
            PressKey(YKey::Escape);
            screen.Settle();
        }
        else
        {
            PickMenuItem(row);
        }
    };

    // With every modulator off, "Randomize (only enabled)" would change nothing: it is greyed.
    Click(Find(Editor(), "LFOMenu"));
    EXPECT_FALSE(dynamic_cast<YMenu&>(ActiveWindow()).GetItem(2).enabled);
    PressKey(YKey::Escape);
    screen.Settle();

    // The first modulator sweeps "Wet" from where the user left it.
    rig.Set("Wet", 0.3);
    LFOEditor& window = *OpenWindow(0);
    // The 0.3 was set before the modulator takes hold of "Wet". That order makes 0.3 the value
    // which must come back when the modulators are switched off.
    DriveWet(window);
    window.HideWindow(); // off the menu button
    Find<YCheckBox>(Editor(), "enable0").Toggle();
    rig.Set("LFO 1 - Frequency", 1.0);
    screen.Settle();
    rig.Render(0.3);
    // Without this check the equality expected after switching off would also hold for a modulator
    // that had not moved "Wet" at all.
    ASSERT_NE(rig.Get("Wet"), 0.3);

    choose(0); // "Enable modulators"
    EXPECT_FALSE(rig->GetModulators().IsEnabled());
    EXPECT_DOUBLE_EQ(rig.Get("Wet"), 0.3) << "switched off, the target is given back";
    // More sound is rendered with the modulators off, because a sweep that still ran would show up
    // only once time passes.
    rig.Render(0.1);
    EXPECT_DOUBLE_EQ(rig.Get("Wet"), 0.3);
    choose(0);
    EXPECT_TRUE(rig->GetModulators().IsEnabled());
    EXPECT_DOUBLE_EQ(rig.Get("Wet"), 0.3) << "switching on changes nothing else";

    // Both states are taken after the modulators are on again, so a difference found later comes
    // from the randomizing and not from the main switch.
    const std::string first = stored(0);
    const std::string second = stored(1);
    choose(-1);
    EXPECT_EQ(stored(0), first) << "a menu closed without a choice does nothing";
    // No modulator presets are stored, so only the targets change, and some states draw "Wet" again as the only one.
    // This one draws another first target.
    YRandomGenerator::Seed(2);
    choose(2); // "Randomize (only enabled)"
    EXPECT_NE(Modulator(0).GetTarget(0).parameterName, "Wet");
    EXPECT_NE(stored(0), first);
    EXPECT_TRUE(Modulator(0).enabled.IsOn());
    EXPECT_EQ(stored(1), second) << "the switched-off modulator keeps its settings";
    EXPECT_FALSE(Modulator(1).enabled.IsOn());

    choose(3); // "Presets"
    YControl* const presets = FindShownWindow("YModulatorspresets");
    ASSERT_NE(presets, nullptr);
    // This pointer turns false when its control is destroyed, which a plain pointer cannot show.
    // Hiding the window in the next line does not destroy it, so a false value later means that
    // the second choice replaced it.
    const YControlPointer old(presets);
    presets->HideWindow(); // off the button
    choose(3);
    EXPECT_FALSE(old) << "a second choice replaces the window";
    EXPECT_EQ(ShownWindows("YModulatorspresets").size(), 1u);
}

// OnRandom(false) remembers the settings and then randomizes; OnRandom(true) goes back to what was
// remembered and uses it up. The sequence is: nothing to take back, randomize, take back, nothing
// to take back again.
TEST_F(ModulatorEditorTest, RandomSettingsCanBeTakenBackOnce)
{
    LFOEditor& window = *OpenWindow(0);
    const auto stored = [&] {
        YXMLItem item("LFO");
        Modulator(0).Serialize(YXMLArchive::Storing(item));
        YMemoryStream stream;
        item.Save(stream, YXMLLayout::Compact);
        return std::string(stream.GetChars());
    };
    const std::string before = stored();

    window.OnRandom(true); // nothing to take back yet
    EXPECT_EQ(stored(), before);
    window.OnRandom(false);
    // Writes the frequency under the lock and gives the lock up on return, so the window's calls
    // that follow run without it.
    const auto retune = [&](double hertz) {
        const YLockGuard guard(Modulator(0).GetLock());
        Modulator(0).frequency.real.value = hertz;
    };
    // Makes sure that the settings differ from the remembered ones, whatever the random step did.
    // Taking back must restore the whole earlier state, this later change included.
    retune(0.7);
    const std::string changed = stored();
    window.OnRandom(true);
    EXPECT_EQ(stored(), before);
    // The memory was used up by the call above, so this change has to survive the next
    // OnRandom(true). If the remembered state were kept, the result would equal the first text
    // again.
    retune(0.7);
    window.OnRandom(true);
    EXPECT_EQ(stored(), changed);
}

TEST_F(ModulatorEditorTest, RandomIsGreyedInItsPlaceUntilTwoModulatorPresetsAreStored)
{
    LFOEditor& window = *OpenWindow(0);
    // Finds the control of the "random" caption button anew on each call, so the test does not
    // depend on a reference staying valid while the caption row is updated. The throw turns a
    // missing button into a failure, as there is no control to return.
    const auto random = [&]() -> YControl& {
        for (YCaptionButton& button : window.GetCaptionButtons())
        {
            if (button.name == "random")
                return *style.GetCaptionButtonControl(button);
        }
        throw std::logic_error("no random button");
    };
    const auto retune = [&](double hertz) {
        const YLockGuard guard(Modulator(0).GetLock());
        Modulator(0).frequency.real.value = hertz;
    };
    // The place is noted while the button is greyed and compared once it is enabled, when the
    // other caption buttons must not have moved either way to make room for it.
    const YPoint place = random().positionInWindow;
    EXPECT_THAT(random().help.ToUtf8(), testing::HasSubstr("store the current settings"));

    // The first pass finds no preset and stores 0.3, the second finds one and stores 0.7. The
    // button is expected greyed at the start of both, and enabled once two are stored.
    for (const double hertz : {0.3, 0.7})
    {
        EXPECT_FALSE(random().enabled) << "too few to blend before " << hertz;
        retune(hertz);
        // The callback supplies the preset's name in place of a question to the user. Both presets
        // are named "Stored", and they still have to count as two.
        EXPECT_TRUE(Modulator(0).presets.AddPreset([](const YString&) { return std::optional<YString>("Stored"); }));
        screen.Settle();
    }
    EXPECT_TRUE(random().enabled);
    EXPECT_EQ(random().positionInWindow, place) << "the caption row does not move";
    EXPECT_EQ(random().help, TranslateText(GetModulatorHelp("random")));

    // A start at 0.5 makes the outcome clear, as neither unchanged settings nor the plain average
    // of 0.3 and 0.7 would pass. The frequency must be exactly one of the two stored values.
    retune(0.5);
    Click(random());
    screen.Settle();
    const YLockGuard guard(Modulator(0).GetLock());
    EXPECT_THAT(Modulator(0).frequency.real.value, testing::AnyOf(0.3, 0.7));
}

TEST_F(ModulatorEditorTest, ThePresetsButtonStoresAndLoadsTheSettingsOfThisModulator)
{
    LFOEditor& window = *OpenWindow(0);
    std::vector<YString> buttons;
    for (const YCaptionButton& button : window.GetCaptionButtons())
        buttons.push_back(button.name);
    // Compares the names in order, so a button that is added, dropped or moved in the caption row
    // fails here.
    EXPECT_EQ(buttons, (std::vector<YString>{"random", "copy", "paste", "presetbutton", "presetprevious", "presetnext",
                                             "AutomationR", "AutomationW"}));
    const auto retune = [&](double hertz) {
        const YLockGuard guard(Modulator(0).GetLock());
        Modulator(0).frequency.real.value = hertz;
    };
    // Opens the presets the way a user does, by the button in the caption, and returns the window
    // found afterwards. It is called again after a preset is stored, so the test goes on with the
    // window that is open then.
    const auto openPresets = [&] {
        for (YCaptionButton& button : window.GetCaptionButtons())
        {
            if (button.name == "presetbutton")
                Click(*style.GetCaptionButtonControl(button));
        }
        screen.Settle();
        return FindShownWindow<YPresetWindow>("YModulatorpresets");
    };

    retune(0.7);
    YPresetWindow* presets = openPresets();
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->GetOwnerWindow(), &window);
    // Set up before the click on "add", because the typing has to happen while that click is still
    // waiting for the preset's name.
    WhenWaiting([this] {
        Type("Slow");
        PressKey(YKey::Enter);
    });
    Click(Find(presets->GetList(), "add"));
    screen.Settle();

    // Moved away from the stored 0.7, so that the value found after loading must have come from
    // the preset.
    retune(3.0);
    presets = openPresets();
    ASSERT_NE(presets, nullptr);
    ASSERT_EQ(presets->GetList().GetCount(), 1);
    // A row has no control of its own to look up here, so the click goes to the middle of its
    // rectangle. This chooses the preset that "load" then acts on.
    const YRect row = presets->GetList().GetItemRect(0);
    Click(presets->GetList(), YPoint{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    Click(Find(presets->GetList(), "load"));
    screen.Settle();
    {
        const YLockGuard guard(Modulator(0).GetLock());
        EXPECT_DOUBLE_EQ(Modulator(0).frequency.real.value, 0.7);
    }
    std::vector<YString> shownFrequency;
    // Collects the texts of all value controls directly under "Frequency". Just the first is
    // compared, and the check for an empty list comes before it because front() on an empty vector
    // is undefined.
    for (YControl* child : Find(window, "Frequency").GetChildren())
    {
        if (auto* value = dynamic_cast<YControlValue*>(child))
            shownFrequency.push_back(value->GetContent().GetText());
    }
    ASSERT_FALSE(shownFrequency.empty());
    EXPECT_EQ(shownFrequency.front(), "0.7000 Hz") << "the window shows the loaded settings";

    // The preset window goes with the modulator's window.
    const YControlPointer shown(openPresets());
    OpenWindow(0);
    EXPECT_FALSE(shown);
}

// Tabs are addressed by number here and in the tests below: 0 is the normal page, 1 the follower,
// 2 the envelope, 3 the random page and 4 the pitch. The loop ends on 4, so the pitch page must
// show and the normal page must not.
TEST_F(ModulatorEditorTest, TheModeTabChoosesTheModulatorsSource)
{
    LFOEditor& window = *OpenWindow(0);
    auto& modes = Find(window, "Mode");
    EXPECT_TRUE(Find(window, "Normal").IsShowing());
    for (const auto& [tab, mode] : {std::pair{2, YLFOMode::Envelope}, std::pair{4, YLFOMode::Pitch}})
    {
        dynamic_cast<YTabSet&>(modes).SetValue(tab, true);
        screen.Settle();
        EXPECT_EQ(Modulator(0).mode, mode);
    }
    EXPECT_TRUE(Find(window, "Pitch").IsShowing());
    EXPECT_FALSE(Find(window, "Normal").IsShowing());
}

TEST_F(ModulatorEditorTest, APanelWithASwitchAndTheEnvelopesLevelsAreInUseOnlyWhenTheyApply)
{
    LFOEditor& window = *OpenWindow(0);
    // Clicks the switch in a panel's caption through the control itself, not by a place on the
    // screen, because most of the panels flipped here lie on pages that are not showing.
    const auto flip = [&](YControl& panel) {
        for (YCaptionButton& button : panel.GetCaptionButtons())
        {
            if (button.name == "enabled")
                dynamic_cast<YButton&>(*style.GetCaptionButtonControl(button)).Click();
        }
        screen.Settle();
    };
    // Goes through the direct children of "ModePanel" whether they show or not, so the pages can
    // be reached without changing the tab, which would change the modulator's mode as well.
    const auto page = [&](const char* name) -> YControl& {
        for (YControl* shown : Find(window, "ModePanel").GetChildren())
        {
            if (shown->name == name)
                return *shown;
        }
        throw std::logic_error("no page");
    };
    YLFO& modulator = Modulator(0);
    // Pairs each panel with the flag in the model that its caption switch has to set. The flags
    // belong to the running modulator, so they are read under its lock.
    const std::pair<YControl*, bool*> switched[] = {
        {&Find(page("Follower"), "Project"), &modulator.follower.projection.enabled},
        {&Find(page("Envelope"), "Project"), &modulator.envelope.projection.enabled},
        {&Find(page("Random"), "Project"), &modulator.randomizer.projection.enabled},
        {&Find(page("Pitch"), "Auto-tune"), &modulator.pitch.autoTune},
    };
    for (std::size_t index = 0; index < std::size(switched); ++index)
    {
        YControl& panel = *switched[index].first;
        EXPECT_FALSE(panel.childrenEnabled) << panel.caption;
        flip(panel);
        EXPECT_TRUE(panel.childrenEnabled) << panel.caption;
        const YLockGuard guard(modulator.GetLock());
        EXPECT_TRUE(*switched[index].second) << panel.caption;
        // The switches are turned on one after another and left on. After the pass with index 2,
        // for instance, exactly three flags must be set, so a switch wired to the wrong flag or to
        // two flags is noticed.
        EXPECT_EQ(std::ranges::count_if(switched, [](const auto& other) { return *other.second; }), index + 1)
            << "the other pages' switches stay as they were";
    }
    flip(*switched[0].first);
    EXPECT_FALSE(switched[0].first->childrenEnabled);
    {
        const YLockGuard guard(modulator.GetLock());
        EXPECT_FALSE(modulator.follower.projection.enabled);
    }

    // The envelope's levels and window matter only while the input's level starts it.
    YControl& envelope = page("Envelope");
    auto& trigger = Find<YControlValue>(envelope, "Mode");
    // The two positions are the ends of the trigger control. The first must grey the three level
    // controls and the second must enable them, while "LFOAmount" stays usable in both cases.
    for (const auto& [position, usesLevels] : {std::pair{0.0, false}, std::pair{1.0, true}})
    {
        trigger.SetNormalized(position);
        trigger.PostChangeEvent();
        screen.Settle();
        for (const char* name : {"Threshold On", "Threshold Off", "RMSLength"})
            EXPECT_EQ(Find(envelope, name).enabled, usesLevels) << name;
        EXPECT_TRUE(Find(envelope, "LFOAmount").enabled);
    }

    // The follower's threshold slider sets the level that maximising compares with, and keeps it from the host.
    rig.host.automation.clear();
    auto& threshold = Find<YControlValue>(page("Follower"), "Threshold");
    threshold.SetNormalized(0.5);
    threshold.PostChangeEvent();
    screen.Settle();
    {
        const YLockGuard guard(modulator.GetLock());
        // The expected value comes from the parameter's own conversion of position 0.5, so the
        // check holds whatever range or curve the threshold has.
        EXPECT_DOUBLE_EQ(modulator.follower.threshold.real.value, modulator.follower.threshold.real.FromPosition(0.5));
    }
    EXPECT_TRUE(rig.host.automation.empty());
    EXPECT_TRUE(threshold.help.StartsWith("<name>Maximize</name>"));
    EXPECT_NE(Find(page("Pitch"), "MinFrequencyRec").help, Find(page("Pitch"), "MinFrequency").help);
}

TEST_F(ModulatorEditorTest, TheEnvelopePagesShapeEditsTheEnvelopeThatNotesPlay)
{
    LFOEditor& window = *OpenWindow(0);
    DriveWet(window);
    Find<YCheckBox>(Editor(), "enable0").Toggle();
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(2, true);
    screen.Settle();
    {
        // The trigger is set in the model, so that the notes sent below start the envelope. The
        // lock is given up before any sound is rendered.
        const YLockGuard guard(Modulator(0).GetLock());
        Modulator(0).envelope.trigger = YLFOEnvelopeMode::MIDI;
    }
    YADSREditor& shape = window.GetEnvelopeShapeEditor();
    EXPECT_EQ(shape.name, "Envelope.ADSR");
    EXPECT_EQ(&shape.GetADSR(), &Modulator(0).envelope.adsr);
    EXPECT_TRUE(shape.IsShowing());

    // How far the level has come 50 ms after a note starts the envelope.
    const auto wetAfterNote = [&] {
        // A note-off comes first and a second of sound lets the level come to rest, so an earlier
        // note does not disturb the measurement. Then note 60 starts with velocity 100, and the
        // distance covered in 50 ms is returned.
        rig.SendMIDI(0x80, 60, 0);
        rig.Render(1.0);
        const double resting = rig.Get("Wet");
        rig.SendMIDI(0x90, 60, 100);
        rig.Render(0.05);
        return std::abs(rig.Get("Wet") - resting);
    };
    const double quick = wetAfterNote();
    // Emptied between the two measurements, so that the entries found below come from moving the
    // attack.
    rig.host.automation.clear();
    auto& attack = Find<YControlValue>(shape, "Attack");
    attack.SetNormalized(1.0);
    attack.PostChangeEvent();
    screen.Settle();
    {
        const YLockGuard guard(Modulator(0).GetLock());
        // With an attack longer than one second, the 50 ms measured after the note are less than a
        // twentieth of the rise. That is why the slow distance is expected to be under a fifth of
        // the quick one.
        EXPECT_GT(Modulator(0).envelope.adsr.attack, 1.0) << "seconds";
    }
    EXPECT_FALSE(rig.host.automation.empty()) << "the host hears of the envelope's settings";
    const double slow = wetAfterNote();
    EXPECT_GT(quick, 5.0 * slow);

    // The editor is destroyed while the modulator's window is open on the envelope page, and a new
    // one must still be created afterwards.
    rig->DestroyEditor();
    EXPECT_TRUE(rig->CreateEditor());
}

TEST_F(ModulatorEditorTest, TheFollowersAdvancedSettingsSetTheDetectorAndItsCustomShapes)
{
    YLFOFollower& follower = Modulator(0).follower;
    {
        const YLockGuard guard(Modulator(0).GetLock());
        // Written before the settings window opens, because opening it is the step that has to
        // bring the number into range. The result is checked in the model further down.
        follower.advanced.attackMode = static_cast<YAttackReleaseMode>(12); // as a damaged state could leave it
        follower.advanced.releaseMode = YAttackReleaseMode::Extreme;
    }
    LFOEditor& window = *OpenWindow(0);
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(1, true);
    screen.Settle();
    Click(Find(Find(window, "Follower"), "Advanced"));
    // The window may cover the button now; the button is pressed again all the same.
    Find<YButton>(Find(window, "Follower"), "Advanced").Click();
    screen.Settle();
    int shown = 0;
    // Counts the matching windows instead of looking for one, since a search would also succeed if
    // the second click had left two of them open.
    for (YControl* open : windows.GetWindowList())
        shown += open->name == "AdvancedDetectorSettings" && open->IsShowing() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "a second click replaces the window";
    YDynamicsProcessorAdvancedSettings& settings = *window.GetAdvancedDetectorSettings();
    EXPECT_EQ(settings.caption, "Advanced settings");
    {
        const YLockGuard guard(Modulator(0).GetLock());
        EXPECT_EQ(follower.advanced.attackMode, YAttackReleaseMode::CustomLogarithmic) << "brought into 0..7";
    }

    // Each custom shape's editor takes input only while its stage uses a custom mode.
    EXPECT_TRUE(settings.GetAttackShapeEditor().enabled);
    EXPECT_FALSE(settings.GetReleaseShapeEditor().enabled);
    const auto choose = [&](const char* name, YAttackReleaseMode mode) {
        auto& switcher = Find<YControlValue>(settings, name);
        // The modes are numbered 0 to 7 and spread evenly over the control's range, so mode 7 sits
        // at position 1.0 and mode 0 at 0.0.
        switcher.SetNormalized(static_cast<int>(mode) / 7.0);
        switcher.PostChangeEvent();
        screen.Settle();
    };
    // Exchanges the two stages: the release goes from a fixed mode to a custom one and the attack
    // the other way. Both shape editors therefore have to change state while the window is open.
    choose("ReleaseMode", YAttackReleaseMode::Custom);
    choose("AttackMode", YAttackReleaseMode::Extreme);
    EXPECT_FALSE(settings.GetAttackShapeEditor().enabled);
    EXPECT_TRUE(settings.GetReleaseShapeEditor().enabled);
    Click(Find(settings, "TrueRMS"));
    {
        const YLockGuard guard(Modulator(0).GetLock());
        EXPECT_EQ(follower.advanced.attackMode, YAttackReleaseMode::Extreme);
        EXPECT_EQ(follower.advanced.releaseMode, YAttackReleaseMode::Custom);
        EXPECT_FALSE(follower.advanced.trueRMS);
    }

    // The side-chain switch leaves its caption button usable and the equalizer inside shown as disabled: no band
    // acts, and each looks as one that is off.
    YPanel& sideChain = settings.GetSideChainPanel();
    EXPECT_FALSE(sideChain.childrenEnabled);
    auto& equalizer = Find<YEqualizerEditor>(sideChain, "EqEditor");
    // The reference leads into the running model, and fourthLooks switches this band on and off
    // through it. The state read next is put back near the end of the test.
    BandPoint& fourth = follower.filter.equalizer.bands[3];
    const bool fourthOn = fourth.enabled;
    const auto fourthLooks = [&](bool on) {
        {
            // This is the equalizer's own lock, not the modulator's. It is released before the
            // drawing is requested and the pixels are read.
            const YLockGuard guard(follower.filter.equalizer.GetLock());
            fourth.enabled = on;
        }
        equalizer.Invalidate();
        // The point, without its middle, where the line of the response runs through it.
        const YPoint middle = equalizer.GetGraphs().GetBandGraph().GetPointPosition(3);
        std::vector<YColor> pixels;
        for (const YPoint offset : {YPoint{-4, -4}, YPoint{4, -4}, YPoint{-4, 4}, YPoint{4, 4}})
            pixels.push_back(PixelAt(equalizer, middle + offset));
        return pixels;
    };
    // While the side chain is off, an enabled band and a disabled one must look the same. After
    // the switch the same comparison must give a difference, which also shows that the four pixels
    // can tell the two states apart.
    EXPECT_EQ(fourthLooks(true), fourthLooks(false));
    for (YCaptionButton& button : sideChain.GetCaptionButtons())
    {
        // The caption button is called "Enabled" on this panel and "enabled" on the panels of the
        // modulator's window. A loop that matches no name clicks nothing, and the check of
        // childrenEnabled after it then fails.
        if (button.name == "Enabled")
            dynamic_cast<YButton&>(*style.GetCaptionButtonControl(button)).Click();
    }
    screen.Settle();
    EXPECT_TRUE(sideChain.childrenEnabled);
    EXPECT_NE(fourthLooks(true), fourthLooks(false));

    // A band dragged there reaches the side chain's filters.
    const double x = fourth.x;
    // Dragged 40 to the right and 30 up, which must raise the band's x. The one filter section is
    // then expected at the frequency that the band itself reports, so the move has gone past the
    // drawing into the filter.
    Drag(equalizer, equalizer.GetGraphs().GetBandGraph().GetPointPosition(3), {40, -30});
    {
        const YLockGuard guard(Modulator(0).GetLock());
        EXPECT_GT(fourth.x, x);
        ASSERT_EQ(follower.filter.equalizer.GetSections().size(), 1u);
        EXPECT_NEAR(follower.filter.equalizer.GetSections()[0].GetFrequency(), fourth.GetFrequency(), 1e-6);
    }
    fourthLooks(fourthOn);
    {
        const YLockGuard guard(Modulator(0).GetLock());
        EXPECT_TRUE(follower.filter.settings.equalizerEnabled);
    }

    // Replacing the modulator's window closes this one; the shapes stay the follower's.
    const YControlPointer open(&settings);
    // The settings window belongs to the modulator's window and goes with it. The attack shape is
    // read afterwards from the follower, where it must still have at least its two end points.
    OpenWindow(0);
    EXPECT_FALSE(open);
    const YLockGuard guard(Modulator(0).GetLock());
    EXPECT_GE(follower.customShapes.attack.envelope.points.GetCount(), 2);
}

// Looks for a window or control that keeps using something already destroyed. The round number
// modulo 2 picks the modulator and modulo 3 the disturbance, so six rounds bring every pairing
// once, including those where nothing disturbs the window.
TEST_F(ModulatorEditorTest, NoWindowOutlivesTheEditorOrTheModulatorsTargetsWhilePlaying)
{
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round)
    {
        LFOEditor* window = OpenWindow(round % 2);
        ASSERT_NE(window, nullptr);
        window->GetTargets().AddTarget(rig.Find("Wet"));
        rig.Render(0.005);
        // The window pointer must not be used after this, because the start of learning closes the
        // window. Sound is rendered before and after the disturbance, so the audio side meets both
        // states.
        if (round % 3 == 0)
            Modulator(round % 2).StartLearning(YLearnMode::Add); // closes the window from the model's side
        else if (round % 3 == 1)
            rig->GetModulators().Randomize(); // other targets under the open window
        screen.Settle();
        rig.Render(0.005);
        // Called in every round, though just one round in three starts to learn, so it also runs
        // when there is nothing to stop.
        Modulator(round % 2).StopLearning();
        rig->DestroyEditor();
        ASSERT_TRUE(rig->CreateEditor());
        // A new editor has to be marked as open and shown before the next round can open a
        // modulator's window from it.
        rig->SetEditorOpen(true);
        Show(Editor());
    }
}

// A host may delete an instance while its editor shows a modulator's window, the windows that this opened and the
// MIDI settings, and while it plays.
TEST_F(ModulatorEditorTest, ClosingTheProductWithAModulatorsWindowsOpenLeavesNoWindow)
{
    // The fixture's own windows are open already, so the rounds compare with this count and not
    // with zero.
    const int before = windows.GetWindowList().GetCount();
    for (int round = 0; round < 10; ++round)
    {
        // A second product beside the fixture's, held by a pointer so that it can be deleted in
        // the middle of the round.
        auto product = std::make_unique<ProductRig>(kBrindossTraits);
        YQuillfernAudioEffectPlugin& plugin = **product;
        ASSERT_TRUE(plugin.CreateEditor());
        plugin.SetEditorOpen(true);
        Show(*plugin.GetEditor());
        Find<YButton>(*plugin.GetEditor(), "lfo" + YString::FromInt(round % 2)).Click();
        screen.Settle();
        auto& window = dynamic_cast<LFOEditor&>(ActiveWindow());
        dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(1, true);
        screen.Settle();
        Find<YButton>(Find(window, "Follower"), "Advanced").Click();
        if (round % 2 == 0)
            plugin.OpenMIDISettings(-1, false);
        screen.Settle();
        // The product's editor adds one window by itself. More than that must be open, or the
        // deletion below would not test the modulator's windows at all.
        ASSERT_GT(windows.GetWindowList().GetCount(), before + 1);
        product->Render(0.01);
        // Nothing is closed first: the product goes with all its windows open. The references
        // plugin and window are dead from here on and are not used again.
        product.reset();
        screen.Settle();
        EXPECT_EQ(windows.GetWindowList().GetCount(), before);
    }
}

// The follower's page shows its settings by their short names, as "Attack"; the settings keep their own.
TEST_F(ModulatorEditorTest, ASettingShownByItsShortNameKeepsItsName)
{
    LFOEditor& window = *OpenWindow(0);
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(1, true);
    screen.Settle();
    YParameterDescription& attack = Modulator(0).follower.attack;
    // Searches the page depth first for the control whose help begins with the follower's attack.
    // It is a std::function because the lambda calls itself, and it returns null when a branch
    // holds no match, so that the search goes on with the next one.
    const std::function<YControlValue*(YControl&)> findAttack = [&](YControl& root) -> YControlValue* {
        for (YControl* child : root.GetChildren())
        {
            auto* const value = dynamic_cast<YControlValue*>(child);
            if (value != nullptr && value->help.StartsWith("<name>Attack</name> defines level follower"))
                return value;
            if (YControlValue* const found = findAttack(*child))
                return found;
        }
        return nullptr;
    };
    YControlValue* const control = findAttack(Find(window, "Follower"));
    ASSERT_NE(control, nullptr);

    control->SetNormalized(0.5);
    control->PostChangeEvent();
    screen.Settle();
    const YLockGuard guard(Modulator(0).GetLock());
    // Checks that the control found by its short name is tied to the right setting: moving it to
    // the middle must give the value which the setting's own conversion has for 0.5. Its full name
    // must be unchanged as well.
    EXPECT_DOUBLE_EQ(attack.real.value, attack.real.FromPosition(0.5));
    EXPECT_EQ(attack.name, "Follower - Attack");
}

// In the slider mode each page is one table: the panels' labels share a column, their fields another, and a gap
// stands between two sections.
TEST_F(ModulatorEditorTest, ThePanelsOfAPageLineUpBelowGapsBetweenThem)
{
    // Set before the window is opened, so that the window is built with sliders. The object lives
    // to the end of the test.
    const EditorModeScope sliders(*rig, YEditorMode::Sliders);
    screen.Settle();
    LFOEditor& window = *OpenWindow(0);
    // Collects the sliders below a control, at any depth. The two shape editors are left out
    // together with everything in them.
    const std::function<void(YControl&, std::vector<YTracker*>&)> collect = [&](YControl& root, auto& trackers) {
        for (YControl* child : root.GetChildren())
        {
            if (child == &window.GetShapeEditor() || child == &window.GetEnvelopeShapeEditor())
                continue; // shape editors keep tables of their own
            if (auto* const tracker = dynamic_cast<YTracker*>(child))
                trackers.push_back(tracker);
            collect(*child, trackers);
        }
    };
    const int gap = window.GetStyle().ScaleY(12);
    for (int tab = 0; tab < 5; ++tab)
    {
        dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(tab, true);
        screen.Settle();
        // The pages are the children of "ModePanel" in the order of the tabs, so the tab's number
        // also picks its page.
        YControl& page = *Find(window, "ModePanel").GetChildren()[tab];
        SCOPED_TRACE(page.name.ToUtf8());

        std::vector<YTracker*> trackers;
        collect(page, trackers);
        ASSERT_GE(trackers.size(), 2U);
        const YTracker& first = *trackers.front();
        // Compares the left edge, the width and the width kept for the text with those of the
        // page's first slider. If all three agree, labels and fields stand in common columns
        // across the panels.
        for (const YTracker* tracker : trackers)
        {
            EXPECT_EQ(tracker->GetScreenOrigin().x, first.GetScreenOrigin().x) << tracker->name.ToUtf8();
            EXPECT_EQ(tracker->GetCurrentSize().width, first.GetCurrentSize().width) << tracker->name.ToUtf8();
            EXPECT_EQ(tracker->GetWidestTextWidth(), first.GetWidestTextWidth()) << tracker->name.ToUtf8();
        }

        // The side-chain box belongs to the section above it.
        std::vector<const YControl*> sections;
        for (const YControl* child : page.GetChildren())
            sections.push_back(child);
        // Sorted from top to bottom, because the distance below is taken between neighbours on the
        // screen and the order of the children need not be the same.
        std::ranges::sort(sections, {}, [](const YControl* control) { return control->position.y; });
        const int spacing = page.GetLastLayout()->GetSpacing();
        for (std::size_t next = 1; next < sections.size(); ++next)
        {
            // The free space is the lower section's top less the upper one's top and height. As an
            // example, a section at 10 that is 100 high with the next at 130 leaves 20, which
            // would match a gap of 12 plus a spacing of 8.
            const int between = sections[next]->position.y - sections[next - 1]->position.y -
                                sections[next - 1]->GetCurrentSize().height;
            EXPECT_EQ(between, sections[next]->name == "SideChain" ? spacing : gap + spacing)
                << sections[next]->name.ToUtf8();
        }
    }
}

/// Run with TSan: the audio thread plays while the user edits the targets and settings of a modulator.
TEST_F(ModulatorEditorTest, EditsTargetsAndSettingsWhileTheAudioPlays)
{
    Find<YCheckBox>(Editor(), "enable0").Toggle();
    screen.Settle();
    // From here on sound is rendered alongside the edits, until Stop is called. The edits below go
    // through the window and the modulator's methods and do not write its fields directly.
    BackgroundPlayback audio(rig);

    for (int round = 0; round < 3; ++round)
    {
        LFOEditor& window = *OpenWindow(0);
        YTargetListEditor<YLFOParameter>& targets = window.GetTargets();
        targets.AddTarget(rig.Find("Wet"));
        targets.AddTarget(rig.Find("Width"));
        targets.Select(1);
        for (const char* name : {"Value", "MaxValue"})
        {
            auto& value = Find<YControlValue>(targets, name);
            value.SetNormalized(0.25 * (round + 1));
            value.PostChangeEvent();
        }
        screen.Settle();
        // Deletes the target whose values were changed just before, so the playing modulator loses
        // a target that it may be using.
        targets.DeleteSelected();
        window.OnRandom(false);
        window.OnRandom(true);
        auto& length = Find<YControlValue>(Find(window, "Sync"), "synclength");
        length.SetNormalized(round / 14.0);
        length.PostChangeEvent();
        auto& attack = Find<YControlValue>(window.GetEnvelopeShapeEditor(), "Attack");
        attack.SetNormalized(0.1 * round);
        attack.PostChangeEvent();
        dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(1, true);
        screen.Settle();
        Find<YButton>(Find(window, "Follower"), "Advanced").Click();
        screen.Settle();
        auto& mode = Find<YControlValue>(*window.GetAdvancedDetectorSettings(), "AttackMode");
        mode.SetNormalized(round % 2 == 0 ? 1.0 : 0.5);
        mode.PostChangeEvent();
        screen.Settle();
        // After this neither window nor targets may be used, which is why each round opens a
        // window of its own.
        Modulator(0).StartLearning(YLearnMode::Add); // closes the window
        // Recorded on the modulator itself, since no control is moved for it. The settle that
        // follows lets the window close while the learning is still going on.
        Modulator(0).RecordLearnedChange(rig.Find("Dry"), 0.5);
        screen.Settle();
        Modulator(0).StopLearning();
        rig->DeliverEditorUpdates();
    }
    // The playback ends before the final count of targets is read.
    audio.Stop();
    const YLockGuard guard(Modulator(0).GetLock());
    EXPECT_GE(Modulator(0).GetTargetCount(), 2);
}

TEST_F(ModulatorEditorTest, TheMIDIResetPanelRestartsTheCycleAtItsPhaseOnANote)
{
    LFOEditor& window = *OpenWindow(0);
    DriveWet(window);
    Find<YCheckBox>(Editor(), "enable0").Toggle(); // the window may lie over it
    screen.Settle();
    ASSERT_TRUE(Modulator(0).enabled.IsOn());
    YControl& panel = Find(window, "MIDIResetEditor");
    for (YCaptionButton& button : panel.GetCaptionButtons())
    {
        if (button.name == "enabled")
            dynamic_cast<YButton&>(*style.GetCaptionButtonControl(button)).Click();
    }
    screen.Settle();
    ASSERT_TRUE(Modulator(0).resetSettings.enabled);

    // The oscillator stands almost still at 0.1 Hz, so each note leaves the cycle, and the level that it drives,
    // where its phase puts them.
    const auto wetAfterNoteAt = [&](double phase) {
        // The phase is set before the note, as the note is what puts the cycle there. The sound
        // rendered in between lets the modulator run on from its old place first.
        Find<YControlValue>(panel, "Phase").SetNormalized(phase);
        Find<YControlValue>(panel, "Phase").PostChangeEvent();
        screen.Settle();
        rig.Render(0.02);
        rig.SendMIDI(0x90, 60, 100);
        rig.Render(0.02);
        // At 0.1 Hz the 20 ms after the note move the phase by just 0.002, well inside the allowed
        // 0.01. A cycle that ignored the note would be elsewhere.
        EXPECT_NEAR(Modulator(0).GetPhase(), phase, 0.01);
        rig.SendMIDI(0x80, 60, 0);
        return rig.Get("Wet");
    };
    // A quarter and three quarters of a sine lie at its two ends, and so at the two ends of the range.
    const double quarter = wetAfterNoteAt(0.25);
    const double threeQuarters = wetAfterNoteAt(0.75);
    EXPECT_GT(std::abs(quarter - threeQuarters), 0.2);
    // The first phase is tried again after the other one. The same level must come back, so it
    // depends on the phase set and not on the time that has passed.
    EXPECT_NEAR(wetAfterNoteAt(0.25), quarter, 0.01);
}

TEST_F(ModulatorEditorTest, TheSynchronizationPanelTiesTheCycleToTheHostsTempo)
{
    LFOEditor& window = *OpenWindow(0);
    DriveWet(window);
    Find<YCheckBox>(Editor(), "enable0").Toggle();
    screen.Settle();
    YControl& panel = Find(window, "Sync");
    EXPECT_EQ(panel.caption, "Synchronization");
    EXPECT_FALSE(panel.childrenEnabled) << "off at first";
    for (YCaptionButton& button : panel.GetCaptionButtons())
    {
        if (button.name == "enabled")
            dynamic_cast<YButton&>(*style.GetCaptionButtonControl(button)).Click();
    }
    screen.Settle();
    EXPECT_TRUE(panel.childrenEnabled);
    rig->transport.tempo = 120.0; // a whole note lasts 2 s
    const auto choose = [&](const char* name, int index, int count) {
        auto& control = Find<YControlValue>(panel, name);
        // Turns a row number into a position: with four types, row 1 lies at 1/3 and row 3 at 1.0.
        // The count must be that of the control, or another row is chosen.
        control.SetNormalized(index / (count - 1.0));
        control.PostChangeEvent();
        screen.Settle();
    };
    choose("synclength", 9, YAudioPluginHostSync::kLengthCount); // "1 / 4"
    EXPECT_EQ(Find<YControlValue>(panel, "synclength").GetContent().GetText(), "1 / 4");

    // The period of the level that the modulator sweeps, from its first rise through the middle to its last.
    const auto measurePeriod = [&] {
        // Half a second is rendered and dropped, so that the change just made is over before the
        // levels are taken.
        rig.Render(0.5);
        const std::vector<double> levels = Levels(4.0);
        const auto [lowest, highest] = std::ranges::minmax(levels);
        const double middle = (lowest + highest) / 2.0;
        std::vector<double> rises;
        for (std::size_t i = 1; i < levels.size(); ++i)
        {
            // A crossing is placed between two levels by a straight line. With levels of 0.2 at
            // index 4 and 0.6 at index 5 and a middle of 0.5, it lies at 4.75. This gives a finer
            // result than the 10 ms step.
            if (levels[i - 1] < middle && levels[i] >= middle)
                rises.push_back(static_cast<double>(i - 1) + (middle - levels[i - 1]) / (levels[i] - levels[i - 1]));
        }
        EXPECT_GE(rises.size(), 3u);
        // There is one period fewer than there are rises. Rises at 10, 60 and 110 give 100 / 2 =
        // 50 steps of 10 ms, a period of 0.5 s.
        return (rises.back() - rises.front()) / static_cast<double>(rises.size() - 1) * 0.01;
    };
    // A quarter note at 120 beats per minute, and the types as stored songs have them: "Dotted" runs 4/3 times as
    // fast and "Tuplets" 1.25 times.
    const std::pair<const char*, double> types[] = {
        {"Straight", 0.5}, {"Triplets", 0.5 / 1.5}, {"Dotted", 0.5 * 3.0 / 4.0}, {"Tuplets", 0.5 / 1.25}};
    for (int type = 0; type < 4; ++type)
    {
        rig.host.automation.clear();
        choose("synctype", type, 4);
        EXPECT_EQ(Find<YControlValue>(panel, "synctype").GetContent().GetText(), types[type].first);
        // The expected periods are 0.5, about 0.333, 0.375 and 0.4 s. The nearest two are 0.025 s
        // apart, so the tolerance of 0.004 s cannot confuse one type with another.
        EXPECT_NEAR(measurePeriod(), types[type].second, 0.004) << types[type].first;
        if (type > 0)
        {
            EXPECT_NE(std::ranges::find_if(rig.host.automation,
                                           [&](const auto& sent) { return sent.first == rig.Find("LFO 1 - Type"); }),
                      rig.host.automation.end())
                << "the host hears of the type";
        }
    }
    rig->transport.tempo = 90.0;
    // "Tuplets" is still chosen from the last pass, with 0.4 s at 120 beats per minute. At 90 the
    // same note lasts 0.4 * 120 / 90, about 0.533 s.
    EXPECT_NEAR(measurePeriod(), 0.4 * 120.0 / 90.0, 0.005) << "the tempo drives it";

    // Switched off, the panel keeps its values and the oscillator its own frequency.
    for (YCaptionButton& button : panel.GetCaptionButtons())
    {
        if (button.name == "enabled")
            dynamic_cast<YButton&>(*style.GetCaptionButtonControl(button)).Click();
    }
    screen.Settle();
    EXPECT_FALSE(panel.childrenEnabled);
    EXPECT_EQ(Find<YControlValue>(panel, "synctype").GetContent().GetText(), "Tuplets");
    rig.Set("LFO 1 - Frequency", 1.0); // 1 Hz
    EXPECT_NEAR(measurePeriod(), 1.0, 0.01);
}

using ModulatorGallery = ModulatorRig<GalleryTest>;
INSTANTIATE_GALLERY(ModulatorGallery);

TEST_P(ModulatorGallery, ModulatorEditor)
{
    // The target is made by learning without any window: two recorded values of "Wet" give it the
    // range from 0.3 to 0.8 that the pictures show.
    Modulator(0).StartLearning(YLearnMode::Add);
    Modulator(0).RecordLearnedChange(rig.Find("Wet"), 0.3);
    Modulator(0).RecordLearnedChange(rig.Find("Wet"), 0.8);
    Modulator(0).StopLearning();
    LFOEditor& window = *OpenWindow(0);
    SavePage("modulator-editor", window);
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(2, true);
    Wait(100);
    SavePage("modulator-envelope-page", window);
    for (const auto& [tab, page] : {std::pair{3, "modulator-random-page"}, std::pair{4, "modulator-pitch-page"}})
    {
        dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(tab, true);
        Wait(100);
        SavePage(page, window);
    }
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(1, true);
    Wait(100);
    SavePage("modulator-follower-page", window);
    Click(Find(Find(window, "Follower"), "Advanced"));
    Wait(100);
    SavePage("modulator-advanced-detector", *window.GetAdvancedDetectorSettings());
    window.HideWindow(); // off the row of buttons
    Find<YButton>(Find(Editor(), "lfo1"), "Menu").Click();
    Wait(100);
    SavePage("modulator-learn-menu", ActiveWindow());
    PressKey(YKey::Escape);
    Find<YButton>(Editor(), "LFOMenu").Click();
    Wait(100);
    SavePage("modulators-menu", ActiveWindow());
    PressKey(YKey::Escape);
    // The learning is left running on purpose, because the picture has to show the row of buttons
    // in that state.
    Modulator(1).StartLearning(YLearnMode::Add);
    Wait(100); // the row as the editor shows it, the second modulator learning
    SavePage("modulator-buttons", Find(Editor(), "ModulatorButtons"));

    // The product shows knobs; a user may ask for sliders.
    const EditorModeScope sliders(*rig, YEditorMode::Sliders);
    Wait(100);
    // Opened after the change to sliders, and it takes the place of the window used above, so
    // window must not be used from here on.
    LFOEditor& fields = *OpenWindow(0);
    // The modulator keeps the mode chosen last, which was the follower's, so the first page has to
    // be chosen again.
    dynamic_cast<YTabSet&>(Find(fields, "Mode")).SetValue(0, true);
    Wait(100);
    SavePage("modulator-editor-sliders", fields);
    for (const auto& [tab, page] :
         {std::pair{1, "modulator-follower-page-sliders"}, std::pair{2, "modulator-envelope-page-sliders"},
          std::pair{3, "modulator-random-page-sliders"}, std::pair{4, "modulator-pitch-page-sliders"}})
    {
        dynamic_cast<YTabSet&>(Find(fields, "Mode")).SetValue(tab, true);
        Wait(100);
        SavePage(page, fields);
    }
}

/// A swell drawn by hand on the envelope page: an attack that overshoots and settles, and a release that falls fast
/// and then lingers, joined at the level where the attack ends.
TEST_P(ModulatorGallery, ModulatorEnvelopeCustomShape)
{
    {
        const YLockGuard guard(Modulator(0).GetLock());
        YADSR& adsr = Modulator(0).envelope.adsr;
        adsr.attack = 0.4;
        adsr.release = 0.8;
        adsr.customShape = true;
        adsr.envelopeAttack.points.Clear();
        // The line supplies the two end points, and the points inserted at 1 and 2 go between
        // them, so x keeps rising: 0, 0.3, 0.55, 1. The level climbs to 1.0, dips to 0.6 and
        // settles at 0.7.
        adsr.envelopeAttack.SetLine(0.0, 0.7);
        adsr.envelopeAttack.InsertPoint(1, {.x = 0.3, .y = 1.0});
        adsr.envelopeAttack.InsertPoint(2, {.x = 0.55, .y = 0.6});
        adsr.envelopeRelease.points.Clear();
        adsr.envelopeRelease.SetLine(1.0, 0.0);
        // Inserted between the ends of the falling line, so the level is down to 0.35 after 15
        // percent of the release and needs the rest of the time to fade out.
        adsr.envelopeRelease.InsertPoint(1, {.x = 0.15, .y = 0.35});
        adsr.envelopeRelease.InsertPoint(2, {.x = 0.6, .y = 0.12});
    }
    Modulator(0).envelope.adsr.UpdateEnvelope();
    LFOEditor& window = *OpenWindow(0);
    dynamic_cast<YTabSet&>(Find(window, "Mode")).SetValue(2, true);
    Wait(100);
    YADSREditor& shape = window.GetEnvelopeShapeEditor();
    // At the larger scale the window is as high as the screen, and scrolls to the drawing.
    EXPECT_TRUE(ScrollIntoView(shape.GetGraphEditor(), Find<YWorkAreaScroller>(window, "Body")));
    for (const auto& [part, page] : {std::pair{YADSREditor::Part::Preview, "modulator-envelope-custom-preview"},
                                     std::pair{YADSREditor::Part::Attack, "modulator-envelope-custom-attack"},
                                     std::pair{YADSREditor::Part::Release, "modulator-envelope-custom-release"}})
    {
        shape.SelectPart(part);
        Wait(100);
        SavePage(page, window);
    }
}

/// A slow drift of the oscillator, as a user learns it by moving three controls: the pitch half a semitone either side
/// of the note, the level of the tone and the pitch difference between its channels. The pitch is chosen.
TEST_P(ModulatorGallery, ModulatorTargets)
{
    Modulator(0).StartLearning(YLearnMode::Add);
    // Both ends of a control's range are recorded in turn, the lower first. The order of the names
    // is the order of the targets, which the rows of the list are compared with below.
    for (const auto& [name, from, to] :
         {std::tuple{"Pitch", 0.49, 0.51}, std::tuple{"Wet", 0.6, 0.9}, std::tuple{"Width", 0.5, 0.6}})
    {
        Modulator(0).RecordLearnedChange(rig.Find(name), from);
        Modulator(0).RecordLearnedChange(rig.Find(name), to);
    }
    Modulator(0).StopLearning();
    LFOEditor& window = *OpenWindow(0);
    // Choosing row 0 fills the fields below the list with the pitch target, so the checks of
    // "Parameter", "Value" and "MaxValue" depend on it.
    window.GetTargets().Select(0);
    Wait(100);
    SavePage("modulator-targets", window);

    // The three that were moved, in the order of the learning and switched on, with the pitch and its half semitone
    // either side of the note in the fields.
    auto& list = window.GetTargets().GetList();
    ASSERT_EQ(list.GetCount(), 3);
    for (const auto& [row, name] : {std::pair{0, "Pitch"}, std::pair{1, "Wet"}, std::pair{2, "Width"}})
    {
        EXPECT_EQ(list.GetItem(row).text, name);
        EXPECT_EQ(list.GetItem(row).GetCheck(), YCheckBoxState::On) << name;
    }
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(Find<YButton>(window, "Parameter").GetContentCopy().GetText(), "Pitch");
    for (const auto& [field, position] : {std::pair{"Value", 0.49}, std::pair{"MaxValue", 0.51}})
    {
        // The position is read from the value object behind the field and not from its text, which
        // could be rounded. The tolerance of 1e-9 just allows for floating-point conversion.
        EXPECT_NEAR(Find<YControlValue>(window, field).GetValueObject()->GetNormalized(), position, 1e-9) << field;
    }
}
} // namespace
