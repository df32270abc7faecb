/*
 * Puts writing and deleting into situations where a mistake would cost the user's data: a disk
 * that fills up, and folders reached through symbolic links. In each case the old file, or the
 * folder behind the link, has to come out whole.
 */
#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"
#include "support/TestFolder.h"
#include "support/data/TestFiles.h"
#include "support/data/native/FullDisk.h"

#include <gtest/gtest.h>

TEST(FileHazards, AFullDiskIsReportedAndLeavesTheOldFileWhole)
{
    const YString path = TestPath("presets.xml");
    WriteTestFile(path, "old");

    YFileReplacement buffered(path);
    buffered.WriteFill(200);
    // 200 bytes fit into a buffer, so the lack of space shows only when the commit writes them
    // out.
    EXPECT_TRUE(FailsOnAFullDisk([&] { buffered.Commit(); }));

    YFileReplacement ignoredFailure(path);
    EXPECT_TRUE(FailsOnAFullDisk([&] { ignoredFailure.WriteFill(100'000); }));
    // The failed write is remembered although its caller went on; otherwise a file cut short would
    // replace the old one.
    EXPECT_THROW(ignoredFailure.Commit(), YException);
    EXPECT_EQ(ReadTestFile(path), "old");

    YStdFileStream plain(TestPath("plain"), YFileMode::Create);
    plain.WriteFill(200);
    EXPECT_TRUE(FailsOnAFullDisk([&] { plain.Close(); }));
    // The stream counts as closed even though closing it failed.
    EXPECT_FALSE(plain.IsOpen());
}

TEST(FileHazards, DeletingATreeRemovesLinksButNotWhatTheyPointAt)
{
    WriteTestFile(TestPath("precious/song.wav"), "kept");
    YFile::CreatePath(TestPath("tree"));
    std::filesystem::create_directory_symlink(TestFolder() / "precious", TestFolder() / "tree" / "link");
    std::filesystem::create_directory_symlink(TestFolder() / "precious", TestFolder() / "root-link");

    YFile::ForEachInTree(TestPath("tree"), YFile::DeleteTreeEntry, false);
    // Keeping the root must not lead to emptying the folder behind the link; the next call removes
    // the link itself.
    YFile::ForEachInTree(TestPath("root-link/"), YFile::DeleteTreeEntry, true);
    YFile::ForEachInTree(TestPath("root-link"), YFile::DeleteTreeEntry, false);

    EXPECT_FALSE(YFile::Exists(TestPath("tree")) || YFile::Exists(TestPath("root-link")));
    EXPECT_EQ(ReadTestFile(TestPath("precious/song.wav")), "kept");
}
