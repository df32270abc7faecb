#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "data/encoding/YStreamReader.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/YMLParser.h"
#include "data/xml/YXMLBudget.h"

#include <optional>

namespace
{

/// Builds a tree from what the markup parser reports, within the limits.
class YXMLParser final : public YMLParser
{
public:
    YXMLParser(YXMLItem& root, YXMLCutShort cutShort, const YXMLLimits& limits)
        : root_(root), wholeOnly_(cutShort == YXMLCutShort::Refuse), budget_(limits)
    {
        LimitAttributes(limits.attributes);
    }

    bool IsInsideRoot() const { return !open_.empty(); }

private:
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override
    {
        if (closing)
            return Close(name);
        YXMLItem& item = Open(name);
        for (const YAttribute& attribute : attributes)
            budget_.ChargeAttribute(attribute);
        item.SetAttributes(std::move(attributes));
        return false;
    }

    bool OnText(const YString& text) override
    {
        if (text == " ")
            return false;
        const YString piece = text.Trimmed();
        if (piece.IsEmpty())
            return false;
        if (open_.empty())
            ThrowError("Text outside of any element.");
        YXMLItem& item = *open_.back();
        const int before = item.GetText().GetLength();
        item.AppendText(piece);
        budget_.ChargeText(before, item.GetText().GetLength());
        return false;
    }

    YXMLItem& Open(const YString& name)
    {
        if (rootClosed_)
            ThrowInvalidFileContents("Content after the root element.");
        budget_.ChargeElement(name, static_cast<std::int32_t>(open_.size()));
        if (open_.empty())
            root_.SetName(name);
        return *open_.emplace_back(open_.empty() ? &root_ : &open_.back()->AddSubItem(name));
    }

    /// True when the root has closed and nothing after it is to be read.
    bool Close(const YString& name)
    {
        if (open_.empty() || !open_.back()->IsNamed(name))
            ThrowInvalidFileContents("Invalid closing element name.");
        open_.pop_back();
        rootClosed_ = open_.empty();
        return rootClosed_ && !wholeOnly_;
    }

    YXMLItem& root_; ///< may be a sub-item of another tree
    bool wholeOnly_; ///< then the rest of the input must hold no more than blanks, comments and declarations
    YXMLBudget budget_;
    std::vector<YXMLItem*> open_;
    bool rootClosed_ = false;
};

/// Reads the text up to the root's end tag. The reader counts each of its bytes against the limit as it takes it.
bool ParseText(YXMLItem& item, YStreamReader& reader, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    item.Clear();
    YXMLParser parser(item, cutShort, limits);
    const bool foundMarkup = parser.Parse(reader);
    if (!foundMarkup && cutShort == YXMLCutShort::Accept)
        return false;
    if (!foundMarkup || item.GetName().IsEmpty())
        ThrowError("The XML does not contain any elements.");
    if (parser.IsInsideRoot() && cutShort == YXMLCutShort::Refuse)
        ThrowInvalidFileContents("No ending delimiter found.");
    return true;
}

/// Reads the text that the inflater delivers, whose bytes are the ones that the limit counts; past it, the reader tells
/// that it was the compressed data that grew too large.
void ParseInflated(YXMLItem& item, YZLibStream& inflater, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    YStreamReader reader(inflater, YEncoding::GetDefaultCodec());
    reader.SetLimit(limits.bytes, YZLibStream::kInflatesTooFar);
    ParseText(item, reader, cutShort, limits);

    // Parsing may stop at the root's end tag, but only the checksum behind it shows that nothing was damaged.
    reader.SkipToEnd();
}

bool TryLoadCompressed(YXMLItem& item, YStream& stream, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    std::optional<YZLibStream> inflater;
    try
    {
        inflater.emplace(stream, YZLibStream::Mode::Decompress);
        ParseInflated(item, *inflater, cutShort, limits);
        return true;
    }
    catch (const YException&)
    {
        // No plain text passes for the start of compressed data, so data that inflated at all was compressed: its
        // own failure says what is wrong, where reading it as text could only say that it is no text.
        if (inflater && inflater->GetPosition() > 0)
            throw;
        return false;
    }
}

} // namespace

bool YXMLItem::LoadFromStream(YStream& stream, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    YStreamReader reader(stream, YEncoding::GetDefaultCodec());
    reader.SetLimit(limits.bytes);
    return ParseText(*this, reader, cutShort, limits);
}

void YXMLItem::LoadCompressed(YStream& stream, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    YZLibStream inflater(stream, YZLibStream::Mode::Decompress);
    ParseInflated(*this, inflater, cutShort, limits);
}

void YXMLItem::Load(YStream& stream, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    const std::int64_t start = stream.GetPosition();
    if (!TryLoadCompressed(*this, stream, cutShort, limits))
    {
        stream.Seek(start);
        LoadFromStream(stream, cutShort, limits);
    }
}
