/*
 * Deletes a folder through the directory tree's command and checks that a symbolic link inside it
 * is removed without touching the folder it points to.
 */
#include "data/files/YFile.h"
#include "gui/dialogs/files/FolderCommands.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "support/TestFolder.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"

#include <filesystem>

using FolderLinkTest = DialogTest;

TEST_F(FolderLinkTest, DeletingAFolderRemovesItsLinksWithoutEnteringThem)
{
    YFile::CreatePath(TestPath("Music/Drums"));
    YFile::CreatePath(TestPath("Samples"));
    WriteTestFile(TestPath("Samples/kick.wav"), "RIFF");
    // The link lies inside the folder to be deleted and its target outside, so a deletion that
    // followed it would take kick.wav too.
    std::filesystem::create_directory_symlink(TestFolder() / "Samples", TestFolder() / "Music/Drums/linked");

    auto& tree = Place<YDirectoryTreeControl>({10, 10, 209, 149}, "folders", TestPath("Music"), false, false);
    Show();
    tree.SelectPath("Drums");
    WhenWaiting([this] { Click(Find(ActiveWindow(), "Button")); });
    OnDeleteFolder(tree);

    EXPECT_FALSE(YFile::Exists(TestPath("Music/Drums")));
    EXPECT_TRUE(YFile::Exists(TestPath("Samples/kick.wav")));
}
