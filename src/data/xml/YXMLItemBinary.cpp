/*
 * Keeps binary data in an item's text as hexadecimal digits, deflated first if the form asks for
 * it, and turns such text back into bytes. Writing ends in SetHexFromStream, which replaces the
 * text; reading goes through HexTextReader, which chains a memory stream, a hex decoder and, for
 * the compressed form, an inflater. A whole item travels the same way, saved to a memory stream
 * whose bytes become another item's text.
 */
#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "data/streams/YHexaStream.h"
#include "data/streams/YMemoryStream.h"
#include "data/streams/YZLibStream.h"

#include <algorithm>

namespace
{

/// The bytes that a text of hexadecimal digits stands for, as a stream.
class HexTextReader
{
public:
    HexTextReader(const YString& text, YXMLBinary form)
    {
        // Narrowing would turn some other characters into digits; this way they all stay invalid.
        digits_.reserve(static_cast<std::size_t>(text.GetLength()));
        // U+0141 cut to its low byte would be 0x41, the digit 'A'; the minimum makes it 0xFF,
        // which is no digit.
        for (const char16_t character : text)
            digits_.push_back(static_cast<std::uint8_t>(std::min<char16_t>(character, UINT8_MAX)));
        source_.Attach(digits_.data(), text.GetLength());
        if (form == YXMLBinary::Compressed)
            inflater_.emplace(decoder_, YZLibStream::Mode::Decompress);
    }

    YStream& GetStream() { return inflater_ ? static_cast<YStream&>(*inflater_) : decoder_; }

private:
    std::vector<std::uint8_t> digits_;
    YMemoryStream source_;
    YHexaStream decoder_{&source_};
    std::optional<YZLibStream> inflater_;
};

} // namespace

void YXMLItem::SetHexData(const void* data, std::int32_t size, YXMLBinary form)
{
    YMemoryStream source(data, size);
    SetHexFromStream(source, form);
}

void YXMLItem::SetHexFromStream(YStream& stream, YXMLBinary form)
{
    if (form == YXMLBinary::Plain)
    {
        text_ = stream.ReadAllAsHex(true);
        return;
    }

    YMemoryStream compressed;
    YZLibStream deflater(compressed, YZLibStream::Mode::Compress);
    // StoreItemAsHex passes a stream that still stands at the end of what it wrote.
    stream.Seek(0);
    stream.CopyTo(deflater);
    // Has to come before the buffer is read, as deflate holds back output until it is finished.
    deflater.Terminate();
    text_ = compressed.ReadAllAsHex(true);
}

void YXMLItem::GetHexData(void* buffer, std::int32_t size, YXMLBinary form) const
{
    // Bytes beyond `size` stay unread, and a short read throws for the compressed form only.
    const std::int32_t delivered = HexTextReader(text_, form).GetStream().Read(buffer, size);
    if (form == YXMLBinary::Compressed && delivered < size)
        throw YException("Value doesn't have correct format.");
}

void YXMLItem::WriteHexToStream(YStream& stream, YXMLBinary form) const
{
    const std::int64_t start = stream.GetPosition();
    HexTextReader(text_, form).GetStream().CopyTo(stream);
    stream.Seek(start);
}

void StoreItemAsHex(YXMLItem& target, const YXMLItem& source, YXMLBinary form)
{
    YMemoryStream document;
    source.Save(document);
    target.SetHexFromStream(document, form);
}

void LoadItemFromHex(const YXMLItem& source, YXMLItem& target, YXMLBinary form, const YXMLLimits& limits)
{
    // The reader that the loading sets up counts the document's bytes against the limit, inflated or not.
    YMemoryStream document;
    // Decodes just the digits, even for the compressed form, because LoadCompressed does the
    // inflating itself.
    HexTextReader(source.GetText(), YXMLBinary::Plain).GetStream().CopyTo(document);
    document.Seek(0);
    if (form == YXMLBinary::Compressed)
        target.LoadCompressed(document, YXMLCutShort::Accept, limits);
    else
        target.Load(document, YXMLCutShort::Accept, limits);
}
