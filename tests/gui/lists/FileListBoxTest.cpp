/*
 * Checks a list box that shows a directory's contents, using real files written below the test
 * path. The fixture writes the same mixed set before a test body runs; its tests place a list with
 * Make, fill it with SetPath and read back texts, names and selection. The XML test and the
 * gallery build their lists through Load and AddRow instead.
 */
#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/files/YFileListBox.h"
#include "support/ItemTexts.h"
#include "support/data/TestFiles.h"
#include "support/gui/controls/ControlTest.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
class FileList : public ControlTest
{
protected:
    FileList()
    {
        // Upper and lower case are mixed so that a plain byte sort, which puts "Snare.WAV" before
        // "kick.wav", would show up as a wrong order.
        for (const char* folder : {"Takes/b", "Takes/A"})
            YFile::CreatePath(TestPath(folder));
        for (const char* file : {"Takes/z.txt", "Takes/B.txt", "Takes/kick.wav", "Takes/Snare.WAV", "Takes/pad.aif"})
            WriteTestFile(TestPath(file), "data");
    }

    YFileListBox& Make(bool showFolders)
    {
        auto& list = Place<YFileListBox>({10, 10, 209, 149}, "files", showFolders, false);
        Show();
        return list;
    }
};

TEST_F(FileList, ListsFilesBeforeFoldersEachByText)
{
    YFileListBox& list = Make(true);
    list.SetPath(TestPath("Takes"));
    EXPECT_EQ(ItemTexts(list), (std::vector<YString>{"B.txt", "kick.wav", "pad.aif", "Snare.WAV", "z.txt", "A", "b"}));
    EXPECT_TRUE(list.GetItem(5).isFolder);

    // Index 6 is the folder "b": it has a text but neither a file name nor a path, so an empty
    // name means that no file is selected.
    list.SetSelected(6);
    EXPECT_EQ(list.GetSelectedFileName(), "");
    EXPECT_EQ(list.GetSelectedFilePath(), "");
    EXPECT_EQ(list.GetSelectedItemText(), "b");
    list.SetSelected(1);
    EXPECT_EQ(list.GetSelectedFilePath(), TestPath("Takes/kick.wav"));
}

TEST_F(FileList, ShowsBareNamesWhenTheFiltersHoldOneExtension)
{
    YFileListBox& list = Make(false);
    const YFileFilterList waves{YFileFilter("Waves", "wav")};
    list.SetPath(TestPath("Takes"), &waves);
    // With a single extension the text drops it while name keeps it; the filter "wav" also matches
    // "Snare.WAV".
    EXPECT_EQ(ItemTexts(list), (std::vector<YString>{"kick", "Snare"}));
    EXPECT_EQ(list.GetItem(0).name, "kick.wav");

    const YFileFilterList sounds{YFileFilter("Sounds", "wav;aif")};
    list.SetPath(TestPath("Takes"), &sounds);
    EXPECT_EQ(ItemTexts(list), (std::vector<YString>{"kick.wav", "pad.aif", "Snare.WAV"}));
    EXPECT_EQ(list.GetPath(), TestPath("Takes"));

    // A missing folder throws, and the rows of the former path are gone afterwards.
    EXPECT_THROW(list.SetPath(TestPath("Missing")), YException);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(FileList, KeepsItsStateByNames)
{
    YFileListBox& list = Make(false);
    list.itemChecks = list.multiSelect = true;
    const YFileFilterList waves{YFileFilter("Waves", "wav")};
    list.SetPath(TestPath("Takes"), &waves);
    list.SetSelected(1);
    list.SetItemCheck(0, YCheckBoxState::On);
    YXMLItem state;
    ASSERT_TRUE(list.SaveState(state));
    EXPECT_EQ(state.GetAttribute("selected"), "Snare.WAV");

    // Without the filter Snare moves from row 1 to row 3 and its text gains the extension, so a
    // state kept by index or by text would miss it.
    list.SetPath(TestPath("Takes"));
    list.LoadState(state);
    EXPECT_EQ(list.GetSelectedFileName(), "Snare.WAV");
    EXPECT_EQ(list.GetItem(list.FindItemByText("KICK.wav")).GetCheck(), YCheckBoxState::On);
}

TEST_F(FileList, RowsWithIconsAreHighEnoughAndTheXmlMakesOne)
{
    Style().SetMetric(YStdMetric::DefaultListBoxItemHeight, 10);
    InstallLists(windows.popups);
    auto& list = Load<YFileListBox>(R"(<filelistbox multiselect="1"/>)");
    // The style's 10 gives way to 18, as a row with an icon needs more height.
    EXPECT_EQ(list.GetRowHeight(), 18);
    EXPECT_TRUE(list.multiSelect);
}

using FileListGallery = GalleryTest;
INSTANTIATE_GALLERY(FileListGallery);

TEST_P(FileListGallery, FileLists)
{
    for (const char* folder : {"Takes/Drums", "Takes/Keys"})
        YFile::CreatePath(TestPath(folder));
    for (const char* file : {"Takes/Intro.wav", "Takes/Verse.wav", "Takes/Bridge.wav", "Takes/Outro.wav"})
        WriteTestFile(TestPath(file), "data");
    AddRow<YFileListBox>(
        "File list",
        [](YFileListBox& list) {
            list.minimalClientSize = {110, 120};
            list.SetPath(TestPath("Takes"));
            list.SetSelected(1);
        },
        true, true);
    SavePage("filelists");
}
} // namespace
