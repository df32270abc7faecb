/*
 * Puts the real dialogs on screen with sample contents and saves a picture page of each, for every
 * parameter that the gallery is instantiated with. Dialogs whose call waits for the user are saved
 * from a callback set up beforehand, which then presses Escape so that the call returns. The
 * others are built as objects and saved directly.
 */
#include "data/files/YFile.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/dialogs/help/ShowControlHelp.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/dialogs/notes/YNoteWindow.h"
#include "gui/dialogs/notes/YNoteWindowWithAttachement.h"
#include "gui/dialogs/progress/YProgressWindow.h"
#include "gui/dialogs/text/YEditTextDialog.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
class DialogGallery : public GalleryTest
{
protected:
    // Has to be called before the modal call it is meant for, because that call does not return
    // until the window closes. The name is copied into the callback, which runs after this method
    // has returned.
    void WillSave(const std::string& name)
    {
        WhenWaiting([this, name] {
            SavePage(name, ActiveWindow());
            // Without the key the modal call would go on waiting and the test would not get to its
            // next page.
            PressKey(YKey::Escape);
        });
    }
};
} // namespace

INSTANTIATE_GALLERY(DialogGallery);

TEST_P(DialogGallery, Messages)
{
    WillSave("information");
    // The answer is dropped on purpose, since Escape closes the message and the picture is what
    // counts.
    static_cast<void>(YMessageDialogWindow::ShowInformation("You have to select a file.", nullptr));
    WillSave("error");
    static_cast<void>(YMessageDialogWindow::ShowError(
        "File \"C:\\Users\\Ada\\Documents\\Presets\\Warm pads.xml\" could not be created. "
        "Make sure there is no write-protected file already existing.",
        nullptr));
    WillSave("question");
    static_cast<void>(
        YMessageDialogWindow::AskQuestion("Are you sure you want to cancel the operation?", nullptr, false));
}

TEST_P(DialogGallery, TextEntry)
{
    // Not shown modally, so SavePage gets the window itself and no Escape is needed. The two
    // dialogs differ in their options: a single line with a filter for numbers, and several lines
    // with a caption.
    YEditTextDialog value(nullptr, "Enter new value", "-3.50 dB", {.filter = &YCharFilter::FloatFilter});
    SavePage("value-entry", value);
    YEditTextDialog notes(nullptr, "Specify the information", "One\nTwo", {.caption = "Notes", .multiLine = true});
    SavePage("text-entry", notes);
}

TEST_P(DialogGallery, Progress)
{
    // Two bars are asked for. An index of 1 addresses the second; the call without an index sets
    // the other bar, so the picture has one at 30 and one at 60.
    YProgressWindow progress("Importing presets", nullptr, {.barCount = 2});
    progress.ShowNow();
    Wait(5000);
    progress.SetProgress(30);
    progress.SetProgressLine("Warm pads", 1);
    progress.SetProgress(60, 1);
    SavePage("progress", progress);
}

TEST_P(DialogGallery, Help)
{
    // The help of the oscillator's Wet knob, as its editor writes it: the parameter's text, then its range.
    auto& knob = window.AddChild<YKnob>("Wet");
    knob.help = "<name>Wet</name> defines output volume, thus volume of the generated signal.<p><range>Range: silence "
                "to 0.00 dB, default -6.02 dB</range>";
    WillSave("help");
    // The help answers Ok even though Escape closed it, unlike the window with the close bar,
    // which gives Cancel.
    EXPECT_EQ(ShowControlHelp(YHelpMode::Quiet, knob), YModalValue::Ok);
}

TEST_P(DialogGallery, CloseButtonBar)
{
    // Added before the window is shown, as the picture is taken while ShowModal is waiting.
    CreateCloseButtonBar(window);
    WillSave("close-bar");
    EXPECT_EQ(window.ShowModal(nullptr), YModalValue::Cancel);
}

TEST_P(DialogGallery, FileDialog)
{
    // The folders come first, because the files below are written into Presets/Pads.
    for (const char* folder : {"Presets/Bass/Deep", "Presets/Leads", "Presets/Pads"})
        YFile::CreatePath(TestPath(folder));
    for (const char* file : {"Presets/Pads/Warm pads.htm", "Presets/Pads/Glass.htm", "Presets/Pads/Choir.htm"})
        WriteTestFile(TestPath(file), "<p/>");
    // Handed to the dialog by address, so the list is kept in a variable that outlives it.
    const YFileFilterList filters{YFileFilter("Pages", "htm"), YFileFilter("All files", "")};
    YFileDialog dialog("GalleryFileDialog", YFileDialog::Mode::Save, "Save page", &filters, TestPath("Presets"));
    // A relative path starts from the folder the dialog was opened in, so this leads to
    // Presets/Pads.
    EXPECT_EQ(dialog.SetPath("Pads"), YModalValue::Ok);
    // The name of a file that exists already. Nothing is overwritten, as the dialog is left with
    // Escape.
    dialog.SetFileName("Glass.htm");
    WillSave("file-dialog");
    static_cast<void>(dialog.ShowModal(nullptr));
}

TEST_P(DialogGallery, Notes)
{
    const YContent explanation("You can use this form to contact us directly. You can present your notes, opinions, "
                               "ideas, bugs or just anything you want our people to know.",
                               YStdBitmap::Notice);
    YNoteWindow note(nullptr, "note", {}, &explanation);
    // The fields are found by name within the note, and the letter outside ASCII needs a UTF-16
    // literal.
    Find<YEdit>(note, "email").SetText(u"zoë@example.test");
    Find<YEdit>(note, "text").SetText("The knob of the release jumps\nwhen I drag it slowly.");
    SavePage("note", note);

    YNoteWindowWithAttachement preset("SendPreset", {});
    Find<YEdit>(preset, "name").SetText("Bright pad");
    SavePage("submit-preset", preset);
}

TEST_P(DialogGallery, KeyboardWindow)
{
    // The keys that an edit shows in a window of its own, over a copy of what it holds.
    auto& name = window.AddChild<YEdit>("Name", "Warm pad", false);
    window.AddLayout<YLayoutTop>().Add(name);
    Show(window);
    // The edit's window is on screen by now, and the keyboard opens as a window of its own, so the
    // page is taken from the active window instead of the fixture's.
    name.ShowOnScreenKeyboard();
    Wait(100);
    SavePage("keyboard-window", ActiveWindow());
}
