/*
 * Drives plugin editors through simulated clicks and keys, and compares what appears and what
 * changes with the product's traits. Each product gets its own rig; its caption is checked first,
 * then the bottom bar, the main menu and, once the editor is destroyed, a settings window built
 * directly on the plugin. The expected lists are computed from the traits alone, apart from the
 * resize entry, which asks the editor. The style file and the plugin configuration outlive a rig,
 * so steps that write there either clean up or are written to hold from whatever state they find.
 */
#include "EveryProduct.h"
#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YSelector.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/styles/StandardStyle.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YConfigurationFile.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "plugin/shell/ChannelModeChoice.h"
#include "plugin/shell/settings/SettingsWindow.h"
#include "support/data/LoopbackHttpServer.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#ifndef _WIN32
#include "support/standins/data/ShellLog.h"
#endif

namespace
{
// Stands for a separator in the expected and the collected lists alike; the commands expected here
// are zero or more, so it cannot be mistaken for one.
constexpr std::int64_t kSeparator = -1;

/// Goes through every product's caption, main menu, control bar and settings window as a user would, and checks that
/// each entry is there exactly when the product's traits say so and does what it promises.
class ShellWalk : public StyledTest
{
protected:
    // The walks open message boxes and editor windows from menus and buttons, so both kinds are
    // installed for this test's popups before a rig exists.
    ShellWalk()
    {
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
    }

    YControl& Open(ProductRig& rig)
    {
        YControl& editor = rig.OpenEditor();
        Show(editor);
        return editor;
    }

    /// The button that the style has made for the caption button of that name.
    static YButton& CaptionButton(YControl& editor, const YString& buttonName)
    {
        // The drawn buttons are matched by their text, not by name: the name selects the caption
        // entry, and the entry's text is then sought two levels down, among the children of the
        // editor's children. Hidden buttons are passed over. An absent button throws, which ends
        // the test instead of clicking something else.
        for (const YCaptionButton& button : editor.GetCaptionButtons())
        {
            if (button.name != buttonName)
                continue;
            for (const YControl* child : editor.GetChildren())
            {
                for (YControl* part : child->GetChildren())
                {
                    auto* const shown = dynamic_cast<YButton*>(part);
                    if (shown != nullptr && shown->IsShowing() &&
                        shown->GetContent().GetText() == button.content.GetText())
                        return *shown;
                }
            }
        }
        throw std::runtime_error("There is no caption button " + buttonName.ToUtf8());
    }

    static std::vector<YString> CaptionNames(YControl& editor)
    {
        std::vector<YString> names;
        for (const YCaptionButton& button : editor.GetCaptionButtons())
            names.push_back(button.name);
        return names;
    }

    // The order counts, since the whole vector is compared with the editor's. A product with
    // presets and a bypass button, but neither random settings nor a channel mode choice, gives
    // presetbutton, presetprevious, presetnext, Bypass, Panic, settings.
    static std::vector<YString> ExpectedCaption(const YProductTraits& traits)
    {
        std::vector<YString> names;
        if (traits.randomSettings)
            names.emplace_back("random");
        if (traits.presets)
            names.insert(names.end(), {"presetbutton", "presetprevious", "presetnext"});
        if (traits.bypassButton)
            names.emplace_back("Bypass");
        names.emplace_back("Panic");
        if (traits.channelModeChoice)
            names.emplace_back("ChannelMode");
        names.emplace_back("settings");
        return names;
    }

    // Lists command numbers from top to bottom. With no optional trait and a fixed editor size the
    // result is 1, -1, 23, 15, 10, 13, 11, 12; editor modes put 22, a separator, 30 to 32 and
    // another separator between 23 and 15.
    static std::vector<std::int64_t> ExpectedMenu(const YProductTraits& traits, const YControl& editor)
    {
        std::vector<std::int64_t> commands;
        if (traits.settingsWindow)
            commands.push_back(20);
        if (traits.midiControllers)
            commands.push_back(0);
        commands.insert(commands.end(), {1, kSeparator});
        // Being resizable in one direction is enough for the entry.
        if (editor.resizableAcross || editor.resizableDown)
            commands.push_back(21);
        commands.push_back(23);
        if (traits.editorModes)
            commands.insert(commands.end(), {22, kSeparator, 30, 31, 32, kSeparator});
        commands.insert(commands.end(), {15, 10, 13, 11, 12});
        return commands;
    }

    // The menu becomes the active window only after the click has been worked off, hence the wait.
    // The cast to a reference throws if something other than a menu came up.
    YMenu& OpenMainMenu(YControl& editor)
    {
        Click(CaptionButton(editor, "settings"));
        Wait(100);
        return dynamic_cast<YMenu&>(ActiveWindow());
    }

    // A disabled item is recorded as a separator, so a command that is present but greyed out
    // makes the comparison in WalkMenu fail just as a missing one does.
    static std::vector<std::int64_t> Commands(YMenu& menu)
    {
        std::vector<std::int64_t> commands;
        for (int index = 0; index < menu.GetCount(); ++index)
            commands.push_back(menu.GetItem(index).enabled ? menu.GetItem(index).command : kSeparator);
        return commands;
    }

    /// Chooses the command in a fresh main menu; `dialog` works the window that it opens.
    void RunCommand(YControl& editor, std::int64_t command, std::function<void(YControl&)> dialog = {})
    {
        // The command must be in the menu and enabled, because its position in the collected list
        // is used as the item index.
        YMenu& menu = OpenMainMenu(editor);
        const std::vector<std::int64_t> commands = Commands(menu);
        const auto index = static_cast<int>(std::ranges::find(commands, command) - commands.begin());
        // Registered before the click, since a window that waits for an answer keeps the click
        // from returning, and only this callback can then close it. Windows that don't wait are
        // run without a callback and inspected after the return.
        if (dialog)
            WhenWaiting([this, dialog] { dialog(ActiveWindow()); });
        // A few pixels inside the item's top left corner, so that the point belongs to this item
        // and not to its neighbour.
        const YPoint point = menu.GetItemRect(index).GetTopLeft() + YPoint{3, 1};
        MoveTo(menu, point);
        Click(menu, point);
        Wait(100);
    }

    /// Notes the caption of a message window and dismisses it.
    std::function<void(YControl&)> Noting(std::string& caption)
    {
        // The caller's string is held by reference and must live until the box has been shown.
        // Escape also serves as the answer No to a question.
        return [this, &caption](YControl& box) {
            caption = box.caption.ToUtf8();
            PressKey(YKey::Escape);
        };
    }

    void WalkMenu(ProductRig& rig, YControl& editor);
    void WalkBar(ProductRig& rig, YControl& editor);
    void WalkSettings(ProductRig& rig);
};

// Each window or menu is closed before the next command, because RunCommand opens the main menu
// afresh from the editor's caption.
void ShellWalk::WalkMenu(ProductRig& rig, YControl& editor)
{
    const YProductTraits& traits = rig->GetTraits();
    YMenu& menu = OpenMainMenu(editor);
    EXPECT_EQ(Commands(menu), ExpectedMenu(traits, editor));
    PressKey(YKey::Escape);
    Wait(100);

    std::string caption;
    if (traits.settingsWindow)
    {
        // The settings window doesn't hold up the caller: the command returns with it still open,
        // so it is looked up in the window list and closed here.
        RunCommand(editor, 20);
        const YArray<YControl*> windowList = windows.GetWindowList();
        EXPECT_TRUE(std::ranges::any_of(windowList, [](const YControl* shown) {
            return shown->name == "Settings" && shown->IsNativeWindowVisible();
        }));
        EXPECT_EQ(ActiveWindow().name, "Settings");
        PressKey(YKey::Escape);
    }
    if (traits.midiControllers)
    {
        RunCommand(editor, 0);
        EXPECT_EQ(ActiveWindow().name, "MIDISettings");
        EXPECT_NE(rig->GetMIDISettings(), nullptr);
        PressKey(YKey::Escape);
    }

    const YString styleFile = GetStyleConfigurationPath(YModule::Get());
    RunCommand(editor, 1, [this](YControl& configuration) {
        EXPECT_EQ(configuration.name, "YBaseStyleConfiguration");
        PressKey(YKey::Escape);
    });
    EXPECT_FALSE(YFile::Exists(styleFile)) << "closed without a change, the style window writes nothing";

    // What the style window writes after a change, which the answer No to the reset keeps.
    YXMLItem configuration("StyleConfiguration");
    YWindows::Get().GetDefaultStyle().SaveConfiguration(configuration);
    configuration.SaveToFile(styleFile);
    // Emptied before each use, so that a box that never appears can't pass on the caption of an
    // earlier one.
    caption.clear();
    RunCommand(editor, 23, Noting(caption));
    EXPECT_EQ(caption, "Question");
    EXPECT_TRUE(YFile::Exists(styleFile)) << "No keeps everything";
    // Removed so that later editors don't pick up a style file left by this walk.
    YFile::Delete(styleFile);

    if (traits.editorModes)
    {
        caption.clear();
        RunCommand(editor, 22, Noting(caption));
        EXPECT_EQ(caption, "Information");
        YXMLItem defaults;
        EXPECT_TRUE(YPluginConfiguration::GetDefaultSettings(defaults));
        // The products of this test share one module, and the next must start from its own defaults.
        YConfigurationFile::Product().Update(
            [](YXMLItem& document) { document.RemoveNamedSubItems("DefaultSettings"); });

        RunCommand(editor, 30);
        // The argument is the opposite of the expected mode, so a call that merely handed its
        // argument back would fail; the next check does the same the other way round.
        EXPECT_EQ(YPluginConfiguration::GetEditorMode(YEditorMode::Knobs), YEditorMode::Sliders);
        RunCommand(editor, 31);
        EXPECT_EQ(YPluginConfiguration::GetEditorMode(YEditorMode::Sliders), YEditorMode::Knobs);
    }

    {
        // The server answers with one prepared reply and lives only for this block. The count is
        // asserted, not just expected, because the first request is read right after it.
        const LoopbackHttpServer server({HttpReply("OK\n7.10\n")});
        caption.clear();
        RunCommand(editor, 15, Noting(caption));
        EXPECT_EQ(caption, "Information");
        ASSERT_EQ(server.GetRequests().size(), 1u);
        EXPECT_EQ(server.GetRequests()[0].FindField("product"), rig->productName.ToUtf8());
    }

    RunCommand(editor, 11, [this](YControl& form) {
        EXPECT_EQ(form.name, "note");
        PressKey(YKey::Escape);
    });

#ifndef _WIN32
    // Discards what was logged earlier, so that the text checked below comes from these three
    // commands alone.
    TakeShellLog();
    RunCommand(editor, 10);
    RunCommand(editor, 13);
    RunCommand(editor, 12);
    const std::string opened = TakeShellLog().Join("|").ToUtf8();
    EXPECT_THAT(opened, testing::HasSubstr("/plugins/product.php?id=" + rig->productName.ToUtf8()));
    EXPECT_THAT(opened, testing::HasSubstr("/audiotutorials/"));
    EXPECT_THAT(opened, testing::HasSubstr("open mailto: "));
#endif
}

void ShellWalk::WalkBar(ProductRig& rig, YControl& editor)
{
    const YProductTraits& traits = rig->GetTraits();
    // The row along the bottom, which lies in the editor's view below the caption; the views have containers too.
    const auto& children = Find<YWorkAreaScroller>(editor, "EditorView").GetContainer().GetChildren();
    const auto row = std::ranges::find(children, YString("container"), &YControl::name);
    // Gives false when there is no row at all, which lets the checks below also cover products
    // without slots, where none of these controls may exist.
    const auto has = [&](const YString& name) {
        return row != children.end() && std::ranges::any_of((*row)->GetChildren(), [&name](const YControl* control) {
                   return control->name == name;
               });
    };
    EXPECT_EQ(has("presets"), traits.slots);
    EXPECT_EQ(has("upsampling"), traits.slots && traits.upsampling);
    EXPECT_EQ(has("AGC"), traits.slots && traits.automaticGain);
    EXPECT_EQ(has("Diff"), traits.slots && traits.auditionDifference);
    EXPECT_EQ(has("Morph"), traits.slots && traits.morph);
    if (!traits.slots)
        return;

    YControl& bar = **row;
    YSettingsSlots& slots = *rig->GetSlots();
    Click(Find(bar, "AH"));
    EXPECT_EQ(slots.GetCurrent(), 1) << "A/B goes to B at first";
    auto& selector = Find<YSelector>(bar, "presets");
    const YRect third = selector.GetItemRect(2);
    Click(selector, YPoint{(third.left + third.right) / 2, (third.top + third.bottom) / 2});
    EXPECT_EQ(slots.GetCurrent(), 2);
    // Pressed from slot 2, the button returns to slot 1, the one in use before the selector was
    // clicked, and not to slot 0.
    Click(Find(bar, "AH"));
    EXPECT_EQ(slots.GetCurrent(), 1);

    const int parameter = 0;
    const double before = rig->GetParameter(parameter);
    Click(Find(bar, "copy"));
    // The new value lies at least 0.4 from the old one: 0.7 becomes 0.1 and 0.5 becomes 0.9.
    // Without a working paste the comparison can't pass by chance.
    rig->SetParameter(parameter, before > 0.5 ? 0.1 : 0.9);
    Click(Find(bar, "paste"));
    EXPECT_NEAR(rig->GetParameter(parameter), before, 1e-6);

    if (traits.morph)
    {
        bool morphing = false;
        // Clicking Morph waits on its window, so the name is noted and the window closed from
        // inside the wait; the flag stays false if no window came.
        WhenWaiting([&] {
            morphing = ActiveWindow().name == "ABCDEditor";
            PressKey(YKey::Escape);
        });
        Click(Find(bar, "Morph"));
        EXPECT_TRUE(morphing);
    }
    if (traits.upsampling)
    {
        Find(bar, "upsampling").SetFocus();
        PressKey(YKey::Up);
        EXPECT_EQ(rig->GetProcessingOptions().oversamplingFactor, 2);
    }
    if (traits.automaticGain)
    {
        Click(Find(bar, "AGC"));
        EXPECT_TRUE(rig->GetProcessingOptions().automaticGainCompensation);
        Click(Find(bar, "AGC"));
        EXPECT_FALSE(rig->GetProcessingOptions().automaticGainCompensation);
    }
    if (traits.auditionDifference)
    {
        Click(Find(bar, "Diff"));
        EXPECT_TRUE(rig->GetProcessingOptions().differenceOutput);
    }
}

void ShellWalk::WalkSettings(ProductRig& rig)
{
    if (!rig->GetTraits().settingsWindow)
        return;
    YQuillfernAudioEffectPlugin::SettingsWindow settings(*rig);
    Show(settings);
    for (YControl* child : Find(settings, "general").GetChildren())
    {
        auto* const box = dynamic_cast<YCheckBox*>(child);
        if (box == nullptr)
            continue;
        SCOPED_TRACE(box->name.ToUtf8());
        // The target is the reverse of the state found, so the check holds whether an earlier
        // product left a shared setting on or off.
        const bool on = !box->IsChecked();
        std::string caption;
        // This box answers with a message, which has to be dismissed while the click is still
        // waiting.
        if (box->name == "SurroundActivated")
            WhenWaiting([this, noting = Noting(caption)] { noting(ActiveWindow()); });
        Click(*box);
        Wait(100);
        // Every check box in the panel needs a branch here, as an unknown name fails the test.
        // GetTabletMode is given the opposite of the expected value for the same reason as the
        // editor modes above.
        if (box->name == "enableonlinepresetexchange")
            EXPECT_EQ(YPluginConfiguration::GetOnlinePresetExchange(), on);
        else if (box->name == "showconfirmations")
            EXPECT_EQ(YPluginConfiguration::GetConfirmationEnabled(), on);
        else if (box->name == "hqupsampling")
            EXPECT_EQ(rig->GetProcessingOptions().highQualityOversampling, on);
        else if (box->name == "sinc")
            EXPECT_EQ(rig->GetRampSet().sinc, on);
        else if (box->name == "TabletMode")
            EXPECT_EQ(YPluginConfiguration::GetTabletMode(!on), on);
        else if (box->name == "SurroundActivated")
            EXPECT_EQ(caption, "Information");
        else
            ADD_FAILURE() << "a box that the walk does not know";
    }
    if (rig->GetTraits().channelModeChoice)
    {
        std::vector<YChannelMode> offered;
        for (int index = 0; index < kEnumCount<YChannelMode>; ++index)
        {
            if (IsChannelModeOffered(rig->GetTraits(), static_cast<YChannelMode>(index)))
                offered.push_back(static_cast<YChannelMode>(index));
        }
        std::size_t row = 0;
        for (YControl* child : Find(settings, "Channel").GetChildren())
        {
            auto* const box = dynamic_cast<YCheckBox*>(child);
            if (box == nullptr)
                continue;
            // The row advances before the enabled test, so a disabled box still uses up its mode.
            // With three modes offered and the second box disabled, the third box is still
            // compared with the third mode. More boxes than modes makes at() throw; fewer are
            // caught by the count after the loop.
            const YChannelMode mode = offered.at(row++);
            if (!box->enabled)
                continue;
            Click(*box);
            Wait(100);
            EXPECT_EQ(rig->GetProcessingOptions().channelMode, mode);
        }
        EXPECT_EQ(row, offered.size());
    }
    if (rig->GetTraits().automationProtection)
    {
        int row = 0;
        for (YControl* child : Find(settings, "Modulator").GetChildren())
        {
            if (auto* const box = dynamic_cast<YCheckBox*>(child))
            {
                // The boxes stand in the order of kProtectionSteps: the first one clicked must set
                // the first step as the block size, and so on.
                Click(*box);
                Wait(100);
                EXPECT_EQ(rig->GetMaxLFOBlockSize(), YQuillfernAudioEffectPlugin::SettingsWindow::kProtectionSteps.at(
                                                         static_cast<std::size_t>(row++)));
            }
        }
    }
}

// The End key drives the tracker to its maximum and ok saves it. The saved file is checked first,
// then a second product's editor, opened after the first is gone, must scale 100 to 100 times that
// maximum.
TEST_F(ShellWalk, TheStyleChosenInOneEditorDrawsTheNext)
{
    ProductRig rig(*kEveryProduct.front());
    YControl& editor = Open(rig);
    RunCommand(editor, 1, [this](YControl& configuration) {
        Find<YTracker>(configuration, "resizey").SetFocus();
        PressKey(YKey::End);
        Click(Find(configuration, "ok"));
    });
    EXPECT_DOUBLE_EQ(LoadStyleConfiguration(YModule::Get()).GetAttributeDouble("ResizeY"), YBaseStyle::kMaxResize);
    rig->DestroyEditor();

    ProductRig next(*kEveryProduct.back());
    EXPECT_DOUBLE_EQ(Open(next).GetStyle().ScaleY(100), 100 * YBaseStyle::kMaxResize);
}

TEST_F(ShellWalk, EveryEntryOfEveryProductDoesItsJob)
{
    for (const YProductTraits* traits : kEveryProduct)
    {
        SCOPED_TRACE(traits->name);
        ProductRig rig(*traits);
        YControl& editor = Open(rig);
        EXPECT_EQ(CaptionNames(editor), ExpectedCaption(*traits));
        if (traits->channelModeChoice)
        {
            Click(CaptionButton(editor, "ChannelMode"));
            Wait(100);
            int offered = 0;
            for (int index = 0; index < kEnumCount<YChannelMode>; ++index)
                offered += IsChannelModeOffered(*traits, static_cast<YChannelMode>(index)) ? 1 : 0;
            EXPECT_EQ(dynamic_cast<YMenu&>(ActiveWindow()).GetCount(), offered);
            // Ties the count to fixed numbers as well, so that an error in IsChannelModeOffered,
            // which both the loop above and WalkSettings rely on, doesn't go unnoticed.
            EXPECT_EQ(offered, traits->stereoModesOnly ? 3 : 8);
            PressKey(YKey::Escape);
            Wait(100);
        }
        WalkBar(rig, editor);
        WalkMenu(rig, editor);
        rig->DestroyEditor();
        // Runs last and without an editor, as it needs only the plugin and leaves settings
        // changed.
        WalkSettings(rig);
    }
}
} // namespace
