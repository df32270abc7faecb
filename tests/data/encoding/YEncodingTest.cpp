/*
 * Checks the codecs that GetCodec finds by name, first on whole strings and then through the
 * stream reader, writer and write buffer. The stream tests vary the block size, because a
 * character, a line ending or a broken sequence may fall across two blocks and must give the same
 * result as in one piece. ScriptedStream serves as both target and source and records the size of
 * each write.
 */
#include "data/encoding/YEncoding.h"

#include "data/encoding/CodePages.h"
#include "data/encoding/YStreamReader.h"
#include "data/encoding/YStreamWriteBuffer.h"
#include "data/encoding/YStreamWriter.h"
#include "data/streams/ScriptedStream.h"
#include "support/ExpectError.h"

#include <ranges>

using namespace std::string_literals;
using YEncoding::GetCodec;

namespace
{

// The same shape serves both directions. The bytes are a std::string because some cases contain
// zero bytes, which a plain C string could not carry.
struct Conversion
{
    const char* encoding;
    std::string bytes;
    YString text;
};

} // namespace

TEST(YEncoding, FindsCodecsByAnyName)
{
    // Case does not matter and aliases lead to the codec's own name; iso-8859-1 is served by
    // windows-1252. The empty name selects the codec called ascii, yet asking for "ascii" itself
    // fails.
    for (const auto& [name, own] : {std::pair{"", "ascii"},
                                    {"UTF-8", "utf8"},
                                    {"Utf16", "utf16"},
                                    {"LATIN2", "ISO-8859-2"},
                                    {"iso-8859-1", "windows-1252"},
                                    {"hp-roman8", "roman8"}})
        EXPECT_EQ(GetCodec(name).GetName(), own);
    EXPECT_ERROR(GetCodec("ascii"), "No codec found for encoding ascii.", General);
}

TEST(YEncoding, Decodes)
{
    // A zero ends the text, as a byte or as a 16-bit unit. In UTF-8, stray and unfinished bytes
    // vanish, while a broken sequence becomes U+0001 and swallows the byte that broke it: C3 x y
    // gives U+0001 and y. The overlong C1 81 is accepted as 1 * 64 + 1 = 65, the letter A. Bytes
    // that a code page leaves undefined become U+FFFD.
    const Conversion cases[] = {
        {"", "a\xE9\0b"s, u"a\uFFE9"},
        {"utf-8", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
        {"utf-8", "\xEF\xBB\xBFx\x80\xFFy\xC3", "xy"},
        {"utf-8", "\xC3xy\xC1\x81", u"\1yA"},
        {"utf-16", "\x0A\x01x\0\0\0y\0"s, u"\u010Ax"},
        {"KOI8-R", "\xE1", u"\u0410"},
        {"ISO-8859-1", "\x80\x81\xE9", u"\u20AC\uFFFD\u00E9"},
        {"ISO-8859-7", "\xA4", u"\uFFFD"},
        {"ISO-8859-8", "\xAF\xFD", u"\u203E\uFFFD"},
        {"Apple Roman", "\xDB", u"\u20AC"},
    };
    for (const Conversion& c : cases)
        EXPECT_EQ(GetCodec(c.encoding).Decode(c.bytes), c.text) << c.encoding;
}

TEST(YEncoding, Encodes)
{
    // The default codec reduces an accented letter to its base, whereas windows-1251 drops a
    // character it lacks. In UTF-8, unpaired surrogates leave no bytes, and a high one takes the
    // next character with it, so y is missing too.
    const Conversion cases[] = {
        {"", "cafe", u"caf\u00E9"},
        {"utf-8", "\xC3\xA9\xF0\x9F\x98\x80x", u"\u00E9\U0001F600x"},
        {"utf-8", "z\x81", u"\xDC00\xD800yz\U0010FE81"},
        {"utf-16", "\x0A\x01", u"\u010A"},
        {"windows-1251", "xy\xC0", u"x\u00E9y\u0410"},
    };
    for (const Conversion& c : cases)
        EXPECT_EQ(GetCodec(c.encoding).Encode(c.text), c.bytes) << c.encoding;
    // The second argument adds a terminator of the codec's own unit size: one zero byte here, two
    // for UTF-16.
    EXPECT_EQ(GetCodec("KOI8-R").Encode("", true), "\0"s);
    EXPECT_EQ(GetCodec("utf-16").Encode("x", true), "x\0\0\0"s);
}

TEST(YEncoding, EveryDefinedByteOfEveryCodePageRoundTrips)
{
    for (const YEncoding::CodePage& page : YEncoding::kCodePages)
    {
        const YEncoding::Codec& codec = GetCodec(page.names.front());
        // Zero is left out because it ends a text in the cases above.
        for (int code = 1; code < 256; ++code)
        {
            const std::string byte(1, static_cast<char>(code));
            const YString text = codec.Decode(byte);
            // Undefined bytes decode to U+FFFD and are exempt. For the others this also rules out
            // two bytes of a page sharing one character, since Encode could return just one of
            // them.
            ASSERT_TRUE(text == u"\uFFFD" || codec.Encode(text) == byte) << page.names.front() << ' ' << code;
        }
    }
}

TEST(YEncoding, LinesSurviveAnyBlockBoundary)
{
    // In UTF-16 the low byte of U+010A is 0A, the value of a line feed, so a reader that looked
    // for line ends by bytes would cut this line.
    const YString longLine(std::u16string(1500, u'\u010A'));
    for (const char* encoding : {"utf-8", "utf-16", "latin3"})
    {
        ScriptedStream stream;
        YStreamWriter writer(stream, GetCodec(encoding));
        writer.WriteLine(longLine);
        // This text ends the line after WriteLine's own ending, which yields the empty line, and
        // leaves the last line without an ending.
        writer.WriteText("\r\nlast");
        writer.Flush();

        // An odd block size splits 16-bit units and two-byte sequences between blocks.
        YStreamReader reader(stream, GetCodec(encoding), 7);
        std::vector<YString> lines;
        for (YString line; reader.ReadLine(line);)
            lines.push_back(line);
        EXPECT_THAT(lines, testing::ElementsAre(longLine, "", "last")) << encoding;
    }
}

TEST(YEncoding, UTF8LinesKeepEveryOddByteAcrossAnyBlockBoundary)
{
    // Runs of ASCII are taken at once, so each other byte must still be read as alone: skipped when stray, a
    // byte-order mark or the lead of more than four bytes, and a sequence broken by a line feed or a carriage return
    // still takes it. Overlong forms and encoded surrogates pass, and a carriage return inside a line is dropped.
    const std::string bytes = "plain \xC3\xA9t\xC3\xA9\r\n\xEF\xBB\xBF\x80x\xF0\x9F\x98\x80\0"s +
                              "a\xC0\xAF\xED\xA0\x80\xF8\x88\x80\x80\x80" + "b\rc\xE0\x80\rd\n" + "\xC3\nnext\xE2\x82";
    constexpr char16_t kLoneSurrogate = 0xD800;
    // The zero byte after the emoji ends a line as a line feed would, so "a/" starts the third
    // one. ED A0 80 gives the lone surrogate, and the unfinished E2 82 at the end leaves nothing.
    const std::vector<YString> expected = {u"plain \u00E9t\u00E9", u"x\U0001F600",
                                           YString(u"a/"s + kLoneSurrogate + u"bc\u0001d"), u"\u0001next"};
    // The sizes run from single bytes to a block with room for the whole stream and one byte more.
    for (std::size_t blockSize = 1; blockSize <= bytes.size() + 1; ++blockSize)
    {
        ScriptedStream stream(bytes);
        YStreamReader reader(stream, GetCodec("utf-8"), blockSize);
        std::vector<YString> lines;
        for (YString line; reader.ReadLine(line);)
            lines.push_back(line);
        EXPECT_EQ(lines, expected) << blockSize;
    }
}

TEST(YEncoding, WritingThroughAnyBlockGivesTheBytesOfEncodeInFullBlocks)
{
    const YEncoding::Codec& codec = GetCodec("utf-8");
    // The number of letters in front grows by one up to 10 and again from 343 to 350, near a third
    // of 1,024, and by 37 elsewhere.
    for (const std::size_t capacity : {1, 5, 6, 1024})
    {
        // A pair or a three-byte character at every place near the block's ends.
        for (std::size_t lead = 0; lead < 700; lead += lead < 10 || (lead > 330 && lead < 350) ? 1 : 37)
        {
            for (const std::u16string_view awkward : {u"\U0001F600", u"\u20AC", u"\xD800"})
            {
                const std::u16string text = std::u16string(lead, u'a') + std::u16string(awkward) + u"\u00E9z";
                ScriptedStream stream;
                {
                    YStreamWriteBuffer buffer(stream, capacity);
                    codec.EncodeText(buffer, text);
                    buffer.Flush();
                }
                // The last write may be shorter and is left out of the size check. There is always
                // at least one, as the final z produces a byte.
                ASSERT_EQ(stream.bytes, codec.Encode(YString(text))) << capacity << ' ' << lead;
                // The block is written out only when full.
                ASSERT_TRUE(
                    std::ranges::all_of(stream.writeSizes | std::views::take(stream.writeSizes.size() - 1),
                                        [&](std::int32_t size) { return static_cast<std::size_t>(size) == capacity; }));
            }
        }
    }
}

TEST(YEncoding, BytesAlsoGoOutInFullBlocks)
{
    ScriptedStream stream;
    YStreamWriteBuffer buffer(stream, 5);
    // The pieces add up to 3 + 5 + 0 + 11 = 19 bytes. They must be joined and split regardless of
    // their own borders, giving three full blocks and a rest of 4.
    for (const std::string_view piece : {"abc", "defgh", "", "ijklmnopqrs"})
        buffer.Put(piece);
    buffer.Flush();
    EXPECT_EQ(stream.bytes, "abcdefghijklmnopqrs");
    EXPECT_THAT(stream.writeSizes, testing::ElementsAre(5, 5, 5, 4));
}

TEST(YEncoding, Utf16StreamsNeedTheirMark)
{
    ScriptedStream bigEndian("\xFE\xFF");
    // A big-endian mark is refused, and the attempt consumes its two bytes, so the second call
    // finds an empty stream and fails differently.
    EXPECT_ERROR(GetCodec("utf-16").BeginReading(bigEndian), "Invalid UTF8 header.", General);
    EXPECT_ERROR(GetCodec("utf-16").BeginReading(bigEndian), "Could not read required data from stream.", InvalidData);
}

TEST(YEncoding, ReaderOfOneByteBlocksReadsNothingAhead)
{
    ScriptedStream stream("head\r\nbody");
    YString line;
    // With blocks of one byte the reader stops right behind the line feed, so other code can
    // continue on the same stream. A larger block could have taken part of the body.
    YStreamReader(stream, GetCodec(""), 1).ReadLine(line);
    EXPECT_EQ(ReadSome(stream, 9), "body");
}
