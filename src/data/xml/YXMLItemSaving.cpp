#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "core/text/Characters.h"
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

void AppendWidened(std::u16string& markup, std::u16string_view text)
{
    markup.append(text);
}

void AppendWidened(std::u16string& markup, std::string_view text)
{
    const std::size_t start = markup.size();
    markup.resize(start + text.size());
    std::ranges::transform(text, markup.begin() + static_cast<std::ptrdiff_t>(start),
                           [](char byte) { return WidenChar(byte); });
}

/// Appends a text in runs, with the six characters as entities when `Escape` is set.
///
/// A surrogate that the UTF-8 codec would not carry becomes U+FFFD: the codec swallows the character after a lone
/// one and turns certain pairs into raw bytes, and either would let one odd character in a preset's name break the
/// markup of the whole file.
template <bool Escape, typename Character>
void AppendView(std::u16string& markup, std::basic_string_view<Character> text)
{
    using namespace unicode;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t character = WidenChar(text[i]);
        const bool isSurrogate = IsHighSurrogate(character) || IsLowSurrogate(character);
        if (!isSurrogate && !(Escape && !markup::EntityName(character).empty()))
            continue;

        AppendWidened(markup, text.substr(runStart, i - runStart));
        runStart = i + 1;
        if (!isSurrogate)
        {
            markup.append(u"&").append(markup::EntityName(character)).append(u";");
            continue;
        }
        const bool isPair = IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(WidenChar(text[i + 1]));
        if (isPair && !StandsForRawByte(JoinSurrogates(character, WidenChar(text[i + 1]))))
        {
            markup.push_back(character);
            markup.push_back(WidenChar(text[++i]));
            runStart = i + 1;
        }
        else
        {
            markup.push_back(kReplacement);
        }
    }
    AppendWidened(markup, text.substr(runStart));
}

template <bool Escape>
void AppendText(std::u16string& markup, const YString& text)
{
    text.Visit([&](auto view) { AppendView<Escape>(markup, view); });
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
            AppendText<true>(markup_, item.GetText());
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
            AppendText<true>(markup_, attribute.value);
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

    void AddName(const YString& name) { AppendText<false>(markup_, name); }

    void WriteWrappedText(const YString& text, std::size_t indent)
    {
        std::u16string escaped;
        AppendText<true>(escaped, text);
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
