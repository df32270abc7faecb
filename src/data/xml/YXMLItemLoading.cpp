#include "data/xml/YXMLItem.h"

#include "core/object/YException.h"
#include "data/encoding/YStreamReader.h"
#include "data/streams/YZLibStream.h"
#include "data/xml/YMLParser.h"

#include <limits>

namespace
{

/// Builds a tree from what the markup parser reports.
class YXMLParser final : public YMLParser
{
public:
    explicit YXMLParser(YXMLItem& root) : root_(root) {}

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

bool TryLoadCompressed(YXMLItem& item, YStream& stream)
{
    try
    {
        YZLibStream inflater(stream, YZLibStream::Mode::Decompress);
        const bool loaded = item.LoadFromStream(inflater);

        // Parsing stops at the root's end tag, but only the checksum behind it shows that nothing was damaged.
        inflater.Seek(std::numeric_limits<std::int64_t>::max(), YSeekOrigin::Current);
        return loaded;
    }
    catch (const YException&)
    {
        return false;
    }
}

} // namespace

bool YXMLItem::LoadFromStream(YStream& stream)
{
    Clear();
    YStreamReader reader(stream, YEncoding::GetDefaultCodec());
    if (!YXMLParser(*this).Parse(reader))
        return false;
    if (name_.IsEmpty())
        ThrowError("The XML does not contain any elements.");
    return true;
}

void YXMLItem::Load(YStream& stream)
{
    const std::int64_t start = stream.GetPosition();
    if (!TryLoadCompressed(*this, stream))
    {
        stream.Seek(start);
        LoadFromStream(stream);
    }
}
