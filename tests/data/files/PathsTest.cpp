/*
 * Tests how system paths are remembered within a YSystemPathScope and how YFile and its helper
 * functions split, join and convert path strings. The memory belongs to a thread and lives as long
 * as its outermost scope; nested scopes share it. Two tests cover this, one with a counting
 * callback and one by moving the folders that the system reports. The rest are tables of inputs
 * and expected texts, with forward slashes in what CombinePath, MakeRelativePath and
 * MakeAbsolutePath return.
 */
#include "data/files/YFile.h"
#include "data/files/YSystemPathScope.h"

#include "support/TestFolder.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace
{
struct PairCase
{
    YString first;
    YString second;
    YString expected;
};

// Takes a plain function pointer, so any operation on two paths can be run over a table; a failure
// prints both inputs.
void ExpectAll(YString (*operation)(const YString&, const YString&), std::initializer_list<PairCase> cases)
{
    for (const auto& [first, second, expected] : cases)
        EXPECT_EQ(operation(first, second), expected) << first << " and " << second;
}

TEST(Paths, OfTheSystemAreAskedForOnceWithinTheScopesOfOneThread)
{
    using enum YFile::SystemPath;
    int asked = 0;
    const auto ask = [&asked] {
        ++asked;
        return YString("C:/Folder");
    };
    // Returns how many times the callback ran for this request: 1 when the path was asked for, 0
    // when it was remembered. The path itself must be right either way.
    const auto askedFor = [&](YFile::SystemPath kind) {
        const int before = asked;
        EXPECT_EQ(YSystemPathScope::Remember(kind, ask), "C:/Folder");
        return asked - before;
    };

    EXPECT_EQ(askedFor(UserData) + askedFor(UserData), 2) << "no scope";
    {
        const YSystemPathScope outer;
        EXPECT_EQ(askedFor(UserData) + askedFor(UserData), 1);
        EXPECT_EQ(askedFor(Fonts), 1) << "each kind of its own";
        {
            const YSystemPathScope inner;
            EXPECT_EQ(askedFor(UserData) + askedFor(Fonts), 0) << "a nested scope shares what the outer one has";
            int elsewhere = 0;
            // The thread is joined at once, so the plain counter is not touched by two threads at
            // the same time. It expects 1 request outside a scope plus 1 for the two inside its
            // own.
            std::thread([&] {
                elsewhere = askedFor(UserData);
                const YSystemPathScope own;
                elsewhere += askedFor(UserData) + askedFor(UserData);
            }).join();
            EXPECT_EQ(elsewhere, 2)
                << "another thread shares nothing of this one's, and remembers in a scope of its own";
        }
        // Ending the inner scope must not clear what the outer one remembers.
        EXPECT_EQ(askedFor(UserData), 0) << "the outer scope still lives";

        // An exception has to pass through Remember without leaving an entry. The next request
        // then runs its callback, which is why the count below is 1 and not 0.
        const auto fail = []() -> YString { throw std::runtime_error("refused"); };
        EXPECT_THROW(YSystemPathScope::Remember(Desktop, fail), std::runtime_error);
        EXPECT_EQ(askedFor(Desktop), 1) << "a failed question is not remembered";
    }
    EXPECT_EQ(askedFor(UserData), 1) << "after the last scope";

    // Once this thread holds none, another may.
    int elsewhere = 0;
    std::thread([&] {
        const YSystemPathScope scope;
        elsewhere = askedFor(UserData) + askedFor(UserData);
    }).join();
    EXPECT_EQ(elsewhere, 1);
}

TEST(Paths, OfTheSystemStayWithinAScopeWhileTheSystemMovesThem)
{
    // The variable decides where the user's folders are reported. It belongs to the whole process,
    // so other threads and later tests see the change too, and the test has to set it back before
    // it leaves.
    const auto moveUserFolders = [](const std::filesystem::path& folder) {
#ifdef _WIN32
        _putenv_s("QUILLFERN_TEST_FOLDER", folder.string().c_str());
#else
        setenv("QUILLFERN_TEST_FOLDER", folder.c_str(), 1);
#endif
    };
    using enum YFile::SystemPath;
    const YString original = YFile::GetSystemPath(UserData);
    std::filesystem::create_directories(TestFolder() / "moved" / "AppData");
    moveUserFolders(TestFolder() / "moved");
    const YString moved = YFile::GetSystemPath(UserData);
    // Restoring comes before the check below, because skipping returns from the test at once.
    moveUserFolders(TestFolder());
    if (moved == original)
        GTEST_SKIP() << "The stand-ins keep drive C: where the user's folders are named, so they cannot move.";

    {
        const YSystemPathScope outer;
        // This first request inside the scope fixes the answer. Without it the scope would have
        // nothing to remember when the folders move.
        EXPECT_EQ(YFile::GetSystemPath(UserData), original);
        moveUserFolders(TestFolder() / "moved");
        // The nested scope opens after the move and must still give the old path, since it shares
        // the outer memory.
        const YSystemPathScope inner;
        EXPECT_EQ(YFile::GetSystemPath(UserData), original);
        YString elsewhere;
        // A thread without a scope of its own asks afresh and so sees the new place.
        std::thread([&] { elsewhere = YFile::GetSystemPath(UserData); }).join();
        EXPECT_EQ(elsewhere, moved);
    }
    EXPECT_EQ(YFile::GetSystemPath(UserData), moved);
    // EXPECT failures do not end the test, so this line still runs after one and later tests find
    // the usual folder.
    moveUserFolders(TestFolder());
}
} // namespace

TEST(Paths, SplitIntoFolderNameAndExtension)
{
    struct Case
    {
        YString path, folder, name, title, extension, withoutExtension, asXml;
    };
    // Dots in a folder name do not start an extension, and just the last dot of a name does. A
    // name such as .cfg is all extension, with an empty title. After a final dot the extension is
    // empty: removing it keeps the dot, but replacing it gives end.xml. In C:\a/b the split falls
    // at the backslash, although a slash follows.
    const Case cases[] = {
        {"C:/a/file.txt", "C:/a", "file.txt", "file", "txt", "C:/a/file", "C:/a/file.xml"},
        {"archive.tar.gz", "", "archive.tar.gz", "archive.tar", "gz", "archive.tar", "archive.tar.xml"},
        {"C:/a.b/file", "C:/a.b", "file", "file", "", "C:/a.b/file", "C:/a.b/file.xml"},
        {".cfg", "", ".cfg", "", "cfg", "", ".xml"},
        {"a/end.", "a", "end.", "end", "", "a/end.", "a/end.xml"},
        {"C:\\a/b", "C:", "a/b", "a/b", "", "C:\\a/b", "C:\\a/b.xml"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.path.ToUtf8());
        EXPECT_EQ(YFile::ExtractPath(each.path), each.folder);
        EXPECT_EQ(GetFileName(each.path), each.name);
        EXPECT_EQ(GetFileNameWithoutExtension(each.path), each.title);
        EXPECT_EQ(GetFileExtension(each.path), each.extension);
        EXPECT_EQ(RemoveFileExtension(each.path), each.withoutExtension);
        EXPECT_EQ(ReplaceFileExtension(each.path, "xml"), each.asXml);
    }
}

TEST(Paths, Combine)
{
    // Each leading ".." removes one folder from the first path, and the drive counts as one: C:/a
    // with ../../x leaves x. A bare ".." keeps the slash at the end. When the first path is empty
    // or itself "..", there is nothing to remove and the dots are kept. A name that merely begins
    // with two dots is an ordinary name.
    ExpectAll(YFile::CombinePath, {
                                      {"C:/a", "x/y", "C:/a/x/y"},
                                      {"C:/a/", "/b", "C:/a/b"},
                                      {"C:/a/b", "../c", "C:/a/c"},
                                      {"C:/a/b", "..", "C:/a/"},
                                      {"C:/a", "../../x", "x"},
                                      {"C:/a", "..x", "C:/a/..x"},
                                      {"C:/a", "", "C:/a"},
                                      {"", "..", ".."},
                                      {"..", "..", "../.."},
                                  });
    ExpectAll(YFile::SiblingPath, {
                                      {"C:/data/presets.xml", "notes.txt", "C:/data/notes.txt"},
                                      {"presets.xml", "notes.txt", "notes.txt"},
                                  });
}

TEST(Paths, BecomeRelative)
{
    // The first path is expressed as seen from the second, which counts as a folder. Case is
    // ignored when comparing, but the result keeps the first path's spelling: from c:/A/d one step
    // up reaches C:/a, hence ../b/c. Equal paths give an empty text, and a path on another drive
    // comes back unchanged.
    ExpectAll(YFile::MakeRelativePath, {
                                           {"C:/a/b/c", "c:/A/d", "../b/c"},
                                           {"C:/a", "C:/a/b/c", "../.."},
                                           {"C:/a/b", "C:/a", "b"},
                                           {"C:/Data", "c:/data", ""},
                                           {"D:/x", "C:/y", "D:/x"},
                                       });
}

TEST(Paths, BecomeAbsolute)
{
    EXPECT_EQ(YFile::MakeAbsolutePath(""), "");
    // Backslashes become slashes and a separator at the end is dropped, even after a drive, so C:/
    // turns into C:. The double slash in front of a server name has to survive this.
    EXPECT_EQ(YFile::MakeAbsolutePath("C:\\Data\\"), "C:/Data");
    EXPECT_EQ(YFile::MakeAbsolutePath("C:/"), "C:");
    // A relative path is completed with the current folder, which is expected to be the root of W:
    // here.
    EXPECT_EQ(YFile::MakeAbsolutePath("sub\\file.txt"), "W:/sub/file.txt");
    EXPECT_EQ(YFile::MakeAbsolutePath("\\\\server\\share\\user\\"), "//server/share/user");
    EXPECT_EQ(YFile::MakeAbsolutePath("//server/share"), "//server/share");
}

TEST(Paths, OfTheSystem)
{
    using enum YFile::SystemPath;
    EXPECT_EQ(YFile::GetSystemPath(UserData), TestPath("AppData/Quillfern"));
    EXPECT_EQ(GetFileName(YFile::GetSystemPath(Data)), "Quillfern");
    EXPECT_EQ(YFile::GetSystemPath(User), YFile::ExtractPath(YFile::GetSystemPath(UserDocuments)));
    EXPECT_TRUE(YFile::GetSystemPath(Fonts).EqualsNoCase(YFile::GetSystemPath(System) + "/Fonts"));
    // The loop relies on the kinds being numbered without gaps from 0 and on Temp being the last;
    // a kind added after Temp would go unchecked.
    for (int kind = 0; kind <= static_cast<int>(Temp); ++kind)
    {
        const YString path = YFile::GetSystemPath(static_cast<YFile::SystemPath>(kind));
        // Whatever form the system uses, each path must begin with a drive letter, contain no
        // backslash and have no slash at the end, so that callers can append "/name".
        EXPECT_TRUE(path[1] == u':' && !path.Contains(u'\\') && !path.EndsWith("/")) << path;
    }

    YStringList drives;
    YFile::GetDrives(drives);
    // A superset is enough, because the machine may have further drives.
    EXPECT_THAT(drives, testing::IsSupersetOf({"C:", "W:"}));
}
