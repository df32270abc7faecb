/*
 * Implements the codecs for ASCII, UTF-8, UTF-16 and the single-byte code pages, and the lookup
 * that finds one by name. Each codec supplies TakeCharacter() and PutText() as templates over a
 * byte source or sink, and CodecOf builds the virtual interface from them. The same conversion
 * code thus serves strings in memory, through ByteSource and ByteSink, and streams, through the
 * read and write buffers. The codecs are immutable constants, and callers hold references to them;
 * the reading position lives in the source, never in the codec.
 */
#include "data/encoding/YEncoding.h"

#include "core/object/YException.h"
#include "core/text/Characters.h"
#include "core/text/Unicode.h"
#include "data/encoding/CodePages.h"
#include "data/encoding/YStreamReadBuffer.h"
#include "data/encoding/YStreamWriteBuffer.h"
#include "data/streams/YStream.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace YEncoding
{
namespace
{

constexpr char32_t kFirstNonAscii = 0x80;

/// Bytes in memory, taken as from a YStreamReadBuffer.
struct ByteSource
{
    std::optional<std::uint8_t> Take()
    {
        // The position stays at the end, so further calls keep giving nothing.
        if (position == bytes.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(bytes[position++]);
    }

    std::string_view bytes;
    std::size_t position = 0;
};

/// Bytes in memory, put as into a YStreamWriteBuffer.
struct ByteSink
{
    void Put(std::uint8_t byte) { bytes.push_back(static_cast<char>(byte)); }

    std::string bytes;
};

void AppendCodePoint(std::u16string& text, char32_t codePoint)
{
    // A code point above U+FFFF becomes two units: U+1F600 is appended as 0xD83D 0xDE00.
    unicode::PutUtf16(codePoint, [&](char16_t unit) { text.push_back(unit); });
}

/// Builds a codec from two function templates of `Derived`: TakeCharacter(source), which gives nothing at the end
/// of the data, and PutText(sink, text).
template <typename Derived>
class CodecOf : public Codec
{
public:
    YString Decode(std::string_view bytes) const override
    {
        ByteSource source{bytes};
        std::u16string text;
        // The end of the data and a zero character both come out as 0 here and stop the loop, so
        // the bytes "ab", 0, "cd" decode to "ab".
        while (const char32_t character = Self().TakeCharacter(source).value_or(0))
            AppendCodePoint(text, character);
        return YString(text);
    }

    // Alternates between a fast run of plain characters and one decoded character until the line
    // ends. "ab\r\ncd" gives "ab", then "cd" although no line feed follows, and then false.
    bool DecodeLine(YStreamReadBuffer& source, std::u16string& line) const override
    {
        line.clear();
        while (Self().TakePlainRun(source, line))
        {
            const std::optional<char32_t> character = Self().TakeCharacter(source);
            if (!character)
                break;
            // Returns true even if the line is empty, so that a blank line is not taken for the
            // end of the data.
            if (*character == U'\n' || *character == U'\0')
                return true;
            // Carriage returns are dropped wherever they stand, not just before a line feed:
            // "a\rb" gives "ab".
            if (*character != U'\r')
                AppendCodePoint(line, *character);
        }
        return !line.empty();
    }

    void EncodeText(YStreamWriteBuffer& target, std::u16string_view text) const override
    {
        Self().PutText(target, text);
    }

    /// Appends to the line the characters up to the next one that TakeCharacter() has to decode, where a codec can
    /// take them faster; false at the end of the data. This one takes none.
    static bool TakePlainRun(YStreamReadBuffer&, std::u16string&) { return true; }

protected:
    std::string EncodeUnits(std::u16string_view text) const override
    {
        ByteSink sink;
        Self().PutText(sink, text);
        return std::move(sink.bytes);
    }

private:
    // Valid because each codec passes itself as `Derived`. The calls are bound at compile time,
    // which lets TakeCharacter() and PutText() be templates; virtual functions could not be.
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

class ASCIICodec final : public CodecOf<ASCIICodec>
{
public:
    YString GetName() const override { return "ascii"; }

    std::optional<char32_t> TakeCharacter(auto& source) const
    {
        if (const auto byte = source.Take())
            return WidenChar(static_cast<char>(*byte));
        return std::nullopt;
    }

    void PutText(auto& sink, std::u16string_view text) const
    {
        // Keeps the low byte of each unit: U+0041 gives 0x41.
        for (const char16_t unit : text)
            sink.Put(static_cast<std::uint8_t>(unit));
    }

private:
    /// Folds accents away, which EncodeText() does not.
    std::string EncodeUnits(std::u16string_view text) const override { return YString(text).ToNarrow(); }
};

class UTF8Codec final : public CodecOf<UTF8Codec>
{
public:
    YString GetName() const override { return "utf8"; }

    /// Widens a run of plain ASCII in one step, up to a byte that is not, or that may end the line.
    static bool TakePlainRun(YStreamReadBuffer& source, std::u16string& line)
    {
        while (true)
        {
            // Peek() refills an exhausted block, so a run may extend over several blocks. An empty
            // span means the end of the data, and DecodeLine() then returns what it has gathered.
            const std::span<const std::uint8_t> bytes = source.Peek();
            if (bytes.empty())
                return false;

            // The byte that stops the run stays in the buffer for TakeCharacter(). Carriage
            // returns stop it too, since DecodeLine() has to drop them.
            const auto runEnd = std::ranges::find_if(bytes, [](std::uint8_t byte) {
                return byte >= kFirstNonAscii || byte == '\n' || byte == '\r' || byte == '\0';
            });
            const auto runLength = static_cast<std::size_t>(runEnd - bytes.begin());
            const std::size_t start = line.size();
            line.resize(start + runLength);
            // Copied before the next Peek(), which may overwrite the block that the span points
            // into.
            std::copy(bytes.begin(), runEnd, line.begin() + static_cast<std::ptrdiff_t>(start));
            source.Skip(runLength);
            if (runEnd != bytes.end())
                return true;
        }
    }

    /// Stray bytes and byte-order marks are skipped. Overlong forms and encoded surrogates pass.
    std::optional<char32_t> TakeCharacter(auto& source) const
    {
        while (const auto lead = source.Take())
        {
            if (*lead < kFirstNonAscii)
                return *lead;

            // The leading one bits give the length of the sequence: 0xE2 is 1110 0010, so 3 bytes.
            // A stray continuation byte has one such bit and 0xFF has eight; both are skipped.
            const int length = std::countl_one(*lead);
            if (length < 2 || length > 4)
                continue;
            // When the data ends inside a sequence, the empty optional also differs from the mark
            // and is returned, so a cut-off character ends the text without leaving anything
            // behind.
            if (const auto codePoint = TakeSequence(source, *lead, length); codePoint != kByteOrderMark)
                return codePoint;
        }
        return std::nullopt;
    }

    void PutText(auto& sink, std::u16string_view text) const
    {
        unicode::PutUtf8(text, [&](std::uint8_t byte) { sink.Put(byte); });
    }

private:
    static constexpr char32_t kByteOrderMark = 0xFEFF;
    // Must not be zero, which would end the text in Decode() and the line in DecodeLine().
    static constexpr char32_t kBrokenSequence = 1;
    static constexpr int kPayloadBits = 6;
    static constexpr char32_t kPayloadMask = 0x3F;
    static constexpr char32_t kContinuationMark = 0x80;

    static std::optional<char32_t> TakeSequence(auto& source, std::uint8_t lead, int length)
    {
        // Removes the length bits from the lead, then each further byte adds six bits. For 0xE2
        // 0x82 0xAC the value goes from 0x02 to 0x82 to 0x20AC.
        char32_t codePoint = lead & (0xFFu >> length);
        for (int i = 1; i < length; ++i)
        {
            const auto byte = source.Take();
            if (!byte)
                return std::nullopt;
            // A continuation byte has 10 as its top two bits.
            if ((*byte & ~kPayloadMask) != kContinuationMark)
                return kBrokenSequence;
            codePoint = codePoint << kPayloadBits | (*byte & kPayloadMask);
        }
        return codePoint;
    }
};

class UTF16Codec final : public CodecOf<UTF16Codec>
{
public:
    YString GetName() const override { return "utf16"; }

    void BeginReading(YStream& stream) const override
    {
        // Reads from the stream itself, so it has to run before a buffer reads ahead. Decode()
        // does not come through here and expects no mark.
        std::string start(kByteOrderMark.size(), '\0');
        stream.ReadExactly(start.data(), static_cast<std::int32_t>(start.size()));
        if (start != kByteOrderMark)
            throw YException("Invalid UTF8 header.");
    }

    void BeginWriting(YStream& stream) const override { stream.WriteBytes(kByteOrderMark); }

    std::optional<char32_t> TakeCharacter(auto& source) const
    {
        const auto low = source.Take();
        // The low byte comes first: 0xAC 0x20 gives 0x20AC. A single byte left at the end counts
        // as the end of the data.
        if (const auto high = low ? source.Take() : std::nullopt)
            return static_cast<char32_t>(*high << 8 | *low);
        return std::nullopt;
    }

    void PutText(auto& sink, std::u16string_view text) const
    {
        for (const char16_t unit : text)
        {
            sink.Put(static_cast<std::uint8_t>(unit));
            sink.Put(static_cast<std::uint8_t>(unit >> 8));
        }
    }

private:
    static constexpr std::string_view kByteOrderMark = "\xFF\xFE";
};

class TableCodec final : public CodecOf<TableCodec>
{
public:
    explicit constexpr TableCodec(const CodePage& page) : page_(page) {}

    YString GetName() const override { return page_.names.front(); }

    bool IsCalled(const YString& name) const
    {
        // Unused places in the fixed array of names are null and must not reach the comparison.
        return std::ranges::any_of(page_.names, [&](const char* own) { return own && name.EqualsNoCase(own); });
    }

    std::optional<char32_t> TakeCharacter(auto& source) const
    {
        // The upper half starts at byte 0x80, so 0xA4 reads index 36. The table needs all 128
        // entries for every byte to have one.
        if (const auto byte = source.Take())
            return *byte < kFirstNonAscii ? char16_t{*byte} : page_.upperHalf[*byte - kFirstNonAscii];
        return std::nullopt;
    }

    void PutText(auto& sink, std::u16string_view text) const
    {
        for (const char16_t unit : text)
        {
            // The reverse of TakeCharacter(): a character at index 36 becomes byte 0xA4. One that
            // the page does not have is left out.
            if (unit < kFirstNonAscii)
                sink.Put(static_cast<std::uint8_t>(unit));
            else if (const std::size_t index = page_.upperHalf.find(unit); index != std::u16string_view::npos)
                sink.Put(static_cast<std::uint8_t>(kFirstNonAscii + index));
        }
    }

private:
    const CodePage& page_;
};

// All codecs are constants, so they are there before any static constructor runs and need no release.
constexpr ASCIICodec kASCIICodec{};
constexpr UTF8Codec kUTF8Codec{};
constexpr UTF16Codec kUTF16Codec{};
// Makes one codec per page. The constructor may only bind the reference: kCodePages is merely
// declared in its header, so reading a page here would not be a constant expression.
constexpr auto kTableCodecs = []<std::size_t... Page>(std::index_sequence<Page...>)
{
    return std::array{TableCodec(kCodePages[Page])...};
}
(std::make_index_sequence<kCodePageCount>());

} // namespace

// With a terminator, "A" gives 0x41 0x00 in UTF-8 but 0x41 0x00 0x00 0x00 in UTF-16.
std::string Codec::Encode(const YString& text, bool withTerminator) const
{
    std::string bytes = EncodeUnits(text.ToWide());
    if (withTerminator)
    {
        // How wide a character is depends on the codec, so one is measured.
        bytes.append(EncodeUnits(u" ").size(), '\0');
    }
    return bytes;
}

// By default nothing is read or required. A byte-order mark in UTF-8 data is skipped later, by
// TakeCharacter().
void Codec::BeginReading(YStream&) const
{
}

void Codec::BeginWriting(YStream&) const
{
}

void Codec::EncodeLine(YStreamWriteBuffer& target, std::u16string_view text) const
{
    EncodeText(target, text);
    // The line feed goes through the codec as well, since it takes two bytes in UTF-16.
    EncodeText(target, u"\n");
}

// The reference stays good for the whole run, and the same name gives the same object each time.
// The fixed names are tried before the code pages, of which the first match wins.
const Codec& GetCodec(const YString& name)
{
    if (name.IsEmpty())
        return kASCIICodec;
    if (name.EqualsNoCase("utf-8") || name.EqualsNoCase("utf8"))
        return kUTF8Codec;
    if (name.EqualsNoCase("utf-16") || name.EqualsNoCase("utf16"))
        return kUTF16Codec;
    for (const TableCodec& codec : kTableCodecs)
    {
        if (codec.IsCalled(name))
            return codec;
    }
    throw YException("No codec found for encoding " + name + ".");
}

const Codec& GetDefaultCodec()
{
    // Has to be the object that GetCodec() gives for "utf8", because YStreamWriter::WriteUtf8()
    // compares addresses.
    return kUTF8Codec;
}

} // namespace YEncoding
