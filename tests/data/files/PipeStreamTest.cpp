#include "core/object/YException.h"
#include "support/data/SystemPipe.h"

#include <gmock/gmock.h>

namespace
{
/// More than the run-time library reads ahead, so that a seek cannot stay in its buffer.
std::string Pattern()
{
    std::string bytes(100'000, '\0');
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<char>(index % 251);
    return bytes;
}
} // namespace

TEST(PipeStream, TellsThatItCannotTellItsSizeAndStillReads)
{
    SystemPipe pipe("abc");
    YStdFileStream& stream = pipe.GetStream();
    EXPECT_FALSE(stream.CanTellSize());
    char bytes[4] = {};
    EXPECT_EQ(stream.Read(bytes, 4), 3);
    EXPECT_STREQ(bytes, "abc");
}

TEST(PipeStream, SeeksForwardByReadingToTheEndOfTheData)
{
    const std::string bytes = Pattern();
    SystemPipe pipe(bytes);
    YStdFileStream& stream = pipe.GetStream();
    stream.Seek(70'000, YSeekOrigin::Current);
    std::string read(10, '\0');
    ASSERT_EQ(stream.Read(read.data(), 10), 10);
    EXPECT_EQ(read, bytes.substr(70'000, 10));

    EXPECT_THROW(stream.Seek(-1, YSeekOrigin::Current), YException);
    stream.Seek(1'000'000, YSeekOrigin::Current);
    EXPECT_EQ(stream.Read(read.data(), 10), 0);
}

TEST(PipeStream, OpensANamedPipeByItsPathAndSeeksForwardInIt)
{
    // As standard input handed to a program as a file: it has no size to take at the opening.
    const std::string bytes = Pattern();
    NamedPipe pipe("input", bytes);
    YStdFileStream stream(pipe.GetPath(), YFileMode::Read);
    EXPECT_FALSE(stream.CanTellSize());
    stream.Seek(70'000, YSeekOrigin::Current);
    std::string read(10, '\0');
    ASSERT_EQ(stream.Read(read.data(), 10), 10);
    EXPECT_EQ(read, bytes.substr(70'000, 10));
}
