/*
 * Tests the control that joins a directory tree with a file list: the tree's folder decides what
 * the list shows, and the filters decide which files appear and whether their extensions do. Make
 * builds the selector and counts its two events, so that a test can tell a change made by the user
 * from one made by a call. Input is followed by a settling of the screen before results are read.
 * The renaming tests queue their dialog input before they click.
 */
#include "data/files/YFile.h"
#include "gui/dialogs/files/YFileSelector.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "support/ItemTexts.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

namespace
{
class FileSelectorTest : public DialogTest
{
protected:
    FileSelectorTest()
    {
        // "Presets" itself holds no files, so choosing the root empties the list. The mixed case
        // of ".WAV" shows whether filters and names are compared without regard to case.
        YFile::CreatePath(TestPath("Presets/Bass"));
        for (const char* file : {"Presets/Bass/Deep.wav", "Presets/Bass/Round.WAV", "Presets/Bass/notes.txt"})
            WriteTestFile(TestPath(file), "x");
    }

    YFileSelector& Make(const YFileFilterList* filters, std::uint16_t options = YFileSelector::kStandardOptions,
                        const YString& root = TestPath("Presets"))
    {
        // The events are connected before the window is shown, so an event raised by showing it
        // would be counted as well.
        auto& selector = Place<YFileSelector>({10, 10, 409, 249}, "fileselector", root, filters, options);
        selector.onFolderChange.Connect(&window, [this] { ++folderChanges; });
        selector.onFileActivate.Connect(&window, [this] { ++activations; });
        Show();
        return selector;
    }

    const YFileFilterList wavOnly{YFileFilter("Wave", "wav")};
    const YFileFilterList wavAndText{YFileFilter("Wave and text", "wav;txt")};
    int folderChanges = 0;
    int activations = 0;
};

TEST_F(FileSelectorTest, ListsTheFilesOfTheTreesFolderThroughItsFilters)
{
    YFileSelector& selector = Make(&wavOnly);
    // Finds "Round.WAV" although the case differs. A path set by a call raises no folder event, as
    // the count of 0 below shows.
    selector.SetPath("Bass", "round.wav");
    YFileListBox& list = selector.GetFileList();
    EXPECT_EQ(ItemTexts(list), (std::vector<YString>{"Deep", "Round"}));
    EXPECT_EQ(selector.GetSelectedFileName(), "Round.WAV");
    EXPECT_EQ(selector.GetPath(), "Bass");
    EXPECT_EQ(folderChanges, 0);

    // Other filters keep the current file.
    selector.SetFilters(&wavAndText);
    // With two extensions in the filter the names need theirs to be told apart, so they are shown.
    // The order ignores case: by character codes "notes.txt" would come after "Round.WAV".
    EXPECT_EQ(ItemTexts(list), (std::vector<YString>{"Deep.wav", "notes.txt", "Round.WAV"}));
    EXPECT_EQ(selector.GetSelectedFileName(), "Round.WAV");

    // Choosing a folder in the tree refills the list and tells the owner once.
    selector.GetTree().SetSelectedItem(selector.GetTree().GetRootItem(), true);
    screen.Settle();
    EXPECT_EQ(folderChanges, 1);
    EXPECT_EQ(list.GetCount(), 0);

    // A folder that went away leaves the list empty and disabled.
    selector.SetPath("Bass");
    YFile::ForEachInTree(TestPath("Presets/Bass"), YFile::DeleteTreeEntry, false);
    selector.Refresh();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.enabled);
}

TEST_F(FileSelectorTest, ShowsOnlyTheListWithoutASplitter)
{
    YFileSelector& selector = Make(&wavOnly, YFileSelector::kStandardOptions | YFileSelector::kListOnly);
    EXPECT_ANY_THROW(Find(selector, "splitter"));
    EXPECT_FALSE(selector.GetTree().visible);
    EXPECT_EQ(selector.GetClientControl(), &selector.GetFileList());
    // The tree is hidden but still there, and the path still reaches the list: two of the three
    // files in "Bass" pass the filter.
    selector.SetPath("Bass");
    EXPECT_EQ(selector.GetFileList().GetCount(), 2);
}

TEST_F(FileSelectorTest, HasFolderAndFileCommands)
{
    YFileSelector& selector = Make(nullptr);
    for (const char* button : {"create", "rename", "delete"})
        EXPECT_NO_THROW(Find(selector.GetTree(), button));
    EXPECT_ANY_THROW(Find(selector.GetTree(), "Drives"));
    for (const char* button : {"rename", "delete"})
        EXPECT_NO_THROW(Find(selector.GetFileList(), button));
}

TEST_F(FileSelectorTest, OverAllDrivesOffersThePlacesAndTheDrives)
{
    // An empty root stands for all drives. The buttons for places and drives exist in this case,
    // while a tree with a folder as its root has no "Drives" button.
    YFileSelector& selector = Make(nullptr, YFileSelector::kStandardOptions, {});
    for (const char* button : {"0", "1", "2", "3", "Drives"})
        EXPECT_NO_THROW(Find(selector.GetTree(), button));

    // Moves the root away first, so that the click has something to change. This call raises no
    // event, which leaves the count at 1 after the click.
    selector.GetTree().SetRootPath(TestPath("Presets"));
    Click(Find(selector.GetTree(), "0"));
    screen.Settle();
    EXPECT_EQ(selector.GetRootPath(), "");
    EXPECT_EQ(folderChanges, 1);

    // Choosing a drive makes it the root.
    Click(Find(selector.GetTree(), "Drives"));
    // The choice of drives has to be open before Enter can pick its current entry.
    screen.Settle();
    PressKey(YKey::Enter);
    screen.Settle();
    EXPECT_EQ(selector.GetRootPath(), "C:");
    EXPECT_EQ(folderChanges, 2);
}

TEST_F(FileSelectorTest, ADoubleClickOnAFileActivatesItOnce)
{
    YFileSelector& selector = Make(&wavOnly);
    selector.SetPath("Bass", "Deep.wav");
    YFileListBox& list = selector.GetFileList();
    const YRect row = list.GetItemRect(0);
    // The file is already selected, so the double click changes no selection and must still
    // activate it.
    DoubleClick(list, YPoint{row.left + 5, (row.top + row.bottom) / 2});
    screen.Settle();
    EXPECT_EQ(activations, 1);
}

TEST_F(FileSelectorTest, RenamesAFileAndKeepsItsHiddenExtension)
{
    YFileSelector& selector = Make(&wavOnly);
    selector.SetPath("Bass", "Deep.wav");
    YFileListBox& list = selector.GetFileList();
    const auto clickRename = [&] {
        Click(Find(list, "rename"));
        screen.Settle();
    };
    // The blanks around "Low" are dropped and the hidden ".wav" is put back, which gives
    // "Low.wav".
    WhenWaiting([&] {
        EXPECT_EQ(TextOf("Info"), "Rename file \"Deep\" to");
        Type("  Low ");
        PressKey(YKey::Enter);
    });
    clickRename();
    EXPECT_TRUE(YFile::Exists(TestPath("Presets/Bass/Low.wav")));
    EXPECT_FALSE(YFile::Exists(TestPath("Presets/Bass/Deep.wav")));
    EXPECT_EQ(selector.GetSelectedFileName(), "Low.wav");

    // The same rules as for folders: no separators, no way out.
    for (const char* name : {"../Low", "sub/Low"})
    {
        WhenWaiting([&] {
            Type(name);
            PressKey(YKey::Enter);
        });
        // A refused name brings up an error box, which needs an action of its own. Without it the
        // box would take the input meant for the next name.
        WhenWaiting([&] { PressKey(YKey::Enter); });
        clickRename();
        EXPECT_EQ(selector.GetSelectedFileName(), "Low.wav");
    }
    // This is where "../Low" would have ended up, one level above "Bass".
    EXPECT_FALSE(YFile::Exists(TestPath("Presets/Low.wav")));

    // A typed extension is not doubled.
    WhenWaiting([&] {
        // ".WAV" counts as the hidden ".wav" because case is ignored, and the file keeps it as
        // typed.
        Type("High.WAV");
        PressKey(YKey::Enter);
    });
    clickRename();
    EXPECT_TRUE(YFile::Exists(TestPath("Presets/Bass/High.WAV")));
    EXPECT_FALSE(YFile::Exists(TestPath("Presets/Bass/High.WAV.wav")));
    EXPECT_EQ(selector.GetSelectedFileName(), "High.WAV");
}
} // namespace
