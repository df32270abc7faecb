/*
 * Runs the commands that create, rename and delete folders and files, on real folders below the
 * test folder. Each command asks through a modal dialog, so a test first queues its answers with
 * the Will helpers and then calls the command. The helpers note each text they meet in `asked` or
 * `errors`, and the tree's events go to `selected`, so a test can check what was asked, what was
 * refused and what was announced. The last tests destroy the tree, the list or their window while
 * a command still waits.
 */
#include "gui/dialogs/files/FolderCommands.h"
#include "data/files/YFile.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

namespace
{
/// A directory tree and a file list, as the file selector has them, over a folder below the test folder.
class FolderCommandsTest : public DialogTest
{
protected:
    FolderCommandsTest()
    {
        for (const char* folder : {"Music/Drums/Kits", "Music/keys"})
            YFile::CreatePath(TestPath(folder));
        WriteTestFile(TestPath("Music/Drums/Kits/snare.wav"), "RIFF");
        WriteTestFile(TestPath("Music/keys/piano.wav"), "RIFF");
        // Lies beside "Music", the root of the trees, so a deletion that goes too far would show
        // here.
        WriteTestFile(TestPath("outside.txt"), "keep");
    }

    YDirectoryTreeControl& MakeTree(const YString& root)
    {
        auto& tree = Place<YDirectoryTreeControl>({10, 10, 209, 149}, "folders", root, false, false);
        // The captured reference means the control itself, so it stays usable after this method
        // has returned, for as long as the tree exists.
        tree.onSelect.Connect(&window, [this, &tree] { selected.push_back(tree.GetPath()); });
        Show();
        return tree;
    }

    YDirectoryTreeControl& MakeTree() { return MakeTree(TestPath("Music")); }

    /// Types the answer into the next text-entry dialog, or cancels it.
    void WillType(const YString& answer, bool confirm = true)
    {
        // The dialog may open with the old name in it. End and 40 Backspaces clear a name of up to
        // 40 characters, which also makes an empty answer possible: typing nothing would leave the
        // old name standing.
        WhenWaiting([this, answer, confirm] {
            asked.push_back(TextOf("Info"));
            PressKey(YKey::End);
            for (int count = 0; count < 40; ++count)
                PressKey(YKey::Backspace);
            Type(answer);
            PressKey(confirm ? YKey::Enter : YKey::Escape);
        });
    }

    /// Answers the next question.
    void WillAnswer(bool yes)
    {
        WhenWaiting([this, yes] {
            asked.push_back(TextOf("Info"));
            Click(Find(ActiveWindow(), yes ? "Button" : "Button2"));
        });
    }

    /// Notes the message of the next error box and closes it.
    void WillShowError()
    {
        WhenWaiting([this] {
            errors.push_back(TextOf("Info"));
            PressKey(YKey::Enter);
        });
    }

    void Select(YDirectoryTreeControl& tree, const YString& path)
    {
        // Events caused by this selection are settled and then dropped, so that `selected` holds
        // just what the command under test causes. A failed ASSERT ends this helper, not the test
        // that called it.
        tree.SelectPath(path);
        ASSERT_EQ(tree.GetPath(), path);
        screen.Settle();
        selected.clear();
    }

    std::vector<YString> asked;
    std::vector<YString> errors;
    std::vector<YString> selected; ///< the tree's path at each selection event
};

TEST_F(FolderCommandsTest, CreatesATrimmedFolderInTheCurrentOneAndSelectsIt)
{
    YDirectoryTreeControl& tree = MakeTree();
    // The top row lies among the children that creating reads again.
    Select(tree, "Drums/Kits");
    tree.SetTopItem(tree.GetCurrent());
    // Raises no selection event: the check below finds just the one for the new folder.
    tree.SetSelectedItem(tree.FindItem("Drums", false));

    WillType("  Toms\t");
    OnCreateFolder(tree);
    screen.Settle();
    EXPECT_EQ(asked, std::vector<YString>{"Enter new directory name"});
    EXPECT_TRUE(YFile::DirectoryExists(TestPath("Music/Drums/Toms")));
    EXPECT_EQ(tree.GetPath(), "Drums/Toms");
    EXPECT_EQ(selected, std::vector<YString>{"Drums/Toms"});
    // Forces another drawing from the top row. A row that still pointed to a child replaced during
    // the creation would be used here.
    tree.Invalidate();
    screen.Settle();

    // Nested names are made at once; a cancelled dialog changes nothing.
    WillType("Live/2024");
    // The folder made before is now the current one, so "Live/2024" goes below "Drums/Toms".
    OnCreateFolder(tree);
    EXPECT_EQ(tree.GetPath(), "Drums/Toms/Live/2024");
    WillType("Never", false);
    OnCreateFolder(tree);
    EXPECT_FALSE(YFile::Exists(TestPath("Music/Drums/Toms/Live/2024/Never")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FolderCommandsTest, RefusesNamesThatLeaveTheFolder)
{
    YDirectoryTreeControl& tree = MakeTree();
    Select(tree, "keys");
    // The names are taken relative to "Music/keys". From there "../../escape" would land beside
    // "Music", and "C:/escape" and "/escape" would ignore the current folder altogether.
    for (const char* name : {"../../escape", "..", "a/../../b", "C:/escape", "/escape"})
    {
        WillType(name);
        WillShowError();
        OnCreateFolder(tree);
        EXPECT_EQ(tree.GetPath(), "keys") << name;
    }
    EXPECT_EQ(errors.size(), 5U);
    EXPECT_FALSE(YFile::Exists(TestPath("escape")));
    EXPECT_FALSE(YFile::Exists(TestPath("b")));

    // An empty name changes nothing; the others are reported.
    const struct
    {
        // A new name must be a single folder name. Creating accepts "Live/2024", but renaming
        // refuses both kinds of separator, even where the path would stay inside the tree.
        const char* name;
        bool reported;
    } renames[] = {{"", false},         {"  ", false},        {"../keys2", true},
                   {"sub/keys2", true}, {"sub\\keys2", true}, {"..", true}};
    for (const auto& [name, reported] : renames)
    {
        errors.clear();
        WillType(name);
        // Queued just where an error box is due. Left over, it would take the next rename dialog
        // in place of the typed name.
        if (reported)
            WillShowError();
        OnRenameFolder(tree);
        EXPECT_EQ(errors.size(), reported ? 1U : 0U) << name;
        EXPECT_TRUE(YFile::DirectoryExists(TestPath("Music/keys"))) << name;
        EXPECT_EQ(tree.GetPath(), "keys");
    }
    EXPECT_FALSE(YFile::Exists(TestPath("keys2")));
    EXPECT_FALSE(YFile::Exists(TestPath("Music/sub")));
}

TEST_F(FolderCommandsTest, RenamesTheCurrentFolderAndTellsTheFileList)
{
    YDirectoryTreeControl& tree = MakeTree();
    Select(tree, "keys");
    auto& list = Place<YFileListBox>({220, 10, 399, 149}, "files", false, false);
    // A second receiver of the same event. The list learns of the new folder name this way, so a
    // rename without an event would leave it on a path that no longer exists.
    tree.onSelect.Connect(&window, [&] { list.SetPath(tree.GetCurrentPath()); });
    list.SetPath(tree.GetCurrentPath());

    WillType(" Pianos ");
    OnRenameFolder(tree);
    screen.Settle();
    EXPECT_EQ(asked, std::vector<YString>{"Rename directory \"keys\" to"});
    EXPECT_TRUE(YFile::Exists(TestPath("Music/Pianos/piano.wav")));
    // GetName and GetPath give the name and the path below the root, while the list needs the full
    // path from GetCurrentPath.
    EXPECT_EQ(tree.GetCurrent()->GetName(), "Pianos");
    EXPECT_EQ(selected, std::vector<YString>{"Pianos"});
    EXPECT_EQ(list.GetPath(), TestPath("Music/Pianos"));

    // The list's own command works on the new path.
    list.SetSelected(0);
    WillAnswer(true);
    OnDeleteEntry(list);
    EXPECT_FALSE(YFile::Exists(TestPath("Music/Pianos/piano.wav")));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(asked.back(), "Are you sure you want to delete file \"piano.wav\"?");

    // A name that is taken is reported, and the node keeps its name.
    WillType("Drums");
    // "Drums" already exists beside the folder. The command has to leave the node's name alone
    // until the renaming on disk has succeeded.
    WillShowError();
    OnRenameFolder(tree);
    EXPECT_EQ(tree.GetCurrent()->GetName(), "Pianos");
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].StartsWith("Could not rename file")) << errors[0];
}

TEST_F(FolderCommandsTest, DeletesAFolderWithItsContentsOnlyWhenConfirmed)
{
    YDirectoryTreeControl& tree = MakeTree();
    Select(tree, "Drums");

    WillAnswer(false);
    OnDeleteFolder(tree);
    EXPECT_TRUE(YFile::Exists(TestPath("Music/Drums/Kits/snare.wav")));
    EXPECT_EQ(asked, std::vector<YString>{"Are you sure you want to delete directory \"Drums\" and all "
                                          "subdirectories?"});

    WillAnswer(true);
    OnDeleteFolder(tree);
    screen.Settle();
    EXPECT_FALSE(YFile::Exists(TestPath("Music/Drums")));
    EXPECT_EQ(tree.FindItem("Drums", false), nullptr);
    // Counts both calls together: the refused deletion raises no event, the confirmed one raises
    // exactly one.
    EXPECT_EQ(selected.size(), 1U);
    EXPECT_TRUE(YFile::Exists(TestPath("Music/keys/piano.wav")));
    EXPECT_TRUE(YFile::Exists(TestPath("outside.txt")));
}

TEST_F(FolderCommandsTest, LeavesTheDrivesAndTheFolderAboveThemAlone)
{
    YDirectoryTreeControl& tree = MakeTree({});
    WriteTestFile(TestPath("Music/keep.txt"), "keep");
    YDirectoryTreeDynamic* drive = tree.FindItem("C:", false);
    ASSERT_NE(drive, nullptr);

    // Covers the node above the drives as well as a drive. No answer is queued here, since neither
    // command may open a dialog for them.
    for (YDirectoryTreeDynamic* folder : {tree.GetRootItem(), drive})
    {
        tree.SetSelectedItem(folder);
        OnDeleteFolder(tree);
        OnRenameFolder(tree);
        EXPECT_TRUE(YFile::Exists(TestPath("Music/keep.txt")));
        // The same node, not just one of the same name, so the drives were not read again.
        EXPECT_EQ(tree.FindItem("C:", false), drive);
    }

    // Neither asked anything: the first dialog to come is this one.
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().caption, "Information");
        PressKey(YKey::Enter);
    });
    static_cast<void>(YMessageDialogWindow::ShowInformation("Done.", &window));
}

TEST_F(FolderCommandsTest, LeavesTheTreesRootAloneAlsoWhenItIsADriveFromTheMenu)
{
    WriteTestFile(TestPath("Music/keep.txt"), "keep");
    for (const YString& root : {TestPath("Music"), YString("C:\\"), YString("C:/")})
    {
        YDirectoryTreeControl& tree = MakeTree(root);
        tree.SetSelectedItem(tree.GetRootItem());
        asked.clear();
        // Prepared in case the command does ask. An unused answer stays queued and is met by one
        // of the boxes below, whose text then shows that nothing was asked before.
        WillAnswer(true);
        OnDeleteFolder(tree);
        WillType("Other");
        OnRenameFolder(tree);

        // Neither command asked: the answers go to these boxes instead.
        for (int box = 0; box < 2; ++box)
            static_cast<void>(YMessageDialogWindow::ShowInformation("Done.", &window));
        // Two unused answers meet two boxes. Had a command asked, its question would stand here in
        // place of a "Done.".
        EXPECT_EQ(asked, (std::vector<YString>{"Done.", "Done."})) << root;
        EXPECT_TRUE(YFile::Exists(TestPath("Music/keep.txt"))) << root;
        // The root keeps its spelling, so "C:\\" and "C:/" both have to be recognized as the root
        // itself.
        EXPECT_EQ(tree.GetRootItem()->GetPath(), root);
    }
}

TEST_F(FolderCommandsTest, EndsQuietlyWhenTheTreeGoesDuringTheDialog)
{
    auto owner = std::make_unique<YWindow>("owner");
    auto& tree = owner->AddChild<YDirectoryTreeControl>("folders", TestPath("Music"));
    tree.size = {200, 140};
    Show(*owner);
    tree.SelectPath("keys");

    // Destroys the whole window, and the tree with it, while the command's dialog waits for a
    // name. `tree` refers to nothing after the command returns and is not used again.
    const auto destroy = [&] { WhenWaiting([&] { owner.reset(); }); };
    destroy();
    OnCreateFolder(tree);
    // Makes sure that the dialog really opened and the queued action ran; otherwise the test would
    // prove nothing.
    ASSERT_FALSE(owner);
    EXPECT_TRUE(YFile::DirectoryExists(TestPath("Music/keys")));
}

TEST_F(FolderCommandsTest, EndsQuietlyWhenTheControlGoesWhileItsErrorIsShown)
{
    // The control alone goes, as when the dialog that holds it is built anew; its window stays.
    const auto whileTheErrorWaits = [this](const YControlPointer& doomed) {
        WillType("../escape");
        // Runs in the error box that follows the refused name. The command returns from that box
        // to a control that no longer exists, so it must check for this before it touches the
        // control again.
        WhenWaiting([this, doomed] {
            errors.push_back(TextOf("Info"));
            delete doomed.Get();
            PressKey(YKey::Enter);
        });
    };

    YDirectoryTreeControl& tree = MakeTree();
    Select(tree, "keys");
    // This pointer turns false when its control is deleted, so the checks at the end can ask about
    // controls whose references are no longer usable.
    const YControlPointer treeAlive(&tree);
    whileTheErrorWaits(treeAlive);
    OnCreateFolder(tree);

    auto& list = Place<YFileListBox>({220, 10, 399, 149}, "files", false, false);
    list.SetPath(TestPath("Music/keys"));
    // Selects "piano.wav", the one file in the folder, to give the rename command a file to work
    // on.
    list.SetSelected(0);
    const YControlPointer listAlive(&list);
    whileTheErrorWaits(listAlive);
    OnRenameEntry(list);

    EXPECT_EQ(errors.size(), 2U);
    EXPECT_FALSE(treeAlive);
    EXPECT_FALSE(listAlive);
    EXPECT_TRUE(YFile::Exists(TestPath("Music/keys/piano.wav")));
    EXPECT_FALSE(YFile::Exists(TestPath("escape")));
}
} // namespace
