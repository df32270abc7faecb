#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "data/encoding/YStreamReader.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/YMLParser.h"

#include <limits>
#include <optional>

namespace
{

/// Builds a tree from what the markup parser reports.
class YXMLParser final : public YMLParser
{
public:
    explicit YXMLParser(YXMLItem& root) : root_(root) {}

    bool IsInsideRoot() const { return !open_.empty(); }

private:
    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override
    {
        if (closing)
            return Close(name);
        Open(name).SetAttributes(std::move(attributes));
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
        open_.back()->AppendText(piece);
        return false;
    }

    YXMLItem& Open(const YString& name)
    {
        if (std::ssize(open_) > YXMLItem::kMaxDepth)
            ThrowInvalidFileContents();
        if (open_.empty())
            root_.SetName(name);
        return *open_.emplace_back(open_.empty() ? &root_ : &open_.back()->AddSubItem(name));
    }

    /// True when the root has closed.
    bool Close(const YString& name)
    {
        if (open_.empty() || !open_.back()->IsNamed(name))
            ThrowInvalidFileContents("Invalid closing element name.");
        open_.pop_back();
        return open_.empty();
    }

    YXMLItem& root_; ///< may be a sub-item of another tree
    std::vector<YXMLItem*> open_;
};

bool TryLoadCompressed(YXMLItem& item, YStream& stream, YXMLCutShort cutShort)
{
    std::optional<YZLibStream> inflater;
    try
    {
        inflater.emplace(stream, YZLibStream::Mode::Decompress);
        const bool loaded = item.LoadFromStream(*inflater, cutShort);

        // Parsing stops at the root's end tag, but only the checksum behind it shows that nothing was damaged.
        inflater->Seek(std::numeric_limits<std::int64_t>::max(), YSeekOrigin::Current);
        return loaded;
    }
    catch (const YException&)
    {
        // Data that inflates beyond the limit is compressed all right: say so, rather than read it as text.
        if (inflater && inflater->GetPosition() > YZLibStream::kMaxInflatedBytes)
            throw;
        return false;
    }
}

} // namespace

bool YXMLItem::LoadFromStream(YStream& stream, YXMLCutShort cutShort)
{
    Clear();
    YStreamReader reader(stream, YEncoding::GetDefaultCodec());
    YXMLParser parser(*this);
    const bool foundMarkup = parser.Parse(reader);
    if (!foundMarkup && cutShort == YXMLCutShort::Accept)
        return false;
    if (!foundMarkup || name_.IsEmpty())
        ThrowError("The XML does not contain any elements.");
    if (parser.IsInsideRoot() && cutShort == YXMLCutShort::Refuse)
        ThrowInvalidFileContents("No ending delimiter found.");
    return true;
}

void YXMLItem::Load(YStream& stream, YXMLCutShort cutShort)
{
    const std::int64_t start = stream.GetPosition();
    if (!TryLoadCompressed(*this, stream, cutShort))
    {
        stream.Seek(start);
        LoadFromStream(stream, cutShort);
    }
}
