/*
 * Checks the HTML manual generated from a window's controls: the conversion of help markup, the
 * page text, and the pictures and style sheet beside it. GenerateDocumentation walks the controls,
 * turns their help into sections and saves their pictures in an images folder next to the page. A
 * list kept there lets a later run remove pictures that are out of date without touching files it
 * did not make. Tests generate into a folder of their own and read the result back from disk.
 */
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/dialogs/documentation/GenerateDocumentation.h"
#include "gui/dialogs/documentation/HelpToHTML.h"
#include "gui/dialogs/documentation/YPictureFolder.h"
#include "gui/window/control/YCaptionButton.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace
{
class DocumentationTest : public DialogTest
{
protected:
    // The folder has to exist first, since a page in a missing folder cannot be written.
    DocumentationTest() { YFile::CreatePath(TestPath("manual")); }

    std::string Generate(YControl& control)
    {
        // A failure is recorded but does not stop the test, which goes on to read whatever is on
        // disk.
        EXPECT_TRUE(GenerateDocumentation(control, page));
        return ReadTestFile(page);
    }

    static YString ListImages()
    {
        const YString folder = TestPath("manual/images");
        YStringList names;
        // Names come out relative to the images folder and include its subfolders. Sorting them
        // makes the joined text independent of the order in which the file system lists them.
        YFile::GetFileList(folder, {.recurse = true, .base = folder}, names);
        names.SortNoCase();
        return names.Join(" ");
    }

    const YString page = TestPath("manual/page.htm");
};
} // namespace

TEST(HelpToHTMLTest, LetsOnlyKnownTagsThrough)
{
    // Known tags are matched without regard to case and become HTML, while unknown ones, or a
    // plain tag with an attribute, are escaped as text. An icon turns into the word "the" and its
    // other attributes vanish. In "<img src=x <i>" the first bracket is escaped and the complete
    // tag after it still counts. Entities already written stay as they are. A character outside
    // ASCII becomes one decimal reference, even if it takes two UTF-16 units: U+1F3B5 gives
    // 127925.
    const std::pair<YString, YString> cases[] = {
        {"<NAME>Gain</Name>", "<span class=\"name\">Gain</span>"},
        {"<p>a</p><p>b</p>", "<br />a<br />b"},
        {"<l1>a</l1><l3><b>b</b></l3>", "<h2>a</h2><h1><b>b</b></h1>"},
        {"Click <img icon=ok onerror=x> button", "Click the button"},
        {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"<b onclick=x>", "&lt;b onclick=x&gt;"},
        {"<img src=x <i>", "&lt;img src=x <i>"},
        {"1 < 2 > 0 &amp; i> <img icon", "1 &lt; 2 &gt; 0 &amp; i&gt; &lt;img icon"},
        {u"\u00E9\U0001F3B5", "&#233;&#127925;"},
    };
    for (const auto& [markup, html] : cases)
        EXPECT_EQ(ConvertSTMLToHTML(markup), html);
}

TEST_F(DocumentationTest, DescribesEachVisibleControlAndEachTypeOnce)
{
    // The name holds an icon, so the heading can be checked for the button's own picture in its
    // place, and the running text for the words "the button".
    Place<YButton>({0, 0, 59, 19}, "go").help = "<name><img icon=play> button</name> starts.";
    // Two edits of the same type: the first stands for the type in its section, and the second,
    // which has no help, must not appear.
    Place<YEdit>({0, 30, 99, 49}, "first").help = "<name>First<script></name> names.";
    Place<YEdit>({0, 60, 99, 79}, "second");
    auto& hidden = Place<YButton>({0, 90, 59, 109}, "hidden");
    hidden.help = "<name>Secret</name>";
    // An invisible control is left out of the page even though it has help.
    hidden.visible = false;
    window.AddCaptionButton(std::make_unique<YCaptionButton>("copy", YStdIcon::ClipboardCopy)).help =
        "<name>Copy</name> copies.";
    Show();

    const std::string html = Generate(window);
    EXPECT_THAT(html, HasSubstr("<h1>window</h1>\n<img src=\"images/window.png\" align=\"center\" />\n"));
    EXPECT_THAT(html, HasSubstr("<h3><img src=\"images/window_go.png\" /> button</h3>\n<p>\n"
                                "<span class=\"name\">the button</span> starts.\n</p>"));
    EXPECT_THAT(html, HasSubstr("<h3><img src=\"images/window_first.png\" />\nFirst&lt;script&gt;</h3>"));
    EXPECT_THAT(html, HasSubstr("\nCopy</h3>"));
    EXPECT_THAT(html, HasSubstr("images/controls/window_first.png"));
    // The script tag in the name of the first edit may appear in its escaped form alone.
    EXPECT_THAT(html, AllOf(Not(HasSubstr("window_second")), Not(HasSubstr("Secret")), Not(HasSubstr("<script"))));
    EXPECT_THAT(ReadTestFile(TestPath("manual/styles.css")), HasSubstr(".name"));

    YBitmap picture;
    YStdFileStream file(TestPath("manual/images/window_go.png"), YFileMode::Read);
    picture.ReadPNG(file);
    // The rectangle 0..59 by 0..19 includes its ends, hence 60 x 20. One pixel is then compared
    // with the screen, to show that the picture holds the button as drawn.
    ASSERT_EQ(picture.GetSize(), (YSize{60, 20}));
    EXPECT_EQ(picture.GetColorAt(30, 2), PixelAt(Find(window, "go"), {30, 2}));
}

TEST_F(DocumentationTest, ADialogHasNoTypeSectionsAndTheEditorIsNamedAfterItsModule)
{
    YWindow dialog("dialog", &window, "Dialog", {200, 100});
    // As the root of an editor the window is titled with the module's name, "Test", and not with
    // its caption "Dialog".
    dialog.editorRoot = true;
    // An edit would get a type section in the main window's page, so its absence here comes from
    // the window being a dialog.
    dialog.AddChild<YEdit>("edit");
    Show(dialog);
    EXPECT_THAT(Generate(dialog), AllOf(HasSubstr("<h1>Test</h1>"), Not(HasSubstr("Control specification"))));
}

TEST_F(DocumentationTest, TouchesOnlyItsOwnFiles)
{
    // Files that stand where the generator wants to write but are not in its list. They must keep
    // their contents, so the window's picture moves on to window0.png.
    WriteTestFile(TestPath("manual/images/window.png"), "mine");
    WriteTestFile(TestPath("manual/styles.css"), "mine");
    WriteTestFile(TestPath("manual/outside.png"), "mine");
    // Both entries lead from the images folder up to manual/outside.png, the second by way of a
    // subfolder. An entry that leaves the folder must not get that file deleted.
    WriteTestFile(TestPath("manual/images/generated.txt"), "../outside.png\ncontrols/../../outside.png\n");

    // Slashes, the colon and the question mark drop out of the file name. The # stays in it but is
    // written as %23 in the page, where it would otherwise start a fragment.
    auto& button = Place<YButton>({0, 0, 59, 19}, "../a\\b:#?");
    button.help = "<name>Odd</name>";
    Show();
    EXPECT_THAT(Generate(window), HasSubstr("images/window_..ab%23.png"));
    EXPECT_EQ(ListImages(), "generated.txt window.png window0.png window_..ab#.png");

    // Hidden, the button gets no picture in the second run, so its old one is removed. The
    // window's picture takes window0.png again instead of going on to a further number.
    button.SetVisible(false);
    Generate(window);
    EXPECT_EQ(ListImages(), "generated.txt window.png window0.png");
    for (const char* name : {"manual/images/window.png", "manual/styles.css", "manual/outside.png"})
        EXPECT_EQ(ReadTestFile(TestPath(name)), "mine");
}

TEST_F(DocumentationTest, CutsNamesToFitThePath)
{
    YString folder = TestPath("manual/");
    // Pads the path to 240 characters, with a slash at positions 99 and 199 so that no part of the
    // padding gets too long for a file name.
    while (folder.GetLength() < 240)
        folder += folder.GetLength() % 100 == 99 ? u'/' : u'x';

    YPictureFolder pictures(folder + "/page.htm", YBitmap({400, 300}));
    // "/images/win.png" adds 15 characters to the 240, which makes 255. The name is shortened for
    // this and the extension kept.
    EXPECT_EQ(pictures.SaveControlPicture(window), "images/win.png");
}

TEST_F(DocumentationTest, ReportsAPageThatCannotBeWritten)
{
    Show();
    // Set up first, because the message is shown while GenerateDocumentation is still running. It
    // returns false once the message has been dismissed.
    WhenWaiting([&] {
        EXPECT_THAT(TextOf("Info").ToUtf8(), HasSubstr("could not be created"));
        PressKey(YKey::Enter);
    });
    EXPECT_FALSE(GenerateDocumentation(window, TestPath("missing/page.htm")));
}

// Only the native build has a drive C: of its own.
#ifndef _WIN32
TEST_F(DocumentationTest, TakesInTheAuthorsFilesAndNumbersScreenshots)
{
    WriteTestFile("C:/GENDOC_INTRO.txt", "intro");
    WriteTestFile("C:/GENDOC_9.txt", "ninth");
    // The literal is split because a hexadecimal escape would take in the "b" that follows. The
    // lone byte must reach the page unchanged, and the text is joined to "intro" with nothing
    // between.
    WriteTestFile(YModule::GetGlobalDataPath() + "/Doc/DBEGIN.txt", "d\xE9"
                                                                    "but");
    WriteTestFile("C:/Delay00.png", "taken");
    module.SetName("Quillfern Delay");
    Show();
    EXPECT_THAT(Generate(window), AllOf(HasSubstr("<body>\nintrod\xE9"
                                                  "but\n"),
                                        HasSubstr("ninth")));

    // The picture is named after the last word of the module's name. Number 00 is taken, so the
    // screenshot goes to 01 and the file already there is kept.
    EXPECT_EQ(windows.popups.saveScreenshot(window), YModalValue::Ok);
    EXPECT_EQ(ReadTestFile("C:/Delay00.png"), "taken");
    EXPECT_THAT(ReadTestFile("C:/Delay01.png"), HasSubstr("PNG"));
}
#endif

TEST_F(DocumentationTest, TheAuthorsHelpButtonCommandAsksWhereToWriteThePage)
{
    // The dialog starts in the documents folder; the page goes into the test folder.
    const YString documents = YFile::GetSystemPath(YFile::SystemPath::UserDocuments);
    // The dialog opens in this folder, so it has to exist.
    YFile::CreatePath(documents);
    Show();
    // Cancelling comes first: after a confirmed round the page would exist, and its absence could
    // no longer be checked.
    for (const bool confirm : {false, true})
    {
        WhenWaiting([&] {
            EXPECT_EQ(ActiveWindow().caption, "Generate documentation");
            auto& path = Find<YEdit>(ActiveWindow(), "path");
            EXPECT_EQ(path.GetText(), documents);
            path.SetText(TestPath("manual"));
            // Enter goes to the control with the focus, so the path needs it for the dialog to
            // change folder before the name is given.
            path.SetFocus();
            PressKey(YKey::Enter);
            // Entered without an extension; the page is expected as page.htm.
            Find<YEdit>(ActiveWindow(), "filename").SetText("page");
            Click(Find(ActiveWindow(), confirm ? "ok" : "cancel"));
        });
        EXPECT_EQ(windows.popups.generateDocumentation(window), confirm ? YModalValue::Ok : YModalValue::Cancel);
        EXPECT_EQ(YFile::Exists(page), confirm);
    }
}
