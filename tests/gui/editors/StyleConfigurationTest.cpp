/*
 * Works the style configuration windows as a user would and checks the style's tables, the
 * window's size and the definition files. Opening a configuration or a dialog waits until that
 * window is closed, so the steps for it are queued with WhenWaiting before the call or click that
 * opens it. Steps for several windows in a row are queued in the order in which the windows
 * appear. The style is shared by the fixture, the windows and the tests: changes reach it while a
 * window is still open, and leaving the window either keeps them or puts the old values back.
 */
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/streams/YMemoryStream.h"
#include "gui/controls/YControlContent.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/editors/InstallEditors.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/styles/YTexturedStyleConfiguration.h"
#include "gui/lists/InstallLists.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/StyledTest.h"

#include <functional>
#include <tuple>

namespace
{
// Gives each test a style whose definitions go to a test folder, with the lists, dialogs and
// editors that the windows open installed in the popups.
class StyleConfiguration : public StyledTest
{
protected:
    StyleConfiguration()
    {
        // Definitions are saved into the test's own folder, never where every other program finds its styles.
        style.folderName = TestPath("styles");
        // The folder has to exist before a test saves a definition into it.
        YFile::CreatePath(style.folderName);
        InstallLists(windows.popups);
        InstallDialogs(windows.popups);
        InstallEditors(windows.popups);
    }

    ~StyleConfiguration() override { style.folderName = {}; }

    // Returns the bytes that the style would save at this moment, for comparison with a file on
    // disk.
    std::string SavedDefinition() const
    {
        YMemoryStream stream;
        style.SaveDefinition(stream);
        return {stream.GetBytes().begin(), stream.GetBytes().end()};
    }

    /// Types a name into the next file dialog and confirms it.
    void WillChooseFile(const YString& name)
    {
        // The name is captured by value, because the steps run after this method has returned.
        // They set the name with its extension and press "ok" in whichever window is active by
        // then, which must be a file dialog.
        WhenWaiting([this, name] {
            dynamic_cast<YFileDialog&>(ActiveWindow()).SetFileName(name + ".yrf");
            Click(Find(ActiveWindow(), "ok"));
        });
    }

    // Queues the reading of the next message window: its text goes to the end of messages, and
    // Escape closes it so that the waiting caller can go on.
    void WillNoteMessage()
    {
        WhenWaiting([this] {
            messages.push_back(Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText().ToUtf8());
            PressKey(YKey::Escape);
        });
    }

    // Texts in the order in which they were shown; they add up over a test, so the latest is at
    // the back.
    std::vector<std::string> messages;
};

TEST_F(StyleConfiguration, AppliesAColourAtOnceAndCancelPutsItBack)
{
    const YColor before = style.GetTables().mainColors[1];
    WhenWaiting([this] {
        YControl& configuration = ActiveWindow();
        EXPECT_EQ(configuration.name, "YBaseStyleConfiguration");
        EXPECT_THROW(Find(configuration, "loaddef"), std::exception) << "the textured window loads no files";
        // Queued inside the outer steps and ahead of the click on the colour, since that click
        // opens the colour editor and waits for it.
        WhenWaiting([this] {
            auto& editor = dynamic_cast<YColorEditor&>(ActiveWindow());
            // The colour button is found by its place, the second child of the editor; choosing it
            // gives pure red, as the check below expects.
            Click(*dynamic_cast<YColorButton*>(editor.GetChildren()[1]));
            Click(Find(editor, "buttonok"));
        });
        Click(Find(configuration, "maincoloreditor1"));
        // The new colour is in the style's tables while the configuration is still open, before
        // any "ok".
        EXPECT_EQ(style.GetTables().mainColors[1], YColor::FromRGB(255, 0, 0));
        Click(Find(configuration, "cancel"));
    });
    EXPECT_TRUE(windows.popups.configureStyle(&window, style)) << "Cancel applied the old configuration";
    EXPECT_EQ(style.GetTables().mainColors[1], before);

    // The result tells whether something was applied, not which button was pressed: "ok" without a
    // change gives false, while Cancel after a change gave true.
    WhenWaiting([this] { Click(Find(ActiveWindow(), "ok")); });
    EXPECT_FALSE(windows.popups.configureStyle(&window, style)) << "nothing was changed";
}

TEST_F(StyleConfiguration, ScalesTheControls)
{
    YTexturedStyleConfiguration configuration(nullptr, style);
    Show(configuration);
    auto& across = Find<YTracker>(configuration, "resizex");
    across.SetFocus();
    // End takes the horizontal scale to its maximum, saved as "2" below; the vertical scale is
    // independent and stays at 1.
    PressKey(YKey::End);
    EXPECT_DOUBLE_EQ(style.GetTables().resizeX, YBaseStyle::kMaxResize);
    EXPECT_DOUBLE_EQ(style.GetTables().resizeY, 1.0);
    EXPECT_TRUE(configuration.IsApplied());
    YXMLItem saved;
    style.SaveConfiguration(saved);
    EXPECT_EQ(saved.GetAttribute("ResizeX"), "2");
    Click(Find(configuration, "cancel"));
    EXPECT_DOUBLE_EQ(style.GetTables().resizeX, 1.0);
}

TEST_F(StyleConfiguration, TakesItsOwnSizeAgainWhenTheScaleComesBack)
{
    YTexturedStyleConfiguration configuration(nullptr, style);
    Show(configuration);
    const YSize opened = configuration.GetCurrentSize();
    // Enters a percentage as text: "150" makes the scale 1.5, and Enter confirms it.
    const auto typeScale = [&](const char* tracker, const char* percent) {
        Find<YTracker>(configuration, tracker).OpenTextEntry();
        Type(percent);
        PressKey(YKey::Enter);
    };
    // Goes up and back down one axis at a time, so the window also passes through sizes where the
    // two scales differ. The size is compared by the caller, since the expected one changes after
    // the drag.
    const auto roundTrip = [&] {
        typeScale("resizex", "150");
        typeScale("resizey", "150");
        EXPECT_GT(configuration.GetCurrentSize().width, opened.width);
        EXPECT_GT(configuration.GetCurrentSize().height, opened.height);
        typeScale("resizex", "100");
        typeScale("resizey", "100");
        EXPECT_DOUBLE_EQ(style.GetTables().resizeX, 1.0);
        EXPECT_DOUBLE_EQ(style.GetTables().resizeY, 1.0);
    };
    roundTrip();
    EXPECT_EQ(configuration.GetCurrentSize(), opened) << "no frame of 150 % left with an empty list";

    // What the user gave it beyond that stays at either scale.
    const YSize& size = configuration.size;
    // Grabs the frame 2 pixels inside the right edge at half height and pulls it 60 to the right.
    // The check asks for more than 50, which leaves some play.
    Drag(configuration, {size.width - 2, size.height / 2}, {60, 0});
    const YSize widened = configuration.GetCurrentSize();
    ASSERT_GT(widened.width, opened.width + 50);
    roundTrip();
    EXPECT_EQ(configuration.GetCurrentSize(), widened);
    Click(Find(configuration, "ok"));
}

TEST_F(StyleConfiguration, AnyEndButOkPutsTheScaleBack)
{
    // How the user leaves the window once the scale has moved, and whether the scale stays.
    const std::vector<std::tuple<const char*, std::function<void(YControl&)>, bool>> ends{
        {"Ok", [this](YControl& window) { Click(Find(window, "ok")); }, true},
        {"Cancel", [this](YControl& window) { Click(Find(window, "cancel")); }, false},
        {"the close button", [this](YControl& window) { screen.CloseWindow(window); }, false},
        {"a click into another program", [this](YControl&) { screen.SwitchToHost(); }, false},
    };
    for (const auto& [end, leave, keeps] : ends)
    {
        // Starts each round at scale 1 again, because the round that ends with "ok" leaves the
        // style at its maximum.
        style.LoadConfiguration([] {
            YXMLItem configuration("StyleConfiguration");
            configuration.SetAttribute("ResizeX", "1");
            return configuration;
        }());
        style.ApplyDefinition();
        WhenWaiting([&, leave = leave] {
            YControl& configuration = ActiveWindow();
            Find<YTracker>(configuration, "resizex").SetFocus();
            PressKey(YKey::End);
            EXPECT_DOUBLE_EQ(style.GetTables().resizeX, YBaseStyle::kMaxResize);
            // Runs while configureStyle is still waiting; each of the four ways closes the window
            // and lets that call return.
            leave(configuration);
        });
        // True for each end: the scale was moved, and then either kept or put back, which counts
        // as applying too.
        EXPECT_TRUE(windows.popups.configureStyle(&window, style)) << end;
        EXPECT_DOUBLE_EQ(style.GetTables().resizeX, keeps ? YBaseStyle::kMaxResize : 1.0) << end;
    }
}

TEST_F(StyleConfiguration, SavesAndLoadsWholeDefinitionsAndKeepsAFileThatCannotBeWritten)
{
    YBaseStyleConfiguration configuration(nullptr, style);
    Show(configuration);
    const YString path = YFile::CombinePath(style.GetFolderName(), "Mine.yrf");

    WillChooseFile("Mine");
    Click(Find(configuration, "savedef"));
    EXPECT_EQ(ReadTestFile(path), SavedDefinition());

    // A style that has no definition to give cannot save; the file stays as it was.
    YTexturedStyle empty;
    // Sharing the folder makes "Mine" name the file that was just written, so the save has
    // something to damage.
    empty.folderName = style.folderName;
    YBaseStyleConfiguration failing(nullptr, empty);
    Show(failing);
    WillChooseFile("Mine");
    // Second of three queued steps: the name is chosen, the replacement is confirmed, and then the
    // message about the failure is read.
    WhenWaiting([this] { Click(Find(ActiveWindow(), "Button")); }); // yes, replace it
    WillNoteMessage();
    Click(Find(failing, "savedef"));
    // The configured style has not changed since the first save, so its definition still tells
    // what the file must hold.
    EXPECT_EQ(ReadTestFile(path), SavedDefinition());
    EXPECT_THAT(messages,
                testing::ElementsAre("The style definition could not be saved. The file has been left as it was."));
    failing.HideWindow();

    Show(configuration);
    // A header that promises an index of 100 bytes, and five bytes that are no zlib data.
    WriteTestFile(YFile::CombinePath(style.GetFolderName(), "Short.yrf"),
                  std::string_view("\0\0\0\0\x64\0\0\0\0\0\0\0broke", 17));
    WillChooseFile("Short");
    WillNoteMessage();
    Click(Find(configuration, "loaddef"));
    EXPECT_EQ(messages.back(), "Error loading specified style definition.");
    // A load that fails must not count as a change, so there is nothing for Cancel to put back.
    EXPECT_FALSE(configuration.IsApplied());

    WillChooseFile("Mine");
    Click(Find(configuration, "loaddef"));
    EXPECT_TRUE(configuration.IsApplied());
    // After the round trip through the file, the style saves the same bytes that it was loaded
    // from.
    EXPECT_EQ(SavedDefinition(), ReadTestFile(path));
}
} // namespace
