/*
 * Checks the text that explains a control and the modal windows that show it. The tests place
 * controls, queue a callback with WhenWaiting and then make the call that opens a help window.
 * That call blocks while the callback acts as the user and ends the wait, so the callback has to
 * be queued first. The lifetime tests use the same callback to destroy the explained control, or
 * the whole user interface, under a help window that is still open.
 */
#include "data/files/YFile.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/dialogs/help/YViewer.h"
#include "gui/dialogs/help/YViewerWindow.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

#ifndef _WIN32
#include "support/standins/data/ShellLog.h"
#endif

using HelpTest = DialogTest;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST_F(HelpTest, CombinesMeaningAndUsage)
{
    // No help is set yet, so the section on meaning has to be left out completely, heading
    // included.
    auto& edit = Place<YEdit>({0, 0, 99, 19}, "edit");
    EXPECT_THAT(BuildControlHelp(edit).ToUtf8(),
                AllOf(HasSubstr("General control usage"), HasSubstr("<li>"), Not(HasSubstr("Control meaning"))));

    edit.help = "Names it.";
    const YString both = BuildControlHelp(edit);
    // Find yields positions, so these comparisons pin the order: heading, the control's own text,
    // then general usage.
    EXPECT_GT(both.Find("Control meaning"), 0);
    EXPECT_LT(both.Find("Control meaning"), both.Find("Names it."));
    EXPECT_LT(both.Find("Names it."), both.Find("General control usage"));

    // The window has no help of its own here, yet its text carries that of the edit placed in it.
    EXPECT_THAT(BuildControlHelp(window).ToUtf8(), HasSubstr("<justify><s/></justify>Names it.<p/><p><i><cgreen>Move"));
}

TEST_F(HelpTest, AParentsHelpWinsWhereItIsAskedFor)
{
    auto& panel = Place({0, 0, 99, 99}, "panel");
    auto& child = panel.AddChild<YControl>("child");
    child.help = "Child.";
    // The flag alone changes nothing while the panel's help is empty: the child's own text is
    // still used. Once the panel has a text, it replaces the child's.
    child.useParentHelp = true;
    child.listedInInformation = false;
    EXPECT_THAT(BuildControlHelp(child).ToUtf8(), HasSubstr("Child."));

    panel.help = "Panel.";
    EXPECT_THAT(BuildControlHelp(child).ToUtf8(), AllOf(HasSubstr("Panel."), Not(HasSubstr("Child."))));
}

TEST_F(HelpTest, F1IsSilentWithoutHelpButTheHelpButtonIsNot)
{
    auto& control = Place({0, 0, 99, 99}, "plain");
    Show();
    MoveTo(control);

    // One callback serves both attempts. F1 opens nothing and leaves it queued, so the flag stays
    // false until the help button opens a window.
    bool wasShown = false;
    WhenWaiting([&] {
        wasShown = true;
        EXPECT_EQ(TextOf("static"), "Sorry, no help is defined for this control.");
        EXPECT_GE(ActiveWindow().size.width, 400);
        PressKey(YKey::Enter);
    });
    PressKey(YKey::F1);
    EXPECT_FALSE(wasShown);
    control.OnHelpButtonClick();
    EXPECT_TRUE(wasShown);
}

TEST_F(HelpTest, ALongTextScrollsInHalfTheScreen)
{
    // The first piece makes one paragraph that has to wrap, the second 300 short ones. Both are
    // too tall for the viewer, which stops at half the work area's height.
    for (const char* piece : {"many words in one long paragraph ", "<p>a short line"})
    {
        YString text;
        for (int count = 0; count < 300; ++count)
            text += piece;

        WhenWaiting([&] {
            auto& viewer = Find<YViewer>(ActiveWindow(), "viewer");
            EXPECT_LE(viewer.minimalClientSize.width, screen.workArea.GetWidth() / 2);
            EXPECT_EQ(viewer.minimalClientSize.height, screen.workArea.GetHeight() / 2);
            EXPECT_LT(ActiveWindow().size.height, screen.workArea.GetHeight() * 2 / 3);
            Wheel(viewer, -3);
            EXPECT_LT(viewer.GetContainer().scrollOffset.y, 0);
            PressKey(YKey::Escape);
        });
        EXPECT_FALSE(ShowHelpTextWithBrowserButton(YContent::FromSTML(text), nullptr));
    }
}

TEST_F(HelpTest, SurvivesTheControlItExplains)
{
    auto& control = Place({0, 0, 99, 99}, "doomed");
    control.help = "Soon gone.";
    Show();
    MoveTo(control);
    WhenWaiting([&] {
        window.DeleteChildren();
        Click(Find(ActiveWindow(), "Generate"));
    });
    // There is nothing to compare afterwards. The test passes if the click on the button, made
    // after the control has been deleted, returns normally.
    PressKey(YKey::F1, YModifiers::Ctrl);
}

TEST_F(HelpTest, AnswersGoneOnceTheControlItExplainsHasGone)
{
    Show();
    auto& control = Place({0, 0, 99, 99}, "doomed");
    WhenWaiting([&] {
        window.DeleteChildren();
        PressKey(YKey::Enter);
    });
    // Enter closes the window in the ordinary way, but the result still has to tell that the
    // control went meanwhile.
    EXPECT_EQ(ShowHelpText("Soon gone.", &control), YModalValue::Gone) << "though its window stays";

    // The first control was deleted with the window's children, so its reference dangles and a new
    // one is needed. This time the button is clicked, and the answer must be false all the same.
    auto& asked = Place({0, 0, 99, 99}, "doomed");
    WhenWaiting([&] {
        window.DeleteChildren();
        Click(Find(ActiveWindow(), "Generate"));
    });
    EXPECT_FALSE(ShowHelpTextWithBrowserButton("Soon gone.", &asked));
}

// Builds its own YWindows instead of using the fixture, because the callback destroys it while the
// help window is waiting.
TEST(HelpLifetimeTest, SurvivesTheWholeUserInterface)
{
    YModule module;
    auto windows = std::make_unique<YWindows>(module, MakeStandardStyle(), std::make_unique<OffscreenWindowSystem>(),
                                              YWindows::Threads::None);
    auto editor = std::make_unique<YWindow>("editor");
    editor->help = "Soon gone.";
    static_cast<OffscreenWindowSystem&>(windows->GetSystem()).WhenWaiting([&] {
        editor.reset();
        windows.reset();
    });
    // The reference is formed before the callback resets the pointer, so it dangles by the time
    // the call returns Gone.
    EXPECT_EQ(ShowControlHelp(YHelpMode::Quiet, *editor), YModalValue::Gone);
    EXPECT_EQ(windows, nullptr);
}

// The Windows build would start a real browser.
#ifndef _WIN32
TEST_F(HelpTest, OpensTheDocumentationInsideItsFolder)
{
    // The name contains a step to the parent folder, while the page expected below lies under
    // Documentations.
    auto& control = Place({0, 0, 99, 99}, "../Quillfern Delay");
    control.help = "<name>Delay</name> waits.";
    Show();
    MoveTo(control);
    // Called for its effect on the log: the comparison at the end expects a single command.
    TakeShellLog();
    WillClick("Generate");
    PressKey(YKey::F1);

    const YString page = YFile::SiblingPath(module.GetDataFilePath(), "Documentations/Delay/Delay_documentation.htm");
    EXPECT_THAT(ReadTestFile(page), HasSubstr("<span class=\"name\">Delay</span> waits."));
    EXPECT_EQ(TakeShellLog().Join("|"), "open " + page);
}
#endif
