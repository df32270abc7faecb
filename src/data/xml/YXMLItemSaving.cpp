#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "core/text/Unicode.h"
#include "data/encoding/YStreamWriter.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/Entities.h"

#include <algorithm>

namespace
{

constexpr std::size_t kMaxIndent = 32;
constexpr std::size_t kWrapColumn = 60;      ///< an indented text breaks at the first space from here on
constexpr std::size_t kCompactLineDepth = 2; ///< in the compact layout, items above this depth end their line

/// The UTF-8 codec swallows the character after a lone surrogate and turns certain pairs into raw bytes. Either
/// would let one odd character in a preset's name break the markup of the whole file.
void ReplaceUnsafeSurrogates(std::u16string& text)
{
    using namespace unicode;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (!IsHighSurrogate(text[i]) && !IsLowSurrogate(text[i]))
            continue;
        const bool isPair = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
        if (isPair && !StandsForRawByte(JoinSurrogates(text[i], text[i + 1])))
            ++i;
        else
            text[i] = kReplacement;
    }
}

/// Writes one document. Markup gathers in a buffer, which is encoded after each tag.
class YXMLWriter
{
public:
    YXMLWriter(YStream& stream, const YString& encoding) : writer_(stream, YEncoding::GetCodec(encoding))
    {
        writer_.WriteLine("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>");
    }

    void WriteIndented(const YXMLItem& item, std::size_t depth)
    {
        markup_.append(depth, u'\t');
        const bool hasContent = AddStartTag(item);
        EndLine();
        if (!hasContent)
            return;

        if (!item.GetText().IsEmpty())
            WriteWrappedText(item.GetText(), depth + 1);
        for (const YXMLItem& subItem : item.SubItems())
            WriteIndented(subItem, std::min(depth + 1, kMaxIndent));
        markup_.append(depth, u'\t');
        AddEndTag(item);
        EndLine();
    }

    void WriteCompact(const YXMLItem& item, std::size_t depth)
    {
        if (AddStartTag(item))
        {
            markup::AppendEscaped(markup_, item.GetText());
            Encode();
            for (const YXMLItem& subItem : item.SubItems())
                WriteCompact(subItem, depth + 1);
            AddEndTag(item);
        }
        if (depth < kCompactLineDepth)
            markup_.push_back(u'\n');
        Encode();
    }

    void Finish() { writer_.Flush(); }

private:
    /// False if the tag closes itself.
    bool AddStartTag(const YXMLItem& item)
    {
        if (item.GetName().IsEmpty())
            ThrowError("XML entity cannot have empty name.");

        markup_.push_back(u'<');
        AddName(item.GetName());
        for (const YAttribute& attribute : item.GetAttributes())
        {
            markup_.push_back(u' ');
            AddName(attribute.name);
            markup_.push_back(u'=');
            markup_.push_back(u'"');
            markup::AppendEscaped(markup_, attribute.value);
            markup_.push_back(u'"');
        }

        const bool hasContent = item.GetSubItemCount() > 0 || !item.GetText().IsEmpty();
        markup_.append(hasContent ? u">" : u"/>");
        return hasContent;
    }

    void AddEndTag(const YXMLItem& item)
    {
        markup_.append(u"</");
        AddName(item.GetName());
        markup_.push_back(u'>');
    }

    void AddName(const YString& name)
    {
        for (const char16_t character : name)
            markup_.push_back(character);
    }

    void WriteWrappedText(const YString& text, std::size_t indent)
    {
        std::u16string escaped;
        markup::AppendEscaped(escaped, text);
        for (std::size_t start = 0; start <= escaped.size();)
        {
            const std::size_t end = std::min(escaped.find(u' ', start + kWrapColumn), escaped.size());
            markup_.append(indent, u'\t').append(escaped, start, end - start);
            EndLine();
            start = end + 1;
        }
    }

    void EndLine()
    {
        markup_.push_back(u'\n');
        Encode();
    }

    void Encode()
    {
        ReplaceUnsafeSurrogates(markup_);
        writer_.WriteUnits(markup_);
        markup_.clear();
    }

    YStreamWriter writer_;
    std::u16string markup_;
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

void YXMLItem::SaveCompressed(YStream& stream, const YString& encoding) const
{
    YZLibStream deflater(stream, YZLibStream::Mode::Compress);
    Save(deflater, YXMLLayout::Compact, encoding);
    deflater.Terminate();
}
