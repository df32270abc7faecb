/*
 * Runs bytes through the zlib stream in both directions, on top of ScriptedStream so that the
 * compressed side can be delivered in pieces, cut short or inspected. Compressed() shows the order
 * a writer has to keep: write, Terminate(), then Close(). Decompressed() also checks how the end
 * behaves, so each round trip tests it too.
 */
#include "data/streams/YZLibStream.h"

#include "ScriptedStream.h"
#include "support/ExpectError.h"

namespace
{

using enum YZLibStream::Mode;

std::string Compressed(const std::string& bytes, std::int32_t quality = YZLibStream::kBestQuality)
{
    ScriptedStream target;
    YZLibStream stream(target, Compress, quality);
    stream.WriteBytes(bytes);
    stream.Terminate();
    stream.Close();
    return target.bytes;
}

std::string Decompressed(const std::string& bytes, std::int32_t largestRead = INT32_MAX)
{
    ScriptedStream source(bytes);
    source.largestRead = largestRead;
    ScriptedStream target;
    YZLibStream stream(source, Decompress);
    stream.CopyTo(target);
    // Reading on after the end gives zero bytes, not an error, and the position counts inflated
    // bytes.
    EXPECT_EQ(ReadSome(stream, 1), "");
    EXPECT_EQ(stream.GetPosition(), std::ssize(target.bytes));
    return target.bytes;
}

} // namespace

TEST(YZLibStream, RoundTripsAndRemembersTheEnd)
{
    // Noise comes out about as long as it went in, while a run of one letter shrinks so far that a
    // little input yields much output. A source that gives one byte at a time makes the inflater
    // ask again for nearly every byte.
    for (const std::size_t size : {0, 10, 4096, 8192, 50001})
    {
        for (const std::string& bytes : {NoiseBytes(size), std::string(size, 'a')})
        {
            EXPECT_EQ(Decompressed(Compressed(bytes)), bytes);
            EXPECT_EQ(Decompressed(Compressed(bytes), 1), bytes);
        }
    }
}

TEST(YZLibStream, QualityChoosesTheLevel)
{
    const std::string bytes(1000, 'a');
    // Up to quality 10 the result is longer than the input, so nothing is compressed; 11 is the
    // first to shrink it. The second byte of a zlib header reflects the level, hence 5E for 50 and
    // DA for 250.
    EXPECT_GT(Compressed(bytes, 0).size(), bytes.size());
    EXPECT_GT(Compressed(bytes, 10).size(), bytes.size());
    EXPECT_LT(Compressed(bytes, 11).size(), bytes.size());
    EXPECT_THAT(Compressed(bytes, 50), testing::StartsWith("\x78\x5E"));
    EXPECT_THAT(Compressed(bytes, 250), testing::StartsWith("\x78\xDA"));
}

TEST(YZLibStream, RefusesBadData)
{
    const char* const message = "Source compressed stream has invalid content.";
    // Foreign data and a stream cut in half share the message but differ in the error code.
    EXPECT_ERROR(Decompressed("plain text"), message, InvalidData);
    EXPECT_ERROR(Decompressed(Compressed(NoiseBytes(100)).substr(0, 50)), message, General);
}

TEST(YZLibStream, InflatesToNoMoreThanItsLimit)
{
    // A little over 128 MB of zeros, which compress to about 130 kB.
    ScriptedStream compressed;
    YZLibStream deflater(compressed, Compress);
    const std::string megabyte(1 << 20, '\0');
    // The inclusive bound writes one block more, which takes the total past the limit.
    for (std::int64_t written = 0; written <= xml_limits::kMaxInflatedBytes; written += std::ssize(megabyte))
        deflater.WriteBytes(megabyte);
    deflater.Terminate();

    ScriptedStream source(compressed.bytes);
    YZLibStream inflater(source, Decompress);
    std::vector<char> block(1 << 20);
    // Everything up to the limit itself is delivered in full blocks; the single byte after it is
    // refused.
    for (std::int64_t read = 0; read < xml_limits::kMaxInflatedBytes; read += std::ssize(block))
        ASSERT_EQ(inflater.Read(block.data(), static_cast<std::int32_t>(block.size())), std::ssize(block));
    EXPECT_ERROR(inflater.Read(block.data(), 1), "The compressed data would inflate to more than 128 MB.", InvalidData);
}

TEST(YZLibStream, MustBeTerminatedBeforeClosing)
{
    ScriptedStream target;
    YZLibStream stream(target, Compress);
    EXPECT_ERROR(stream.Close(), "ZLIB stream has not been terminated.", InvalidData);
    // The refused Close() leaves the target attached, so the stream can still be terminated.
    EXPECT_EQ(stream.GetSubstream(), &target);
    EXPECT_THROW(ReadSome(stream, 1), YException);
    stream.Terminate();
    EXPECT_THROW(stream.WriteBytes("late"), YException);
}
