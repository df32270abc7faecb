#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "core/text/Characters.h"
#include "core/text/Unicode.h"
#include "data/encoding/YStreamWriter.h"
#include "data/streams/YCountingStream.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/Entities.h"

#include <algorithm>

namespace
{

constexpr std::size_t kMaxIndent = 32;
constexpr std::size_t kWrapColumn = 60;      ///< an indented text breaks at the first space from here on
constexpr std::size_t kCompactLineDepth = 2; ///< in the compact layout, items above this depth end their line

constexpr std::size_t kLongestEntity = 6;    ///< bytes of "&quot;" and "&apos;", more than any character takes
constexpr std::size_t kMostBytesPerUnit = 3; ///< in UTF-8; a surrogate pair takes four for its two units

/// Appends a text as UTF-8, with the six characters as entities when `Escape` is set.
///
/// A surrogate that UTF-8 cannot carry becomes U+FFFD: a lone one has no UTF-8 form, and a pair for U+10FE01 to
/// U+10FEFF stands for a raw byte in this framework's UTF-8. Either would let one odd character in a preset's name
/// break the markup of the whole file.
template <bool Escape, typename Character>
void AppendView(std::string& markup, std::basic_string_view<Character> text)
{
    using namespace unicode;
    const std::size_t start = markup.size();
    markup.resize(start + (Escape ? kLongestEntity : kMostBytesPerUnit) * text.size());
    char* end = markup.data() + start;
    const auto put = [&](std::uint8_t byte) { *end++ = static_cast<char>(byte); };

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t character = WidenChar(text[i]);
        if (character < markup::kIsEscaped.size() && !(Escape && markup::kIsEscaped[character]))
        {
            *end++ = static_cast<char>(character);
        }
        else if (character < markup::kIsEscaped.size())
        {
            *end++ = '&';
            end = std::ranges::transform(markup::EntityName(character), end, [](char16_t letter) {
                      return static_cast<char>(letter);
                  }).out;
            *end++ = ';';
        }
        else if (!IsHighSurrogate(character) && !IsLowSurrogate(character))
        {
            PutUtf8(character, put);
        }
        else if (const char16_t next = i + 1 < text.size() ? WidenChar(text[i + 1]) : u'\0';
                 IsHighSurrogate(character) && IsLowSurrogate(next) &&
                 !StandsForRawByte(JoinSurrogates(character, next)))
        {
            PutUtf8(JoinSurrogates(character, next), put);
            ++i;
        }
        else
        {
            PutUtf8(kReplacement, put);
        }
    }
    markup.resize(static_cast<std::size_t>(end - markup.data()));
}

template <bool Escape>
void AppendText(std::string& markup, const YString& text)
{
    text.Visit([&](auto view) { AppendView<Escape>(markup, view); });
}

/// Where a line of wrapped text ends: at the first space from kWrapColumn characters after `start` on, counted in
/// the text's UTF-16 units; the end of the text if there is none.
std::size_t FindLineEnd(std::string_view text, std::size_t start)
{
    constexpr std::uint8_t kContinuationMask = 0xC0;
    constexpr std::uint8_t kContinuation = 0x80;
    constexpr std::uint8_t kFourByteLead = 0xF0;
    std::size_t units = 0;
    for (std::size_t i = start; i < text.size(); ++i)
    {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte == ' ' && units >= kWrapColumn)
            return i;
        if ((byte & kContinuationMask) != kContinuation)
            units += byte >= kFourByteLead ? 2 : 1;
    }
    return text.size();
}

/// Whether a writer begins with the XML declaration, as a document does.
enum class Declaration
{
    Write,
    Leave
};

/// Writes one document, or a part of one. Markup gathers in a buffer, which is encoded after each tag.
class YXMLWriter
{
public:
    YXMLWriter(YStream& stream, const YString& encoding, Declaration declaration = Declaration::Write)
        : writer_(stream, YEncoding::GetCodec(encoding))
    {
        if (declaration == Declaration::Write)
            writer_.WriteLine("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");
    }

    void WriteIndented(const YXMLItem& item, std::size_t depth)
    {
        markup_.append(depth, '\t');
        const bool hasContent = AddStartTag(item);
        EndLine();
        if (!hasContent)
            return;

        if (!item.GetText().IsEmpty())
            WriteWrappedText(item.GetText(), depth + 1);
        for (const YXMLItem& subItem : item.SubItems())
            WriteIndented(subItem, std::min(depth + 1, kMaxIndent));
        markup_.append(depth, '\t');
        AddEndTag(item);
        EndLine();
    }

    void WriteCompact(const YXMLItem& item, std::size_t depth)
    {
        if (AddStartTag(item))
        {
            AppendText<true>(markup_, item.GetText());
            Encode();
            for (const YXMLItem& subItem : item.SubItems())
                WriteCompact(subItem, depth + 1);
            AddEndTag(item);
        }
        if (depth < kCompactLineDepth)
            markup_.push_back('\n');
        Encode();
    }

    void Finish() { writer_.Flush(); }

private:
    /// False if the tag closes itself.
    bool AddStartTag(const YXMLItem& item)
    {
        if (item.GetName().IsEmpty())
            ThrowError("XML entity cannot have empty name.");

        markup_.push_back('<');
        AddName(item.GetName());
        for (const YAttribute& attribute : item.GetAttributes())
        {
            markup_.push_back(' ');
            AddName(attribute.name);
            markup_.push_back('=');
            markup_.push_back('"');
            AppendText<true>(markup_, attribute.value);
            markup_.push_back('"');
        }

        const bool hasContent = item.GetSubItemCount() > 0 || !item.GetText().IsEmpty();
        markup_.append(hasContent ? ">" : "/>");
        return hasContent;
    }

    void AddEndTag(const YXMLItem& item)
    {
        markup_.append("</");
        AddName(item.GetName());
        markup_.push_back('>');
    }

    void AddName(const YString& name) { AppendText<false>(markup_, name); }

    void WriteWrappedText(const YString& text, std::size_t indent)
    {
        std::string escaped;
        AppendText<true>(escaped, text);
        for (std::size_t start = 0; start <= escaped.size();)
        {
            const std::size_t end = FindLineEnd(escaped, start);
            markup_.append(indent, '\t').append(escaped, start, end - start);
            EndLine();
            start = end + 1;
        }
    }

    void EndLine()
    {
        markup_.push_back('\n');
        Encode();
    }

    void Encode()
    {
        writer_.WriteUtf8(markup_);
        markup_.clear();
    }

    YStreamWriter writer_;
    std::string markup_; ///< UTF-8
};

} // namespace

void YXMLItem::Save(YStream& stream, YXMLLayout layout, const YString& encoding) const
{
    YXMLWriter writer(stream, encoding);
    if (layout == YXMLLayout::Compact)
        writer.WriteCompact(*this, 0);
    else
        writer.WriteIndented(*this, 0);
    writer.Finish();
}

std::int64_t YXMLItem::GetSavedSize(YXMLLayout layout, std::int32_t depth) const
{
    YCountingStream bytes;
    YXMLWriter writer(bytes, "utf-8", Declaration::Leave);
    const auto at = static_cast<std::size_t>(std::max(depth, 0));
    if (layout == YXMLLayout::Compact)
        writer.WriteCompact(*this, at);
    else
        writer.WriteIndented(*this, std::min(at, kMaxIndent));
    writer.Finish();
    return bytes.GetPosition();
}

std::int64_t YXMLItem::SaveCompressed(YStream& stream, const YString& encoding) const
{
    YZLibStream deflater(stream, YZLibStream::Mode::Compress);
    Save(deflater, YXMLLayout::Compact, encoding);
    deflater.Terminate();
    return deflater.GetPosition();
}
