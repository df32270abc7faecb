/*
 * Checks how a clipboard manager carries an object to and from the clipboard and files, using a
 * small struct as its cargo. Setup ties the manager to the object and to a kind name,
 * CreateButtons makes the caption buttons, and what a button does can also be called directly as
 * OnPaste, OnSave or OnLoad. Reading passes through the object's Serialize, and onChange reports a
 * paste or load that succeeded, while a failed one leaves object and count alone.
 */
#include "data/files/FileNames.h"
#include "data/files/YFile.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/dialogs/clipboard/YClipboardManagerT.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

namespace
{
using ClipboardManagerTest = DialogTest;

struct Band
{
    // One attribute is enough to show whether the object was written and read back; it appears as
    // gain="6" in the saved file.
    void Serialize(YXMLArchive archive) { archive.Attribute("gain", gain); }

    int gain = 6;
};
} // namespace

TEST_F(ClipboardManagerTest, PastesOnlyWhatItsKindHasCopied)
{
    Band band;
    int changes = 0;
    YClipboardManagerT<Band> manager;
    manager.Setup(band, "TestBand", true);
    manager.CreateButtons(window);
    manager.onChange.Connect(&window, [&] { ++changes; });
    Show();

    Click(*style.GetCaptionButtonControl(*manager.copyButton));
    // The object is altered between copy and paste, so a 6 afterwards can come from nowhere but
    // the clipboard.
    band.gain = 0;
    Click(*style.GetCaptionButtonControl(*manager.pasteButton));
    EXPECT_EQ(band.gain, 6);
    EXPECT_EQ(changes, 1);

    band.gain = 0;
    YClipboard::SetText("other");
    // Called directly, not through its button, so that the exception reaches the test. The text is
    // not of this kind, and the object must keep its 0.
    EXPECT_THROW(manager.OnPaste(), YException);
    screen.Settle();
    EXPECT_EQ(band.gain, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ClipboardManagerTest, MakesTheButtonsAskedForAndEndsTheirGroup)
{
    const struct
    {
        bool clipboard;
        bool files;
        std::vector<YString> names;
    } cases[] = {
        {false, false, {}},
        {true, false, {"copy", "paste"}},
        {false, true, {"load", "save"}},
        {true, true, {"copy", "paste", "load", "save"}},
    };
    for (const auto& [clipboard, files, names] : cases)
    {
        Band band;
        // A new owner for each case, so no buttons are left over from the one before.
        YWindow owner("owner");
        YClipboardManagerT<Band> manager;
        manager.Setup(band, "TestBand", false);
        manager.CreateButtons(owner, clipboard, files);
        std::vector<YString> made;
        std::vector<YString> separated;
        for (YCaptionButton* button : {manager.copyButton, manager.pasteButton, manager.loadButton, manager.saveButton})
        {
            // A button that was not asked for stays null. The rest are gathered in the order copy,
            // paste, load, save, which the expected names follow.
            if (button == nullptr)
                continue;
            made.push_back(button->name);
            if (button->separated)
                separated.push_back(button->name);
        }
        EXPECT_EQ(made, names);
        // The last button made carries the separator, whichever it is: paste without files, save
        // with them, and none if there are no buttons.
        EXPECT_EQ(separated, names.empty() ? std::vector<YString>{} : std::vector<YString>{names.back()});
    }
}

/// A manager with the file buttons, whose file dialogs pick what the test names.
class BandFileTest : public DialogTest
{
protected:
    BandFileTest()
    {
        manager.Setup(band, "TestBand", true);
        manager.SetFileKind("Bands", "band");
        manager.CreateButtons(window, false, true);
        manager.onChange.Connect(&window, [this] { ++changes; });
        Show();
    }

    // Declared before the manager that works on it, so it is destroyed after it.
    Band band;
    YClipboardManagerT<Band> manager;
    int changes = 0;
};

TEST_F(BandFileTest, SavesPlainXMLAndLoadsEitherForm)
{
    const YString path = TestPath("Low.band");
    WillChoose(path, true);
    manager.OnSave();
    // The root element bears the kind name given to Setup, and the attribute comes from Serialize.
    EXPECT_EQ(ReadTestFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TestBand gain=\"6\"/>\n");

    YXMLItem compressed("TestBand");
    compressed.SetAttributeInt("gain", -3);
    compressed.SaveCompressedToFile(TestPath("Cut.band"));
    for (const auto& [file, gain] : {std::pair{path, 6}, std::pair{TestPath("Cut.band"), -3}})
    {
        // Reset before each load, so a load that did nothing could not pass with the value of the
        // last one.
        band.gain = 0;
        WillChoose(file, false);
        manager.OnLoad();
        screen.Settle();
        EXPECT_EQ(band.gain, gain);
    }
    // Two loads make two changes; saving adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(BandFileTest, NamesTheFileThatFailedAndChangesNothing)
{
    // The XML breaks off inside the tag, so parsing must fail.
    WriteTestFile(TestPath("Bad.band"), "<TestBand gain=");
    std::vector<YString> errors;
    WillChoose(TestPath("Bad.band"), false);
    WhenWaiting([&] {
        errors.push_back(ActiveWindow().caption + ": " + TextOf("Info"));
        PressKey(YKey::Enter);
    });
    // Both the choice of the file and the answer to the message are set up by now, since OnLoad
    // does not return before the user has dealt with them.
    manager.OnLoad();
    screen.Settle();
    EXPECT_EQ(errors, std::vector<YString>{"Error: Error loading file \"" + DisplayPath(TestPath("Bad.band")) + "\"."});
    EXPECT_EQ(changes, 0);

    // Cancelling writes nothing.
    WhenWaiting([&] { PressKey(YKey::Escape); });
    manager.OnSave();
    // This is the extension with no name before it, as nothing was entered in the dialog.
    EXPECT_FALSE(YFile::Exists(TestPath(".band")));
}
