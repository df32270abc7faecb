/*
 * Covers plain file streams, replacements that swap in a finished file on commit, the locks and
 * turns that order several writers, and console streams over handles opened elsewhere. The fixture
 * writes a fresh ten-byte file for every test, in which each digit is its own offset, so the text
 * read tells where the stream stood. Many tests end by listing the whole folder, which shows
 * whether temporary or lock files were left beside the data. Writers claim the lock first, write a
 * replacement and commit it while the lock is still held.
 */
#include "data/files/YStdFileStream.h"
#include "data/files/FileNames.h"

#include "data/files/SystemFiles.h"
#include "data/files/YConsoleStream.h"
#include "data/files/YFile.h"
#include "data/files/YFileLock.h"
#include "data/files/YFileReplacement.h"
#include "data/files/YFileTurn.h"
#include "support/ExpectError.h"
#include "support/TestFolder.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

using testing::ElementsAre;

namespace
{
// The string is cut to the count that was read, so an empty result means that nothing was left.
std::string ReadUpTo(YStream& stream, int32_t size)
{
    std::string bytes(static_cast<size_t>(size), '\0');
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), size)));
    return bytes;
}

class FileStreams : public testing::Test
{
protected:
    FileStreams() { WriteTestFile(path, "0123456789"); }

    void MakeReadOnly() const
    {
        using namespace std::filesystem;
        // This replaces all permissions, so nobody keeps the right to write.
        permissions(TestFolder() / "files" / "data.bin", perms::owner_read);
    }

    YStringList ListFolder() const
    {
        YStringList names;
        YFile::GetFileList(folder, {.wantFolders = true, .base = folder}, names);
        return names;
    }

    // Must be declared before the path, which is built from it.
    const YString folder = TestPath("files");
    const YString path = folder + "/data.bin";
};
} // namespace

TEST_F(FileStreams, ReadSeekAndReopen)
{
    YStdFileStream file(path, YFileMode::Read);
    EXPECT_EQ(ReadUpTo(file, 2), "01");
    EXPECT_TRUE(file.CanTellSize());
    EXPECT_EQ(file.GetSize(), 10);
    // Two bytes are read already, so three further on is offset 5, and the next read of up to 100
    // returns just the five bytes left.
    file.Seek(3, YSeekOrigin::Current);
    EXPECT_FALSE(file.IsEnd());
    EXPECT_EQ(ReadUpTo(file, 100), "56789");
    EXPECT_EQ(ReadUpTo(file, 100), "");
    EXPECT_TRUE(file.IsEnd());

    EXPECT_ERROR(file.Seek(-1), "Could not perform file seek.", InvalidData);
    // 5 GiB does not fit into 32 bits, and lies far behind the end of the file, which is allowed.
    file.Seek(int64_t{5} << 30);
    EXPECT_EQ(file.GetPosition(), int64_t{5} << 30);

    // An empty path opens the same file again, from its start.
    file.Open("", YFileMode::Read);
    EXPECT_EQ(ReadUpTo(file, 2), "01");
}

TEST_F(FileStreams, AlternateBetweenReadingAndWriting)
{
    YStdFileStream file(path, YFileMode::Update);
    EXPECT_EQ(ReadUpTo(file, 2), "01");
    // The write lands at offset 2, over "23", and the next read goes on at 4. The C library
    // demands a seek or flush between reading and writing; the caller makes none here, so the
    // stream has to see to it.
    file.Write("ab", 2);
    EXPECT_EQ(ReadUpTo(file, 2), "45");
    file.Seek(0, YSeekOrigin::End);
    // Line breaks and the 0x1A character must arrive unchanged, as they would not in text mode on
    // Windows.
    file.Write("\r\n\x1A..", 5);
    file.Seek(13);
    EXPECT_TRUE(file.IsEnd()) << "the end is where it was at opening";
    // Cuts the file at the current position: 10 + 5 bytes were there, and 13 stay, so the two dots
    // go.
    file.Truncate();
    EXPECT_EQ(ReadUpTo(file, 2), "");
    file.Close();
    EXPECT_EQ(ReadTestFile(path), "01ab456789\r\n\x1A");
}

TEST_F(FileStreams, ReportTheirFailures)
{
    const YString missing = folder + "/missing/file";
    YStdFileStream file(path, YFileMode::Read);
    EXPECT_ERROR(file.Write("x", 1), "Error writing to file \"" + DisplayPath(path) + "\". Probably disk full.",
                 InvalidData);

    // Both modes need an existing file and share one message, while creating has its own.
    for (const YFileMode mode : {YFileMode::Read, YFileMode::Update})
    {
        EXPECT_ERROR(file.Open(missing, mode),
                     "File \"" + DisplayPath(missing) + "\" could not be opened. Make sure it exists.", CannotOpen);
    }
    const YString cannotCreate =
        "File \"" + DisplayPath(missing) +
        "\" could not be created. Make sure there is no write-protected file already existing.";
    EXPECT_ERROR(file.Open(missing, YFileMode::Create), cannotCreate, CannotOpen);
    EXPECT_ERROR(YFileReplacement{missing}, cannotCreate, CannotOpen);

    // A failed opening leaves the stream closed, without falling back to the file that was open
    // before; closing it again is harmless.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_ERROR(file.GetSize(), "File stream is not initialized.", NotInitialized);
    EXPECT_NO_THROW(file.Close());
}

TEST_F(FileStreams, CreatingOverwritesAReadOnlyFile)
{
    MakeReadOnly();
    EXPECT_EQ(YStdFileStream(path, YFileMode::Create).GetSize(), 0);
}

TEST_F(FileStreams, AReplacementTakesEffectOnlyOnCommit)
{
    MakeReadOnly();
    // The temporary object dies at the end of this statement without a commit, so its text is
    // dropped along with its temporary file.
    YFileReplacement(path).WriteText("abandoned");
    EXPECT_THAT(ListFolder(), ElementsAre("data.bin"));

    YFileReplacement file(path);
    file.WriteText("new");
    file.Flush();
    // Even flushed text stays out of the target until the commit.
    EXPECT_EQ(ReadTestFile(path), "0123456789");
    // The target is still read-only here, and that does not stop the commit.
    file.Commit();
    EXPECT_EQ(ReadTestFile(path), "new");
    EXPECT_THAT(ListFolder(), ElementsAre("data.bin"));
}

TEST_F(FileStreams, AReplacementThatCannotTakeItsPlaceLeavesNothingBehind)
{
    // A folder with something in it cannot be replaced by a file, so the attempt has to fail and
    // clear away its own temporary file.
    WriteTestFile(folder + "/taken/inside", "kept");
    EXPECT_THROW(YFileReplacement(folder + "/taken").Commit(), YException);
    EXPECT_THAT(ListFolder(), ElementsAre("data.bin", "taken"));
    EXPECT_EQ(ReadTestFile(folder + "/taken/inside"), "kept");
}

TEST_F(FileStreams, InstancesReplaceAFileWhileAnotherKeepsReadingIt)
{
    // Four writers that take turns through the file's lock, as instances saving a store, and a fifth that reads it
    // after each save, while the next writer replaces it. A reader that opened the file again at once, for ever,
    // would hold it open nearly all the time, as no instance does, and starve the writers on a loaded machine.
    constexpr int kWriters = 4;
    constexpr int kSaves = 20;
    // Counts the writers still at work and ends the reading loop below.
    std::atomic<int> writing = kWriters;
    std::atomic<int> saves = 0;
    std::atomic<int> failedSaves = 0;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
    {
        writers.emplace_back([&] {
            for (int save = 0; save < kSaves; ++save)
            {
                try
                {
                    // Held to the end of the block, so the commit and the count of the save both
                    // fall within the writer's turn.
                    const YFileLock turn(path, 10000);
                    YFileReplacement file(path);
                    file.WriteBytes(std::string(4096, 'x'));
                    file.Commit();
                    ++saves;
                }
                catch (const YException&)
                {
                    // An exception that left the thread's function would end the whole program, so
                    // failures are counted and checked after the threads have ended.
                    ++failedSaves;
                }
            }
            // Reached after failed saves too; otherwise the reading loop would never end.
            --writing;
        });
    }
    int reads = 0;
    int failedReads = 0;
    for (int seen = 0; writing > 0;)
    {
        if (saves == seen)
        {
            std::this_thread::yield();
            continue;
        }
        // Takes the newest count, so saves that were made during one read lead to a single further
        // read.
        seen = saves;
        try
        {
            YStdFileStream stream(path, YFileMode::Read);
            ReadUpTo(stream, 16);
        }
        catch (const YException&)
        {
            ++failedReads;
        }
        ++reads;
    }
    // Comes before the checks, as the counts are final only then, and destroying a thread that was
    // not joined ends the program.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(failedReads, 0) << "of " << reads;
    EXPECT_THAT(ListFolder(), ElementsAre("data.bin", "data.bin.lock"));
}

TEST_F(FileStreams, ASaveRemovesWhatCutShortReplacementsLeftBehind)
{
    // Those of the file and of its backups go; a backup itself and the files of other names stay.
    for (const char* name : {"data.bin.1f-0.tmp", "data.bin.A2-3b.tmp", "data.bin.tmp", "data.bin.x-1.tmp",
                             "other.bin.1-2.tmp", "data.bin.1-2.tmp.keep", "data.bin.bak", "data.bin.bak.c4-0.tmp",
                             "data.bin.2.bak.5-1a.tmp", "data.bin.bak.x-1.tmp", "data.binary.1-2.tmp"})
        WriteTestFile(folder + "/" + name, "left");
    // A leftover has two hexadecimal numbers joined by a dash before ".tmp". So "1f-0" and "A2-3b"
    // go, but "x-1" stays, as x is no hexadecimal digit, and so does a name that goes on after
    // ".tmp". Four of the eleven files disappear.
    YFileReplacement::RemoveLeftovers(path);
    EXPECT_THAT(ListFolder(),
                ElementsAre("data.bin", "data.bin.1-2.tmp.keep", "data.bin.bak", "data.bin.bak.x-1.tmp", "data.bin.tmp",
                            "data.bin.x-1.tmp", "data.binary.1-2.tmp", "other.bin.1-2.tmp"));
}

TEST_F(FileStreams, ATurnSweepsUpWhileOtherWritersWaitForIt)
{
    WriteTestFile(path + ".1f-0.tmp", "left");
    {
        const YFileTurn turn(path, 0);
        // Taking the turn has already swept the leftover away and created the lock's file.
        EXPECT_THAT(ListFolder(), ElementsAre("data.bin", "data.bin.lock"));
        // Declared after the turn and so destroyed, which joins it, before the turn ends: the
        // claim surely meets a held lock.
        const std::jthread other([&] { EXPECT_THROW(YFileLock(path, 0), YException); });
    }
    const std::jthread other([&] { EXPECT_NO_THROW(YFileLock(path, 0)); });

    // Its lock's file lies beside the file, in a folder that the turn makes.
    const YString inner = folder + "/new/data.bin";
    {
        const YFileTurn turn(inner, 0);
    }
    EXPECT_TRUE(YFile::Exists(inner + ".lock"));
}

TEST_F(FileStreams, TheConsoleReadsLinesInPiecesAndLeavesItsHandlesOpen)
{
    WriteTestFile(path, "ab\r\ncdefg");
    std::FILE* const input = system_files::Open(path, "rb");
    std::FILE* const output = system_files::Open(folder + "/output", "wb");
    {
        YConsoleStream console(input, output);
        EXPECT_TRUE(console.CanTellSize());
        std::vector<std::string> lines;
        // The buffer takes four characters and the closing zero, so "cdefg" arrives as "cdef" and
        // "g", each reported as a complete line. The line break is not part of the text.
        for (char line[5]; console.ReadLineBuffer(line, sizeof(line)) == YLineStatus::Complete;)
            lines.emplace_back(line);
        EXPECT_THAT(lines, ElementsAre("ab", "cdef", "g"));
        console.Write("out", 3);
    }
    // The stream must not have closed the handles: they still belong to the test, and closing them
    // a second time would be undefined.
    EXPECT_EQ(std::fclose(input), 0);
    EXPECT_EQ(std::fclose(output), 0);
    EXPECT_EQ(ReadTestFile(folder + "/output"), "out");
}
