/*
 * Runs a folder tree control against real folders on disk, which the fixture creates anew under
 * the test path. Items read their children from disk when needed and drop them on closing, so much
 * of the checking is about what happens to the current item, the top row and pending events when
 * items vanish. Events are counted after a Wait, since they can arrive later than the call that
 * caused them. A second fixture draws the tree for a gallery page.
 */
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/xml/YXMLItem.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/directory/DirectoryIcons.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "support/data/TestFiles.h"
#include "support/gui/controls/ControlTest.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
using Item = YDirectoryTreeDynamic;

class DirectoryTree : public ControlTest
{
protected:
    // The names mix upper and lower case to show that sorting ignores it: beats comes before
    // Drums. The folder keys holds just a file, so whether it has children depends on
    // includeFiles.
    DirectoryTree()
    {
        for (const char* folder : {"Music/Drums/Kits", "Music/Drums/Loops", "Music/beats", "Music/keys"})
            YFile::CreatePath(TestPath(folder));
        WriteTestFile(TestPath("Music/keys/piano.wav"), "RIFF");
        WriteTestFile(TestPath("Music/notes.txt"), "la");
    }

    YDirectoryTreeControl& Make(bool includeFiles = false, bool showIcons = false)
    {
        auto& tree =
            Place<YDirectoryTreeControl>({10, 10, 209, 149}, "folders", TestPath("Music"), includeFiles, showIcons);
        // Counts selection events. Calls such as SelectPath stay silent unless their last argument
        // asks for an event, so tests can tell the two apart.
        tree.onSelect.Connect(&window, [this] { ++changes; });
        Show();
        tree.SetFocus();
        return tree;
    }

    static std::vector<YString> Names(Item& item)
    {
        std::vector<YString> names;
        for (int index = 0; index < item.GetChildCount(); ++index)
            names.push_back(item.GetChild(index)->GetName());
        return names;
    }

    // Tells for each child whether it would show an expander. HasChildren answers this without
    // loading the child's own children.
    static std::vector<bool> Expanders(Item& item)
    {
        std::vector<bool> expanders;
        for (int index = 0; index < item.GetChildCount(); ++index)
            expanders.push_back(item.GetChild(index)->HasChildren());
        return expanders;
    }
};

TEST_F(DirectoryTree, ReadsFoldersWhenNeededAndAgainAfterClosing)
{
    YDirectoryTreeControl& tree = Make();
    Item& root = *tree.GetRootItem();
    EXPECT_EQ(Names(root), (std::vector<YString>{"beats", "Drums", "keys"}));
    EXPECT_EQ(Expanders(root), (std::vector<bool>{false, true, false}));

    Item& drums = *root.GetChild(1);
    // Expanders has already asked Drums whether it has children, and that must not have loaded
    // them.
    EXPECT_FALSE(drums.AreChildrenLoaded());
    tree.SetSelectedItem(&drums);
    // Enter opens Drums, which reads its children, and Down steps to the first of them, Kits.
    PressKey(YKey::Enter);
    PressKey(YKey::Down);
    EXPECT_EQ(tree.GetCurrentPath(), TestPath("Music/Drums/Kits"));
    EXPECT_EQ(tree.GetPath(), "Drums/Kits");

    // Closing drops the children, and takes the current item and the top row out of them first.
    tree.SetTopItem(drums.GetChild(0));
    // Both Kits, as the top row, and Loops, as the current item, are about to be destroyed. The
    // tree has to move to Drums and the root before that, or it would keep pointers to dead items.
    tree.SetSelectedItem(drums.GetChild(1));
    tree.ToggleOpen(&drums);
    EXPECT_EQ(tree.GetCurrent(), &drums);
    EXPECT_FALSE(drums.AreChildrenLoaded());
    EXPECT_EQ(tree.GetTop(), &root);
    // Paints once with the children gone, which would reach a row that still refers to one of
    // them.
    tree.Invalidate();
    Wait(1);

    // Toms appears while Drums is closed, so it can be listed below only if opening reads the disk
    // again.
    YFile::CreateFolder(TestPath("Music/Drums/Toms"));
    PressKey(YKey::Enter);
    EXPECT_EQ(Names(drums), (std::vector<YString>{"Kits", "Loops", "Toms"}));
}

TEST_F(DirectoryTree, ListsFilesAfterFoldersAndGivesFilesNoExpander)
{
    YDirectoryTreeControl& tree = Make(true);
    Item& root = *tree.GetRootItem();
    EXPECT_EQ(Names(root), (std::vector<YString>{"beats", "Drums", "keys", "notes.txt"}));
    // With files included, keys gains an expander for piano.wav, while notes.txt has none.
    EXPECT_EQ(Expanders(root), (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(root.GetChild(3)->IsFile());
    EXPECT_EQ(root.GetChild(3)->GetChildCount(), 0);
}

TEST_F(DirectoryTree, FindsPathsWhateverTheirCaseAndStopsAtTheDeepestThatExists)
{
    YDirectoryTreeControl& tree = Make();
    EXPECT_EQ(tree.FindItem("drums/KITS", false)->GetPath(), TestPath("Music/Drums/Kits"));
    EXPECT_EQ(tree.FindItem("Drums/Snares", false), nullptr);
    EXPECT_EQ(tree.FindItem("", false), tree.GetRootItem());

    // Old does not exist, so the selection ends at Loops and Drums is opened on the way. The
    // argument true asks for the one event counted below.
    tree.SelectPath("Drums/Loops/Old", true);
    Wait(1);
    EXPECT_EQ(tree.GetPath(), "Drums/Loops");
    EXPECT_TRUE(tree.FindItem("Drums", false)->marks.open);
    EXPECT_EQ(changes, 1);
}

TEST_F(DirectoryTree, KeepsItsStateByNamesAndFallsBackWhenFoldersWent)
{
    YDirectoryTreeControl& tree = Make();
    tree.SelectPath("Drums/Loops");
    YXMLItem state;
    tree.SaveState(state);
    ASSERT_NE(state.FindSubItem("selected"), nullptr);
    // One entry for each name on the path, Drums and then Loops. Names instead of item pointers
    // let another tree load the state.
    EXPECT_EQ(state.FindSubItem("selected")->GetSubItemCount(), 2);

    auto& other = Place<YDirectoryTreeControl>({10, 160, 209, 259}, "other", TestPath("Music"), false, false);
    window.UpdateLayout();
    other.LoadState(state);
    EXPECT_EQ(other.GetPath(), "Drums/Loops");

    YFile::RemoveDirectory(TestPath("Music/Drums/Loops"));
    // The saved path still names Loops, so loading follows it as far as it can and stops at Drums.
    other.LoadState(state);
    EXPECT_EQ(other.GetPath(), "Drums");
}

TEST_F(DirectoryTree, RemovingAFolderMovesTheSelectionBeforeIt)
{
    YDirectoryTreeControl& tree = Make();
    // Selecting Loops first opens Drums, which puts Loops in the row right above keys. Removing
    // keys therefore selects Loops and not the sibling Drums.
    tree.SelectPath("Drums/Loops");
    tree.SelectPath("keys");
    tree.RemoveItem(*tree.FindItem("keys", false), true);
    EXPECT_EQ(tree.GetPath(), "Drums/Loops");

    tree.RemoveItem(*tree.FindItem("Drums/Kits", false));
    tree.SelectPath("Drums/Loops");
    // Kits is gone already, so no sibling is left and the selection goes to the parent.
    tree.RemoveItem(*tree.FindItem("Drums/Loops", false));
    EXPECT_EQ(tree.GetPath(), "Drums");
    Wait(1);
    // The one event comes from removing keys with true; the later removals and selections were
    // silent.
    EXPECT_EQ(changes, 1);

    tree.RemoveItem(*tree.GetRootItem(), true);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_EQ(tree.GetCurrent(), nullptr);
}

TEST_F(DirectoryTree, ReadingAFolderAgainForgetsItsOldItemsFirst)
{
    YDirectoryTreeControl& tree = Make();
    tree.itemChecks = true;
    std::vector<YString> checked;
    tree.onCheck.Connect(&window, [&](const auto& params) { checked.push_back(params.item->GetName()); });
    Item& drums = *tree.FindItem("Drums", false);
    tree.SelectPath("Drums/Loops");
    tree.SetTopItem(drums.GetChild(0));
    tree.ToggleCheck(drums.GetChild(1));
    tree.ToggleCheck(&drums);

    YFile::CreateFolder(TestPath("Music/Drums/Toms"));
    // Check events are delivered later, during the Wait. Loops was checked first, but its item
    // dies in this reload, so its pending event must be dropped: the handler reads the name
    // through the item pointer. Drums survives and still reports.
    tree.ReloadItem(drums);
    Wait(1);
    EXPECT_EQ(tree.GetCurrent(), &drums);
    EXPECT_EQ(checked, std::vector<YString>{"Drums"});
    EXPECT_EQ(Names(drums), (std::vector<YString>{"Kits", "Loops", "Toms"}));
}

TEST_F(DirectoryTree, ANewRootTellsOnceIfAsked)
{
    YDirectoryTreeControl& tree = Make();
    tree.SetRootPath(TestPath("Music/Drums"));
    // The same path again still sends an event when asked, while the first call sent none.
    tree.SetRootPath(TestPath("Music/Drums"), true);
    Wait(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Names(*tree.GetRootItem()), (std::vector<YString>{"Kits", "Loops"}));
    EXPECT_EQ(tree.GetItemContent(*tree.GetRootItem()).GetText(), "Root");

    // All drives.
    tree.SetRootPath({});
    EXPECT_GE(tree.GetRootItem()->GetChildCount(), 1);
    // A drive's path is its letter and a colon, without a slash.
    EXPECT_EQ(tree.GetRootItem()->GetChild(0)->GetPath().GetLength(), 2);
}

TEST_F(DirectoryTree, FoldersTakeTheNearestIconAndTheirFont)
{
    YBitmap picture({16, 16});
    {
        YStdFileStream file(TestPath("Music/.directoryicon"), YFileMode::Create);
        picture.WritePNG(file);
    }
    WriteTestFile(TestPath("Music/Drums/.directoryicon"), "not a picture");
    WriteTestFile(TestPath("Music/Drums/.dirsettings"), R"(<settings font="bold"/>)");
    WriteTestFile(TestPath("Music/keys/.dirsettings"), "no XML");

    YBitmap icon;
    // Kits has no icon and the file in Drums is no picture, so the search climbs on to the one in
    // Music.
    LoadDirectoryIcon(TestPath("Music/Drums/Kits"), icon, 16);
    EXPECT_EQ(icon.GetWidth(), 16);
    EXPECT_EQ(LoadDirectoryFont(TestPath("Music/Drums")), YStdFont::Bold);
    // Settings that cannot be parsed count as no font instead of raising an error.
    EXPECT_EQ(LoadDirectoryFont(TestPath("Music/keys")), std::nullopt);

    YDirectoryTreeControl& tree = Make(false, true);
    EXPECT_GE(tree.GetRowHeight(), 18);
    Item& drums = *tree.FindItem("Drums", false);
    EXPECT_FALSE(drums.GetIcon().IsEmpty());
    EXPECT_EQ(tree.GetItemContent(drums)->fontId, YStdFont::Bold);
}

TEST_F(DirectoryTree, ComesFromXml)
{
    // Needed here because this tree is created from its XML tag, unlike those that Place makes
    // directly.
    InstallLists(windows.popups);
    auto& tree = Load<YDirectoryTreeControl>(R"(<directorytree showroot="0" minvisiblerows="5"/>)");
    EXPECT_EQ(tree.GetRootPath(), "");
    EXPECT_FALSE(tree.showRoot);
    EXPECT_EQ(tree.minVisibleRows, 5);
}
class DirectoryGallery : public GalleryTest
{
protected:
    DirectoryGallery()
    {
        for (const char* folder : {"Music/Drums/Kits", "Music/Drums/Loops", "Music/Keys"})
            YFile::CreatePath(TestPath(folder));
        WriteTestFile(TestPath("Music/Drums/Loops/Break.wav"), "RIFF");
        WriteTestFile(TestPath("Music/Notes.txt"), "la");
        // The icon lies in the folder above Music, so the folders of the tree find it by climbing
        // while it stays out of the listing.
        YStdFileStream file(TestPath(".directoryicon"), YFileMode::Create);
        style.GetIcon(YStdIcon::Directory).WritePNG(file);
    }
};

INSTANTIATE_GALLERY(DirectoryGallery);

TEST_P(DirectoryGallery, DirectoryTrees)
{
    AddRow<YDirectoryTreeControl>(
        "Directory tree",
        [](YDirectoryTreeControl& tree) {
            tree.minimalClientSize = {160, 150};
            // Selecting the file opens Drums and Loops, so the page shows nested levels, a file
            // and a selected row.
            tree.SelectPath("Drums/Loops/Break.wav");
        },
        TestPath("Music"), true, true);
    SavePage("directorytrees");
}
} // namespace
