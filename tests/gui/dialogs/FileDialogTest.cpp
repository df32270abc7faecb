/*
 * Runs the file dialog in its open and save modes over a small folder tree and checks its result,
 * its messages and its saved state. ShowModal blocks, so each test first queues the actions that
 * will play the user. They are taken in order, one for each wait: a message box opened by one
 * action takes the next, and the dialog takes the one after that. The last queued action has to
 * end the dialog, or ShowModal would not return. Later tests measure the layout and count drawn
 * pixels.
 */
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/lists/files/YFileListBox.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

#include <cstdlib>
#include <vector>

namespace
{
class FileDialogTest : public DialogTest
{
protected:
    FileDialogTest()
    {
        // Creates "Pages" on the way to "old". The dialogs get "Pages" as their root, so the test
        // folder above it is the place that a name must not reach.
        YFile::CreatePath(TestPath("Pages/old"));
        WriteTestFile(TestPath("Pages/page.htm"), "<p/>");
        WriteTestFile(TestPath("Pages/notes.txt"), "la");
        Show();
    }

    // The name given here is also that of the XML item the state test saves to. Without filters
    // the dialog has no filter button.
    std::unique_ptr<YFileDialog> Make(YFileDialog::Mode mode, const YFileFilterList* filters = nullptr)
    {
        return std::make_unique<YFileDialog>("TestFileDialog", mode, "Save page", filters, TestPath("Pages"));
    }

    /// Notes the text of the next message box and answers it with its first or its second button.
    void WillAnswer(bool first = true)
    {
        // The action runs after this method has returned, so it holds its own copy of the flag.
        WhenWaiting([this, first] {
            messages.push_back(TextOf("Info"));
            Click(Find(ActiveWindow(), first ? "Button" : "Button2"));
        });
    }

    void WillType(const YString& name)
    {
        // Types into whatever has the focus, so it relies on the dialog opening with the focus in
        // the name field.
        WhenWaiting([this, name] {
            Type(name);
            Click(Find(ActiveWindow(), "ok"));
        });
    }

    const YFileFilterList pages{YFileFilter("Pages", "htm")};
    std::vector<YString> messages;
};

TEST_F(FileDialogTest, SavesUnderTheFiltersExtensionOnlyWhenTheNameLacksIt)
{
    // The comparison ignores case, so "B.HTM" stays as typed. "notes.txt" has an extension, but
    // not the filter's, and becomes "notes.txt.htm". None of the four results exists beforehand,
    // so no question about replacing a file may come up.
    const struct
    {
        const char* typed;
        const char* file;
    } cases[] = {{"index", "index.htm"}, {"a.htm", "a.htm"}, {"B.HTM", "B.HTM"}, {"notes.txt", "notes.txt.htm"}};
    for (const auto& [typed, file] : cases)
    {
        auto dialog = Make(YFileDialog::Mode::Save, &pages);
        WillType(typed);
        EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Ok) << typed;
        EXPECT_EQ(dialog->GetFilePath(), TestPath(YString("Pages/") + file));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileDialogTest, RefusesNoNameAndNamesThatLeaveTheRoot)
{
    // "old/../../escape" starts inside the root but goes down one level and up two, so looking at
    // the start of a name is not enough. Blanks count as no name.
    for (const char* typed : {"", "   ", "../escape", "old/../../escape", "C:/escape"})
    {
        auto dialog = Make(YFileDialog::Mode::Save, &pages);
        WillType(typed);
        WillAnswer();
        // A refused name leaves the dialog open. This third action, after the typing and the
        // message box, closes it.
        WhenWaiting([this] { PressKey(YKey::Escape); });
        EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Cancel) << typed;
        EXPECT_EQ(dialog->GetFilePath(), "") << typed;
    }
    EXPECT_EQ(messages, std::vector<YString>(5, "You have to select a file."));

    // Nor does a typed folder lead out.
    auto dialog = Make(YFileDialog::Mode::Save, &pages);
    messages.clear();
    WhenWaiting([&] {
        // Setting the text alone does not change the folder; Enter in the focused field does.
        Find<YEdit>(ActiveWindow(), "path").SetText("../..");
        Find<YEdit>(ActiveWindow(), "path").SetFocus();
        PressKey(YKey::Enter);
    });
    WillAnswer();
    WhenWaiting([this] { PressKey(YKey::Escape); });
    static_cast<void>(dialog->ShowModal(&window));
    EXPECT_EQ(messages, std::vector<YString>{"Sorry, this directory is not accessible."});
    EXPECT_EQ(dialog->GetPath(), "");
}

TEST_F(FileDialogTest, AFolderThatIsNotThereIsToldAndTheAnswerSaysWhetherTheDialogStayed)
{
    auto dialog = Make(YFileDialog::Mode::Open);
    ASSERT_EQ(dialog->SetPath("old"), YModalValue::Ok);
    WillAnswer();
    EXPECT_EQ(dialog->SetPath("missing"), YModalValue::Cancel);
    EXPECT_EQ(messages, std::vector<YString>{"Sorry, this directory is not accessible."});
    EXPECT_EQ(dialog->GetPath(), "old") << "the folder shown stays";

    // Destroyed while its box waits, as its owner may destroy it in any handler.
    YFileDialog* const shown = dialog.get();
    // The reset empties the owning pointer during the call, so the call goes through the plain
    // one. That pointer is dead afterwards: the returned Gone is all a caller may still use.
    WhenWaiting([&] { dialog.reset(); });
    EXPECT_EQ(shown->SetPath("missing"), YModalValue::Gone);
}

TEST_F(FileDialogTest, PickingAnExistingFileAsksBeforeReplacingIt)
{
    auto dialog = Make(YFileDialog::Mode::Save, &pages);
    WhenWaiting([&] {
        // The filter leaves page.htm as the one row of the list. A click puts its name without the
        // extension into the field, and the dialog adds ".htm" again before it looks for an
        // existing file.
        YFileListBox& list = dialog->GetSelector().GetFileList();
        Click(list, YPoint{list.GetItemRect(0).left + 5, list.GetItemRect(0).top + 3});
        screen.Settle();
        EXPECT_EQ(Find<YEdit>(*dialog, "filename").GetText(), "page");
        Click(Find(*dialog, "ok"));
    });
    WillAnswer(false);
    // The second button of the question led back to the open dialog, so Ok is clicked once more
    // and the same question returns.
    WhenWaiting([&] { Click(Find(*dialog, "ok")); });
    WillAnswer(true);
    EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Ok);
    EXPECT_EQ(messages, std::vector<YString>(2, "Are you sure you want to rewrite file \"" +
                                                    DisplayPath(TestPath("Pages/page.htm")) + "\"?"));
}

TEST_F(FileDialogTest, OpensOnlyAFileThatExists)
{
    auto dialog = Make(YFileDialog::Mode::Open);
    EXPECT_EQ(dialog->SetPath("old"), YModalValue::Ok);
    // No file is chosen in "old" yet, so Ok brings up the message box that the next action
    // answers.
    WhenWaiting([&] { Click(Find(*dialog, "ok")); });
    WillAnswer();
    WhenWaiting([&] {
        EXPECT_EQ(dialog->SetPath(""), YModalValue::Ok);
        YFileListBox& list = dialog->GetSelector().GetFileList();
        // With no filter the rows show full names, so the row is found by "page.htm" and not by
        // "page".
        const YRect row = list.GetItemRect(list.FindItemByText("page.htm"));
        DoubleClick(list, YPoint{row.left + 5, (row.top + row.bottom) / 2});
    });
    EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Ok);
    EXPECT_EQ(messages, std::vector<YString>{"You have to select a file."});
    EXPECT_EQ(dialog->GetFilePath(), TestPath("Pages/page.htm"));
}

TEST_F(FileDialogTest, CaptionsItsFilterButton)
{
    const YFileFilterList two{YFileFilter("Audio files", "wav;mp3;flac"), YFileFilter("All files", "")};
    auto withTwo = Make(YFileDialog::Mode::Open, &two);
    // The extensions are shown in sorted order, not in the order given to the filter.
    EXPECT_EQ(withTwo->GetFilterText(0), "Audio files (flac;mp3;wav)");
    EXPECT_EQ(withTwo->GetFilterText(1), "All files");
    EXPECT_TRUE(Find(*withTwo, "filter").enabled);
    EXPECT_EQ(Find<YButton>(*withTwo, "filter").GetContent().GetText(), "Audio files (flac;mp3;wav)");

    // One filter leaves nothing to choose, so the button is there but disabled. With no filters
    // there is no button at all, and Find throws.
    EXPECT_FALSE(Find(*Make(YFileDialog::Mode::Open, &pages), "filter").enabled);
    EXPECT_ANY_THROW(Find(*Make(YFileDialog::Mode::Open), "filter"));
}

TEST_F(FileDialogTest, KeepsItsFolderAndNameInItsState)
{
    const YFileFilterList two{YFileFilter("Pages", "htm"), YFileFilter("Text", "txt")};
    YXMLItem state("TestFileDialog");
    {
        auto dialog = Make(YFileDialog::Mode::Save, &two);
        EXPECT_EQ(dialog->SetPath("old"), YModalValue::Ok);
        dialog->SetFileName("draft.htm");
        EXPECT_TRUE(dialog->SaveState(state));
        // Saving twice into the same item must replace the first state. The count below would be 2
        // if the selector's part were added again.
        EXPECT_TRUE(dialog->SaveState(state));
    }
    EXPECT_EQ(state.GetAttribute("Path"), "old");
    EXPECT_EQ(state.GetAttribute("FileName"), "draft.htm");
    EXPECT_EQ(state.GetAttribute("filterindex"), "0");
    int selectors = 0;
    for ([[maybe_unused]] const YXMLItem& item : state.SubItems("Selector"))
        ++selectors;
    EXPECT_EQ(selectors, 1);

    auto restored = Make(YFileDialog::Mode::Save, &two);
    restored->LoadState(state);
    EXPECT_EQ(restored->GetPath(), "old");
    EXPECT_EQ(restored->GetFileName(), "draft.htm");

    // A folder given with `keep` wins over the saved one; a saved filter that is gone is ignored.
    state.SetAttribute("filterindex", "7");
    auto kept = Make(YFileDialog::Mode::Save, &two);
    // The second argument is the `keep` flag. It guards the folder alone: the file name still
    // comes from the saved state. Index 7 lies outside the two filters.
    EXPECT_EQ(kept->SetPath("", true), YModalValue::Ok);
    kept->LoadState(state);
    EXPECT_EQ(kept->GetPath(), "");
    EXPECT_EQ(kept->GetFileName(), "draft.htm");
}

TEST_F(FileDialogTest, EndsWithCancelWhenClosedAndSaysSoWhenItsOwnerGoes)
{
    auto dialog = Make(YFileDialog::Mode::Open);
    WhenWaiting([&] { dialog->RequestClose(); });
    EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Cancel);

    auto owner = std::make_unique<YWindow>("owner");
    Show(*owner);
    dialog = Make(YFileDialog::Mode::Save);
    WhenWaiting([&] { owner.reset(); });
    // The owner's pointer is read while the window still exists, and the queued action then
    // destroys it. Gone keeps this apart from a dialog that the user closed.
    EXPECT_EQ(dialog->ShowModal(owner.get()), YModalValue::Gone);
}

/// Within the rounding of drawing a picture at full opacity.
bool IsNear(YColor drawn, YColor wanted)
{
    // Applies to each channel by itself: a red of 253 passes for 255, but 252 does not.
    constexpr int kTolerance = 2;
    return std::abs(drawn.red - wanted.red) <= kTolerance && std::abs(drawn.green - wanted.green) <= kTolerance &&
           std::abs(drawn.blue - wanted.blue) <= kTolerance;
}

/// Where a control lies in its window.
YRect WindowRectOf(const YControl& control)
{
    // Positions relative to the window make controls with different parents comparable, such as a
    // scroll bar inside a list and a button of the dialog.
    return YRect::FromSize(control.positionInWindow, control.GetCurrentSize());
}

TEST_F(FileDialogTest, KeepsItsCommandButtonsClearOfTheScrollBars)
{
    auto dialog = Make(YFileDialog::Mode::Save, &pages);
    WhenWaiting([this] {
        YControl& dialogWindow = ActiveWindow();
        // Both lists have a "rename" and a "delete" button, so these are looked up below their own
        // list and not in the whole window.
        const struct
        {
            const char* name;
            std::vector<const char*> commands;
        } lists[] = {{"DirectoryTree", {"create", "rename", "delete"}}, {"FileList", {"rename", "delete"}}};
        for (const auto& [listName, commands] : lists)
        {
            YControl& list = Find(dialogWindow, listName);
            const YRect scrollBar = WindowRectOf(Find(list, "VScrollBar"));
            for (const char* button : commands)
                EXPECT_FALSE(WindowRectOf(Find(list, button)).Intersects(scrollBar)) << listName << " " << button;
            // These belong to the dialog itself and must keep clear of the whole list, not just of
            // its scroll bar.
            for (const char* button : {"ok", "cancel", "filter"})
                EXPECT_FALSE(WindowRectOf(Find(dialogWindow, button)).Intersects(WindowRectOf(list)))
                    << listName << " " << button;
        }
        PressKey(YKey::Escape);
    });
    EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Cancel);
}

TEST_F(FileDialogTest, DrawsTheFolderIconsOfTheTreeAtTheNormalScale)
{
    const YColor iconColor = YColor::FromRGB(255, 0, 255);
    YBitmap icon({16, 16});
    std::ranges::fill(icon.GetPixels(), iconColor);
    {
        // The inner block closes the file before the dialog is made, so that the complete picture
        // is there to be read.
        YStdFileStream file(TestPath("Pages/.directoryicon"), YFileMode::Create);
        icon.WritePNG(file);
    }
    auto dialog = Make(YFileDialog::Mode::Open);
    WhenWaiting([&] {
        YControl& dialogWindow = ActiveWindow();
        const YRect tree = WindowRectOf(Find(dialogWindow, "DirectoryTree"));
        const YBitmap& picture = screen.GetScreenPicture(dialogWindow);
        // Counts the matching pixels in the tree. The rectangle's right and bottom edges belong to
        // it, hence the <= in both loops. An icon at its own scale gives 16 * 16 = 256, one drawn
        // at double size would give 1024.
        int iconPixels = 0;
        for (int y = tree.top; y <= tree.bottom; ++y)
            for (int x = tree.left; x <= tree.right; ++x)
                iconPixels += IsNear(picture.GetColorAt(x, y), iconColor) ? 1 : 0;
        // The one folder below the root, "old", shows the whole icon.
        EXPECT_EQ(iconPixels, icon.GetWidth() * icon.GetHeight());
        PressKey(YKey::Escape);
    });
    EXPECT_EQ(dialog->ShowModal(&window), YModalValue::Cancel);
}
} // namespace
