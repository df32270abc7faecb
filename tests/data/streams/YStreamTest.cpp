/*
 * Checks the stream base class and three streams built on the same interface: memory, hexadecimal
 * digits and checksum. ScriptedStream overrides little more than reading and writing, so calls on
 * it run the base class's own versions of seeking, line reading, filling and copying. The memory
 * stream is then held to the same results. The hexadecimal and checksum streams wrap another
 * stream, and the tests look at both sides of the wrapping.
 */
#include "ScriptedStream.h"
#include "data/streams/YChecksumStream.h"
#include "data/streams/YHexaStream.h"
#include "data/streams/YMemoryStream.h"
#include "support/ExpectError.h"

using namespace std::string_literals;
using testing::ElementsAre;

namespace
{

std::pair<std::string, YLineStatus> NextChunk(YStream& stream, std::int32_t capacity)
{
    // The filler makes a missing terminator visible, since the result is taken up to the first
    // zero byte.
    std::vector<char> buffer(static_cast<std::size_t>(capacity), 'x');
    const YLineStatus status = stream.ReadLineBuffer(buffer.data(), capacity);
    return {buffer.data(), status};
}

} // namespace

TEST(YStream, NamesTheMissingService)
{
    // This stream has no size and cannot be cut, so the base class answers with the name of the
    // missing service. Seeking from the end fails for want of the size.
    ScriptedStream stream;
    EXPECT_FALSE(stream.CanTellSize());
    EXPECT_ERROR(stream.Truncate(), "Service \"truncate stream\" is not implemented.", NotImplemented);
    EXPECT_ERROR(stream.Seek(0, YSeekOrigin::End), "Service \"stream size detection\" is not implemented.",
                 NotImplemented);
}

TEST(YStream, WritesFillAndText)
{
    ScriptedStream stream;
    // A negative count writes nothing. The 2500 zeros then go out in blocks of at most 1024: 1024
    // + 1024 + 452.
    stream.WriteFill(-5);
    stream.WriteFill(2500);
    EXPECT_THAT(stream.writeSizes, ElementsAre(1024, 1024, 452));
    stream.WriteTextLine(u"\u00E9");
    EXPECT_EQ(stream.bytes, std::string(2500, '\0') + "\xC3\xA9\n");
}

TEST(YStream, ReadsLinesAsTheMemoryStreamDoes)
{
    // The line of 600 characters is there to outgrow a small internal buffer, and its last byte,
    // E9, is not valid UTF-8.
    ScriptedStream plain("abc\r\n\n" + std::string(600, 'x') + "\xE9\ncd");
    YMemoryStream memory(plain.bytes.data(), static_cast<std::int32_t>(plain.bytes.size()));
    for (YStream* stream : std::initializer_list<YStream*>{&plain, &memory})
    {
        // The capacity includes the terminator: 1 leaves room for no character and 3 for "ab". A
        // full buffer consumes only what it returned, so the next call goes on with "c" and takes
        // the CR LF with it.
        EXPECT_EQ(NextChunk(*stream, 1), std::pair(""s, YLineStatus::BufferFull));
        EXPECT_EQ(NextChunk(*stream, 3), std::pair("ab"s, YLineStatus::BufferFull));
        EXPECT_EQ(NextChunk(*stream, 10), std::pair("c"s, YLineStatus::Complete));
        EXPECT_EQ(stream->ReadLine(), "");
        // A byte that does not decode is kept as a character of its own, E9 as U+FFE9, rather than
        // failing the line.
        EXPECT_EQ(stream->ReadLine(), YString(std::u16string(600, u'x') + u"\uFFE9"));
        // The last line counts as complete without a line break; only the call after it reports
        // the end.
        EXPECT_EQ(NextChunk(*stream, 10), std::pair("cd"s, YLineStatus::Complete));
        EXPECT_EQ(NextChunk(*stream, 10), std::pair(""s, YLineStatus::EndOfStream));
        EXPECT_ERROR(stream->ReadLine(), "Could not load a line from stream.", InvalidData);
    }
}

TEST(YStream, SeeksForwardOnly)
{
    ScriptedStream stream(NoiseBytes(3000));
    // Without a seek of its own the stream moves forward by reading, so 2100 + 5 gives 2105 and a
    // step back to 2104 is refused. Seeking past the end stops at the last byte without an error.
    stream.Seek(2100);
    stream.Seek(5, YSeekOrigin::Current);
    EXPECT_EQ(stream.position, 2105u);
    EXPECT_ERROR(stream.Seek(2104), "Service \"backward seek in a stream\" is not implemented.", NotImplemented);
    EXPECT_ERROR(stream.Seek(0, YSeekOrigin{3}), "Invalid seek origin.", InvalidArgument);
    stream.Seek(9000);
    EXPECT_EQ(stream.position, 3000u);
}

TEST(YStream, CopiesASourceThatDeliversInPieces)
{
    ScriptedStream source(NoiseBytes(8192));
    // At most 1500 bytes come at a time, so 8192 bytes take at least six reads. A short read must
    // not be taken for the end.
    source.largestRead = 1500;
    ScriptedStream target;
    source.CopyTo(target);
    EXPECT_EQ(target.bytes, source.bytes);

    char byte = 0;
    EXPECT_ERROR(source.ReadExactly(&byte, 1), "Could not read required data from stream.", InvalidData);
}

TEST(YStream, ReadsEverythingAsText)
{
    // CR LF becomes one line break, the tab stays, and the bytes 00 and 01 together leave a single
    // line break.
    EXPECT_EQ(ScriptedStream("a\r\n\tb\0\x01\xE9"s).ReadAllText(false), YString(u"a\n\tb\n\uFFE9"));
}

TEST(YMemoryStream, OverwritesGrowsAndClampsSeeks)
{
    YMemoryStream stream;
    stream.WriteBytes("abc");
    stream.Seek(2);
    // Writing at position 2 replaces the "c" and appends the rest.
    stream.WriteBytes("WXYZ");
    EXPECT_EQ(stream.GetChars(), "abWXYZ");

    // Seeks are clamped to 0 and the size. INT64_MAX added to the end would overflow, so the limit
    // has to be applied before the sum.
    stream.Seek(INT64_MIN, YSeekOrigin::Current);
    EXPECT_EQ(stream.GetPosition(), 0);
    stream.Seek(INT64_MAX, YSeekOrigin::End);
    EXPECT_EQ(stream.GetPosition(), 6);
    stream.Seek(-2, YSeekOrigin::End);
    EXPECT_EQ(ReadSome(stream, 10), "YZ");
    EXPECT_TRUE(stream.IsEnd());

    // Reserving less than the size cuts the content and pulls the position back from 6 to 3.
    stream.Reserve(3);
    EXPECT_EQ(stream.GetChars(), "abW");
    EXPECT_EQ(stream.GetPosition(), 3);
}

TEST(YMemoryStream, NeverChangesBytesThatOthersHold)
{
    const std::string outside = "abc";
    YMemoryStream stream(outside.data(), 3);
    // The stream only borrows the outside bytes, so the first write has to move to a buffer of its
    // own.
    stream.WriteBytes("X");
    const YSharedBytes handedOut = stream.GetData();
    // GetData() shares the buffer instead of copying it. From here on a write by either stream
    // must copy first, or the holder of the shared bytes would see "Y" or "Z".
    EXPECT_EQ(handedOut->data(), stream.GetBytes().data());
    stream.WriteBytes("Y");

    YMemoryStream second;
    second.AttachShared(handedOut);
    second.WriteBytes("Z");

    EXPECT_EQ(outside, "abc");
    EXPECT_THAT(*handedOut, ElementsAre('X', 'b', 'c'));
    EXPECT_EQ(stream.GetChars(), "XYc");
    EXPECT_EQ(second.GetChars(), "Zbc");
}

TEST(YHexaStream, WritesDigitsInPieces)
{
    ScriptedStream target;
    // 3 + 297 bytes make 600 digits, which arrive as 256 + 256 + 88.
    YHexaStream(&target).WriteBytes("\x00\xAB\x7F"s + std::string(297, '\x12'));
    EXPECT_THAT(target.bytes, testing::StartsWith("00AB7F12"));
    EXPECT_THAT(target.writeSizes, ElementsAre(256, 256, 88));
}

TEST(YHexaStream, ReadsEitherCaseAndCountsBytes)
{
    // Nine digits make four bytes; the odd one at the end is neither read nor counted.
    YMemoryStream digits("0aFf01020", 9);
    YHexaStream stream(&digits);
    EXPECT_EQ(ReadSome(stream, 8), "\x0A\xFF\x01\x02");
    EXPECT_TRUE(stream.CanTellSize());
    EXPECT_EQ(stream.GetSize(), 4);
    // The target counts digits of the stream below, while the position counts bytes, so 2 becomes
    // 1.
    stream.Seek(2);
    EXPECT_EQ(stream.GetPosition(), 1);

    digits.Attach("0G", 2);
    EXPECT_ERROR(ReadSome(stream, 1), "Invalid character to be converted to a number.", General);
    EXPECT_FALSE(YHexaStream().IsOpen());
    EXPECT_FALSE(YHexaStream().CanTellSize());
    EXPECT_THROW(YHexaStream().WriteBytes("a"), YException);
}

TEST(YChecksumStream, SumsWhatPassesEitherWay)
{
    const std::string text = "<r><preset name=\"A\"/></r>\n";
    YMemoryStream written;
    YChecksumStream writing(written);
    // Written in two pieces but read back in one: the sum must depend on the bytes and not on how
    // they were split.
    writing.Write(text.data(), 5);
    writing.Write(text.data() + 5, static_cast<std::int32_t>(text.size() - 5));
    EXPECT_EQ(std::string(written.GetChars()), text);

    written.Seek(0);
    YChecksumStream reading(written);
    std::string read(text.size(), ' ');
    EXPECT_EQ(reading.ReadFully(read.data(), static_cast<std::int32_t>(read.size())), std::ssize(text));
    EXPECT_EQ(read, text);
    EXPECT_EQ(reading.GetSum(), writing.GetSum());
    EXPECT_EQ(reading.GetSum().bytes, std::ssize(text));

    // From a position on; and a byte changed, or one more, gives another sum.
    YMemoryStream same(text.data(), static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(YChecksumStream::SumRest(same), writing.GetSum());
    // One text differs in a single byte at the same length, the other only in length.
    for (const std::string& other : {"<r><preset name=\"B\"/></r>\n"s, text + " "})
    {
        YMemoryStream changed(other.data(), static_cast<std::int32_t>(other.size()));
        EXPECT_NE(YChecksumStream::SumRest(changed), writing.GetSum()) << other;
    }
    same.Seek(3);
    EXPECT_EQ(YChecksumStream::SumRest(same).bytes, std::ssize(text) - 3);
}
