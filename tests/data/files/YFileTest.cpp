/*
 * Runs the static file operations on a small tree below the test folder and checks both their
 * results and the wording of their errors. The fixture builds the tree from a list of names, and
 * its listing helper gives names relative to the root, so that a test can compare the whole
 * outcome of an operation with a short list. Failures must carry the message of the operation
 * followed by the system's own reason.
 */
#include "data/files/YFile.h"
#include "data/files/FileNames.h"

#include "core/object/YException.h"
#include "data/files/YFileFinder.h"
#include "data/streams/YMemoryStream.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
/// The message, a space and the system's reason.
auto ThrowsWithReason(const YString& message)
{
    // The system's text ends in a line break, so a message that stops after the operation's own
    // part does not match.
    return testing::ThrowsMessage<YException>(
        testing::AllOf(testing::StartsWith(message.ToUtf8() + ' '), testing::EndsWith("\r\n")));
}

class YFileTest : public testing::Test
{
protected:
    // Each file holds its own name as text, so that its content still tells which file it was
    // after a rename.
    void MakeFiles(std::initializer_list<YString> names)
    {
        for (const YString& name : names)
            WriteTestFile(At(name), name.ToUtf8());
    }

    YString At(const YString& name) const { return YFile::CombinePath(root, name); }

    // With the root as the base, the names come out relative to it; an empty name lists the root
    // itself.
    YStringList List(YFileQuery query, const YString& name = {}) const
    {
        YStringList names;
        query.base = root;
        YFile::GetFileList(At(name), query, names);
        return names;
    }

    const YString root = TestPath("tree");
};
} // namespace

TEST_F(YFileTest, TellsFilesFromFolders)
{
    MakeFiles({"file"});
    for (const YString& folder : {root, YString("C:"), YString(), YString("tests")})
        EXPECT_TRUE(YFile::Exists(folder) && YFile::DirectoryExists(folder) && YFile::IsDirectory(folder)) << folder;

    EXPECT_TRUE(YFile::Exists(At("FILE")));
    EXPECT_FALSE(YFile::DirectoryExists(At("file")) || YFile::IsDirectory(At("file")));
    EXPECT_FALSE(YFile::Exists(At("missing")));
    // A drive's name passes DirectoryExists even where IsDirectory denies it, so the two cannot
    // stand in for each other.
    EXPECT_TRUE(YFile::DirectoryExists("Q:"));
    EXPECT_FALSE(YFile::IsDirectory("Q:"));
}

TEST_F(YFileTest, CreatesAChainOfFoldersAndNamesTheOneThatFails)
{
    YFile::CreatePath(At(u"a/žluť/c"));
    // A chain that already exists is no error.
    YFile::CreatePath(At(u"a/žluť/c"));
    EXPECT_THAT(List({.wantFolders = true, .recurse = true}), ElementsAre("a", u"a/žluť", u"a/žluť/c"));

    MakeFiles({"file"});
    // A plain file stands where the first folder is needed. The message names that part, "file",
    // and not the whole path asked for.
    EXPECT_THAT([&] { YFile::CreatePath(At("file/b/c")); },
                ThrowsWithReason("Could not create path \"" + DisplayPath(At("file")) + "\"."));
}

TEST_F(YFileTest, RenamesButNeverOverwrites)
{
    MakeFiles({"one", "two"});
    // Renaming a path to itself does nothing, even if there is no such file.
    YFile::Rename(At("missing"), At("missing"));
    // A change of case alone must get through, although the new name already "exists" when case is
    // ignored.
    YFile::Rename(At("one"), At("ONE"));
    YFile::Rename(At("two"), At("three"));
    YFile::Rename(At("three"), At("Two"));
    EXPECT_EQ(List({}).Last(), "Two");

    // The target matches the existing "Two" regardless of case, so the rename is refused and the
    // content stays.
    EXPECT_THAT([&] { YFile::Rename(At("ONE"), At("two")); },
                ThrowsWithReason("Could not rename file \"" + DisplayPath(At("ONE")) + "\" to \"" +
                                 DisplayPath(At("two")) + "\"."));
    EXPECT_EQ(ReadTestFile(At("two")), "two");
}

TEST_F(YFileTest, FailedRemovalsThrow)
{
    MakeFiles({"file"});
    EXPECT_THAT([&] { YFile::Delete(At("x")); },
                ThrowsWithReason("Could not delete file \"" + DisplayPath(At("x")) + "\"."));
    EXPECT_THAT([&] { YFile::RemoveDirectory(root); },
                ThrowsWithReason("Could not remove directory \"" + DisplayPath(root) + "\"."));
    EXPECT_THAT([&] { YFileFinder(At("file"), true, true); },
                ThrowsWithReason("Could not access path \"" + DisplayPath(At("file")) + "\" to get file list."));
}

TEST_F(YFileTest, ListsSortedAndFiltered)
{
    MakeFiles({"B.WAV", "a.flac", "c.mp3", ".config", ".a", "..b", "sub/d.wav"});
    const YFileFilterList audio = {{"Audio", "wav;flac"}};
    const YFileFilterList anything = {{"Audio", "wav"}, {"All", ""}};
    const YFileFilterList nothing;

    // Sorting ignores case, as "B.WAV" comes between "a.flac" and "c.mp3". An empty extension lets
    // every extension through.
    EXPECT_THAT(List({.filters = &anything}), ElementsAre(".config", "a.flac", "B.WAV", "c.mp3"));
    // Folders are listed whatever the filter says, and "WAV" matches "wav".
    EXPECT_THAT(List({.wantFolders = true, .filters = &audio}), ElementsAre("a.flac", "B.WAV", "sub"));
    // A filter list without entries lets nothing through, whereas a query without a filter list
    // accepts all files.
    EXPECT_THAT(List({.filters = &nothing}), ElementsAre());
    EXPECT_EQ(GetFirstFilterExtension({{"All", ""}, audio[0]}), "flac");

    // The path of a file yields that file if it passes the filter; a missing path yields an empty
    // list and no error.
    EXPECT_THAT(List({.filters = &audio}, "sub/d.wav"), ElementsAre("sub/d.wav"));
    EXPECT_THAT(List({.filters = &audio}, "c.mp3"), ElementsAre());
    EXPECT_THAT(List({}, "missing"), ElementsAre());

    YStringList full;
    // Without a base the names are full paths.
    YFile::GetFileList(At("sub"), {}, full);
    EXPECT_THAT(full, ElementsAre(At("sub/d.wav")));

    YStringList drives;
    YFile::GetFileList("", {.wantFolders = true}, drives);
    EXPECT_THAT(drives, testing::IsSupersetOf({"C:", "W:"}));
}

TEST_F(YFileTest, RecursesIntoTheFoldersThatAreWanted)
{
    MakeFiles({"a/1", "a/b/2", "skip/3", "z"});
    const auto shouldList = [](const YString& folder) { return GetFileName(folder) != "skip"; };
    // A folder that is turned down is not entered, so "skip/3" is missing too.
    EXPECT_THAT(List({.recurse = true, .shouldList = shouldList}), ElementsAre("a/1", "a/b/2", "z"));
}

TEST_F(YFileTest, DeletesATreeOrOnlyItsContents)
{
    MakeFiles({"a/1", "a/b/2", "c/3", "4"});
    // The last argument tells whether the root of the walk is kept: "a" goes with all it holds,
    // "c" stays as an empty folder. For a single file it makes no difference, and "4" goes.
    YFile::ForEachInTree(At("a"), YFile::DeleteTreeEntry, false);
    YFile::ForEachInTree(At("c"), YFile::DeleteTreeEntry, true);
    YFile::ForEachInTree(At("4"), YFile::DeleteTreeEntry, true);
    EXPECT_THAT(List({.wantFolders = true, .recurse = true}), ElementsAre("c"));
}

TEST_F(YFileTest, NeverWalksAllDrives)
{
    // This is not the expected type of exception, so a walk that starts at all fails the test at
    // its first entry.
    const auto visit = [](const YString& path, bool) { throw std::logic_error("visited " + path.ToUtf8()); };
    EXPECT_THROW(YFile::ForEachInTree("", visit, false), YException);
    EXPECT_THROW(YFile::ForEachInTree("/", visit, true), YException);
}

TEST_F(YFileTest, CopiesAFileIntoAStreamIfItExists)
{
    const std::string bytes(2 * 4096, 'x');
    WriteTestFile(At("file"), bytes);
    YMemoryStream copy;
    // A missing source adds nothing and does not throw, so the stream holds the bytes of the
    // second call alone.
    YFile::CopyFileToStream(At("missing"), copy);
    YFile::CopyFileToStream(At("file"), copy);
    EXPECT_EQ(copy.GetChars(), bytes);
}
